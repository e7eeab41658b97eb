#pragma once

#include "engine/media/FontCache.h"
#include "engine/ui/TextWidget.h"

namespace engine::ui {

/// Text in a bitmap font.
class TextBMFont : public TextWidget {
public:
    static TextBMFont* create() { return createObject<TextBMFont>(); }

    [[nodiscard]] std::string getDescription() const override { return "TextBMFont"; }

    void setFntFile(const std::string& file) {
        changeCaption(&Caption::setFont, FontCache::getInstance()->getBitmapFont(file));
    }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
};

} // namespace engine::ui
