/*
 * Loads a picture, draws it over the widget's box and hands it on to clones.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& name, TextureSource source) {
    ImageView* view = createObject<ImageView>();
    view->loadTexture(name, source);
    return view;
}

void ImageView::loadTexture(const std::string& name, TextureSource source) {
    m_picture.load(name, source);
    // The natural size is the picture's, so a new picture may change the size of the widget.
    updateSize();
}

void ImageView::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    m_picture.draw(list, toWorld, getBox(), dimmed(tint));
}

void ImageView::copySpecialProperties(const Widget* model) {
    m_picture = static_cast<const ImageView*>(model)->m_picture;
}

} // namespace engine::ui
