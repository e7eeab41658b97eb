// What the tree screen draws each frame: the seeds of today's gathers and the six slots with their props.
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeView.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kSeedPitch = 40;
constexpr int kSparkleLevels = 5;
constexpr float kSparkleHeight = 50;
constexpr float kGlowHeight = 55;
constexpr float kGlowShrink = 0.2f;

/// The one-shot burst of a prop that grew.
void addBurst(Node* button, const std::string& file, float height, std::optional<int> tag) {
    ParticleSystem* burst = ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(button->getContentSize().width / 2, height);
    // A tagged burst replaces the one before it under the same tag; untagged bursts may overlap
    // and leave by themselves when finished.
    if (tag) {
        button->removeChildByTag(*tag);
        burst->setTag(*tag);
    }
    button->addChild(burst, -1);
}

} // namespace

std::string ZorvelTreeView::pictureOf(const ZorvelTreeManager::TreePropCfg& row) {
    if (!row.picPath.empty())
        return row.picPath;
    // The row of an energy prop at level 0 stands in for a row without a picture.
    return ZorvelTreeManager::getInstance()->getTreePropCfg(ZorvelTreeManager::kEnergyProp, 0).picPath;
}

void ZorvelTreeView::update(float) {
    updateSeedRow();
    updateSlots();
}

void ZorvelTreeView::updateSeedRow() {
    int collected = 0;
    int perDay = 0;
    ZorvelTreeManager::getInstance()->getTreeCollectInfo(collected, perDay);
    // The seeds are rebuilt only when a number changes. Both remembered values start at -1, so the
    // first frame draws the row.
    if (collected == m_shownCollected && perDay == m_shownPerDay)
        return;
    m_shownCollected = collected;
    m_shownPerDay = perDay;
    m_seedRow->removeAllChildren();
    const Size size = m_seedRow->getContentSize();
    // The last seed needs no gap after it: 3 seeds give 3 * 40 - 10 = 110. With none the sum would
    // be -10, hence the floor of 0.
    m_seedRow->setContentSize({std::max(perDay * kSeedPitch - 10, 0.0f), size.height});
    for (int seed = 0; seed < perDay; ++seed) {
        // Gathers left come first, used ones after them: with 3 a day and 1 collected, seeds 0 and
        // 1 show seed2 and seed 2 shows seed3.
        Sprite* picture = Sprite::createWithSpriteFrameName(seed < perDay - collected ? "Zorvel_trees/seed2.png"
                                                                                      : "Zorvel_trees/seed3.png");
        picture->setAnchorPoint({0, 0.5f});
        picture->setPosition(kSeedPitch * static_cast<float>(seed), size.height / 2);
        m_seedRow->addChild(picture);
    }
}

void ZorvelTreeView::updateSlots() {
    m_levelLabel->setString(format("%d", ZorvelTreeManager::getInstance()->m_level));
    for (int slot = 1; slot <= ZorvelTreeManager::kMaxProps; ++slot)
        updateSlot(slot);
}

// Compares the manager's prop with the copy last drawn in m_shownProps. Bursts, scale and glow
// follow from a difference between the two, while picture, label and bar are set on each call.
void ZorvelTreeView::updateSlot(int slot) {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    const auto index = static_cast<std::size_t>(slot - 1);
    ui::Button* button = m_propButtons[index];
    ui::Widget* panel = m_slotPanels[index];
    for (Node* node : {static_cast<Node*>(button), static_cast<Node*>(panel), m_stems[index]})
        node->setVisible(true);
    auto* label = ui::findUnder<ui::TextWidget>(panel, format("BitmapFontLabel_%d", slot));
    auto* bar = ui::findUnder<ui::LoadingBar>(panel, format("LoadingBar_%d", slot));
    // A slot without a prop is hidden and its remembered copy left alone, so a prop that appears
    // later in a slot never drawn counts as a first drawing.
    if (index >= tree->m_props.size()) {
        button->loadTextureNormal(pictureOf(tree->getTreePropCfg(ZorvelTreeManager::kEnergyProp, 0)),
                                  ui::TextureSource::Frame);
        for (Node* node : {static_cast<Node*>(button), static_cast<Node*>(panel), m_stems[index]})
            node->setVisible(false);
        return;
    }
    const ZorvelTreeManager::TreeProp& prop = tree->m_props[index];
    const ZorvelTreeManager::TreePropCfg row = tree->getTreePropCfg(prop.type, prop.level);
    ZorvelTreeManager::TreeProp& shown = m_shownProps[index];
    const bool sparkles = prop.level > 0 && prop.level <= kSparkleLevels;
    if (shown.level == -1) {
        button->setScale(row.picScale);
        if (sparkles)
            addBurst(button, format("fruit_particle_effects_%d.plist", prop.level), kSparkleHeight, kSparkleTag);
    }
    // Must come after the first-drawing test above, since it overwrites the level of -1 which that
    // test looks for.
    if (prop != shown) {
        const int oldLevel = shown.level;
        shown = prop;
        // A prop at level 0 keeps the button's present scale, which leaves a pop started by
        // popSlot undisturbed.
        if (prop.level != 0)
            button->setScale(row.picScale);
        // Only a rise counts as growth: from 2 to 3 there is a burst, from 4 to 0 after a gather
        // there is none, and neither is there from -1.
        if (oldLevel != -1 && oldLevel < prop.level) {
            addBurst(button, "fruit_quicken_1.plist", kSparkleHeight, std::nullopt);
            if (sparkles)
                addBurst(button, format("fruit_particle_effects_%d.plist", prop.level), kSparkleHeight, kSparkleTag);
        }
        if (prop.level > 0) {
            const float scale = button->getScale() - kGlowShrink;
            // An existing glow is only rescaled, so repeated growth does not pile up figures on
            // the button.
            if (Node* glow = button->getChildByTag(kGlowTag)) {
                glow->setScale(scale);
            } else {
                ArmatureDataManager::getInstance()->addArmatureFileInfo("fruit_special_effects.ExportJson");
                Armature* figure = Armature::create("fruit_special_effects");
                figure->play("fruit_special_effects_2");
                figure->setAnchorPoint({0.5f, 0.5f});
                figure->setPosition(button->getContentSize().width / 2, kGlowHeight);
                figure->setScale(scale);
                figure->setTag(kGlowTag);
                button->addChild(figure, -1);
            }
        }
    }
    button->loadTextureNormal(pictureOf(row), ui::TextureSource::Frame);
    label->setString(format("%d", prop.level) + ZorvelTreeManager::getConfigString("strLevel"));
    bar->setVisible(prop.canUpgrade);
    // Hides the panel's own picture but not its level label, as init switched off the cascading of
    // opacity; the bar is hidden separately above.
    panel->setOpacity(prop.canUpgrade ? 255 : 0);
    if (prop.canUpgrade) {
        // A start time ahead of the server time counts as 0 instead of giving a negative bar. With
        // 30 of 120 seconds passed the bar stands at 30 * 100 / 120 = 25 percent.
        const auto grown = std::max<std::int64_t>(tree->m_serverTime - prop.beginTime, 0);
        bar->setPercent(static_cast<float>(grown) * 100 / static_cast<float>(tree->getGrowupSecond()));
    }
}
