#pragma once

#include "services/analytics/AnalyseQueue.h"

#include <optional>
#include <string>

/// The bodies the game server understands, ready for `GlobalData::HttpSend`; see docs/server-protocol.md.
/// Timestamps come from the device clock and the signing key from the settings.
namespace RequestForms {

/// A request of module "user".
std::string tokenBody(const std::string& action, const std::string& json);
std::string token(const std::string& json, const std::string& timestamp);

/// A request of module "nick_name" or "buddy".
std::string friendsBody(const std::string& module, const std::string& action, const std::string& json);

std::string analyticsBody(const std::string& module, const AnalyseRecords& records);

/// A request of module "version_update" or, with the id of the installed resources, "heat_update".
std::string plainBody(const std::string& module, const std::string& channel, const std::string& version,
                      std::optional<int> resourceId = std::nullopt);

/// "module/action" of a body, for the log.
std::string nameOf(const std::string& body);

} // namespace RequestForms

/// Form encoding with lowercase hex digits; a blank becomes '+'.
std::string url_encode(const std::string& text);
