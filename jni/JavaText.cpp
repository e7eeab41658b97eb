/*
 * Converts text between Java's UTF-16 and the program's UTF-8, with UTF-32 as the step between.
 * Characters beyond U+FFFF take two UTF-16 units, so both directions handle surrogate pairs
 * themselves.
 */
#include "jni/JavaText.h"

#include "engine/base/Strings.h"

#include <vector>

namespace {

constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kFirstPaired = 0x10000;

// Clears the low ten bits and compares the rest: 0xDE00 becomes 0xDC00, a low surrogate.
constexpr bool isSurrogate(char32_t unit, char32_t kind) {
    return (unit & ~kSurrogateBits) == kind;
}

} // namespace

std::string fromJava(JNIEnv* env, jstring text) {
    const jsize length = text ? env->GetStringLength(text) : 0;
    if (length == 0)
        return {};
    std::vector<jchar> units(length);
    env->GetStringRegion(text, 0, length, units.data());

    std::u32string characters;
    for (jsize i = 0; i < length; ++i) {
        const char32_t unit = units[i];
        // A pair becomes one character and `++i` consumes its second half. A half on its own
        // becomes U+FFFD, as UTF-8 cannot encode it.
        if (isSurrogate(unit, kHighSurrogate) && i + 1 < length && isSurrogate(units[i + 1], kLowSurrogate))
            characters += kFirstPaired + ((unit & kSurrogateBits) << 10) + (units[++i] & kSurrogateBits);
        else
            characters += isSurrogate(unit, kHighSurrogate) || isSurrogate(unit, kLowSurrogate) ? U'\uFFFD' : unit;
    }
    return engine::encodeUtf8(characters);
}

jstring toJava(JNIEnv* env, const std::string& text) {
    std::vector<jchar> units;
    units.reserve(text.size() + 1); // never a null buffer
    for (const char32_t character : engine::decodeUtf8(text)) {
        if (character < kFirstPaired) {
            units.push_back(static_cast<jchar>(character));
        } else {
            // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D here and 0xDE00 below.
            units.push_back(static_cast<jchar>(kHighSurrogate + ((character - kFirstPaired) >> 10)));
            units.push_back(static_cast<jchar>(kLowSurrogate + (character & kSurrogateBits)));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}
