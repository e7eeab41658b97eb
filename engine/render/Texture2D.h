#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

/// A picture that nodes share. It never changes, so a renderer may keep its own copy for as long as this lives.
class Texture2D final : public Ref {
public:
    /// Null for an empty image.
    static Texture2D* create(Image image) {
        return image.isEmpty() ? nullptr : createObject<Texture2D>(std::move(image));
    }

    [[nodiscard]] const Image& getImage() const { return m_image; }
    [[nodiscard]] Size getContentSize() const { return m_image.getSize(); }

private:
    friend class Creation;

    explicit Texture2D(Image image) : m_image(std::move(image)) {}

    Image m_image;
};

} // namespace engine
