#pragma once

#include "engine/ui/TextWidget.h"

namespace engine::ui {

/// Text in a system font.
class Text : public TextWidget {
public:
    static Text* create() { return createObject<Text>(); }

    [[nodiscard]] std::string getDescription() const override { return "Text"; }

    void setFontName(const std::string& name) { changeCaption(&Caption::setSystemFontName, name); }
    void setFontSize(float size) { changeCaption(&Caption::setSystemFontSize, size); }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
};

} // namespace engine::ui
