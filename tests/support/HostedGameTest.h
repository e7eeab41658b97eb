#pragma once

#include "data/EditionPrices.h"
#include "engine/scene/Label.h"
#include "services/Settings.h"
#include "services/host/HostBridge.h"
#include "services/purchases/Purchases.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackServer.h"

/// A host that writes down what it is asked, as `HostCall::describe` spells it.
class RecordingHost final : public HostBridge {
public:
    std::vector<std::string> calls;
    /// None plays a host without that method.
    std::optional<std::string> channel;

private:
    std::optional<std::string> invoke(const HostCall& call) override {
        if (call.returnsText)
            return channel;
        calls.push_back(call.describe());
        return std::nullopt;
    }
};

/// The game with the outside world attached: a recording host and, on request, a game server.
/// A restart detaches both, as it would the real ones.
class HostedGameTest : public GameTest {
protected:
    static constexpr const char* kSigningKey = "test-key-14-ch";

    HostedGameTest() { attachHost(); }

    void attachHost() const { HostBridge::install(m_host); }
    [[nodiscard]] RecordingHost& recordingHost() const { return *m_host; }
    /// The host's calls since the last time.
    std::vector<std::string> takeHostCalls() const { return std::exchange(m_host->calls, {}); }

    static void connectTo(const LoopbackServer& server) {
        Settings::getInstance()->serverUrl = server.url();
        Settings::getInstance()->signingKey = kSigningKey;
    }
    static void awaitAnswers() {
        ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    }

    /// What the launch does before it builds any screen.
    static void launchEdition(int edition) {
        data();
        game_version = edition;
        observeStoreNotifications();
        InitCommonData();
        scene();
    }

    static int diamonds() { return toReal(data()->getDiamond()); }

    /// The texts of the toasts on screen, oldest first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& node : scene()->getChildren()) {
            if (node->getLocalZOrder() == 20'000'000)
                texts.push_back(dynamic_cast<engine::Label&>(*node->getChildren().back()).getString());
        }
        return texts;
    }

private:
    std::shared_ptr<RecordingHost> m_host = std::make_shared<RecordingHost>();
};
