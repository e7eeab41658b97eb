/*
 * Opens a TrueType font through SDL_ttf and draws its glyphs into textures, one for each glyph
 * with visible width. loadSystemFont tries the named file and then the default files, and the face
 * that opens moves into a TrueTypeFont, which owns it from then on. Each open face also holds one
 * start-up of SDL_ttf.
 */
#include "engine/media/SystemFont.h"

#include "engine/render/SdlSurface.h"
#include "engine/storage/FileUtils.h"

#include <SDL_ttf.h>

namespace engine {
namespace {

// Tried in this order, and the first that opens is used.
constexpr const char* kDefaultFontFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/system/fonts/Roboto-Regular.ttf",
};

// SDL_ttf counts its start-ups, so each open font holds one.
void closeFace(TTF_Font* face) {
    // The font has to be closed while the library is still running, so this comes before TTF_Quit.
    TTF_CloseFont(face);
    TTF_Quit();
}

using Face = Handle<TTF_Font, closeFace>;

Face openFace(const std::string& path, int pixelSize) {
    if (path.empty() || TTF_Init() != 0)
        return nullptr;
    Face face(TTF_OpenFont(path.c_str(), pixelSize));
    // No face exists to give the start-up back later, so it is returned here.
    if (!face)
        TTF_Quit();
    return face;
}

class TrueTypeFont final : public Font {
public:
    // The base class is built before m_face, so the height is read while the parameter still holds
    // the face.
    explicit TrueTypeFont(Face face) : Font(static_cast<float>(TTF_FontHeight(face.get()))), m_face(std::move(face)) {}

    [[nodiscard]] float getKerning(char32_t left, char32_t right) const override {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(m_face.get(), left, right));
    }

private:
    Glyph makeGlyph(char32_t character) override {
        int left = 0, right = 0, advance = 0;
        // Control characters, and those whose metrics cannot be read, give a default glyph without
        // a picture.
        if (character < ' ' ||
            TTF_GlyphMetrics32(m_face.get(), character, &left, &right, nullptr, nullptr, &advance) != 0)
            return {};
        Glyph glyph;
        glyph.advance = static_cast<float>(advance);
        // A glyph without width, such as a space, keeps only its advance.
        if (right > left) {
            Image picture =
                imageOf(SdlSurface(TTF_RenderGlyph32_Blended(m_face.get(), character, {255, 255, 255, 255})));
            // The size must be taken before the picture is moved into the texture.
            glyph.source.size = picture.getSize();
            glyph.texture = Texture2D::create(std::move(picture));
            // The picture starts at the pen unless the glyph reaches back behind it.
            glyph.offset.x = static_cast<float>(std::min(left, 0));
        }
        return glyph;
    }

    Face m_face;
};

} // namespace

RefPtr<Font> loadSystemFont(const std::string& name, int pixelSize) {
    Face face = openFace(FileUtils::getInstance()->fullPathForFilename(name), pixelSize);
    for (const char* path : kDefaultFontFiles) {
        // Once a face is open the remaining paths are skipped.
        if (!face)
            face = openFace(path, pixelSize);
    }
    return face ? RefPtr<Font>(makeRef<TrueTypeFont>(std::move(face))) : RefPtr<Font>();
}

} // namespace engine
