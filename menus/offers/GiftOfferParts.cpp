/*
 * Helpers for offer panels: one switches the price labels by edition, the others add fireworks and
 * run the success show. Layout parts are found by name and skipped when absent, so a panel may
 * lack some of them.
 */
#include "menus/offers/GiftOfferParts.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "services/GameSound.h"

using namespace engine;

namespace GiftOfferParts {

void showPrice(Node* panel, const std::string& itemKey, int diamondPrice) {
    if (!panel)
        return;
    auto* diamonds = dynamic_cast<ui::TextWidget*>(panel->findDescendantByName("BitmapFontLabel_cost"));
    auto* money = dynamic_cast<ui::TextWidget*>(panel->findDescendantByName("BitmapFontLabel_costRMB"));
    Node* icon = panel->findDescendantByName("Image_cost_icon");
    if (game_version != 0) {
        if (money)
            money->setVisible(false);
        if (diamonds)
            diamonds->setString(std::to_string(diamondPrice));
        return;
    }
    // Edition 0 from here on. The cast gives both list entries the type `Node*`, which the braced
    // list needs.
    for (Node* node : {static_cast<Node*>(diamonds), icon}) {
        if (node)
            node->setVisible(false);
    }
    // An empty price text leaves the layout's own text standing.
    if (const std::string text = GlobalData::getInstance()->getLocalString(itemKey, 2); money && !text.empty())
        money->setString(text);
}

void addFireworks(Node* parent, Vec2 at) {
    ParticleSystem* fireworks = parent ? ParticleSystem::create("particle_fireworks.plist") : nullptr;
    if (!fireworks)
        return;
    fireworks->setAutoRemoveOnFinish(true);
    fireworks->setPosition(at);
    parent->addChild(fireworks, 10);
}

// `buy` and `panel` must not be null. The button goes off first, so it cannot be pressed again
// during the delay. For a 400 by 300 panel and a rise of 50 the fireworks start at (200, 200).
void celebratePurchase(Node* offer, ui::Button* buy, Node* panel, float rise, std::function<void()> close) {
    buy->setEnabled(false);
    GameSound::getInstance()->playEffect("sound/ogg/LevelCompletedPetri.ogg");
    const Size size = panel->getContentSize();
    addFireworks(panel, {size.width / 2, size.height / 2 + rise});
    offer->runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create(std::move(close))));
}

} // namespace GiftOfferParts
