// The friends form and its answers: the half of `FriendManager` that needs the server client and the screen.
#include "data/Base64.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "features/friends/FriendManager.h"
#include "services/GameSound.h"
#include "services/friends/NetworkLoadingView.h"
#include "services/server/JsonObject.h"
#include "services/server/RequestForms.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace engine;

namespace {

constexpr const char* kTag = "Friends";
// Shared by the fireworks and the card, so the card, added second, is drawn over the fireworks.
constexpr int kShowZOrder = 1000000;
constexpr float kShowSeconds = 0.85f;
// The card keeps its full opacity for 0.5 s and fades in the remaining 0.85 - 0.5 = 0.35 s. This
// has to stay below `kShowSeconds`, or the fade would get no time.
constexpr float kFadeDelay = 0.5f;
constexpr float kFireworksLife = 1.8f;

void toast(const std::string& text) {
    GlobalData::getInstance()->addFloatLabel(text, {0, 0});
}

std::string isIos() {
    return std::to_string(EX_IS_IOS);
}

// A missing member and one that is no integer both give the fallback, so callers need no check of
// their own.
int intOf(const JsonValue& value, int fallback = 0) {
    return value.as<int>().value_or(fallback);
}

std::string textOf(const JsonValue& value) {
    return value.as<std::string>().value_or(std::string());
}

/// A head the server names outside the pictures we ship shows the first one, never an empty frame.
int headOf(const JsonValue& value) {
    // A missing picture id becomes 1 here already; the next line catches the ids that are present
    // but have no picture.
    const int id = intOf(value, 1);
    return FriendManager::getHeadPicNameByID(id).empty() ? 1 : id;
}

// Fills only what every kind of player row shares. The recommended and search lists use it as it
// is, so `kind` and the energy members keep their defaults there.
FriendManager::FriendInfo playerOf(const JsonValue& value) {
    FriendManager::FriendInfo info;
    info.user_name = textOf(value["user_name"]);
    info.nick_name = textOf(value["nick_name"]);
    info.level_max = intOf(value["level_max"]);
    info.img = headOf(value["img"]);
    return info;
}

// The row itself does not say which list it came from, so the caller passes `kind`.
// `RequestDeleteFriend` later picks its action by it.
FriendManager::FriendInfo friendOf(const JsonValue& value, int kind) {
    FriendManager::FriendInfo info = playerOf(value);
    info.kind = kind;
    info.receive_strength = intOf(value["receive_strength"]);
    info.send_strength = intOf(value["send_strength"]);
    return info;
}

/// The body of a good answer, or nothing (with the failure's log line when it has one).
std::optional<std::string> bodyOf(const HttpResponse* response, const char* failureLog) {
    // Success is all that counts here: an empty body is passed on and left for the parser to
    // judge.
    if (response && response->succeeded)
        return response->body;
    if (failureLog)
        log("%s", failureLog);
    return std::nullopt;
}

/// The parsed object, or null with the parse-error line. Only sizes are logged: answers carry other players' names.
std::unique_ptr<JsonDocument> parse(const std::string& text, const char* parseErrorLog) {
    auto document = std::make_unique<JsonDocument>(text);
    // Checks only that the text is JSON. Whether the members exist and have the right type is up
    // to each handler.
    if (!document->isParsed()) {
        log("%s", parseErrorLog);
        return nullptr;
    }
    logDebug(kTag, format("answer of %d bytes", static_cast<int>(text.size())));
    return document;
}

/// How the server wraps an answer's body: some answers come base64-encoded.
enum class Wrapping { Plain, Base64 };

/// The object of a good, well-formed answer, or null after the matching log line. Every answer handler opens here.
std::unique_ptr<JsonDocument> answerOf(const HttpResponse* response, Wrapping wrapping, const char* failureLog,
                                       const char* parseErrorLog) {
    const auto body = bodyOf(response, failureLog);
    if (!body)
        return nullptr;
    // The caller has to know the wrapping, as nothing in the answer is looked at to find it out.
    // The recommended, search and friend list answers are decoded; the others are read as they
    // come.
    return parse(wrapping == Wrapping::Base64 ? base64_decode(*body) : *body, parseErrorLog);
}

/// The day's energy counters an answer reports; a counter it leaves out keeps its value.
void readStrengthCounts(const JsonDocument& document, int& sum, int& can) {
    // The present value serves as the fallback: with `sum` at 30 and no "now_sum_strength" in the
    // answer, it stays 30.
    sum = intOf(document["now_sum_strength"], sum);
    can = intOf(document["now_can_strength"], can);
}

void playEnergyShow() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Checked before the sound, so without a scene there is neither picture nor sound.
    if (!scene)
        return;
    const Vec2 centre = Director::getInstance()->getVisibleSize().center();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist");
    fireworks->setAutoRemoveOnFinish(true);
    fireworks->setPosition(centre + Vec2(0, 200));
    scene->addChild(fireworks, kShowZOrder);
    // Takes the fireworks away after 1.8 s even if particles are still alive by then.
    fireworks->runAction(Sequence::create(DelayTime::create(kFireworksLife), RemoveSelf::create()));

    Sprite* card = Sprite::createWithSpriteFrameName("ui_common/Card_Energy_01.png");
    card->setPosition(centre);
    scene->addChild(card, kShowZOrder);
    // The three parts of the spawn run side by side and all end at 0.85 s, the last one as 0.5 s
    // of waiting plus 0.35 s of fading. Only then is the card removed, so nothing is cut short.
    card->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(kShowSeconds, 1.2f), MoveBy::create(kShowSeconds, {0, 80}),
                      Sequence::create(DelayTime::create(kFadeDelay), FadeOut::create(kShowSeconds - kFadeDelay))),
        RemoveSelf::create()));
}

} // namespace

// The way out for every friends request: posts the form, puts up the loading view and hands the
// answer to `handler`. The lambda keeps a plain `this`, so the manager has to live until the
// answer is in. Each handler calls `DelNetworkView` first; done later, it would also take down the
// view of a follow-up request the handler sends.
void FriendManager::send(const std::string& module, const std::string& action, const std::string& json,
                         void (FriendManager::*handler)(HttpClient*, HttpResponse*)) {
    GlobalData::getInstance()->HttpSend(
        RequestForms::friendsBody(module, action, json),
        [this, handler](HttpClient* client, HttpResponse* response) { (this->*handler)(client, response); }, 0);
    addNetworkView();
}

void FriendManager::addNetworkView() {
    // One view serves all open requests. A second request adds none, and the first answer to
    // arrive takes it down.
    if (m_networkLoadingView.get())
        return;
    Scene* scene = Director::getInstance()->getRunningScene();
    // The request is already on its way at this point; without a scene it just runs with no
    // loading view.
    if (!scene)
        return;
    NetworkLoadingView* view = NetworkLoadingView::create();
    scene->addChild(view, NetworkLoadingView::kZOrder, NetworkLoadingView::kTag);
    m_networkLoadingView = view;
}

void FriendManager::DelNetworkView() {
    if (Node* view = m_networkLoadingView.get())
        view->removeFromParent();
    // Forgotten as well as removed, so that the next request makes a new view instead of finding
    // the old one.
    m_networkLoadingView = {};
}

void FriendManager::RequsetRegistNikeName(const std::string& nickname, int headPicture) {
    // Kept until the answer, which brings only a state number: `onHttpRegistNikeNameCompleted`
    // saves these two when the server accepts them. A second request sent before that replaces
    // them.
    m_pendingNickname = nickname;
    m_pendingHeadPicture = headPicture;
    send("nick_name", "index",
         JsonObject()
             .add("user_name", GCD_USER_NAME)
             .add("nick_name", nickname)
             .add("img", headPicture)
             .add("is_ios", isIos())
             .toText(),
         &FriendManager::onHttpRegistNikeNameCompleted);
}

void FriendManager::RequsetRecommendFriend() {
    send("buddy", "recommended_buddy",
         JsonObject()
             .add("user_name", GCD_USER_NAME)
             .add("level_max", toReal(GRD_MAXLEVEL_ID))
             .add("is_ios", isIos())
             .toText(),
         &FriendManager::onHttpRecommendCompleted);
}

void FriendManager::RequsetResearchFriend(const std::string& nickname) {
    send("buddy", "search_buddy",
         JsonObject().add("nick_name", nickname).add("user_name", GCD_USER_NAME).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpResearchCompleted);
}

// The form member that names the other player changes with the action: "full_name" here, "friend"
// for sending energy, "buddy_name" for deleting and agreeing, "receive_strength" for receiving.
// They can't be unified on this side alone.
void FriendManager::RequsetAddFriend(const std::string& userName) {
    send("buddy", "add_buddy",
         JsonObject().add("user_name", GCD_USER_NAME).add("full_name", userName).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpAddCompleted);
}

// Also called by other handlers after a change, so that the list and the energy counters come from
// the server rather than being patched here.
void FriendManager::RequsetAllFriendList() {
    send("buddy", "buddy_list", JsonObject().add("user_name", GCD_USER_NAME).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpAllFriendListCompleted);
}

void FriendManager::RequestSendStrength(const std::string& userName) {
    send("buddy", "send_strength",
         JsonObject().add("user_name", GCD_USER_NAME).add("friend", userName).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpSendStrengthCompleted);
}

void FriendManager::RequestDeleteFriend(const FriendInfo& entry) {
    // The kinds are those given in `onHttpAllFriendListCompleted`: 1 for "ask_buddy", 2 for
    // "xh_buddy", 0 for "buddy". Any other number is treated like 0.
    const char* action = entry.kind == 1 ? "delete_ask_buddy" : entry.kind == 2 ? "delete_xh_buddy" : "delete_buddy";
    send(
        "buddy", action,
        JsonObject().add("user_name", GCD_USER_NAME).add("buddy_name", entry.user_name).add("is_ios", isIos()).toText(),
        &FriendManager::onHttpDeleteFriendCompleted);
}

void FriendManager::RequestAgreeAskFriend(const std::string& userName) {
    send("buddy", "add_ask_buddy_delete",
         JsonObject().add("user_name", GCD_USER_NAME).add("buddy_name", userName).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpAgreeAskFriendCompleted);
}

void FriendManager::RequestRecvStrength(const std::string& userName) {
    // Refuses before anything is sent, going by the gift size last heard from the server. If the
    // limit were 100 and the gift 5, a player with 95 could still receive (95 + 5 is not above
    // 100) and one with 96 could not.
    if (toReal(GlobalData::getInstance()->getPower()) + m_giftStrength > kReceiveLimit) {
        toast(stringMaxStrength);
        return;
    }
    send("buddy", "get_strength",
         JsonObject().add("user_name", GCD_USER_NAME).add("receive_strength", userName).add("is_ios", isIos()).toText(),
         &FriendManager::onHttpRecvStrengthCompleted);
}

void FriendManager::onHttpRegistNikeNameCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa CompletedError", "ask assets url HasParseError !!");
    // After a failed or unreadable answer the stored nickname and picture stay as they were, and
    // no message is shown.
    if (!document)
        return;
    const auto state = (*document)["state"].as<int>();
    if (!state)
        return;
    switch (*state) {
    case 0: {
        // Saved on the device only now that the server has accepted them, so a refused name never
        // replaces the stored one.
        KeyValueStore* store = KeyValueStore::getInstance();
        store->setStringForKey("grd_nickname", m_pendingNickname);
        store->setIntegerForKey("grd_headPicID", m_pendingHeadPicture);
        store->flush();
        toast(NicknameSuccess);
        m_nickNameState = 0;
        break;
    }
    // Three refusals share one message; the player can't tell them apart.
    case 1:
    case 2:
    case 3:
        toast(getConfigString("data_wrong"));
        break;
    case 4:
        toast(Nicknamealready);
        break;
    case 5:
        toast(Nicknameupdateerror);
        break;
    case 6:
        toast(maskStringHint);
        break;
    // A state not known here changes nothing and shows nothing.
    default:
        break;
    }
}

void FriendManager::onHttpRecommendCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    // Emptied before the answer is looked at, so after a failure the list is empty and not out of
    // date.
    m_recommendList.clear();
    const auto document =
        answerOf(response, Wrapping::Base64, "aaaaa CompletedError", "ask assets url HasParseError !!");
    if (document) {
        // The answer's root is itself the list of players, unlike the friend list answer, which
        // keeps its lists in named members.
        for (const JsonValue& item : document->root().items())
            m_recommendList.push_back(playerOf(item));
    }
    // Also after a failure: the rows on show must never outnumber the emptied list.
    FriendUpdateTableView();
}

void FriendManager::onHttpResearchCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    m_searchList.clear();
    const auto document =
        answerOf(response, Wrapping::Base64, "aaaaa CompletedError", "ask assets url HasParseError !!");
    // An answer with a "state" member is not taken as a search result, whatever else it holds.
    // `found` is then empty, as it is without a document, and an empty optional equals neither 1
    // nor 0, so both branches below are skipped.
    const auto found =
        document && !(*document)["state"].exists() ? (*document)["search_buddy"].as<int>() : std::nullopt;
    if (found == 1)
        toast(stringNoNickname);
    if (found == 0) {
        // `document` can't be null here, since `found` is 0 only when it was read from one. The
        // player's members lie directly in the root. The list is filled before the view is
        // switched to the results.
        m_searchList.push_back(playerOf(document->root()));
        if (m_friendView) {
            // Switching the view takes the place of the refresh at the end. Without an open friend
            // view the refresh is still called.
            m_friendView->setViewType(kSearchResult);
            return;
        }
    }
    FriendUpdateTableView();
}

void FriendManager::onHttpAddCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa CompletedError", "ask assets url HasParseError !!");
    if (!document)
        return;
    // A missing or non-integer code becomes -1, which matches no case and so ends in silence.
    switch ((*document)["add_buddy"].as<int>().value_or(-1)) {
    case 0:
        toast(add_buddy0);
        // The message is shown even when the friend view has been closed in the meantime; only the
        // view's own update is left out.
        if (!m_friendView)
            break;
        // On the friend list the server is asked for the list again. From any other view the
        // player is taken to the recommended one.
        if (m_friendView->getViewType() == kFriendList)
            RequsetAllFriendList();
        else
            m_friendView->setViewType(kRecommended);
        break;
    case 2:
        toast(add_buddy2);
        break;
    case 3:
        toast(add_buddy3);
        break;
    case 4:
        toast(add_buddy4);
        break;
    default:
        break;
    }
}

void FriendManager::onHttpAllFriendListCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    m_friendList.clear();
    const auto document =
        answerOf(response, Wrapping::Base64, "aaaaa CompletedError", "AllFriendList HasParseError !!");
    // "buddy_list" holds a result code, not the list. An answer without it compares unequal to 0
    // and so is treated as a failure too.
    if (!document || (*document)["buddy_list"].as<int>() != 0) {
        // The emptied list is shown at once, so no row is left that points past its end.
        FriendUpdateTableView();
        return;
    }
    // The order here is the order of the rows in `m_friendList`: "xh_buddy" first, then "buddy",
    // then "ask_buddy". The numbers have to match those in `RequestDeleteFriend`, or a row would
    // be deleted with the wrong action.
    const std::pair<const char*, int> lists[] = {{"xh_buddy", 2}, {"buddy", 0}, {"ask_buddy", 1}};
    for (const auto& [name, kind] : lists) {
        for (const JsonValue& item : (*document)[name].items())
            m_friendList.push_back(friendOf(item, kind));
    }
    // Read only after the result code was found good, so a refused answer leaves the counters
    // alone. The gift size read next is what `RequestRecvStrength` adds in its check; when the
    // answer leaves it out, the present one is kept.
    readStrengthCounts(*document, now_sum_strength, now_can_strength);
    // As when receiving: a gift of nothing would let the near-full check pass at any energy.
    if (const int gift = intOf((*document)["ds_strength"], m_giftStrength); gift > 0)
        m_giftStrength = gift;
    else
        logWarningf(kTag, "ignored an energy gift of %d", gift);
    // Comes last, when the rows and the counters are both up to date.
    FriendUpdateTableView();
}

void FriendManager::onHttpSendStrengthCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa SendStrengthCompleted", "AllFriendList HasParseError !!");
    if (!document)
        return;
    switch ((*document)["send_strength"].as<int>().value_or(-1)) {
    case 0:
        toast(send_strengthSuccess);
        // Sending changes the friend's row and the day's counters. Neither is touched here; the
        // new list brings both.
        RequsetAllFriendList();
        break;
    case 1:
        toast(send_strength1);
        break;
    case 2:
    case 3:
        toast(send_strengthfail);
        break;
    default:
        break;
    }
}

void FriendManager::onHttpDeleteFriendCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa DeleteFriendCompleted", "DeleteFriend HasParseError !!");
    if (!document)
        return;
    // The same names as the actions in `RequestDeleteFriend`. The handler isn't told which of them
    // was sent, so a true under any of the three counts as deleted.
    constexpr std::array<const char*, 3> kDeleteAnswers{"delete_buddy", "delete_ask_buddy", "delete_xh_buddy"};
    const bool deleted = std::any_of(kDeleteAnswers.begin(), kDeleteAnswers.end(),
                                     [&](const char* name) { return (*document)[name].as<bool>().value_or(false); });
    if (!deleted)
        return;
    const std::string name = textOf((*document)["delete_name"]);
    // Only the first row with this name is erased. If the list has none, for example because it
    // was reloaded meanwhile, it stays unchanged and the message is still shown.
    const auto gone = std::find_if(m_friendList.begin(), m_friendList.end(),
                                   [&](const FriendInfo& info) { return info.user_name == name; });
    if (gone != m_friendList.end())
        m_friendList.erase(gone);
    // After the erase, so that the table never asks for a row the list has lost. The list is not
    // requested again here, unlike after adding or agreeing.
    FriendUpdateTableView();
    toast(delete_buddy);
}

void FriendManager::onHttpAgreeAskFriendCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa AgreeAskFriendCompleted", "AgreeAskFriend HasParseError !!");
    if (!document)
        return;
    // The code decides only about the message. The list is requested for every readable answer, so
    // the rows follow the server even when it reports something else.
    if ((*document)["add_ask_buddy_delete"].as<int>() == 1)
        toast(add_buddy2);
    RequsetAllFriendList();
}

void FriendManager::onHttpRecvStrengthCompleted(HttpClient*, HttpResponse* response) {
    DelNetworkView();
    const auto document =
        answerOf(response, Wrapping::Plain, "aaaaa RecvStrengthCompleted", "RecvStrength HasParseError !!");
    if (!document)
        return;
    // 0 means received, 1 means refused with a message. A missing code becomes -1 and, like any
    // other number, ends the handler without a word.
    const int code = (*document)["get_strength"].as<int>().value_or(-1);
    if (code == 1) {
        toast(ReceiveMAX);
        return;
    }
    if (code != 0)
        return;
    // Only for code 0: the returns above keep a refused answer from changing the counters.
    readStrengthCounts(*document, now_sum_strength, now_can_strength);
    // A gift of nothing, or a negative one from a confused server, must not change the counter.
    const int gift = intOf((*document)["ds_strength"]);
    // A missing "ds_strength" reads as 0 here and ends in the warning. The list answer falls back
    // to the known gift size instead, but here that would add energy the server never confirmed.
    if (gift > 0) {
        // Over the maximum, as any gift may go, but never past the cap of every stock.
        GlobalData::getInstance()->addPower(gift, true);
    } else {
        logWarningf(kTag, "ignored an energy gift of %d", gift);
    }
    FriendUpdateTableView();
    // The received row in `m_friendList` is not changed here, so the new state of the gift comes
    // with this list. The request puts the loading view up again.
    RequsetAllFriendList();
    playEnergyShow();
}
