/*
 * Reads a node's alignment rules, one axis at a time, and applies them against the content size of
 * its parent. The size is settled before the position, because the edges of the box depend on it.
 * The node must have a parent by then, and that parent must already have its final size.
 */
#include "engine/ui/document/Alignment.h"

#include "engine/ui/TextWidget.h"
#include "engine/ui/document/LayoutValues.h"

namespace engine::ui {
namespace {

struct AxisNames {
    std::string_view low;
    std::string_view high;
    std::string_view percentPosition;
    std::string_view percentSize;
};

constexpr AxisNames kX{"left", "right", "percentX", "percentWidth"};
constexpr AxisNames kY{"bottom", "top", "percentY", "percentHeight"};

Alignment::Axis readAxis(const JsonValue& value, const AxisNames& names) {
    const auto number = [&](std::string_view name) {
        // An absent member stays empty, which is not the same as a gap of 0.
        return value[name].exists() ? std::optional(value[name].require<float>()) : std::nullopt;
    };
    const Alignment::Axis axis{number(names.low), number(names.high), number(names.percentPosition),
                               number(names.percentSize)};
    // positionIn would follow the edge and ignore the percentage.
    if (axis.percentPosition && (axis.low || axis.high))
        value[names.percentPosition].reject("cannot go with an edge on the same axis");
    // lengthIn would let the percentage win, and the node would miss its high edge.
    if (axis.percentSize && axis.low && axis.high)
        value[names.percentSize].reject("cannot go with both edges");
    return axis;
}

float lengthIn(float room, const Alignment::Axis& axis, float length, float scale) {
    // The division makes up for the node's scale: with a room of 300, gaps of 20 and 40 and a
    // scale of 0.5 the length is 480, which shows as 240. A scale of 0 keeps the old length.
    if (axis.low && axis.high && scale != 0)
        length = (room - *axis.low - *axis.high) / std::abs(scale);
    // Gaps wider than the room give 0, not a negative length. A percentage is taken before
    // scaling.
    return std::max(0.0f, axis.percentSize ? room * *axis.percentSize / 100 : length);
}

float positionIn(float room, const Alignment::Axis& axis, float position, float boxLow, float boxHigh) {
    // Keeps the distance from the box edge to the position. With the box from 30 to 70, the
    // position at 50 and a low gap of 10, the result is 30.
    if (axis.low)
        return *axis.low + (position - boxLow);
    if (axis.high)
        return room - *axis.high - (boxHigh - position);
    return axis.percentPosition ? room * *axis.percentPosition / 100 : position;
}

} // namespace

Alignment Alignment::read(const JsonValue& value) {
    checkMembers(value, {kX.low, kX.high, kX.percentPosition, kX.percentSize, kY.low, kY.high, kY.percentPosition,
                         kY.percentSize});
    return {readAxis(value, kX), readAxis(value, kY)};
}

void Alignment::apply(Node& node) const {
    const Size room = node.getParent()->getContentSize();
    const auto* text = dynamic_cast<const TextWidget*>(&node);
    const Size own = text ? text->getDimensions() : node.getContentSize(); // a wrapped text goes on growing
    const Size size(lengthIn(room.width, x, own.width, node.getScaleX()),
                    lengthIn(room.height, y, own.height, node.getScaleY()));
    // Setting an equal size would still mark a widget's size as custom and stop it from following
    // its content.
    if (size != own)
        node.setContentSize(size);
    const Rect box = node.getBoundingBox();
    node.setPosition(positionIn(room.width, x, node.getPositionX(), box.getMinX(), box.getMaxX()),
                     positionIn(room.height, y, node.getPositionY(), box.getMinY(), box.getMaxY()));
}

} // namespace engine::ui
