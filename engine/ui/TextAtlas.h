#pragma once

#include "engine/media/FontCache.h"
#include "engine/ui/TextWidget.h"

namespace engine::ui {

/// Text from a picture that holds consecutive characters in equal cells: counters and prices.
class TextAtlas : public TextWidget {
public:
    static TextAtlas* create() { return createObject<TextAtlas>(); }

    [[nodiscard]] std::string getDescription() const override { return "TextAtlas"; }

    void setCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter) {
        changeCaption(&Caption::setFont,
                      FontCache::getInstance()->getCharMap(picture, cellWidth, cellHeight, firstCharacter));
    }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
};

} // namespace engine::ui
