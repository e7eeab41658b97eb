/*
 * Converts the JSON values of a layout document to engine types and checks the member names of its
 * objects. A value that does not fit is rejected, yet the reader still returns something, so that
 * reading can go on and find further problems. Types made of several numbers go through readArray,
 * which reads each entry with readValue and so applies the entry's own checks.
 */
#include "engine/ui/document/LayoutValues.h"

#include <array>
#include <set>

namespace engine::ui {
namespace {

template <class T, size_t Count>
std::array<T, Count> readArray(const JsonValue& value) {
    std::array<T, Count> entries{};
    // A wrong length leaves all entries at zero, and the entries themselves are not looked at.
    if (value.size() != static_cast<int>(Count)) {
        value.reject("must be an array of " + std::to_string(Count) + " numbers");
        return entries;
    }
    for (size_t index = 0; index < Count; ++index)
        entries[index] = readValue<T>(value[static_cast<int>(index)]);
    return entries;
}

Size checkedSize(const JsonValue& value, float width, float height) {
    if (width < 0 || height < 0)
        value.reject("must not have a negative size");
    return {width, height};
}

} // namespace

template <>
std::uint8_t readValue(const JsonValue& value) {
    // The range is checked before the cast, which would turn 256 into 0.
    return static_cast<std::uint8_t>(value.requireInRange(0, 255));
}

template <>
char readValue(const JsonValue& value) {
    // The space stands in for a value that is not text, so that it is not rejected a second time
    // for its length. A letter such as é takes two bytes in UTF-8 and fails the test below.
    const std::string text = value.require<std::string>(" ");
    if (text.size() != 1)
        value.reject("must be one ASCII character");
    return text[0];
}

template <>
Vec2 readValue(const JsonValue& value) {
    const auto [x, y] = readArray<float, 2>(value);
    return {x, y};
}

template <>
Size readValue(const JsonValue& value) {
    const auto [width, height] = readArray<float, 2>(value);
    return checkedSize(value, width, height);
}

template <>
Rect readValue(const JsonValue& value) {
    const auto [x, y, width, height] = readArray<float, 4>(value);
    return {{x, y}, checkedSize(value, width, height)};
}

template <>
Color3B readValue(const JsonValue& value) {
    const auto [red, green, blue] = readArray<std::uint8_t, 3>(value);
    return {red, green, blue};
}

template <>
Color4B readValue(const JsonValue& value) {
    // Any count other than three is read as four, so the message for a wrong length asks for 4
    // numbers.
    if (value.size() == 3)
        return readValue<Color3B>(value);
    const auto [red, green, blue, alpha] = readArray<std::uint8_t, 4>(value);
    return {red, green, blue, alpha};
}

template <>
PictureName readValue(const JsonValue& value) {
    constexpr std::string_view framePrefix = "frame:";
    const std::string text = value.require<std::string>("?");
    // Searching from position 0 matches the prefix at the start only. "frame:star.png" gives the
    // frame star.png, and "frame:" alone leaves an empty name, which is rejected.
    const bool isFrame = text.rfind(framePrefix, 0) == 0;
    PictureName picture{text.substr(isFrame ? framePrefix.size() : 0),
                        isFrame ? TextureSource::Frame : TextureSource::File};
    if (picture.name.empty())
        value.reject("must name a picture");
    return picture;
}

int readChoice(const JsonValue& value, const std::vector<std::string_view>& words) {
    const auto found = std::find(words.begin(), words.end(), value.as<std::string>().value_or(""));
    if (found != words.end())
        return static_cast<int>(found - words.begin());
    std::string reason = "must be one of";
    for (const std::string_view word : words)
        reason.append(" \"").append(word).append("\"");
    value.reject(reason);
    // The same result as for the first word; only the noted problem tells them apart.
    return 0;
}

void checkMembers(const JsonValue& value, const std::vector<std::string_view>& known) {
    if (!value.isObject())
        value.reject("must be an object");
    std::set<std::string> seen;
    for (const auto& [name, member] : value.members()) {
        // An unknown name is reported at each occurrence, a known one from its second on.
        if (std::find(known.begin(), known.end(), name) == known.end())
            member.reject("is not a known member");
        else if (!seen.insert(name).second)
            member.reject("is given twice");
    }
}

} // namespace engine::ui
