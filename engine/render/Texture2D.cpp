#include "engine/render/Texture2D.h"

namespace engine {

const Image& Texture2D::getImage() const {
    if (m_image.isEmpty() && m_reload) {
        m_image = m_reload();
        // A file changed under the game must not change the picture's size.
        if (!(m_image.getSize() == m_size))
            m_image = Image(static_cast<int>(m_size.width), static_cast<int>(m_size.height));
        m_keep = true;
    }
    return m_image;
}

void Texture2D::releasePixels() {
    if (m_reload && !m_keep)
        m_image = Image();
}

} // namespace engine
