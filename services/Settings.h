#pragma once

#include <string>

/// What differs from one installation to the next. The host fills it in before the launch.
struct Settings {
    enum class Scheme { None, Https, Http, Other };

    static Settings* getInstance();

    /// How `serverUrl` begins. Only http and https are spoken; http carries the player's name and phone in clear.
    [[nodiscard]] Scheme serverScheme() const;
    /// Once at launch: says that the game plays offline, or warns of a server it should not use. Drops a URL of
    /// another scheme, which could never be reached.
    void announceServer();

    /// The game server's base URL. While empty the game plays offline.
    std::string serverUrl;
    /// Signs friends and analytics requests. A secret: never logged or shown.
    std::string signingKey;
};
