// Feeds any text to the input-script reader and plays what it accepts.

#include "desktop/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<InputScript> script = InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    while (script && script->takeDueEvent(1e12)) {
    }
    return 0;
}
