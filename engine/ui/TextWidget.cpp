/*
 * Passes each change of text, alignment or dimensions to the caption through one helper, which
 * then takes over the size the caption comes to.
 */
#include "engine/ui/TextWidget.h"

namespace engine::ui {

void TextWidget::setString(const std::string& text) {
    changeCaption(&Caption::setText, text);
}

void TextWidget::setHorizontalAlignment(TextHAlignment alignment) {
    changeCaption(&Caption::setBox, TextBox{getDimensions(), alignment, m_caption.getBox().vertical});
}

void TextWidget::setVerticalAlignment(TextVAlignment alignment) {
    changeCaption(&Caption::setBox, TextBox{getDimensions(), m_caption.getBox().horizontal, alignment});
}

void TextWidget::setContentSize(Size size) {
    // Does not call the base version, which would mark the size as custom and stop a side of 0
    // from following the text.
    changeCaption(&Caption::setBox, TextBox{size, m_caption.getBox().horizontal, m_caption.getBox().vertical});
}

void TextWidget::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    m_caption.draw(list, toWorld, {}, dimmed(tint));
}

void TextWidget::copySpecialProperties(const Widget* model) {
    m_caption = static_cast<const TextWidget*>(model)->m_caption;
}

} // namespace engine::ui
