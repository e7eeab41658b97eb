/*
 * Holds one picture, draws it over the widget's box and offers its size as the natural one.
 * `CheckBox` and `LoadingBar` build on it by calling its `draw` from their own.
 */
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// A picture, stretched over the widget when that has a size of its own.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& name = {}, TextureSource source = TextureSource::File);

    [[nodiscard]] std::string getDescription() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureSource source = TextureSource::File);
    [[nodiscard]] const std::string& getTextureName() const { return m_picture.getName(); }
    void setCapInsets(const Rect& insets) { m_picture.setCapInsets(insets); }

protected:
    // Changes with each load, which is why `loadTexture` calls `updateSize` afterwards.
    [[nodiscard]] Size getNaturalSize() const override { return m_picture.getSize(); }
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    // `model` must be an `ImageView`, as the cast to it is unchecked.
    void copySpecialProperties(const Widget* model) override;

private:
    Picture m_picture;
};

} // namespace engine::ui
