#include "features/recharge/LevelOpenActivityView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "features/recharge/MilestoneRows.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/level_info/UnlockLevelView.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr std::uint8_t kOpacity = 150;
constexpr int kPreLevelFeature = 3;
constexpr Vec2 kRowPlace{0, 4};

std::string skillPicture(int skill) {
    return format("confirm/jinenger%d.png", skill);
}

/// Its rows' reward slots and the scales of their items by reward type.
const MilestoneRows::Slots kSlots{
    3, "Image_diban%d", "Image_6_%d", "BitmapFontLabel_%d", {0, 1.0f, 0.54f, 0.54f, 0.7f, 0.7f, 0.48f}, skillPicture};

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

LevelAndRechargeOpenManager* milestones() {
    return LevelAndRechargeOpenManager::getInstance();
}

/// The level milestone at that position, or null.
const LevelAndRechargeOpenManager::Condition* rowAt(int index) {
    const auto& rows = milestones()->getLevelConditions();
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

void show(Node* row, const char* name, bool visible) {
    if (Node* node = row->findDescendantByName(name))
        node->setVisible(visible);
}

/// The pre-level popup on the running scene, hidden until it is asked to show.
LevelInfoViewLayer* preLevelPopup() {
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (popup && !popup->getParent() && scene) {
        popup->setVisible(false);
        scene->addChild(popup, LevelInfoViewLayer::kZOrder);
    }
    return popup;
}

} // namespace

LevelOpenActivityView::LevelOpenActivityView() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

LevelOpenActivityView::~LevelOpenActivityView() {
    if (auto* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (auto* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey("confirm/Plist.png");
}

bool LevelOpenActivityView::init() {
    if (!initPopup(kOpacity))
        return false;
    setLocalZOrder(kZOrder);
    setTag(kTag);
    ui::LoadedLayout* layout = addPopupLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    Node* panel = ui::findUnder<Node>(root, "Image_1");
    auto* close = ui::findUnder<ui::Button>(panel, "Button_guanbi");
    auto* frame = ui::findUnder<ui::Layout>(panel, "Panel_jichu");
    if (!panel || !close || !frame) {
        logWarningf("Milestones", "no level milestones: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(panel);
    close->addClickEventListener([this](ui::Widget*) { clickBtnCloseCallback(); });
    if (auto* level = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_4"))
        level->setString(std::to_string(highestLevel()));
    m_tableView = ui::TableView::create(this, frame->getContentSize());
    m_tableView->setDirection(ui::ScrollView::Direction::Vertical);
    m_tableView->setDelegate(this);
    m_tableView->setPosition({0, 0});
    frame->addChild(m_tableView);
    return true;
}

void LevelOpenActivityView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        close();
}

int LevelOpenActivityView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(milestones()->getLevelConditions().size());
}

ui::TableViewCell* LevelOpenActivityView::tableCellAtIndex(ui::TableView* table, int index) {
    ui::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = ui::TableViewCell::create();
        if (ui::Widget* row = MilestoneRows::addRow(cell, kRowFile, kRowTag, kRowPlace)) {
            if (auto* claim = ui::findUnder<ui::Button>(row, "Button_lingqu"))
                claim->addClickEventListener([this](ui::Widget* sender) { clickGetBtnCallback(sender); });
            if (auto* go = ui::findUnder<ui::Button>(row, "Button_qianwanganniu"))
                go->addClickEventListener([this](ui::Widget*) { clickGoToBtnCallback(); });
        }
    }
    updateCellContent(cell, index);
    return cell;
}

void LevelOpenActivityView::updateCellContent(ui::TableViewCell* cell, int index) {
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    const LevelAndRechargeOpenManager::Condition* milestone = rowAt(index);
    if (!row || !milestone)
        return;
    if (auto* level = dynamic_cast<ui::TextWidget*>(row->findDescendantByName("BitmapFontLabel_quantoushuzi")))
        level->setString(std::to_string(milestone->condition));
    auto* claim = dynamic_cast<ui::Button*>(row->findDescendantByName("Button_lingqu"));
    if (claim)
        claim->setTag(index);
    for (const char* name : {"Button_lingqu", "Image_yilingqu", "Button_qianwanganniu"})
        show(row, name, false);
    if (milestones()->isTaken(LevelAndRechargeOpenManager::kLevelKind, index)) {
        show(row, "Image_yilingqu", true);
    } else if (highestLevel() < milestone->condition) {
        show(row, "Button_qianwanganniu", true);
    } else if (claim) {
        claim->setVisible(true);
        claim->setColor({255, 255, 255});
        claim->setEnabled(true);
    }
    MilestoneRows::fillSlots(row, milestone->rewards, kSlots);
}

void LevelOpenActivityView::clickBtnCloseCallback() {
    Util::playSoundButtonPress();
    close();
}

void LevelOpenActivityView::clickGetBtnCallback(Node* sender) {
    Util::playSoundButtonPress();
    if (!sender)
        return;
    const int index = sender->getTag();
    const LevelAndRechargeOpenManager::Condition* milestone = rowAt(index);
    if (!milestone || milestones()->isTaken(LevelAndRechargeOpenManager::kLevelKind, index) ||
        highestLevel() < milestone->condition) {
        log("level milestone %d cannot be claimed now", index);
        m_tableView->updateCellAtIndex(index);
        return;
    }
    if (const auto refusal = MilestoneRows::refusal(milestone->rewards, false)) {
        GlobalData::getInstance()->addFloatLabel(*refusal, {0, 0});
        return;
    }
    const std::vector<RewardProp> rewards = milestone->rewards;
    milestones()->provideReward(LevelAndRechargeOpenManager::kLevelKind, index);
    MilestoneRows::celebrate(this);
    const ui::TableViewCell* cell = m_tableView->cellAtIndex(index);
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    MilestoneRows::flyUp(this, row, rewards, kSlots);
    m_tableView->updateCellAtIndex(index);
}

void LevelOpenActivityView::clickGoToBtnCallback() {
    Util::playSoundButtonPress();
    close();
    const int level = highestLevel();
    GD_CURRENTLEVEL_ID = level;
    if (NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kPreLevelFeature, level)) {
        if (GlobalData::getInstance()->isLockLevel(level)) {
            if (UnlockLevelView* unlock = UnlockLevelView::getInstance())
                unlock->show();
        } else if (LevelInfoViewLayer* popup = preLevelPopup()) {
            popup->popVisibleToSceneTop();
        }
        return;
    }
    // Before the pre-level screen opens, the level starts at once.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (LevelInfoViewLayer* popup = preLevelPopup(); popup && scene) {
        const RefPtr<LevelInfoViewLayer> held(popup);
        scene->runAction(
            Sequence::create(DelayTime::create(kStartDelay), CallFunc::create([held] { held->starGame(); })));
    }
}
