#pragma once

#include <string>

/// What differs from one installation to the next. The host fills it in before the launch.
struct Settings {
    static Settings* getInstance();

    /// The game server's base URL. While empty the game plays offline.
    std::string serverUrl;
    /// Signs friends and analytics requests. A secret: never logged or shown.
    std::string signingKey;
};
