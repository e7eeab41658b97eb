#pragma once

#include "engine/base/Json.h"

#include <string>

inline constexpr const char* kJsonDataError = "get json data err!";

/// A JSON object among the resources. A hot update can replace any of them, so a loader reads what it needs and
/// then calls `check`.
class ConfigFile : public engine::JsonDocument {
public:
    explicit ConfigFile(std::string name);

    /// The file exists and holds an object, whatever its members are like.
    [[nodiscard]] bool isUsable() const { return root().isObject(); }

    /// True when nothing read so far was wrong. Otherwise logs `errorLine` and the first few problems.
    bool check(const char* errorLine) const;

private:
    std::string m_name;
};
