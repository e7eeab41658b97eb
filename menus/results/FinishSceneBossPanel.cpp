/*
 * Runs the boss panel of the results screen: it shows the three luck boxes after a won boss fight,
 * plays the chest of a dungeon's level reward, and leads to the next fight. Its state lives in a
 * node hung inside the panel, which `of` finds again by name. A box press goes through payment,
 * the opened mark and a lottery card, and the prize is credited when that card reports back. The
 * way on goes from `done` to `startContinueBoss`, then through the texture callbacks to the new
 * game scene. The rush's position is kept in the shared `BossActivityManager`, so `done` puts it
 * back when the player cannot pay for the next fight.
 */
#include "menus/results/FinishSceneBossPanel.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "data/tables/LevelTables.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/PlayMode.h"
#include "features/activities/CommonActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/EndsBossDialog.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/LotteryView.h"
#include "menus/results/FinishScene.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"
#include "services/widgets/LoadingLayer.h"

#include <algorithm>
#include <tuple>

using namespace engine;

namespace {

constexpr const char* kPanelName = "Image_huangadjgjshgdi";
constexpr const char* kStateName = "BossPanelState";
// Compared with `game_version` when a player cannot pay for a box: in this edition the press
// simply ends, in the others the shop opens on its diamonds page.
constexpr int kEditionWithoutShop = 2;
constexpr int kRewardedEvery = 4;
// Gift pictures 1 to 13 get the folder prefix `ui_common/`; from 14 on the table's text is used as
// it stands.
constexpr int kFirstTableFile = 14;
constexpr const char* kCaseFile = "case_animation/case_animation.ExportJson";
constexpr const char* kCoverFile = "guochang.ExportJson";

BossActivityManager& rush() {
    return *BossActivityManager::getInstance();
}

// Asks the play mode, whereas `rewardKey` and `dungeonRewardType` ask the dungeon manager's spring
// flag and take lantern for everything else. The two sources have to agree while a dungeon result
// is on show.
bool inDungeon() {
    const PlayMode mode = currentPlayMode();
    return mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon;
}

/// Positions in the panel of one to three rewards; more are spread 100 apart about the middle.
std::vector<Vec2> rewardPlaces(size_t count) {
    switch (count) {
    case 1:
        return {{400, 380}};
    case 2:
        return {{320, 380}, {480, 380}};
    case 3:
        return {{300, 380}, {400, 380}, {500, 380}};
    default:
        break;
    }
    std::vector<Vec2> places;
    // Half the row's width is taken off the middle: four rewards start at 400 - 150 = 250 and
    // stand at 250, 350, 450 and 550. A count of zero would give an empty list, and the caller has
    // already turned that case away.
    const float first = 400 - 50.0f * static_cast<float>(count - 1);
    for (size_t index = 0; index < count; ++index)
        places.push_back({first + 100.0f * static_cast<float>(index), 380});
    return places;
}

// Brings icons of different sizes to a similar size in the frame; the types not named here keep
// their own size.
float rewardIconScale(int type) {
    switch (type) {
    case 2:
    case 3:
        return 0.8f;
    case 4:
    case 5:
        return 1.2f;
    default:
        return 1;
    }
}

/// A picture of a table by a configured index; out of range shows the placeholder that names the table.
template <class Table>
std::string pictureOf(const Table& table, int index, const char* tableName) {
    // Entry 0 is never used as a picture, so a table of five entries accepts the indices 1 to 4.
    if (index >= 1 && index < static_cast<int>(table.size()))
        return table[static_cast<size_t>(index)];
    logWarningf("Results", "no picture %s[%d]", tableName, index);
    return format("%s[%d]", tableName, index);
}

/// The pop-in of the panel's done button.
Action* popIn() {
    // The button shrinks to half size while still hidden and is shown after that, so it is not
    // seen jumping from full size. It then overshoots to 1.1 and settles at 1.
    return Sequence::create(ScaleTo::create(0.01f, 0.5f), Show::create(), ScaleTo::create(0.1f, 1.1f),
                            ScaleTo::create(0.1f, 1.0f));
}

} // namespace

FinishSceneBossPanel* FinishSceneBossPanel::of(FinishScene* screen) {
    if (!screen || !screen->mBossLayer)
        return nullptr;
    // The name lookup makes repeated calls return the same node. A second node would have its own
    // shuffle and its own opened marks, and the boxes on screen would no longer match them.
    if (auto* made = dynamic_cast<FinishSceneBossPanel*>(screen->mBossLayer->getChildByName(kStateName)))
        return made;
    FinishSceneBossPanel* state = createObject<FinishSceneBossPanel>(screen);
    // As a child of the panel the node is owned by it, and it can run actions of its own there.
    if (state)
        screen->mBossLayer->addChild(state);
    return state;
}

// The name set here is what `of` searches for, so it has to stay the same constant in both places.
bool FinishSceneBossPanel::init(FinishScene* screen) {
    mScreen = screen;
    setName(kStateName);
    // Which prize each box holds, shuffled once for the screen.
    Random* random = Random::getInstance();
    // Swapping keeps the order a permutation of 0, 1 and 2, so two boxes never lead to the same
    // prize.
    for (size_t index = 0; index < mLuckBoxOrder.size(); ++index)
        std::swap(mLuckBoxOrder[index], mLuckBoxOrder[static_cast<size_t>(random->nextInt(0, kLuckBoxCount - 1))]);
    return true;
}

std::string FinishSceneBossPanel::rewardKey(int level) {
    return format(DungeonsManager::getInstance()->m_inSpringDungeon ? "Reward_Spring_Level_%d"
                                                                    : "Reward_Lantern_Level_%d",
                  level);
}

bool FinishSceneBossPanel::dungeonRewardWaits(int level) {
    // The test for a level above zero is needed because 0 % 4 is also 0. Level 8 passes until its
    // mark is stored; level 6 never does.
    return inDungeon() && level > 0 && level % kRewardedEvery == 0 && !GlobalData::getSafeBoolForKey(rewardKey(level));
}

Node* FinishSceneBossPanel::panel() const {
    return mScreen->mBossLayer;
}

ui::Button* FinishSceneBossPanel::luckBox(int index) const {
    return dynamic_cast<ui::Button*>(panel()->findDescendantByName(format("Button_baoxiangklgakl%d", index + 1)));
}

void FinishSceneBossPanel::hideRewardRows() {
    for (Node* row : {mScreen->mKeyRow, mScreen->mDiamondRow, mScreen->mYellowRow, mScreen->mBlueRow}) {
        if (row)
            row->setVisible(false);
    }
}

// Goes from the box on screen through the shuffled order to a prize row. With the order {2, 0, 1}
// and two prizes drawn, box 0 points at row 2 and gets null, while boxes 1 and 2 get rows 0 and 1.
// The pointer leads into the manager's list, so it must not be kept across a new draw.
const BossActivityManager::LuckyReward* FinishSceneBossPanel::luckRowOf(int box) const {
    if (box < 0 || box >= kLuckBoxCount)
        return nullptr;
    const auto row = static_cast<size_t>(mLuckBoxOrder[static_cast<size_t>(box)]);
    return row < rush().m_curLuckRewards.size() ? &rush().m_curLuckRewards[row] : nullptr;
}

// Handles three cases: the rush with its boxes, a dungeon win with a reward to show, and any other
// win, where the panel is hidden. The done button is looked up first because the first two cases
// both depend on it.
void FinishSceneBossPanel::updateBossLayerWin() {
    Node* board = panel();
    mBossDoneButton = dynamic_cast<ui::Button*>(board->findDescendantByName("Button_anniulkdal"));
    if (mBossDoneButton)
        mBossDoneButton->addClickEventListener([this](ui::Widget*) { done(); });

    if (currentPlayMode() == PlayMode::BossRush) {
        board->setVisible(true);
        hideRewardRows();
        if (Node* caption = mScreen->mBackground->findDescendantByName("Image_shenglijiemianyishoujiziti"))
            caption->setVisible(false);
        // It comes back with the first opened box, in `clickBtnLuckRewardCallback`, so the player
        // takes the free prize before moving on.
        if (mBossDoneButton)
            mBossDoneButton->setVisible(false);
        // The index counts from 0 and the pictures from 1: boss index 2 shows
        // `shenglibaoxiang3.png`. The clamp keeps the number within 1 to 5.
        const int boss = std::clamp(rush().m_bossIndex, 0, kLastBossIndex) + 1;
        for (int index = 0; index < kLuckBoxCount; ++index) {
            ui::Button* box = luckBox(index);
            if (!box)
                continue;
            // The press handler gets just the sender, so the tag carries the box's index: 110, 111
            // and 112 stand for boxes 0, 1 and 2.
            box->setTag(kLuckBoxTagBase + index);
            box->loadTextureNormal(format("win/shenglibaoxiang%d.png", boss), ui::TextureSource::Frame);
            if (!luckRowOf(index)) {
                // The fight drew fewer prizes than there are boxes: this one holds nothing.
                box->setEnabled(false);
                box->setBright(false);
                continue;
            }
            box->addClickEventListener(
                [this](ui::Widget* sender) { clickBtnLuckRewardCallback(dynamic_cast<ui::Button*>(sender)); });
            Action* pulse = Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f));
            // Each box starts 0.06 s after the one before it, so the first pulses run along the
            // row. The first one is a clone because the original goes into the repeating part, and
            // the two must be separate action objects.
            box->runAction(
                Sequence::create(DelayTime::create(kLuckBoxStagger * static_cast<float>(index)), pulse->clone(),
                                 RepeatForever::create(Sequence::create(DelayTime::create(kLuckBoxPause), pulse))));
        }
        UpdateBossBtnLevel(board);
        // No box is open yet at this point, so this call hides the price marks and writes the
        // price into their labels.
        UpdateLuckBoxState();
        return;
    }
    if (!mScreen->mHasDungeonReward) {
        board->setVisible(false);
        return;
    }
    // The results have planned no way on of their own; while the reward shows the panel's button is the one.
    for (ui::Button** button : {&mScreen->mDoneButton, &mScreen->mShareButton}) {
        // The button is hidden before the screen's pointer to it is cleared. Code that checks the
        // pointer then leaves the button alone, and it stays hidden beside the panel's own one.
        if (*button)
            (*button)->setVisible(false);
        *button = nullptr;
    }
    board->setVisible(true);
    hideRewardRows();
    if (Node* caption = mScreen->mBackground->findDescendantByName("Image_shenglijiemianyishoujiziti"))
        caption->setVisible(false);
    // The boss progress and the luck boxes belong to the rush.
    for (Node* child : board->getChildren()) {
        // This node is not a widget, so it is passed over. The chest and the reward frames are
        // added later, by `clickBtnDungeonReward`, and are not touched here.
        if (dynamic_cast<ui::Widget*>(child))
            child->setVisible(false);
    }
    // The second box serves as the chest's place: its position and its parent are used. Without it
    // there is no animation, and the done button comes at once so that the player still has a way
    // on.
    if (ui::Button* box = luckBox(1))
        clickBtnDungeonReward(box);
    else
        popInDoneButton();
}

void FinishSceneBossPanel::updateBossLayerFail() {
    Node* board = panel();
    if (currentPlayMode() != PlayMode::BossRush) {
        board->setVisible(false);
        return;
    }
    board->setVisible(true);
    hideRewardRows();
    UpdateBossBtnLevel(board);
    if (Node* caption = mScreen->mBackground->findDescendantByName("Image_shibaijiemianyishoujiziti"))
        caption->setVisible(false);
    for (int index = 0; index < kLuckBoxCount; ++index) {
        if (ui::Button* box = luckBox(index))
            box->setVisible(false);
    }
    if (auto* back = dynamic_cast<ui::Button*>(board->findDescendantByName("Button_anniulkdal_12"))) {
        back->setVisible(true);
        back->addClickEventListener([this](ui::Widget*) {
            // The first press finds false and leaves true behind, so a quick second press does
            // nothing.
            if (std::exchange(mLeaving, true))
                return;
            Util::playSoundButtonPress();
            MainViewLayer::getInstance()->backToMapCallback();
        });
    }
}

void FinishSceneBossPanel::UpdateBossBtnLevel(Node* board) {
    EndsBossDialog::fillBossProgress(board, rush().m_bossIndex);
}

// Price marks belong to boxes that can still be bought: none before the free box is taken, then
// one on each closed box that holds a prize. It has to run after every change to `mLuckBoxOpened`.
void FinishSceneBossPanel::UpdateLuckBoxState() {
    const bool anyOpened = std::find(mLuckBoxOpened.begin(), mLuckBoxOpened.end(), true) != mLuckBoxOpened.end();
    // The map configuration's `reward` field serves here as the diamond price of a further box,
    // the same value that the press handler charges.
    const int price = rush().getMapCfg(rush().m_curBossID, rush().m_curLevel, rush().m_curMapID).reward;
    for (int index = 0; index < kLuckBoxCount; ++index) {
        Node* mark = panel()->findDescendantByName(format("Image_greendigjkd%d", index + 1));
        if (!mark)
            continue;
        mark->setVisible(anyOpened && !mLuckBoxOpened[static_cast<size_t>(index)] && luckRowOf(index));
        if (auto* text = dynamic_cast<ui::TextWidget*>(
                mark->findDescendantByName(format("AtlasLabel_zuanshishuziglga%d", index + 1))))
            text->setString(std::to_string(price));
    }
}

// Opens one box. Everything that can refuse the press comes before the first change of state, so a
// refused press leaves the box closed and the count as it was. The prize itself is credited in
// `onLotteryViewClose`.
void FinishSceneBossPanel::clickBtnLuckRewardCallback(ui::Button* box) {
    Util::playSoundButtonPress();
    const int index = box ? box->getTag() - kLuckBoxTagBase : -1;
    const BossActivityManager::LuckyReward* row = luckRowOf(index);
    // A missing sender gives index -1, for which `luckRowOf` returns null. That test has to come
    // first, because the array access after it needs an index in range.
    if (!row || mLuckBoxOpened[static_cast<size_t>(index)])
        return;
    const bool anyOpened = std::find(mLuckBoxOpened.begin(), mLuckBoxOpened.end(), true) != mLuckBoxOpened.end();
    GlobalData* data = GlobalData::getInstance();
    if (!anyOpened) {
        if (mBossDoneButton)
            mBossDoneButton->setVisible(true);
    } else {
        const int price = rush().getMapCfg(rush().m_curBossID, rush().m_curLevel, rush().m_curMapID).reward;
        // The balance is compared first, and a payment that `addDiamond` turns down is treated
        // like a lack of diamonds. With 10 diamonds and a price of 20 nothing is taken and the box
        // stays closed.
        if (toReal(data->getDiamond()) < price || !data->addDiamond(-price)) {
            if (game_version != kEditionWithoutShop) {
                ShopViewLayer* shop = ShopViewLayer::getInstance();
                shop->popVisibleToSceneTop();
                shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
            }
            return;
        }
    }
    // Counts free and paid boxes alike; `done` passes the total to the analytics.
    ++mScreen->mLuckBoxOpenNum;
    for (int other = 0; other < kLuckBoxCount; ++other) {
        // One opened box ends the pulsing of all three, including those that can still be bought.
        if (ui::Button* button = luckBox(other))
            button->stopAllActions();
    }
    const int boss = std::clamp(rush().m_bossIndex, 0, kLastBossIndex) + 1;
    box->loadTextureNormal(format("win/shenglibaoxiang%dkai.png", boss), ui::TextureSource::Frame);
    box->setEnabled(false);
    mLuckBoxOpened[static_cast<size_t>(index)] = true;
    UpdateLuckBoxState();
    // Remembered for the card's callback, which looks the prize up again by box index.
    mChosenLuckBox = index;

    LotteryView* card = LotteryView::create();
    card->setShowType(LotteryView::kGiftList);
    card->showView({row->VAL, row->PNG});
    std::string picture = pictureOf(gift_pic, row->PNG, "gift_pic");
    if (row->PNG >= 1 && row->PNG < kFirstTableFile)
        picture = "ui_common/" + picture;
    // The card may outlast this panel, so the callback holds a weak pointer and does nothing when
    // the panel is gone.
    WeakPtr<FinishSceneBossPanel> self(this);
    card->addBossLuckGift(picture, [self] {
        if (FinishSceneBossPanel* panel = self.get())
            panel->onLotteryViewClose();
    });
}

void FinishSceneBossPanel::onLotteryViewClose() {
    const BossActivityManager::LuckyReward* row = luckRowOf(mChosenLuckBox);
    if (!row)
        return;
    GlobalData* data = GlobalData::getInstance();
    // Types 1 and 2 both pay yellow coins; a type outside 1 to 5 credits nothing.
    switch (row->TYPE) {
    case 1:
    case 2:
        data->addCoinYellow(row->VAL);
        break;
    case 3:
        data->addCoinBlue(row->VAL);
        break;
    case 4:
        data->addDiamond(row->VAL);
        break;
    case 5:
        // A prize may take the energy past its maximum.
        data->addPower(row->VAL, true);
        break;
    default:
        break;
    }
}

int FinishSceneBossPanel::dungeonRewardType() {
    return DungeonsManager::getInstance()->m_inSpringDungeon ? kSpringRewardType : kLanternRewardType;
}

// Does not ask whether the reward is still due, so the caller has to check `dungeonRewardWaits`
// first; a second call would provide the reward again. The mark is stored even for a level without
// a reward row, and such a level is not asked about again.
void FinishSceneBossPanel::grantDungeonReward(int level) {
    CommonActivityManager* activities = CommonActivityManager::getInstance();
    const int type = dungeonRewardType();
    if (activities->getRewardConditionCfg(type, level).rewards.empty())
        logWarningf("Results", "no reward row for dungeon level %d: marked as taken", level);
    activities->provideReward(type, level);
    GlobalData::setSafeBoolForKey(rewardKey(level), true);
}

void FinishSceneBossPanel::clickBtnDungeonReward(ui::Button* button) {
    const int level = GD_CURRENTLEVEL_ID;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kCaseFile);
    if (Armature* chest = Armature::create("case_animation")) {
        // Rewarded levels are multiples of four, so level 12 plays `box_animation_3`.
        chest->play(format("box_animation_%d", level / kRewardedEvery));
        chest->setPosition(button->getPosition());
        button->getParent()->addChild(chest);
    }
    // What it shows was given with the win (`grantDungeonReward`); nothing is left to grant when it is cut short.
    const CommonActivityManager::Condition row =
        CommonActivityManager::getInstance()->getRewardConditionCfg(dungeonRewardType(), level);
    if (row.rewards.empty()) {
        popInDoneButton();
        return;
    }
    Node* board = panel();
    const Size size = board->getContentSize();
    const std::vector<Vec2> places = rewardPlaces(row.rewards.size());
    for (size_t index = 0; index < row.rewards.size(); ++index) {
        const RewardProp reward = row.rewards[index];
        Sprite* frame = Sprite::createWithSpriteFrameName("ui_common/empty_fiend.png");
        frame->setName("DungeonReward");
        frame->setPosition(size.width / 2, size.height / 2);
        frame->setScale(0);
        board->addChild(frame);
        Label* count = Label::createWithBMFont("zhandoujiemiantubiaoshangdexiaoshuzi.fnt", format("x%d", reward.num));
        // A count of three digits starts 10 further left to make room for the extra digit.
        count->setPosition(reward.num >= 100 ? 70 : 80, 30);
        frame->addChild(count, 100);
        // For type 1 the number is not an amount but the index of the skill's picture, which is
        // why its count label is hidden further down.
        const bool skill = reward.type == 1;
        Sprite* icon =
            Sprite::createWithSpriteFrameName(skill ? pictureOf(skillPicName, reward.num, "skillPicName")
                                                    : pictureOf(rewardIconPic0, reward.type, "rewardIconPic0"));
        const Size frameSize = frame->getContentSize();
        icon->setPosition(frameSize.width / 2, frameSize.height / 2);
        icon->setScale(rewardIconScale(reward.type));
        // Mirrors the icon and keeps its size: a horizontal scale of 1.2 becomes -1.2.
        if (reward.type == 5)
            icon->setScaleX(-icon->getScaleX());
        frame->addChild(icon);
        count->setVisible(!skill);
        // The frames wait 0.8 s and then fly for 0.6 s, which together make the 1.4 s of
        // `kDungeonRewardSeconds`. Change these times together, or the done button will appear
        // before the rewards have landed.
        frame->runAction(Sequence::create(
            DelayTime::create(0.8f), Spawn::create(MoveTo::create(0.6f, places[index]), ScaleTo::create(0.5f, 1.0f))));
    }
    runAction(
        Sequence::create(DelayTime::create(kDungeonRewardSeconds), CallFunc::create([this] { popInDoneButton(); })));
}

void FinishSceneBossPanel::popInDoneButton() {
    if (!mBossDoneButton)
        return;
    mBossDoneButton->setVisible(false);
    mBossDoneButton->runAction(popIn());
}

// `mLeaving` is set on the paths that really leave, not at the top, because a player short of
// energy stays here and must be able to press again.
void FinishSceneBossPanel::done() {
    if (mLeaving)
        return;
    Util::playSoundButtonPress();
    if (currentPlayMode() != PlayMode::BossRush) {
        // The dungeon's way on is the results' own.
        mLeaving = true;
        MainViewLayer::getInstance()->backToMapCallback();
        return;
    }
    BossActivityManager& boss = rush();
    // Has to come before the index moves on, since it reports the boss, level and map of the fight
    // just won.
    AnalyseManager::getInstance()->analyseBossLevel(
        boss.m_curMapID, mScreen->mIsWin, boss.m_curBossID, boss.getLevelCfg(boss.m_curBossID, boss.m_curLevel).level,
        GameScene::addMovesTimes, GameScene::showMovesTimes, GameScene::usePickNum, GameScene::clickPickNum,
        GameScene::useBombNum, GameScene::clickBombNum, mScreen->mLuckBoxOpenNum);
    // Index 4 is the fifth and last boss, after which the menu scene follows.
    if (boss.m_bossIndex >= kLastBossIndex) {
        mLeaving = true;
        LayerManager::getInstance()->ShowMenuScene();
        return;
    }
    // A player short of the next boss's energy stays on this fight.
    const auto kept =
        std::make_tuple(boss.m_bossIndex, boss.m_curBossID, boss.m_curLevel, boss.m_curMapID, boss.m_curLuckRewards);
    // The shared state is advanced first because the next fight's cost can only be read once its
    // boss and level are known.
    ++boss.m_bossIndex;
    boss.calcCurrentBossInfo();
    boss.calcCurrentLuckReward();
    if (!boss.isCurrentBossInfoValid()) {
        logWarningf("Results", "no fight for boss %d: back to the map", boss.m_bossIndex + 1);
        mLeaving = true;
        LayerManager::getInstance()->ShowMenuScene();
        return;
    }
    // Each boss costs its band's energy; a player short of it buys energy first and may try again.
    const int cost = boss.getLevelCfg(boss.m_curBossID, boss.m_curLevel).consume;
    if (toReal(GlobalData::getInstance()->getPower()) < cost) {
        // Restores all five values together. The prize list is among them because the boxes on
        // show still look up their prizes there.
        std::tie(boss.m_bossIndex, boss.m_curBossID, boss.m_curLevel, boss.m_curMapID, boss.m_curLuckRewards) = kept;
        MainViewLayer::getInstance()->addPowerCallback();
        return;
    }
    mLeaving = true;
    // Must be set before `startContinueBoss`, which picks the loading hint by this id.
    GD_CURRENTLEVEL_ID = boss.m_curMapID;
    startContinueBoss();
}

// Covers the running scene and starts loading the game's textures. The cover and the loading layer
// hang on the scene, not on the results, so they remain when the results are removed.
void FinishSceneBossPanel::startContinueBoss() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    LoadingLayer* loading = LoadingLayer::create();
    // With opacity no longer passed down, the layer itself can be fully transparent while its
    // children stay visible.
    loading->setCascadeOpacityEnabled(false);
    loading->setOpacity(0);
    const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    int hint = GD_CURRENTLEVEL_ID;
    // Below the start level the hint's id is the level's own id; from there on it is drawn from
    // the configured range.
    if (GD_CURRENTLEVEL_ID >= guide->FailRandomHintTextStartLevel)
        hint = Random::getInstance()->nextInt(guide->FailRandomHintTextIDRange[0], guide->FailRandomHintTextIDRange[1]);
    loading->SetHintTextID(hint);
    // The tags are how the last step finds this layer and the cover again to remove them. The
    // loading layer's z order of 1003 puts it above the cover at 1002.
    loading->setTag(kLoadingTag);
    loading->SetHintTextVisible(false);
    loading->SetLoadingVisible(false);
    loading->runAction(Sequence::create(DelayTime::create(0), CallFuncN::create([](Node* node) {
                                            static_cast<LoadingLayer*>(node)->SetHintTextVisible(true);
                                        })));
    scene->addChild(loading, kLoadingZOrder);

    LayerColor* cover = LayerColor::create({0, 0, 0, 255});
    cover->setTag(kCoverTag);
    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* logo = Sprite::createWithSpriteFrameName("ui_common/LOGOpic.png");
    logo->setAnchorPoint({0.5f, 0});
    logo->setPosition(visible.width / 2, visible.height / 2 + 10);
    cover->addChild(logo);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kCoverFile);
    if (Armature* walker = Armature::create("guochang")) {
        walker->play("londing");
        walker->setAnchorPoint({1, 0});
        walker->setPosition(visible.width - 60, 20);
        cover->addChild(walker, 12);
    }
    scene->addChild(cover, kCoverZOrder);

    // Reset before the first request, because the callbacks count up to the number of textures
    // from here.
    mLoadedTextures = 0;
    WeakPtr<FinishSceneBossPanel> self(this);
    for (const char* texture : Game_Plist_Name) {
        TextureCache::getInstance()->addImageAsync(texture, [self](Texture2D* loaded) {
            if (FinishSceneBossPanel* panel = self.get())
                panel->LoadImageCallBack(loaded);
        });
    }
}

// Runs once per requested texture, and only the last call goes on: with three textures the first
// two return at counts 1 and 2. The argument is ignored, so a texture counts as finished whatever
// was handed over.
void FinishSceneBossPanel::LoadImageCallBack(Texture2D*) {
    {
        // The lock covers the counter alone and is released before the sprite frames are read.
        const std::lock_guard<std::mutex> lock(mLoadMutex);
        if (++mLoadedTextures < static_cast<int>(Game_Plist_Name.size()))
            return;
    }
    // Each picture has its frame list beside it under the same name: `a/b.png` leads to
    // `a/b.plist`.
    for (const std::string texture : Game_Plist_Name)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(texture.substr(0, texture.rfind(".png")) + ".plist");
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    // The next level is added from the running scene, so this screen may go while it happens.
    WeakPtr<FinishScene> screen(mScreen);
    // The action belongs to the scene and captures no pointer to this panel, because removing the
    // results also takes the panel away in the middle of it.
    scene->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([screen] {
                                          Scene* running = Director::getInstance()->getRunningScene();
                                          if (FinishScene* results = screen.get())
                                              results->removeFromParent();
                                          NotificationCenter::getInstance()->postNotification(
                                              kBaseViewClosedNotification);
                                          LayerManager* layers = LayerManager::getInstance();
                                          layers->HideMenuScene();
                                          if (running) {
                                              // Taken away just before the game scene is added, so
                                              // the cover hides the results and the menu while
                                              // they go.
                                              for (const int tag : {kCoverTag, kLoadingTag}) {
                                                  if (Node* node = running->getChildByTag(tag))
                                                      node->removeFromParent();
                                              }
                                          }
                                          // Comes last, when the results, the menu and both covers
                                          // are out of the way.
                                          layers->AddGameScene();
                                      })));
}
