// Feeds any bytes to the JSON reader and reads everything it holds the ways the game's readers do.

#include "engine/base/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Asks every value for every type, whatever it really holds, so mismatched reads are exercised as
// well. The results are dropped.
void readAll(const engine::JsonValue& value, int depth) {
    (void)value.as<bool>();
    (void)value.as<int>();
    (void)value.as<std::int64_t>();
    (void)value.as<float>();
    (void)value.as<double>();
    (void)value.as<std::string>();
    (void)value.as<std::vector<int>>();
    (void)value.as<std::vector<float>>();
    (void)value.as<std::vector<std::string>>();
    (void)value.requireInRange(1, 140);
    (void)value.valueOr(7);
    (void)value[0].isNull();
    (void)value["name"].exists();
    // With the root at depth 0, values at depth 4 are still read but not entered, which bounds the
    // recursion on deeply nested input.
    if (value.requireArray() && depth < 4) {
        for (const engine::JsonValue& item : value.items())
            readAll(item, depth + 1);
    }
    if (depth < 4) {
        for (const auto& member : value.members())
            readAll(member.second, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and size, so zero bytes in the input do not cut the text short.
    const engine::JsonDocument document(std::string(reinterpret_cast<const char*>(data), size));
    readAll(document.root(), 0);
    (void)document.root().toText();
    (void)document.isValid();
    return 0;
}
