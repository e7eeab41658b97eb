/*
 * Drives the settings popup with taps, direct callbacks and stepped frames, and checks what
 * reaches the screen, the store and a loopback server. open() shows the popup, and confirm()
 * carries a nickname and a head number through the profile panel to the confirm button. A name
 * that breaks a rule ends there with a toast. Otherwise a signed request goes out under a loading
 * cover, and the answer decides whether the name is stored and the popup closes. Tests call
 * awaitAnswers() before they look at what the server received.
 */
#include "menus/settings/SettingViewLayer.h"

#include "data/Base64.h"
#include "data/MD5.h"
#include "data/PlayerRecord.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioEngine.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/friends/FriendManager.h"
#include "services/GameSound.h"
#include "services/friends/NetworkLoadingView.h"
#include "services/server/RequestForms.h"

#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

// Five characters of three bytes each.
const std::string kFiveCjk = "\xe5\xb0\x8f\xe7\x8c\xab\xe5\x92\xaa\xe5\x92\xaa\xe5\x8f\xab";
// Six characters in 18 bytes. This name is refused while the five characters above are accepted,
// so the pair brackets the length limit.
const std::string kSixCjk = kFiveCjk + "\xe5\x8f\xab";

class SettingViewLayerTest : public HostedGameTest {
protected:
    // The second stepped here also moves the clock, which is why the signed request below carries
    // kStartTime + 1.
    SettingViewLayer* open() {
        data();
        scene();
        SettingViewLayer* popup = SettingViewLayer::getInstance();
        EXPECT_NE(popup, nullptr);
        popup->show();
        stepSeconds(1); // popped in
        return popup;
    }
    static FriendManager* friends() { return FriendManager::getInstance(); }
    // Gives null both for an unknown name and for a node that is not a widget.
    static ui::Widget* widget(SettingViewLayer* popup, const char* name) {
        return dynamic_cast<ui::Widget*>(popup->findDescendantByName(name));
    }
    // A position is given in the parent's space, so the parent converts it to the world point to
    // tap. A failed ASSERT leaves only this helper, not the calling test.
    static void click(SettingViewLayer* popup, const char* name) {
        auto* button = dynamic_cast<ui::Button*>(widget(popup, name));
        ASSERT_NE(button, nullptr) << name;
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        stepFrames(1);
    }
    /// Types a nickname, picks a head and confirms.
    static void confirm(SettingViewLayer* popup, const std::string& nickname, int head = 1) {
        // The panel opens only while this flag is set; without it clickButton_5Callback() would
        // just toast a hint.
        BossActivityManager::getInstance()->m_scheduleReady = true;
        popup->clickButton_5Callback();
        ui::Button headButton;
        headButton.setTag(head);
        popup->clickBtnHeadCallback(&headButton);
        popup->getNicknameField()->setString(nickname);
        popup->clickButton_quedinganniu();
    }
    // Null while no loading cover stands in the scene.
    static Node* cover() { return scene()->getChildByTag(NetworkLoadingView::kTag); }

    LoopbackServer m_server;
};

} // namespace

TEST_F(SettingViewLayerTest, TheMusicSwitchStopsTheMapMusicAndStartsItAgain) {
    // The map music has to play before the popup opens, or the first click would have nothing to
    // stop.
    GameSound::getInstance()->playBgSound("sound/ogg/music_worldmap.ogg");
    SettingViewLayer* popup = open();
    const auto& audio = AudioEngine::getInstance()->getNullBackend();
    ASSERT_EQ(audio.getMusicState(), NullAudioBackend::MusicState::Playing);
    EXPECT_FALSE(widget(popup, "Image_notfound_music")->isVisible());

    click(popup, "Button_yellow_music");
    EXPECT_EQ(audio.getMusicState(), NullAudioBackend::MusicState::Stopped);
    EXPECT_FALSE(GRD_IS_MUSICON);
    EXPECT_TRUE(widget(popup, "Image_notfound_music")->isVisible());

    click(popup, "Button_yellow_music");
    EXPECT_EQ(audio.getMusicState(), NullAudioBackend::MusicState::Playing);
    // The last entry is the latest start, so this shows that switching on resumes the same track,
    // looped.
    EXPECT_EQ(audio.getMusic().back().name, "sound/ogg/music_worldmap.ogg");
    EXPECT_TRUE(audio.getMusic().back().options.loop);
}

TEST_F(SettingViewLayerTest, ANicknameThatBreaksARuleIsRefusedWithOneToastAndNothingIsSent) {
    connectTo(m_server);
    struct Case {
        std::string nickname;
        // A pointer to member picks the hint, so the text is read from the manager in each round
        // rather than copied into the table.
        std::string FriendManager::*hint;
    };
    const Case cases[] = {
        {kSixCjk, &FriendManager::stringLengthHint},
        {"", &FriendManager::stringLengthHint},
        {"a'b", &FriendManager::maskStringHint},
        {"\"", &FriendManager::maskStringHint},
        {"x\\y", &FriendManager::maskStringHint},
        {"xadminx", &FriendManager::maskStringHint}, // a word of the shipped list inside the name
    };
    for (const Case& c : cases) {
        SettingViewLayer* popup = open();
        confirm(popup, c.nickname);
        stepFrames(1);
        const std::string hint = friends()->*c.hint;
        // An empty hint would let an empty toast pass the comparison that follows.
        EXPECT_FALSE(hint.empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{hint}) << c.nickname;
        EXPECT_EQ(cover(), nullptr);
        popup->closeCallback();
        // Time passes between rounds because the next one again compares the whole list of toasts
        // with a single entry.
        stepSeconds(3);
    }
    // Gives a request sent by mistake the time to arrive; counting at once could miss it.
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), 0);
}

TEST_F(SettingViewLayerTest, FiveCharactersAndTheChosenHeadGoOutSignedAndAnAcceptedNameClosesThePopup) {
    connectTo(m_server);
    m_server.answerWith(R"({"state":0})");
    SettingViewLayer* popup = open();
    // The popup goes away by itself, so a weak pointer is needed to see that without touching a
    // dead object.
    const WeakPtr<SettingViewLayer> watched(popup);
    confirm(popup, kFiveCjk, 37);
    EXPECT_NE(cover(), nullptr) << "the cover stands while the request is in flight";
    awaitAnswers();

    ASSERT_EQ(m_server.requestCount(), 1);
    // Key order and quoting matter, since the signature covers this exact text: img is a number,
    // is_ios a string.
    const std::string json =
        R"({"user_name":")" + GCD_USER_NAME + R"(","nick_name":")" + kFiveCjk + R"(","img":37,"is_ios":"0"})";
    // The device clock's seconds when it was sent.
    const std::string timestamp = m_server.requests()[0].field("timestamp");
    EXPECT_EQ(timestamp, std::to_string(kStartTime + 1));
    // Two rounds of hashing: the digest of the JSON plus timestamp gets the key appended and is
    // hashed again.
    const std::string sign = MD5(MD5(json + timestamp).md5() + kSigningKey).md5();
    // Base64 can contain characters that mean something else in a form body, hence the URL
    // encoding on top.
    EXPECT_EQ(m_server.requests()[0].body, "ct=nick_name&ac=index&data=" + url_encode(base64_encode(json)) +
                                               "&timestamp=" + timestamp + "&sign=" + sign);
    EXPECT_EQ(cover(), nullptr);
    EXPECT_EQ(store()->getStringForKey("grd_nickname"), kFiveCjk);
    EXPECT_EQ(store()->getIntegerForKey("grd_headPicID"), 37);
    EXPECT_EQ(toasts(), std::vector<std::string>{friends()->NicknameSuccess});

    stepFrames(1);
    EXPECT_EQ(watched.get(), nullptr) << "closed on the next frame";
    EXPECT_EQ(friends()->m_nickNameState, -1);
    stepFrames(1);

    // A reopened popup finds the stored name: it shows it, locks the field and hides both buttons,
    // so the name cannot be entered again here.
    SettingViewLayer* again = open();
    EXPECT_FALSE(widget(again, "Button_5")->isVisible());
    EXPECT_FALSE(widget(again, "Button_kongbaixiangsuanniu")->isVisible());
    EXPECT_EQ(again->getNicknameField()->getString(), kFiveCjk);
    EXPECT_FALSE(again->getNicknameField()->isEnabled());
}

TEST_F(SettingViewLayerTest, ATakenNameIsToastedAndThePopupStays) {
    connectTo(m_server);
    m_server.answerWith(R"({"state":4})");
    SettingViewLayer* popup = open();
    confirm(popup, "Ann");
    awaitAnswers();
    // An accepted name closes the popup after one frame, so two frames are enough to show that
    // this one stays.
    stepFrames(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{friends()->getConfigString("Nicknamealready")});
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(store()->getStringForKey("grd_nickname").empty());
}

TEST_F(SettingViewLayerTest, WithoutAServerTheCoverIsGoneOnTheNextFrameWithoutAToast) {
    Settings::getInstance()->serverUrl = LoopbackServer::refusingUrl();
    SettingViewLayer* popup = open();
    confirm(popup, "Ann");
    ASSERT_NE(cover(), nullptr);
    awaitAnswers();
    stepFrames(1);
    EXPECT_EQ(cover(), nullptr);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(countLogged("aaaaa CompletedError"), 1);
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(SettingViewLayerTest, TheProfilePanelOpensOnlyOnceTheServerHasAnswered) {
    SettingViewLayer* popup = open();
    // First pass, flag off: the click gives only the hint and the panel stays hidden. With the
    // flag on, the same call swaps the panels.
    BossActivityManager::getInstance()->m_scheduleReady = false;
    popup->clickButton_5Callback();
    stepFrames(1);
    EXPECT_FALSE(widget(popup, "Panel_jichurongiqdiban2")->isVisible());
    EXPECT_EQ(toasts(), std::vector<std::string>{BossActivityManager::getInstance()->m_noInternetHint});

    BossActivityManager::getInstance()->m_scheduleReady = true;
    popup->clickButton_5Callback();
    EXPECT_TRUE(widget(popup, "Panel_jichurongiqdiban2")->isVisible());
    EXPECT_FALSE(widget(popup, "Panel_jichurongiqdiban1")->isVisible());
    EXPECT_FALSE(widget(popup, "Button_5")->isVisible());

    // The last cell holds heads 37 and 38.
    ui::TableViewCell* cell = popup->tableCellAtIndex(popup->getTableView(), 18);
    ASSERT_NE(cell, nullptr);
    // Cells hold two heads counted from 1, so index 18 starts at 2 * 18 + 1 = 37, and the head
    // number is the child's tag.
    auto* lower = dynamic_cast<ui::Widget*>(cell->getChildByTag(37));
    ASSERT_NE(lower, nullptr);
    popup->clickBtnHeadCallback(lower);
    EXPECT_EQ(popup->getChosenHead(), 37);
}
