#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <functional>

namespace engine {

/// A picture that nodes share. It never changes, so a renderer may keep its own copy for as long as this lives.
///
/// A picture read from a file may let go of its pixels once a renderer holds its copy: `getImage` reads the file
/// again when something asks for them later, such as a clip by the picture's alpha, and keeps them from then on.
class Texture2D final : public Ref {
public:
    /// Gives the pixels again, the same ones.
    using Reload = std::function<Image()>;

    /// Null for an empty image.
    static Texture2D* create(Image image, Reload reload = {}) {
        return image.isEmpty() ? nullptr : createObject<Texture2D>(std::move(image), std::move(reload));
    }

    [[nodiscard]] const Image& getImage() const;
    [[nodiscard]] Size getContentSize() const { return m_size; }

    /// For a renderer that has made its copy: frees the pixels where they can be had again.
    void releasePixels();
    [[nodiscard]] bool holdsPixels() const { return !m_image.isEmpty(); }

private:
    friend class Creation;

    Texture2D(Image image, Reload reload)
        : m_image(std::move(image)), m_size(m_image.getSize()), m_reload(std::move(reload)) {}

    mutable Image m_image;
    Size m_size;
    Reload m_reload;
    /// Once read again, the pixels are wanted: they stay.
    mutable bool m_keep = false;
};

} // namespace engine
