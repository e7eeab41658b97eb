#pragma once

#include "engine/base/Json.h"

#include <cstddef>
#include <optional>
#include <string>

inline constexpr const char* kJsonDataError = "get json data err!";

/// A JSON object among the resources. A hot update can replace any of them, so a loader reads what it needs and
/// then calls `check`. A file larger than `kMaxBytes` is not read at all: it counts as damaged, and the loader keeps
/// its built-in values.
class ConfigFile : public engine::JsonDocument {
public:
    /// Some fifty times the largest file the game ships.
    static constexpr std::size_t kMaxBytes = 4 << 20;

    explicit ConfigFile(std::string name);

    /// The file exists and holds an object, whatever its members are like.
    [[nodiscard]] bool isUsable() const { return root().isObject(); }

    /// True when nothing read so far was wrong. Otherwise logs `errorLine` and the first few problems.
    bool check(const char* errorLine) const;

private:
    /// `text` is none for a file too large to read.
    ConfigFile(std::string name, const std::optional<std::string>& text);

    std::string m_name;
};
