/*
 * Installs DesktopHost behind HostBridge and checks how it answers purchases, logs calls and ends
 * the program.
 */
#include "desktop/DesktopHost.h"

#include "desktop/Options.h"
#include "tests/support/HostedGameTest.h"

using DesktopHostTest = HostedGameTest;

TEST_F(DesktopHostTest, APurchaseIsCancelledUnlessTheSettingGrantsIt) {
    launchEdition(1);
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 0}, {{"--purchases", "cancel"}, 0}, {{"--purchases", "grant"}, diamondItem[3]}};
    for (const auto& [arguments, credited] : cases) {
        HostBridge::install(std::make_shared<DesktopHost>(Options::load(arguments).value().purchases));
        data()->SDKBuy("SDK_ID_DIAMOND_ITEM_4");
        stepFrames();
        // The balance carries over from case to case. Cancelled purchases add nothing, so 30 holds
        // as the base only while the granting case comes last.
        EXPECT_EQ(diamonds(), 30 + credited);
    }
    EXPECT_FALSE(Options::load({"--purchases", "yes"}));
}

TEST_F(DesktopHostTest, LogsAdsAndEventsAndQuitsAtTheExitPrompt) {
    HostBridge::install(std::make_shared<DesktopHost>(DesktopHost::Purchases::Cancel));
    EXPECT_EQ(HostBridge::call(host::GetChannelID), "27");
    HostBridge::call(host::showBanner);
    HostBridge::call(host::ExtrasEvents, "level_in", "3");
    // ElementsAre matches the whole log, so the GetChannelID call, which returns a value, must
    // leave no line.
    EXPECT_THAT(logLines(), testing::ElementsAre("host: showBanner()", "host: ExtrasEvents(level_in, 3)"));
    EXPECT_FALSE(director()->isEndRequested());

    HostBridge::call(host::ShowExit);
    EXPECT_TRUE(director()->isEndRequested());
}
