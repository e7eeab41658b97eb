#pragma once

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <map>
#include <string>

/// The levels of tests/fixtures/levels. Together they use every grid code, edge value and scenery.
namespace fixture {

enum Level : int {
    /// Plant style: every bare kind, every edge value, every optional member.
    Showcase = 1,
    /// These four have the style of their number and hold every kind under one of the wraps.
    IceThickSlime,
    DesertCovers,
    SeaMediumSlime,
    SewersThinSlime,
    /// Plant style at night: nothing but colours left to chance.
    NightRandom,
};

/// New JSON text by top-level member name; an empty text removes the member.
using Edits = std::map<std::string, std::string>;

inline std::string levelText(int level, Edits edits = {}) {
    const std::string path = EngineTest::projectPath(engine::format("tests/fixtures/levels/level%03d.json", level));
    const engine::JsonDocument document(engine::FileUtils::readFile(path));
    for (const auto& [name, value] : document.root().members())
        edits.emplace(name, value.toText());
    std::string text;
    for (const auto& [name, value] : edits) {
        if (!value.empty())
            text += (text.empty() ? "\"" : ",\"") + name + "\":" + value;
    }
    return '{' + text + '}';
}

/// A JSON array of `count` times `filler`, but for the entries given by index.
inline std::string arrayText(int count, int filler, const std::map<int, int>& entries = {}) {
    std::string text;
    for (int index = 0; index < count; ++index)
        text += (index > 0 ? "," : "") + std::to_string(entries.count(index) ? entries.at(index) : filler);
    return '[' + text + ']';
}

} // namespace fixture
