/*
 * Fills the shared skill offer for a jump to the highest level and starts its purchase. `init`
 * loads the picture sheet, builds the common part and shows the price that fits the edition;
 * `updateLayerInfo` then adds particles, a turning shine and two figures, at level 1 and at the
 * highest level. A click notes the skill in the shared purchase data and starts `m_purchase`,
 * which `update` polls every frame. The destructor gives the sheet back.
 */
#include "menus/offers/UpgradeToFullView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "menus/offers/SkillOfferArt.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"

using namespace engine;

namespace {

constexpr Vec2 kShinePosition{490, 505};
constexpr Vec2 kParticlePosition{480, 505};
/// The two figures' feet, above the skill's rows.
constexpr float kFigureY = 400;
// Distance the evolution icon is moved to the right of its place in the layout.
constexpr float kIconShift = 30;
constexpr float kDegreesPerSecond = 90;

/// Hero 5's figures stand a little apart from the others'.
Vec2 firstOffset(int hero) {
    return hero == kHeroCount ? Vec2{10, 20} : Vec2{};
}

Vec2 secondOffset(int hero) {
    return hero == kHeroCount ? Vec2{20, -5} : Vec2{};
}

} // namespace

bool UpgradeToFullView::init() {
    // Loaded before the layout, so that its frames are there when the layout and the later texture
    // changes look for them.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!initOffer(kLayoutFile, kTollType, kTag))
        return false;
    listenToKeys();
    scheduleUpdate();
    // Edition 0 sells it for money, whose picture the layout carries; the others for diamonds.
    auto* cost = dynamic_cast<ui::TextWidget*>(m_panel->findDescendantByName("BitmapFontLabel_cost"));
    Node* costIcon = m_panel->findDescendantByName("Image_cost_icon");
    Node* money = m_panel->findDescendantByName("Image_30yuan");
    if (cost)
        cost->setString(std::to_string(EX_MAX_LEVEL_COST));
    if (game_version == 0) {
        // Each of these widgets may be absent from the layout, so each is tested before it is
        // hidden.
        for (Node* node : {static_cast<Node*>(cost), costIcon})
            if (node)
                node->setVisible(false);
    } else if (money) {
        money->setVisible(false);
    }
    return true;
}

UpgradeToFullView::~UpgradeToFullView() {
    // The frames go before the texture they are cut from. Both caches are tested, as they may be
    // gone at shutdown.
    if (auto* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (auto* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey("grow/Plist1.png");
}

void UpgradeToFullView::onKeyReleased(KeyCode key) {
    // `takeBackKey` is asked for the back key alone, and the offer closes only when it answers
    // true.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        removeFromParent();
}

void UpgradeToFullView::updateLayerInfo() {
    if (m_skill < 0)
        return;
    const HeroID hero = GlobalData::getHeroIDBySkillID(m_skill);
    ParticleSystem* particle = ParticleSystem::create("juese.plist");
    // Particles and shine are decoration: if either cannot be created, the offer is still filled.
    if (particle) {
        particle->setScale(0.7f);
        particle->setPosition(kParticlePosition);
        m_panel->addChild(particle, 10);
    }
    Sprite* shine = Sprite::create("LotteryFiend/chouzhongjuesejiemianshanguang.png");
    if (shine) {
        shine->setPosition(kShinePosition);
        shine->setScale(0.8f);
        shine->setColor(SkillOfferArt::shineTint(hero));
        // A quarter turn per second, so a full turn takes 4 s.
        shine->runAction(RepeatForever::create(RotateBy::create(1, kDegreesPerSecond)));
        m_panel->addChild(shine);
    }
    if (Node* icon = m_panel->findDescendantByName("Image_Evolution_of_the_icon"))
        icon->setPositionX(icon->getPositionX() + kIconShift);

    // Figures of an earlier fill go first. The layer's own tag is 11011 as well, but the search
    // covers the panel's children, so the two do not meet.
    for (const int tag : {kFirstFigureTag, kSecondFigureTag}) {
        if (Node* old = m_panel->getChildByTag(tag))
            old->removeFromParent();
    }
    // The first figure is anchored at its lower right corner and the second at its lower left, so
    // they grow away from each other and the gap from x 220 to 370 stays clear whatever their
    // width. For hero 5 the points become (230, 420) and (390, 395).
    addFigure(hero, 1, {1, 0}, Vec2{220, kFigureY} + firstOffset(hero), kFirstFigureTag);
    addFigure(hero, kMaxSkillLevel, {0, 0}, Vec2{370, kFigureY} + secondOffset(hero), kSecondFigureTag);
    // Level 20 gives grade 20 / 5 = 4, the last column of the grade values.
    fillSkill(kMaxSkillLevel, "20(MAX)", kMaxSkillLevel / 5);
}

void UpgradeToFullView::clickUpgradeBtnCallback(Node*) {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    // Without a skill the click makes its sound and buys nothing.
    if (m_skill < 0)
        return;
    // Noted before the purchase starts, so that the skill is known even if the grant comes at
    // once.
    GlobalData::getInstance()->purchases.m_maxLevelSkillId = m_skill;
    m_purchase.start(m_buyButton, "SDK_ID_MAX_LEVEL");
}

void UpgradeToFullView::update(float) {
    m_purchase.poll();
}
