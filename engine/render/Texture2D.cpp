/*
 * Holds a picture's pixels only as long as they are needed, if a reload can bring them back.
 * `getImageToCopy` reads them again without claiming them, while `getImage` sets `m_keep` when it
 * has to read again, after which neither `releasePixels` nor `getAlpha` lets them go.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

// `image` is already moved from here, so size and opacity are taken from `m_image`, which is
// declared before them.
Texture2D::Texture2D(Image image, Reload reload)
    : m_image(std::move(image)), m_size(m_image.getSize()), m_reload(std::move(reload)),
      m_opaque(std::all_of(m_image.getPixels().begin(), m_image.getPixels().end(),
                           [](Color4B pixel) { return pixel.a == 255; })) {}

const Image& Texture2D::getImage() const {
    // Must come before the read, which fills `m_image`. Pixels still held are not claimed, and a
    // later `releasePixels` may free them.
    m_keep = m_keep || (m_image.isEmpty() && m_reload);
    return getImageToCopy();
}

const Texture2D::Alpha& Texture2D::getAlpha() const {
    if (m_alpha.values.empty()) {
        const Image& image = getImageToCopy();
        m_alpha.width = image.getWidth();
        m_alpha.height = image.getHeight();
        m_alpha.values.reserve(image.getPixels().size());
        for (const Color4B pixel : image.getPixels())
            m_alpha.values.push_back(pixel.a);
        // A renderer that has no copy yet reads the file again for it.
        if (m_reload && !m_keep)
            m_image = Image();
    }
    return m_alpha;
}

const Image& Texture2D::getImageToCopy() const {
    if (m_image.isEmpty() && m_reload) {
        // A failed read gives an empty image, which the size check below replaces too.
        m_image = m_reload();
        // A file changed under the game must not change the picture's size.
        if (!(m_image.getSize() == m_size))
            m_image = Image(static_cast<int>(m_size.width), static_cast<int>(m_size.height));
    }
    return m_image;
}

void Texture2D::releasePixels() {
    if (m_reload && !m_keep)
        m_image = Image();
}

void Texture2D::restorePixels(Image image) {
    if (m_image.isEmpty() && !m_copied && image.getSize() == m_size)
        m_image = std::move(image);
}

} // namespace engine
