#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// A picture that nodes share. It never changes, so a renderer may keep its own copy for as long as this lives.
///
/// A picture read from a file may let go of its pixels once a renderer holds its copy: `getImage` reads the file
/// again when something asks for them later, such as a clip by the picture's alpha, and keeps them from then on.
/// A renderer may let go of its copy too while the picture is not shown, and make it again from the file.
class Texture2D final : public Ref {
public:
    /// Gives the pixels again, the same ones.
    using Reload = std::function<Image()>;

    /// Null for an empty image.
    static Texture2D* create(Image image, Reload reload = {}) {
        return image.isEmpty() ? nullptr : createObject<Texture2D>(std::move(image), std::move(reload));
    }
    /// A picture known by its size and opacity whose pixels are read only when first asked for, such as a sheet's
    /// page none of whose frames has shown yet, or one set aside for a view made ahead. Null for an empty size or
    /// without a reload.
    static Texture2D* createUnread(Size size, bool opaque, Reload reload) {
        return size.isEmpty() || !reload ? nullptr : createObject<Texture2D>(size, opaque, std::move(reload));
    }

    [[nodiscard]] const Image& getImage() const;

    /// Each pixel's alpha alone, row by row, for a clip by the picture's alpha.
    struct Alpha {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> values;

        /// Transparent outside the picture.
        [[nodiscard]] std::uint8_t at(int x, int y) const {
            return x >= 0 && y >= 0 && x < width && y < height ? values[static_cast<size_t>(y) * width + x] : 0;
        }
    };
    /// Worked out once and kept, at a quarter of the pixels' bytes: the pixels, read again for it if they were let
    /// go, go again where they can be read again, so a stencil shown only as a clip, such as the map's water mask,
    /// holds its alpha and nothing more.
    [[nodiscard]] const Alpha& getAlpha() const;
    [[nodiscard]] Size getContentSize() const { return m_size; }
    /// No pixel shows anything through.
    [[nodiscard]] bool isOpaque() const { return m_opaque; }

    /// For a renderer making its copy: the pixels, read again if they were let go, without keeping them.
    [[nodiscard]] const Image& getImageToCopy() const;
    /// For a renderer that has made its copy: frees the pixels where they can be had again.
    void releasePixels();
    [[nodiscard]] bool holdsPixels() const { return !m_image.isEmpty(); }
    /// Its pixels can be read again, so a copy of them may be let go.
    [[nodiscard]] bool canReadAgain() const { return m_reload && !m_keep; }

    /// Whether a renderer holds its copy; the renderer says so.
    [[nodiscard]] bool isCopied() const { return m_copied; }
    void setCopied(bool copied) { m_copied = copied; }
    /// Pixels read again ahead of their use, elsewhere, for a picture that let them go and has no copy; others are
    /// ignored.
    void restorePixels(Image image);

private:
    friend class Creation;

    Texture2D(Image image, Reload reload);
    Texture2D(Size size, bool opaque, Reload reload)
        : m_size(size), m_reload(std::move(reload)), m_opaque(opaque) {}

    mutable Image m_image;
    mutable Alpha m_alpha;
    Size m_size;
    Reload m_reload;
    bool m_opaque = false;
    bool m_copied = false;
    /// Once read again, the pixels are wanted: they stay.
    mutable bool m_keep = false;
};

} // namespace engine
