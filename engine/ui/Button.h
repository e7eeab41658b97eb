#pragma once

#include "engine/ui/Caption.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// Shows its normal picture, its pressed one under a finger and its disabled one while it is not bright. Without a
/// pressed picture it keeps the normal one; without a disabled picture it dims the normal one.
class Button : public Widget {
public:
    static Button* create(const std::string& normal = {}, const std::string& pressed = {},
                          const std::string& disabled = {}, TextureSource source = TextureSource::File);

    Button() { setTouchEnabled(true); }
    [[nodiscard]] std::string getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureSource source = TextureSource::File);
    void loadTextureNormal(const std::string& name, TextureSource source = TextureSource::File);
    void loadTexturePressed(const std::string& name, TextureSource source = TextureSource::File);
    void loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::File);
    [[nodiscard]] const std::string& getNormalTextureName() const { return m_look.normal.getName(); }
    void setCapInsets(const Rect& insets);

    void setTitleText(const std::string& text);
    [[nodiscard]] const std::string& getTitleText() const { return m_look.title.getText(); }
    /// Drawn over the picture, last of what the button draws itself.
    [[nodiscard]] const Caption& getTitle() const { return m_look.title; }
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color) { m_look.title.setColor(color); }

    /// How large it is drawn, children included, while pressed; 1 for no zoom. Its own scale is left to its actions.
    void setPressedScale(float scale) { m_look.pressedScale = scale; }

protected:
    [[nodiscard]] Size getNaturalSize() const override;
    void drawTree(DrawList& list, const Transform& toWorld, Color4B tint) override;
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    struct Look {
        Picture normal;
        Picture pressed;
        Picture disabled;
        Caption title;
        float pressedScale = 1.08f;
    };

    Look m_look;
};

} // namespace engine::ui
