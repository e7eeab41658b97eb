/*
 * Shows a page of text over the screen, either the lottery's rules or the first activity's text,
 * and closes it on the OK button or the Back key. The type travels through a static member:
 * create() stores it and init() reads it to choose the tip picture and the text. init() gives up
 * if the layout or one of its needed elements is missing, and adds the layout to the page only
 * after that test.
 */
#include "features/lottery/LotterySceneHelp.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "services/AboveDisplay.h"
#include "services/Util.h"
#include "services/widgets/ScrollLabel.h"

using namespace engine;

namespace {

constexpr Color4B kDimming{0, 0, 0, 150};
constexpr Color3B kTextColour{123, 93, 36};
constexpr float kFontSize = 31;
constexpr Vec2 kPanelOffset{5, -60};
constexpr float kTextX = 70;
constexpr float kTextDrop = 200;

} // namespace

LotterySceneHelp* LotterySceneHelp::create(HelpViewType type) {
    // Must be set before the object is made, because init() takes no argument and reads it from
    // here.
    m_type = type;
    return createObject<LotterySceneHelp>();
}

bool LotterySceneHelp::init() {
    if (!initWithColor(kDimming))
        return false;
    // The lottery lays its rules in its own tree, beneath the heads-up display.
    AboveDisplay::lift(this);
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    // Each lookup passes null on, so a missing layout ends in the single test below.
    Node* frame = layout ? layout->findDescendantByName("Image_youxiguizedikuang") : nullptr;
    m_textArea = frame ? ui::findUnder<ui::Widget>(frame, "Image_youxiguizemengbandikuang") : nullptr;
    auto* tip = frame ? ui::findUnder<ui::ImageView>(frame, "Image_tip6") : nullptr;
    m_ok = frame ? ui::findUnder<ui::Button>(frame, "Button_youxiguizeanniu") : nullptr;
    if (!frame || !m_textArea || !tip || !m_ok) {
        logWarningf("Lottery", "no rules page: %s cannot be used", kLayoutFile);
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.center() + kPanelOffset);
    addChild(layout);
    Util::popView(layout);

    const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    const bool rules = m_type == kLotteryRules;
    tip->loadTexture(rules ? "key_draw/tip6.png" : "key_draw/tip62.png", ui::TextureSource::Frame);
    const Size area = m_textArea->getCustomSize();
    ScrollLabel* text = ScrollLabel::create(rules ? guide->lotteryTipText : guide->FirstActivityText, "", kFontSize,
                                            TextHAlignment::Left, TextVAlignment::Top, area);
    // The text is optional: without it the page still opens and can be closed.
    if (text) {
        text->getLabel()->setColor(kTextColour);
        text->setPosition(kTextX, area.height - kTextDrop);
        frame->addChild(text, 100);
        m_text = text;
    }
    m_ok->addClickEventListener([this](ui::Widget*) { clickOKBtnCallback(); });
    return true;
}

bool LotterySceneHelp::onTouchBegan(Touch*) {
    // Claims each touch that reaches the page, wherever it falls.
    return true;
}

void LotterySceneHelp::onKeyReleased(KeyCode key) {
    // Only Back closes the page, and without the button's sound.
    if (key == KeyCode::Back)
        removeFromParent();
}

void LotterySceneHelp::clickOKBtnCallback() {
    Util::playSoundButtonPress();
    removeFromParent();
}
