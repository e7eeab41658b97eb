#include "tools/screen_gallery/GalleryCalls.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Widgets.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/lottery/LotteryScene.h"
#include "level/GameScene.h"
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
    };
    return calls;
}
