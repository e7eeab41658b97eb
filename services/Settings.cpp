/*
 * Sorts the server URL by its scheme and reports at launch what that means for the game.
 * announceServer acts on the answer of serverScheme and empties serverUrl when the scheme is
 * Other, so a later serverScheme returns None.
 */
#include "services/Settings.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

#include <algorithm>
#include <cctype>

Settings* Settings::getInstance() {
    return engine::Singleton<Settings>::get();
}

Settings::Scheme Settings::serverScheme() const {
    if (serverUrl.empty())
        return Scheme::None;
    std::string scheme = serverUrl.substr(0, serverUrl.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme.size() == serverUrl.size())
        return Scheme::Other;
    return scheme == "https" ? Scheme::Https : scheme == "http" ? Scheme::Http : Scheme::Other;
}

// The URL itself is never logged: it may carry a name and password.
void Settings::announceServer() {
    switch (serverScheme()) {
    case Scheme::None:
        engine::log("Playing offline: no server is set");
        break;
    case Scheme::Http:
        engine::logWarning("Server",
                           "the server URL is not https: the player sync sends the name and phone number unencrypted");
        break;
    case Scheme::Other:
        engine::logWarning("Server", "the server URL does not begin with https:// or http://; playing offline");
        serverUrl.clear();
        break;
    case Scheme::Https:
        break;
    }
}
