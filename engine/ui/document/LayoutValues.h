#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Json.h"
#include "engine/ui/Picture.h"

// How a layout document spells each type of value. What does not fit becomes a problem of the JSON document.
namespace engine::ui {

/// "frame:<name>" for a sprite frame, anything else for a file.
struct PictureName {
    std::string name;
    TextureSource source = TextureSource::File;
};

template <class T>
T readValue(const JsonValue& value) {
    return value.require<T>();
}

template <>
std::uint8_t readValue(const JsonValue& value);
template <>
char readValue(const JsonValue& value);
template <>
Vec2 readValue(const JsonValue& value);
template <>
Size readValue(const JsonValue& value);
template <>
Rect readValue(const JsonValue& value);
template <>
Color3B readValue(const JsonValue& value);
template <>
Color4B readValue(const JsonValue& value);
template <>
PictureName readValue(const JsonValue& value);

/// The place of the value's text among `words`.
int readChoice(const JsonValue& value, const std::vector<std::string_view>& words);

/// The value must be an object that has each member once and none but `known`.
void checkMembers(const JsonValue& value, const std::vector<std::string_view>& known);

} // namespace engine::ui
