#pragma once

#include "engine/ui/Caption.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// What `Text`, `TextBMFont` and `TextAtlas` share, which is all but the font. A screen that only sets the string can
/// look a label up as this, and leave the kind of font to the layout file.
class TextWidget : public Widget {
public:
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_caption.getText(); }

    /// Unlike `setColor` it leaves the children alone; the two multiply.
    void setTextColor(Color3B color) { m_caption.setColor(color); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);

    /// Sets the dimensions: a width wraps the text, and a side of 0 goes on following the text.
    void setContentSize(Size size) override;
    [[nodiscard]] Size getDimensions() const { return m_caption.getBox().size; }
    [[nodiscard]] const Caption& getCaption() const { return m_caption; }

protected:
    [[nodiscard]] Size getNaturalSize() const override { return m_caption.getSize(); }
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    void copySpecialProperties(const Widget* model) override;

    /// Calls a setter of the caption and takes the size that results.
    template <class Setter, class Value>
    void changeCaption(Setter setter, const Value& value) {
        std::invoke(setter, m_caption, value);
        updateSize();
    }

private:
    Caption m_caption;
};

} // namespace engine::ui
