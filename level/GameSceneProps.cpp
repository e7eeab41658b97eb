// The three props of the player's turn: the shield breaks the enemy's shield, the bomb drops a bomb on the board and
// fires it, the pick takes any one cell. The board does the cell work; this is the bar, the gates and the counts.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Boxed.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GState.h"
#include "level/GameFSM.h"
#include "level/PropDialog.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/Enemy.h"
#include "level/stage/PlantStage.h"
#include "services/GameSound.h"

using namespace engine;

namespace {

// Builds the prop bar once, then lets taps and finished purchases run the same three use methods.
// Each of those passes the common gate and spends one prop through GlobalData; when the spend
// fails it opens the dialog instead. A purchase comes back as a notification that calls the use
// method again with a null sender. The pick and bomb leave flags in the session for the board's
// later work, while the shield takes effect at once. A scheduled update reads those flags and the
// stored counts, so the bar follows state and the use methods need not reset its looks.
constexpr int kPropDialogZ = 20000;
constexpr const char* kBuyPropMessage = "BUYPROPSUCCESSEDINGAMENOTIFICATION";
constexpr const char* kPropSpark = "fight_info_text/shield_1/chan_1.plist";
constexpr int kBarZ = 1000;
constexpr int kOverlayZ = 999;
constexpr Vec2 kBarOffset{10, -80};
constexpr float kFirstBgY = 52;
constexpr float kBgGap = 5;
// These tags are how updateProps finds the plus sign and the count again inside each slot, so the
// children made in initProps must keep them.
constexpr int kAddTag = 100;
constexpr int kCountBgTag = 200;
constexpr int kCountTag = 300;
constexpr int kAddZ = 10;
constexpr float kCornerInset = 30;
constexpr float kCornerY = 20;
constexpr float kCountDrop = 8;
constexpr float kCountScale = 0.78f;
constexpr float kOverlayScale = 3.4f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kPulseSeconds = 0.38f;
constexpr float kPulseScale = 1.3f;
/// The guide's free-prop marks.
constexpr int kFreeShield = 1;
constexpr int kFreeBomb = 2;
constexpr int kFreePick = 3;
constexpr int kNoFreeProp = -1;
/// The bomb prop drops a purple bomb.
constexpr int kBombColor = 1;
constexpr int kBombSkillType = 2;

void playEffect(const char* name) {
    GameSound::getInstance()->playEffect(std::string("sound/ogg/") + name + ".ogg");
}

/// A prop the guide gives away is added before it is spent.
void takeFreeProp(int mark, Enum_Prop prop) {
    // Setting the mark to kNoFreeProp makes the gift a single one. With a count of 0 the gift
    // raises it to 1 and the caller's spend brings it back to 0, so the player's own stock is
    // unchanged. A mark for another prop is left alone.
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    if (guide->m_freeGuideProp != mark)
        return;
    GlobalData::getInstance()->addPropNum(prop, 1);
    guide->m_freeGuideProp = kNoFreeProp;
}

// The spark goes on the button's parent, because the button's position is in that node's
// coordinates and the spark then does not grow and shrink with a pulsing button.
void sparkAt(ui::Button* button) {
    ParticleSystem* spark = ParticleSystem::create(kPropSpark);
    spark->setAutoRemoveOnFinish(true);
    spark->setPosition(button->getPosition());
    button->getParent()->addChild(spark);
}

} // namespace

void GameScene::initProps() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* bar = Sprite::createWithSpriteFrameName("bg_prop.png");
    bar->setAnchorPoint({1, 1});
    // The bar hangs by its top right corner, pushed 10 past the right edge and 80 below the top: a
    // visible size of 640 by 960 puts that corner at (650, 880).
    bar->setPosition(Vec2(visible.width, visible.height) + kBarOffset);
    hud.mHud->addChild(bar, kBarZ);
    props.mPropBar = bar;

    // One row per slot, from the lowest up. The pointers say which members receive the nodes made
    // in the loop, so a new prop needs its own members, a use method and an entry in the counts of
    // updateProps.
    const struct {
        const char* image;
        const char* pressed;
        Sprite** background;
        ui::Button** button;
        Vec2* worldPosition;
        void (GameScene::*use)(Node*);
    } kinds[] = {
        {"prop_shield.png", "", &props.mShieldPropBg, &props.mShieldButton, &prop_shield_Pos,
         &GameScene::useShieldProp},
        {"prop_bomb.png", "prop_bomb.png", &props.mBombPropBg, &props.mBombButton, &prop_bomb_Pos,
         &GameScene::useBombProp},
        {"prop_pick.png", "prop_pick.png", &props.mPickPropBg, &props.mPickButton, &prop_pick_Pos,
         &GameScene::usePickProp},
    };
    float y = kFirstBgY;
    for (const auto& kind : kinds) {
        Sprite* background = Sprite::createWithSpriteFrameName("prop_bg.png");
        const Size size = background->getContentSize();
        background->setPosition(bar->getContentSize().width * 0.5f, y);
        bar->addChild(background);
        // Slots stack upwards by their own height plus the gap: with backgrounds 90 high, they sit
        // at 52, 147 and 242.
        y += size.height + kBgGap;

        ui::Button* button = ui::Button::create(kind.image, kind.pressed, kind.pressed, ui::TextureSource::Frame);
        button->setPosition(Vec2(size.width, size.height) * 0.5f);
        // The whole slot takes the tap, not just the picture in it.
        button->setMinTouchSize(size);
        // The member pointer is copied for the listener, since the table it comes from is gone
        // when initProps returns.
        const auto use = kind.use;
        button->addClickEventListener([this, use](ui::Widget* sender) { (this->*use)(sender); });
        background->addChild(button);

        const Vec2 corner(size.width - kCornerInset, kCornerY);
        Sprite* add = Sprite::createWithSpriteFrameName("prop_add.png");
        add->setTag(kAddTag);
        add->setPosition(corner);
        background->addChild(add, kAddZ);
        Sprite* countBg = Sprite::createWithSpriteFrameName("prop_num_bg.png");
        countBg->setTag(kCountBgTag);
        countBg->setPosition(corner);
        background->addChild(countBg);
        Label* count = Label::createWithBMFont("zhandoujiemianzhengfangxindikuangshuzi.fnt", "1");
        count->setTag(kCountTag);
        count->setScale(kCountScale);
        // The number sits 8 below the centre of its plate: a slot 200 wide puts the plate at (170,
        // 20) and the number at (170, 12).
        count->setPosition(corner - Vec2(0, kCountDrop));
        background->addChild(count);

        *kind.background = background;
        *kind.button = button;
        *kind.worldPosition = background->convertToWorldSpace(button->getPosition());
    }

    // A fresh dialog starts hidden.
    if ((props.mPropDialog = PropDialog::create())) {
        props.mPropDialog->loadData(PropDialog::kLevelMode);
        addChild(props.mPropDialog, kPropDialogZ);
    }
    // The dialog's purchase is heard here, so a bought prop is used without a second tap.
    NotificationCenter::getInstance()->addObserver(this, &GameScene::buyPropSuccessed, kBuyPropMessage);
    // After the state machine's step, which `scheduleUpdate` runs first.
    schedule("props", [this](float dt) { updateProps(dt); });
}

void GameScene::offerProp(Enum_Prop prop) {
    if (props.mPropDialog)
        props.mPropDialog->showDialog(prop);
}

// The shield needs only the link state and no tutorial, unfinished target dialog or pause. The
// other two act on cells, so they must also find the board at rest and no other prop under way.
bool GameScene::isPropUsable(bool shield) const {
    if (!parts.mGameFSM || !fsm().state() || fsm().state()->id != STATE_LINK)
        return false;
    if (isUnderTutorial() || !dialogs.mTargetDialogDone || Director::getInstance()->isPaused())
        return false;
    if (shield)
        return true;
    // A hammer or bomb on cells that an octopus's throw or the opening's repair is still moving would act on a board
    // the player has not been shown yet.
    const Board::Link& link = parts.mBoard->link;
    if (link.mBoardBusy || link.mThrowsLanding)
        return false;
    // A prop stays in use until the board has finished with it; without this a second one could be
    // spent while the first is still armed, flying or resolving.
    return !parts.mBoard->creatures.mSkillFlying && !session.mPickPropArmed && !session.mPropMoveRunning;
}

void GameScene::usePickProp(Node* sender) {
    if (!isPropUsable(false))
        return;
    // Only a real tap has a sender. A use that follows a purchase counts as a use but not as
    // another click.
    if (sender)
        ++clickPickNum;
    takeFreeProp(kFreePick, PROP_PICK);
    GlobalData* data = GlobalData::getInstance();
    // A failed spend ends the use before any flag, effect or use count changes, so closing the
    // dialog leaves nothing to undo.
    if (!data->addPropNum(PROP_PICK, -1)) {
        offerProp(PROP_PICK);
        return;
    }
    parts.mHeroStage->setMessagesShown(false);
    parts.mHeroStage->showAllHeroMessage(false);
    playEffect("SFX_Gem_Pickup");

    const Size visible = Director::getInstance()->getVisibleSize();
    // An overlay from an earlier pick may still be fading out. Stopping its actions first keeps
    // its closing steps from running after the new one takes its place.
    if (props.mPickOverlay) {
        props.mPickOverlay->stopAllActions();
        props.mPickOverlay->removeFromParent();
    }
    Sprite* overlay = Sprite::create("pick_use_bg.png");
    overlay->setScale(kOverlayScale);
    overlay->setPosition(Vec2(visible.width, visible.height) * 0.5f);
    overlay->setOpacity(0);
    overlay->runAction(FadeIn::create(kFadeSeconds));
    // One layer under the bar, so the bar stays in front of the overlay.
    hud.mHud->addChild(overlay, kOverlayZ);
    props.mPickOverlay = overlay;

    sparkAt(props.mPickButton);
    // The pulse has no end of its own: updateProps stops it on the first frame that finds the pick
    // no longer armed.
    props.mPickButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1.0f))));
    // This flag is the whole hand-over: it blocks the pick and bomb in isPropUsable and switches
    // the slot's look in updateProps.
    session.mPickPropArmed = true;
    ++usePickNum;
}

void GameScene::useBombProp(Node* sender) {
    if (!isPropUsable(false))
        return;
    if (sender)
        ++clickBombNum;
    takeFreeProp(kFreeBomb, PROP_BOMB);
    GlobalData* data = GlobalData::getInstance();
    if (!data->addPropNum(PROP_BOMB, -1)) {
        offerProp(PROP_BOMB);
        return;
    }
    parts.mHeroStage->setMessagesShown(false);
    parts.mHeroStage->showAllHeroMessage(false);
    playEffect("SFX_Gem_Pickup");
    sparkAt(props.mBombButton);

    // Raised before the board is asked, and taken back below if nothing flies. The gate has
    // already refused a flying skill, so one in flight after the call is this bomb.
    session.mBombPropPending = true;
    parts.mBoard->findElementChangeToSkill(kBombColor, kBombSkillType, true);
    // With no cell to land on the board gives the bomb back and nothing flies: nothing is pending then, or the next
    // pick would go off as a bomb.
    if (!parts.mBoard->creatures.mSkillFlying) {
        session.mBombPropPending = false;
        return;
    }
    // Reached only when the bomb is on its way, so a bomb that found no cell is not counted as
    // used.
    ++useBombNum;
}

void GameScene::useShieldProp(Node* sender) {
    if (!isPropUsable(true))
        return;
    Enemy* enemy = parts.mFightStage ? parts.mFightStage->getCurEnemy() : nullptr;
    // Tested before the gift and the spend: with no enemy, or one without a shield, the player
    // loses no prop, the guide's free mark stays and the tap is not counted.
    if (!enemy || enemy->mImmune == 0) {
        playEffect("SFX_ButtonPress");
        // The guide holds the words; without them a toast would be an empty plate.
        const std::string text = NewPlayerGuiderManager::getInstance()->getConfigString("NoTargetShort");
        if (!text.empty())
            GlobalData::getInstance()->addFloatLabel(text, {0, 0});
        return;
    }
    if (sender)
        ++clickShieldNum;
    takeFreeProp(kFreeShield, PROP_SHIELD);
    GlobalData* data = GlobalData::getInstance();
    if (!data->addPropNum(PROP_SHIELD, -1)) {
        offerProp(PROP_SHIELD);
        return;
    }
    playEffect("SFX_Gem_Pickup");
    sparkAt(props.mShieldButton);
    parts.mFightStage->removeShield();
    ++useShieldNum;
}

void GameScene::buyPropSuccessed(Ref* object) {
    // The cast gives null for a null object as well as for one of another type, so either is
    // ignored.
    const auto* boxed = dynamic_cast<const BoxedInt*>(object);
    if (!boxed)
        return;
    // The value is the Enum_Prop that was bought. The null sender marks the call as no tap, and
    // the use method still applies its own gate, so a prop bought at a moment when it cannot be
    // used stays in stock.
    switch (boxed->getValue()) {
    case PROP_SHIELD:
        useShieldProp(nullptr);
        break;
    case PROP_BOMB:
        useBombProp(nullptr);
        break;
    case PROP_PICK:
        usePickProp(nullptr);
        break;
    default:
        break;
    }
}

void GameScene::updateProps(float) {
    // Until initProps has made the slots there is nothing to update.
    if (!props.mPickPropBg)
        return;
    if (!session.mPickPropArmed) {
        // Stopping the pulse can leave the button at any size between 1 and 1.3, so the scale is
        // put back by hand. This runs on every unarmed frame and changes nothing once the button
        // is at rest.
        props.mPickButton->stopAllActions();
        props.mPickButton->setScale(1.0f);
        props.mPickPropBg->setSpriteFrame("prop_bg.png");
        // No running action means the fade in is over and the fade out has not begun. The fade out
        // then counts as running itself, so later frames do not start a second one.
        if (Sprite* overlay = props.mPickOverlay; overlay && overlay->getNumberOfRunningActions() == 0) {
            overlay->runAction(Sequence::create(FadeOut::create(kFadeSeconds), CallFunc::create([this, overlay] {
                                                    // Cleared before RemoveSelf, and only if the member
                                                    // still names this overlay, so a newer one is not
                                                    // forgotten.
                                                    if (props.mPickOverlay == overlay)
                                                        props.mPickOverlay = nullptr;
                                                }),
                                                RemoveSelf::create()));
        }
    } else {
        props.mPickPropBg->setSpriteFrame("prop_bg_selected.png");
    }

    const Enemy* enemy = parts.mFightStage ? parts.mFightStage->getCurEnemy() : nullptr;
    const bool bright = enemy && enemy->mImmune != 0;
    // The button is touched only when the state changes, not on every frame. Dimming is only a
    // look: a tap with no shield to break is answered in useShieldProp.
    if (props.mShieldButton->isBright() != bright)
        props.mShieldButton->setBright(bright);

    GlobalData* data = GlobalData::getInstance();
    const std::pair<Sprite*, Enum_Prop> counts[] = {
        {props.mShieldPropBg, PROP_SHIELD}, {props.mBombPropBg, PROP_BOMB}, {props.mPickPropBg, PROP_PICK}};
    for (const auto& [background, prop] : counts) {
        const int n = toReal(data->getPropNum(prop));
        auto* count = static_cast<Label*>(background->getChildByTag(kCountTag));
        background->getChildByTag(kAddTag)->setVisible(n < 1);
        // At 0 the "+" says it all; a stale count beside it would not.
        count->setVisible(n >= 1);
        if (n >= 1)
            count->setString(std::to_string(n));
    }
}
