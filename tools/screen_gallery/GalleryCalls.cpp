#include "tools/screen_gallery/GalleryCalls.h"

#include "data/AchievementManager.h"
#include "data/Base64.h"
#include "data/GlobalData.h"
#include "data/tables/RewardTables.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/SpringHelpLayer.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/friends/FriendManager.h"
#include "features/lottery/LotteryScene.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/offers/FailHintUpgradeSkillView.h"
#include "menus/offers/LotteryView.h"
#include "menus/offers/UpgradeToNextView.h"
#include "menus/welcome/WelcomeViewLayer.h"

using namespace engine;

namespace {

/// The first node of that type on screen, depth first.
template <class T>
T* onScreen(Node* node = nullptr) {
    if (!node)
        node = Director::getInstance()->getRunningScene();
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (const RefPtr<Node>& child : node->getChildren()) {
        if (T* found = onScreen<T>(child.get()))
            return found;
    }
    return nullptr;
}

/// What three keys cost in a laid-out set, as in every row of the lottery's table.
constexpr int kLotterySetPrice = 25;

std::optional<int> numberAt(const std::vector<std::string>& arguments, size_t index) {
    return index < arguments.size() ? parseNumber<int>(arguments[index]) : std::nullopt;
}

std::string withSkill(const std::vector<std::string>& arguments, const std::function<void(int)>& open) {
    const std::optional<int> skill = numberAt(arguments, 0);
    if (!skill || !isSkillId(*skill))
        return "needs a skill id, 1 to 15";
    open(*skill);
    return {};
}

std::string addToScene(Node* view, int z) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!view || !scene)
        return view ? "there is no running scene" : "it could not be built";
    scene->addChild(view, z);
    return {};
}

/// A tree at its highest level holding six props: ripe and growing ones of every kind, one that stopped, a seed.
std::string openGrownTree() {
    ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    const std::int64_t now = Clock::getInstance()->nowSeconds();
    tree->setServerTime(now);
    tree->advanceSecond();
    if (!tree->m_hasOpen)
        return "the player has not reached the tree";
    tree->m_level = tree->getTreeLevelCount();
    tree->m_collectNum = 1;
    using Kind = ZorvelTreeManager::PropKind;
    tree->m_props = {{Kind::kEnergyProp, 2, now - 200, true}, {Kind::kEnergyProp, 3, now - 100, true},
                     {Kind::kDiamondProp, 3, now, false},     {Kind::kKeyProp, 2, now - 300, true},
                     {Kind::kDiamondProp, 0, now - 60, true}, {Kind::kKeyProp, 1, now - 30, true}};
    tree->saveTreeInfo();
    tree->saveTreePropInfo();
    return LayerManager::getInstance()->openView("ZorvelTreeView") ? std::string()
                                                                   : std::string("the tree screen could not be opened");
}

/// The server's friend list: a friend of each kind and a request.
std::string answerFriendList() {
    if (!FriendManager::getInstance()->m_friendView)
        return "the friend list is not open";
    const std::string list = R"({"buddy_list":0,"ds_strength":2,"now_sum_strength":10,"now_can_strength":4,)"
                             R"("xh_buddy":[{"user_name":"p1","nick_name":"Pip","level_max":48,"img":7,)"
                             R"("receive_strength":1,"send_strength":0}],)"
                             R"("buddy":[{"user_name":"p2","nick_name":"Mo","level_max":112,"img":14,)"
                             R"("receive_strength":1,"send_strength":0},)"
                             R"({"user_name":"p3","nick_name":"Kiki","level_max":9,"img":30,)"
                             R"("receive_strength":0,"send_strength":1}],)"
                             R"("ask_buddy":[{"user_name":"p4","nick_name":"Lulu","level_max":23,"img":21,)"
                             R"("receive_strength":1,"send_strength":0}]})";
    HttpResponse answer{true, 200, base64_encode(list), {}};
    FriendManager::getInstance()->onHttpAllFriendListCompleted(nullptr, &answer);
    return {};
}

} // namespace

const std::map<std::string, GalleryCall>& galleryCalls() {
    static const std::map<std::string, GalleryCall> calls{
        // The server has an announcement on: the start-up screen shows it once it is ready.
        {"server-announces",
         [](const std::vector<std::string>&) {
             GlobalData::getInstance()->server.m_announcementOn = true;
             return std::string();
         }},
        // The server answers the start-up screen's version request with a newer version.
        {"server-has-new-version",
         [](const std::vector<std::string>&) {
             WelcomeViewLayer* startUp = onScreen<WelcomeViewLayer>();
             if (!startUp)
                 return std::string("the start-up screen is not up");
             HttpResponse answer{true, 200, R"({"state": true, "version_url": "https://example.invalid/update"})", {}};
             startUp->onHttpGetNewVersionInfoCompleted(nullptr, &answer);
             return std::string();
         }},
        // The board has no link left, which ends the level.
        {"dead-board",
         [](const std::vector<std::string>&) {
             GameScene* level = onScreen<GameScene>();
             if (!level)
                 return std::string("no level is up");
             level->loseForDeadLock();
             return std::string();
         }},
        // The offers the fail hints choose after a loss: `call fail-hint-unlock SKILL`, and the others.
        {"fail-hint-unlock",
         [](const std::vector<std::string>& arguments) {
             return withSkill(arguments, [](int skill) { FailHintUnlockSkillView::open(skill, 1); });
         }},
        {"offer-full-level",
         [](const std::vector<std::string>& arguments) {
             return withSkill(arguments,
                              [](int skill) { FailHintUnlockSkillManager::getInstance()->pushOneKeyFull(skill); });
         }},
        // The edition of the shipped configuration sells the one-level rise as the gift pack; the offer is built as
        // the edition that shows it does.
        {"offer-one-level",
         [](const std::vector<std::string>& arguments) {
             return withSkill(arguments, [](int skill) {
                 UpgradeToNextView* view = UpgradeToNextView::create();
                 if (view && addToScene(view, FailHintUnlockSkillManager::kOneKeyZOrder).empty())
                     view->setSkillID(skill);
             });
         }},
        // No flow opens it yet.
        {"fail-hint-upgrade",
         [](const std::vector<std::string>&) {
             return addToScene(FailHintUpgradeSkillView::create(), FailHintUnlockSkillManager::kUnlockZOrder);
         }},
        // A time point of the guide, as the flow that reaches it fires it: `call guide-point N`.
        {"guide-point",
         [](const std::vector<std::string>& arguments) {
             const std::optional<int> point = numberAt(arguments, 0);
             if (!point)
                 return std::string("needs a time point");
             NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(*point);
             return std::string();
         }},
        // Nine boxes of one prize in the key draw on screen, so that a tap shows how that prize is presented: `call
        // lottery-set ID TYPE VALUE PICTURE JACKPOT`, the picture an index of the reward cards; ID 67 is the
        // real-world jackpot.
        {"lottery-set",
         [](const std::vector<std::string>& arguments) {
             LotteryScene* lottery = onScreen<LotteryScene>();
             if (!lottery)
                 return std::string("the key draw is not up");
             std::array<int, 5> values{};
             for (size_t at = 0; at < values.size(); ++at) {
                 const std::optional<int> value = numberAt(arguments, at);
                 if (!value)
                     return std::string("needs an ID, a type, a value, a picture and a jackpot mark");
                 values[at] = *value;
             }
             if (values[3] < 0 || values[3] >= static_cast<int>(gift_pic.size()))
                 return std::string("the picture is not one of the reward cards");
             const Box_Base prize{values[0], values[1], values[2], values[3], 0, values[4] != 0};
             lottery->setNextSet({toReal(GRD_MAXLEVEL_ID), kLotterySetPrice, std::vector<Box_Base>(9, prize)});
             lottery->resetBox();
             return std::string();
         }},
        // A fixture's layout over the running scene, fitted to the screen, on a layer of that name with a backdrop of
        // that colour: `call layout FILE NAME Z [RED GREEN BLUE ALPHA]`.
        {"layout",
         [](const std::vector<std::string>& arguments) {
             const std::optional<int> z = numberAt(arguments, 2);
             if (!z || (arguments.size() != 3 && arguments.size() != 7))
                 return std::string("needs a layout file, a name, a z order and maybe a colour");
             std::uint8_t channels[4] = {};
             for (size_t channel = 0; channel < 4 && arguments.size() == 7; ++channel) {
                 const std::optional<int> value = numberAt(arguments, 3 + channel);
                 if (!value || *value < 0 || *value > 255)
                     return std::string("a colour is four numbers from 0 to 255");
                 channels[channel] = static_cast<std::uint8_t>(*value);
             }
             const Color4B backdrop(channels[0], channels[1], channels[2], channels[3]);
             ui::LoadedLayout* layout = ui::loadScreenLayout(arguments[0]);
             LayerColor* layer = layout ? LayerColor::create(backdrop) : nullptr;
             if (!layer)
                 return std::string("the layout cannot be loaded");
             layer->setName(arguments[1]);
             layer->addChild(layout);
             return addToScene(layer, *z);
         }},
        // The zorvel tree's screen, which no button shows, with six props on a tree at its highest level.
        {"zorvel-tree", [](const std::vector<std::string>&) { return openGrownTree(); }},
        // The friend list, which no button shows, and the server's answer to its request.
        {"friend-list",
         [](const std::vector<std::string>&) {
             return LayerManager::getInstance()->openView("FriendView") ? std::string()
                                                                        : std::string("it could not be built");
         }},
        {"friend-list-answer", [](const std::vector<std::string>&) { return answerFriendList(); }},
        // The server's recommended players for the finder tab.
        {"friend-finder-answer",
         [](const std::vector<std::string>&) {
             const std::string players = R"([{"user_name":"r1","nick_name":"Bo","level_max":31,"img":3},)"
                                         R"({"user_name":"r2","nick_name":"Nell","level_max":77,"img":27}])";
             HttpResponse answer{true, 200, base64_encode(players), {}};
             FriendManager::getInstance()->onHttpRecommendCompleted(nullptr, &answer);
             return std::string();
         }},
        // The open tree screen's tree at another level: `call zorvel-tree-level LEVEL`.
        {"zorvel-tree-level",
         [](const std::vector<std::string>& arguments) {
             ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
             const std::optional<int> level = numberAt(arguments, 0);
             if (!level || *level < 1 || *level > tree->getTreeLevelCount())
                 return std::string("needs a tree level of the configuration");
             tree->m_level = *level;
             tree->saveTreeInfo();
             return std::string();
         }},
        // The reward card of a boss-rush luck box, which no reachable screen opens yet: `call lottery-card AMOUNT
        // PICTURE`.
        {"lottery-card",
         [](const std::vector<std::string>& arguments) {
             const std::optional<int> amount = numberAt(arguments, 0), picture = numberAt(arguments, 1);
             if (!amount || !picture)
                 return std::string("needs an amount and a picture number");
             LotteryView* card = LotteryView::create();
             if (!card)
                 return std::string("it could not be built");
             card->setShowType(LotteryView::kGiftList);
             card->showView({*amount, *picture});
             return std::string();
         }},
        // The user sync's switches, as its answer would set them: `call server-switch cgccc` opens the level
        // milestones, `sgzssps` the first diamond pack's doubling.
        {"server-switch",
         [](const std::vector<std::string>& arguments) {
             GlobalData::ServerState& server = GlobalData::getInstance()->server;
             for (const std::string& name : arguments) {
                 if (name == "cgccc")
                     server.m_levelMilestonesOn = true;
                 else if (name == "sgzssps")
                     server.m_firstRechargeDoubleOn = true;
                 else
                     return "no switch " + name;
             }
             return std::string();
         }},
        // The activity schedule's answer with these activity types open around the gallery's day:
        // `call server-schedule TYPE...`.
        {"server-schedule",
         [](const std::vector<std::string>& arguments) {
             constexpr std::int64_t kNow = 1'710'504'000;
             std::string body;
             for (size_t index = 0; index < arguments.size(); ++index) {
                 const std::optional<int> type = numberAt(arguments, index);
                 if (!type || *type < 0 || *type >= CommonActivityManager::kActivityCount)
                     return std::string("an activity type is 0 to 12");
                 body += format(R"(%s{"py_name":"%s","status":1,"s_time":%lld,"e_time":%lld,"dq_time":%lld})",
                                body.empty() ? "" : ",", ActivityName[static_cast<size_t>(*type)],
                                static_cast<long long>(kNow - 3600), static_cast<long long>(kNow + 86400),
                                static_cast<long long>(kNow));
             }
             CommonActivityManager::getInstance()->applyServerSchedule("[" + body + "]");
             return std::string();
         }},
        // The store reports a paid purchase of that product id, as its host would: `call host-pays PRODUCT`.
        {"host-pays",
         [](const std::vector<std::string>& arguments) {
             if (arguments.size() != 1)
                 return std::string("needs a product id");
             GlobalData::getInstance()->SDKBuyCallBack(arguments[0], "0");
             return std::string();
         }},
        // The server's answers that open the activities: the schedule with the kill-boss activity and the red envelope
        // open for a day around the gallery's clock, and the player sync that switches the diamond spending and the
        // peach collecting on. `call activities-open KILLS SPENT PEACHES` sets what the player has done so far.
        {"activities-open",
         [](const std::vector<std::string>& arguments) {
             const std::optional<int> kills = numberAt(arguments, 0), spent = numberAt(arguments, 1),
                                      peaches = numberAt(arguments, 2);
             if (!kills || !spent || !peaches)
                 return std::string("needs the kills, the diamonds spent and the peaches collected");
             const std::int64_t now = Clock::getInstance()->nowSeconds();
             std::string schedule;
             for (const char* name : {"newyear_jsls", "newyear_lhb"})
                 schedule +=
                     format(R"(%s{"py_name": "%s", "status": 1, "s_time": %lld, "e_time": %lld, "dq_time": %lld})",
                            schedule.empty() ? "" : ", ", name, static_cast<long long>(now - 43200),
                            static_cast<long long>(now + 43200), static_cast<long long>(now));
             CommonActivityManager* activities = CommonActivityManager::getInstance();
             if (!activities->applyServerSchedule("[" + schedule + "]"))
                 return std::string("the schedule was refused");
             activities->setActivityConditionInfo(2, {*kills});
             AchievementManager* achievements = AchievementManager::getInstance();
             achievements->m_costDiamondOn = true;
             achievements->m_collectPeachOn = true;
             achievements->updateAchieveCount(ACHI_DIAMONDS_SPENT, *spent);
             achievements->updateAchieveCount(ACHI_BLUE_COLLECTED, *peaches);
             // The display shows the two switched buttons when it shows the map.
             MainViewLayer::getInstance()->showIn(MainViewLayer::kMapView);
             return std::string();
         }},
        // The spring dungeon's rules, which no screen opens.
        {"spring-help",
         [](const std::vector<std::string>&) {
             SpringHelpLayer* help = SpringHelpLayer::getInstance();
             if (!help)
                 return std::string("it could not be built");
             help->show();
             return std::string();
         }},
        // The server opens the boss rush around the game's clock, and the display's rush button, which the map
        // keeps hidden, is pressed: the rush's pre-level popup.
        {"boss-rush",
         [](const std::vector<std::string>&) {
             MainViewLayer* hud = MainViewLayer::getInstance();
             if (!hud)
                 return std::string("the heads-up display is not up");
             const long long now = Clock::getInstance()->nowSeconds();
             const std::string schedule =
                 format(R"({"status":1,"s_time":%lld,"e_time":%lld,"dq_time":%lld})", now - 100, now + 9000, now);
             if (!BossActivityManager::getInstance()->applyServerSchedule(schedule))
                 return std::string("the schedule was not taken");
             hud->clickBtnBossActivityCallback();
             return BossActivityManager::getInstance()->m_inBossRush ? std::string()
                                                                     : std::string("the rush did not open");
         }},
    };
    return calls;
}
