/*
 * Fills a layer's content area with the tint it is handed, after splitting the given colour into
 * the node's colour and opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/DrawList.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color, std::optional<Size> size) {
    LayerColor* layer = createObject<LayerColor>();
    layer->initWithColor(color, size);
    return layer;
}

LayerColor::LayerColor() {
    initWithColor({});
}

bool LayerColor::initWithColor(Color4B color, std::optional<Size> size) {
    setColor(color.rgb());
    setOpacity(color.a);
    // No size leaves the area alone: the visible size from `Layer`, or one set since.
    if (size)
        setContentSize(*size);
    return true;
}

void LayerColor::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    list.addFill(toWorld, {{}, getContentSize()}, tint);
}

} // namespace engine
