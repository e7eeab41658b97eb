#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/ClipMask.h"
#include "engine/render/Occlusion.h"
#include "engine/render/SdlScratch.h"
#include "engine/render/SdlStretchCache.h"
#include "engine/render/SdlSurface.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

using SdlTexture = Handle<SDL_Texture, SDL_DestroyTexture>;

constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_RGB888;
/// Rows of the pictures of one colour that veils are copied from.
constexpr int kSolidRows = 128;

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

/// Cuts one axis of a stretched copy down to the texels that reach [from, to). On a mirrored axis the texels that
/// land first come from the end of the source.
void cropAxis(int& sourceStart, int& sourceLength, int& targetStart, int& targetLength, int from, int to,
              bool mirrored) {
    const double zoom = static_cast<double>(targetLength) / sourceLength;
    const auto before = static_cast<int>(std::max(from - targetStart, 0) / zoom);
    const auto after = static_cast<int>(std::max(targetStart + targetLength - to, 0) / zoom);
    sourceStart += mirrored ? after : before;
    sourceLength -= before + after;
    targetStart += static_cast<int>(std::lround(before * zoom));
    targetLength -= static_cast<int>(std::lround(before * zoom) + std::lround(after * zoom));
}

} // namespace

class SdlRenderer::Canvas {
public:
    bool open(SDL_Window* window, Size size) {
        m_area = {0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
        m_toCanvas = {{1, 0}, {0, -1}, {0, size.height}};
        if (window) {
            m_renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
        } else {
            // Only there because a software renderer needs one; all drawing goes to the canvas texture.
            m_unusedScreen.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kCanvasFormat));
            m_renderer.reset(SDL_CreateSoftwareRenderer(m_unusedScreen.get()));
        }
        m_pixels = makeTarget();
        m_scratch = std::make_unique<SdlScratch>(sdl(), m_area.w, m_area.h);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
            m_stretches = std::make_unique<SdlStretchCache>(sdl());
        SDL_SetTextureScaleMode(m_pixels.get(), SDL_ScaleModeLinear);
        return m_pixels != nullptr;
    }

    ~Canvas() {
        for (auto& [picture, uploaded] : m_uploaded) {
            if (!uploaded.source.isDestroyed())
                uploaded.source.get()->setCopied(false);
        }
    }

    void releaseUnshown(std::function<void()> afterwards) {
        m_releasingUnshown = true;
        if (afterwards)
            m_afterRelease.push_back(std::move(afterwards));
    }

    void copyAhead(Texture2D* picture) { m_copiesAhead.emplace_back(picture); }

    void copyNow(Texture2D* picture) {
        if (!picture)
            return;
        // A dead picture's copy at the same address goes first: a frame forgets those only as it begins.
        const auto known = m_uploaded.find(picture);
        if (known != m_uploaded.end() && known->second.source.isDestroyed())
            m_uploaded.erase(known);
        else if (known != m_uploaded.end())
            return;
        upload(picture);
    }

    std::vector<Texture2D*> takeLetGo() {
        std::vector<Texture2D*> alive;
        for (const WeakPtr<Texture2D>& picture : m_letGo) {
            if (!picture.isDestroyed())
                alive.push_back(picture.get());
        }
        m_letGo.clear();
        return alive;
    }

    void render(const DrawList& list) {
        ++m_frame;
        forgetDeadTextures();
        if (m_stretches)
            m_stretches->beginFrame();
        plan(list);
        m_clips.assign(1, {m_area, {}});
        m_hiddenClips.assign(1, false);
        m_clipsDrawn = 0;
        m_stepsDrawn = 0;
        drawTo(m_pixels.get(), m_area);
        SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
        SDL_RenderClear(sdl());
        for (const auto& [z, commands] : list.getPasses()) {
            for (const DrawCommand& command : commands)
                std::visit([this](const auto& step) { run(step); }, command);
        }
        m_clipMasks.keep(m_masks.size());
        letGoOfCopiesShownOnlyThroughLooks();
        if (std::exchange(m_releasingUnshown, false)) {
            letGoOfUnshown();
            runAfterRelease();
        }
        copyOneAhead();
        m_scratch->endFrame();
        if (m_unusedScreen) {
            SDL_RenderFlush(sdl());
            return;
        }
        SDL_SetRenderTarget(sdl(), nullptr);
        SDL_RenderCopy(sdl(), m_pixels.get(), nullptr, nullptr);
        SDL_RenderPresent(sdl());
    }

    Image readPixels() {
        Image image(m_area.w, m_area.h);
        drawTo(m_pixels.get(), m_area);
        const bool read = SDL_RenderReadPixels(sdl(), &m_area, SDL_PIXELFORMAT_RGBA32, image.data(), m_area.w * 4) == 0;
        SDL_SetRenderTarget(sdl(), nullptr);
        return read ? image : Image();
    }

    [[nodiscard]] MemoryUse memoryUse() const {
        MemoryUse use;
        for (const auto& [picture, uploaded] : m_uploaded)
            use.pictures += bytesOf(uploaded.texture.get());
        use.buffers =
            bytesOf(m_pixels.get()) + m_scratch->bytes() + (m_stretches ? m_stretches->getPixelsKept() * 4 : 0);
        for (const SdlTexture& backup : m_backups)
            use.buffers += bytesOf(backup.get());
        for (const auto& [colour, solid] : m_solids)
            use.buffers += bytesOf(solid.get());
        return use;
    }

private:
    struct Uploaded {
        WeakPtr<Texture2D> source;
        SdlTexture texture;
        /// The frame that last showed any of it, and the last that read its pixels, to draw it or to make a look.
        std::uint64_t shownOn = 0;
        std::uint64_t readOn = 0;
        /// Parts of the picture found to be one colour, or not, by their place in it.
        std::map<std::tuple<int, int, int, int>, std::optional<Color4B>> plainParts;
        /// Drawn at its own size, upright and unmirrored, straight from this copy.
        bool drawnAsItIs = false;
    };

    [[nodiscard]] SDL_Renderer* sdl() const { return m_renderer.get(); }

    static std::int64_t bytesOf(SDL_Texture* texture) {
        int width = 0;
        int height = 0;
        if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
            return 0;
        return static_cast<std::int64_t>(width) * height * 4;
    }
    [[nodiscard]] const SDL_Rect& clipBounds() const { return m_clips.back().bounds; }

    [[nodiscard]] SdlTexture makeTarget() const {
        return SdlTexture(SDL_CreateTexture(sdl(), kCanvasFormat, SDL_TEXTUREACCESS_TARGET, m_area.w, m_area.h));
    }

    void drawTo(SDL_Texture* target, const SDL_Rect& bounds) const {
        SDL_SetRenderTarget(sdl(), target);
        SDL_RenderSetClipRect(sdl(), &bounds);
    }

    // Before each frame, so that a new texture at a dead one's address is never mistaken for it.
    void forgetDeadTextures() {
        for (auto entry = m_uploaded.begin(); entry != m_uploaded.end();)
            entry = entry->second.source.isDestroyed() ? m_uploaded.erase(entry) : std::next(entry);
        m_onlyInLooks.erase(std::remove_if(m_onlyInLooks.begin(), m_onlyInLooks.end(),
                                           [this](const WeakPtr<Texture2D>& picture) {
                                               return picture.isDestroyed() || m_uploaded.count(picture.get());
                                           }),
                            m_onlyInLooks.end());
        m_keepOwnCopy.erase(std::remove_if(m_keepOwnCopy.begin(), m_keepOwnCopy.end(),
                                           [](const WeakPtr<Texture2D>& picture) { return picture.isDestroyed(); }),
                            m_keepOwnCopy.end());
    }

    /// Its copy, made on its first showing.
    Uploaded& upload(Texture2D* texture) {
        const auto [entry, added] = m_uploaded.try_emplace(texture);
        if (added) {
            const Image& image = texture->getImageToCopy();
            SdlTexture uploaded = m_stretches
                                      ? readableTexture(image)
                                      : SdlTexture(SDL_CreateTextureFromSurface(sdl(), surfaceOver(image).get()));
            entry->second = {texture, std::move(uploaded), m_frame, m_frame, {}, false};
            if (m_stretches)
                cameBackFromLooks(texture);
            if (SDL_SetTextureScaleMode(entry->second.texture.get(), SDL_ScaleModeLinear) != 0) {
                logWarningf("SdlRenderer", "cannot create a texture: %s", SDL_GetError());
            } else {
                texture->setCopied(true);
                texture->releasePixels();
            }
        }
        entry->second.shownOn = m_frame;
        entry->second.readOn = m_frame;
        return entry->second;
    }

    void copyOneAhead() {
        while (!m_copiesAhead.empty()) {
            const WeakPtr<Texture2D> picture = m_copiesAhead.front();
            m_copiesAhead.pop_front();
            if (!picture.isDestroyed() && !m_uploaded.count(picture.get())) {
                upload(picture.get());
                return;
            }
        }
    }

    /// A picture that two frames running showed only through kept looks, each blown up, lets its own copy go where
    /// it can be read again: the map's sky, drawn half as large again, is then held once, in its look, rather than
    /// twice. Whatever draws it another way makes the copy again. A picture shown smaller keeps its copy, which costs
    /// more than its look: the maps behind the front one are stretched anew from theirs as soon as a finger drags.
    /// So does one drawn at its own size since its copy was made: the front map, blown up a little and held there
    /// for two frames as a drag begins, would read its file again at the finger's next move.
    void letGoOfCopiesShownOnlyThroughLooks() {
        if (!m_stretches)
            return;
        for (auto entry = m_uploaded.begin(); entry != m_uploaded.end();) {
            const Uploaded& uploaded = entry->second;
            Texture2D* picture = uploaded.source.isDestroyed() ? nullptr : uploaded.source.get();
            if (!picture || !uploaded.texture || uploaded.shownOn != m_frame || uploaded.readOn + 1 >= m_frame ||
                uploaded.drawnAsItIs || !picture->canReadAgain() || keepsOwnCopy(picture) ||
                !m_stretches->keepsOnlyBlownUpLooksOf(picture)) {
                ++entry;
                continue;
            }
            picture->setCopied(false);
            m_onlyInLooks.emplace_back(picture);
            m_stretches->holdAsOnlyCopies(picture, true);
            entry = m_uploaded.erase(entry);
        }
    }

    /// Wanted again after its copy went, a picture keeps its copy from now on rather than read its file again and
    /// again, as a sprite whose size changes now and then would.
    void cameBackFromLooks(Texture2D* picture) {
        m_stretches->holdAsOnlyCopies(picture, false);
        const auto held = std::find_if(m_onlyInLooks.begin(), m_onlyInLooks.end(),
                                       [picture](const WeakPtr<Texture2D>& only) { return only.refersTo(picture); });
        if (held != m_onlyInLooks.end()) {
            m_onlyInLooks.erase(held);
            m_keepOwnCopy.emplace_back(picture);
        }
    }

    [[nodiscard]] bool keepsOwnCopy(const Texture2D* picture) const {
        return std::any_of(m_keepOwnCopy.begin(), m_keepOwnCopy.end(),
                           [picture](const WeakPtr<Texture2D>& kept) { return kept.refersTo(picture); });
    }

    void runAfterRelease() {
        for (const std::function<void()>& afterwards : std::exchange(m_afterRelease, {}))
            afterwards();
    }

    /// The copies of pictures this frame did not show go where the pictures can be read again: a screen left
    /// under another, as the map under a level, holds no memory until it shows again.
    void letGoOfUnshown() {
        m_scratch->letGo();
        if (m_stretches)
            m_stretches->letGoOfUnshown();
        // A picture held only in looks that went holds nothing now: it is read ahead with the others.
        for (const WeakPtr<Texture2D>& picture : std::exchange(m_onlyInLooks, {})) {
            if (picture.isDestroyed() || m_uploaded.count(picture.get()))
                continue;
            if (m_stretches && m_stretches->keepsLookOf(picture.get()))
                m_onlyInLooks.push_back(picture);
            else
                m_letGo.push_back(picture);
        }
        for (auto entry = m_uploaded.begin(); entry != m_uploaded.end();) {
            Texture2D* picture = entry->second.source.isDestroyed() ? nullptr : entry->second.source.get();
            if (entry->second.shownOn == m_frame || (picture && !picture->canReadAgain())) {
                ++entry;
                continue;
            }
            if (picture) {
                picture->setCopied(false);
                m_letGo.emplace_back(picture);
            }
            entry = m_uploaded.erase(entry);
        }
    }

    /// A software texture whose pixels can be read where it is, for stretching it without SDL's buffers. SDL's
    /// software blits of its layout onto the canvas are the quick ones; others go pixel by pixel. The image converts
    /// straight into it, without a converted copy between.
    [[nodiscard]] SdlTexture readableTexture(const Image& image) const {
        if (image.isEmpty())
            return nullptr;
        SdlTexture texture(SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             image.getWidth(), image.getHeight()));
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
            return nullptr;
        const bool converted =
            SDL_ConvertPixels(image.getWidth(), image.getHeight(), SDL_PIXELFORMAT_RGBA32, image.getPixels().data(),
                              image.getWidth() * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(texture.get());
        return converted ? std::move(texture) : nullptr;
    }

    /// Before drawing: each clip's mask, and what of each step the opaque steps after it leave to show.
    void plan(const DrawList& list) {
        struct Enclosing {
            SDL_Rect bounds;
            bool shaped;
        };
        std::vector<Enclosing> enclosing{{m_area, false}};
        std::vector<Occlusion::Step> steps;
        std::vector<size_t> plainCovers;
        std::vector<size_t> pictureCovers;
        m_masks.clear();
        for (const auto& [z, commands] : list.getPasses()) {
            for (const DrawCommand& command : commands) {
                if (const auto* quad = std::get_if<Quad>(&command)) {
                    bool plain = false;
                    steps.push_back(planQuad(*quad, enclosing.back().bounds, enclosing.back().shaped, plain));
                    if (plain)
                        plainCovers.push_back(steps.size() - 1);
                    else if (quad->texture && !SDL_RectEmpty(&steps.back().covers))
                        pictureCovers.push_back(steps.size() - 1);
                } else if (const auto* clip = std::get_if<Clip>(&command)) {
                    const ClipMask& mask = m_clipMasks.get(m_masks.size(), *clip, m_toCanvas, enclosing.back().bounds);
                    m_masks.push_back(mask);
                    const bool shaped = !mask.holes.empty();
                    // Only a shaped clip costs anything of its own: its copy of what lies beneath.
                    steps.push_back({shaped ? mask.bounds : SDL_Rect{}, {}, false});
                    enclosing.push_back({mask.bounds, shaped || enclosing.back().shaped});
                } else if (enclosing.size() > 1) {
                    enclosing.pop_back();
                }
            }
        }
        m_shown = Occlusion::shownParts(steps);
        // A picture stretched through the buffer is cropped as it always was, so that it shows the same pixels: by
        // no plain part filled, and by an opaque picture only a pixel in from the edges of what it covers, so never
        // by one that runs past the screen's sides, as the front map does; only one hidden whole is left out.
        for (const size_t index : plainCovers)
            steps[index].covers = {};
        for (const size_t index : pictureCovers) {
            const SDL_Rect& area = steps[index].area;
            steps[index].covers = {area.x + 1, area.y + 1, area.w - 2, area.h - 2};
        }
        m_cropTo = plainCovers.empty() && pictureCovers.empty() ? m_shown : Occlusion::shownParts(steps);
    }

    /// `plain` tells whether it covers as a plain part filled.
    Occlusion::Step planQuad(const Quad& quad, const SDL_Rect& bounds, bool inShapedClip, bool& plain) {
        const Transform placement = m_toCanvas * quad.placement;
        const SDL_Rect target = pixelBounds(placement);
        Occlusion::Step step;
        if (!SDL_IntersectRect(&target, &bounds, &step.area))
            return {};
        step.croppable = placement.keepsAxes();
        // Known without a copy, so that a picture that is covered is never copied.
        const auto uploaded = quad.texture ? m_uploaded.find(quad.texture) : m_uploaded.end();
        const bool failed = uploaded != m_uploaded.end() && !uploaded->second.texture;
        if (inShapedClip || !step.croppable || quad.blend != BlendMode::Normal)
            return step;
        if (quad.texture && !failed && !quad.texture->isOpaque()) {
            // A plain part filled instead of stretched, as the map's sea is, hides what lies beneath as an opaque
            // picture does: the maps behind a sea map cost nothing.
            plain = uploaded != m_uploaded.end() && fillsOpaque(quad, placement, target, uploaded->second);
            if (plain)
                step.covers = step.area;
            return step;
        }
        if (quad.tint.a != 255 || (quad.texture && failed))
            return step;
        step.covers = step.area;
        // A mirrored or turned copy may leave a pixel of its own edges unfilled; past the clip's edge it lies whole.
        // The canvas's y runs down, so an upright picture's y axis points up there.
        if (quad.texture && (placement.xAxis.x <= 0 || placement.yAxis.y >= 0)) {
            const SDL_Rect inside{target.x + 1, target.y + 1, target.w - 2, target.h - 2};
            if (!SDL_IntersectRect(&inside, &step.area, &step.covers))
                step.covers = {};
        }
        return step;
    }

    void run(const Quad& quad) {
        const SDL_Rect shown = m_shown[m_stepsDrawn];
        const SDL_Rect cropTo = m_cropTo[m_stepsDrawn++];
        if (SDL_RectEmpty(&shown))
            return;
        const Transform placement = m_toCanvas * quad.placement;
        const SDL_Rect target = pixelBounds(placement);
        if (quad.texture && m_stretches && placement.keepsAxes() && drawKeptLook(quad, placement, target, shown))
            return;
        const Uploaded* uploaded = quad.texture ? &upload(quad.texture) : nullptr;
        SDL_Texture* texture = uploaded ? uploaded->texture.get() : nullptr;
        // Drawn without blending where nothing shows through: a straight copy costs a fraction of a blend.
        const bool covers =
            quad.blend == BlendMode::Normal && quad.tint.a == 255 && (!uploaded || quad.texture->isOpaque());
        const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : toSdl(quad.blend);
        if (texture)
            SDL_SetTextureBlendMode(texture, blend);
        else if (!quad.texture)
            SDL_SetRenderDrawBlendMode(sdl(), blend);
        else
            return;

        if (!placement.keepsAxes()) {
            if (!(texture && m_stretches && drawTurned(quad, placement, texture)))
                drawTriangles(quad, placement, texture);
        } else if (texture) {
            drawAligned(quad, placement, target, shown, cropTo, texture, blend);
        } else if (!fillThroughSolid(quad.tint, shown, blend)) {
            SDL_SetRenderDrawColor(sdl(), quad.tint.r, quad.tint.g, quad.tint.b, quad.tint.a);
            SDL_RenderFillRect(sdl(), &shown);
        }
    }

    /// The software renderer blends a see-through fill pixel by pixel, but a picture without alpha of its own at a
    /// given opacity several at a time: a large veil is copied from a canvas-sized picture of its colour.
    bool fillThroughSolid(Color4B tint, const SDL_Rect& target, SDL_BlendMode blend) {
        constexpr int kSmallestVeil = 64 * 64;
        constexpr size_t kMostColours = 3;
        SDL_Rect shown{};
        if (!m_stretches || blend != SDL_BLENDMODE_BLEND || !SDL_IntersectRect(&target, &m_area, &shown) ||
            shown.w * shown.h < kSmallestVeil)
            return false;
        const std::uint32_t colour = tint.r << 16 | tint.g << 8 | tint.b;
        SdlTexture& solid = m_solids[colour];
        if (!solid) {
            if (m_solids.size() > kMostColours) {
                m_solids.clear();
                return false;
            }
            solid = SdlTexture(SDL_CreateTexture(sdl(), kCanvasFormat, SDL_TEXTUREACCESS_TARGET, m_area.w, kSolidRows));
            if (!solid)
                return false;
            SDL_SetRenderTarget(sdl(), solid.get());
            SDL_SetRenderDrawColor(sdl(), tint.r, tint.g, tint.b, 255);
            SDL_RenderClear(sdl());
            drawTo(m_pixels.get(), clipBounds());
        }
        SDL_SetTextureBlendMode(solid.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(solid.get(), tint.a);
        // Copied a band at a time: a strip of the canvas's width holds far less than a whole canvas of each colour.
        for (int top = shown.y; top < shown.y + shown.h; top += kSolidRows) {
            const int rows = std::min(kSolidRows, shown.y + shown.h - top);
            const SDL_Rect source{0, 0, shown.w, rows};
            const SDL_Rect band{shown.x, top, shown.w, rows};
            // Once a band is drawn the veil is not drawn again another way, which would blend it twice.
            if (SDL_RenderCopy(sdl(), solid.get(), &source, &band) != 0)
                return top != shown.y;
        }
        return true;
    }

    /// The common case, on whole pixels: neighbouring tiles and slices meet without a seam.
    /// Only `shown`, a part of `target`, need be drawn.
    /// How a picture drawn upright on whole pixels lands: the part of it, and whether it is stretched, turned a
    /// quarter or mirrored.
    struct Alignment {
        SDL_Rect source{};
        bool turned = false;
        bool stretched = false;
        int flip = SDL_FLIP_NONE;

        [[nodiscard]] SdlStretchCache::Look look(const SDL_Rect& target) const {
            return {source, target.w, target.h, turned ? 90 : 0, flip};
        }
    };

    static Alignment alignmentOf(const Quad& quad, const Transform& placement, const SDL_Rect& target) {
        Alignment alignment;
        alignment.source = pixelBounds(DrawList::placementOf({}, quad.source));
        const SDL_Rect& source = alignment.source;
        // Everything but the plain case is a mirror image, then perhaps a quarter turn clockwise about the top left
        // corner.
        const Vec2 right = placement.xAxis;
        const Vec2 down = -placement.yAxis;
        alignment.turned = right.x == 0;
        alignment.flip = (right.x < 0 || right.y < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) |
                         (down.y < 0 || down.x > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        alignment.stretched = alignment.turned ? source.w != target.h || source.h != target.w
                                               : source.w != target.w || source.h != target.h;
        return alignment;
    }

    /// A look kept from earlier frames draws without the picture's own copy, which may have gone.
    bool drawKeptLook(const Quad& quad, const Transform& placement, const SDL_Rect& target, const SDL_Rect& shown) {
        const Alignment alignment = alignmentOf(quad, placement, target);
        if (SDL_RectEmpty(&alignment.source) ||
            !(alignment.stretched || alignment.turned || alignment.flip != SDL_FLIP_NONE))
            return false;
        const SdlStretchCache::Look look = alignment.look(target);
        SDL_Texture* copy = m_stretches->findKept(quad.texture, look);
        if (!copy)
            return false;
        const bool covers = quad.blend == BlendMode::Normal && quad.tint.a == 255 && quad.texture->isOpaque();
        drawLookCopy(copy, quad, target, shown, covers ? SDL_BLENDMODE_NONE : toSdl(quad.blend), look);
        if (const auto uploaded = m_uploaded.find(quad.texture); uploaded != m_uploaded.end())
            uploaded->second.shownOn = m_frame;
        return true;
    }

    /// A stretch is cropped to `cropTo`, which holds `shown`: see `plan`.
    void drawAligned(const Quad& quad, const Transform& placement, SDL_Rect target, const SDL_Rect& shown,
                     const SDL_Rect& cropTo, SDL_Texture* texture, SDL_BlendMode blend) {
        const Alignment alignment = alignmentOf(quad, placement, target);
        SDL_Rect source = alignment.source;
        if (SDL_RectEmpty(&source))
            return;
        const bool turned = alignment.turned;
        const int flip = alignment.flip;
        const bool stretched = alignment.stretched;
        if (m_stretches && stretched && !turned && drawPlainPart(quad, source, shown))
            return;
        if (m_stretches && (stretched || turned || flip != SDL_FLIP_NONE) &&
            drawMadeLook(quad, texture, target, shown, blend, alignment.look(target)))
            return;
        if (!turned) {
            // The software renderer would first stretch the whole picture, however little of it shows.
            const SDL_Rect& crop = stretched ? cropTo : shown;
            cropAxis(source.x, source.w, target.x, target.w, crop.x, crop.x + crop.w, flip & SDL_FLIP_HORIZONTAL);
            cropAxis(source.y, source.h, target.y, target.h, crop.y, crop.y + crop.h, flip & SDL_FLIP_VERTICAL);
            if (SDL_RectEmpty(&source) || SDL_RectEmpty(&target))
                return;
        }
        if (!turned && m_stretches && (stretched || flip != SDL_FLIP_NONE) &&
            drawThroughScratch(quad, texture, source, target, shown, blend, flip))
            return;
        SDL_SetTextureBlendMode(texture, blend);
        setTint(texture, quad.tint);
        if (!turned && flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(sdl(), texture, &source, &target);
            if (const auto uploaded = m_uploaded.find(quad.texture); !stretched && uploaded != m_uploaded.end())
                uploaded->second.drawnAsItIs = true;
            return;
        }
        if (turned)
            target = {target.x + target.w, target.y, target.h, target.w};
        constexpr SDL_Point corner{0, 0};
        SDL_RenderCopyEx(sdl(), texture, &source, &target, turned ? 90 : 0, &corner,
                         static_cast<SDL_RendererFlip>(flip));
    }

    /// A small part of a sheet of one colour stretched over much of the screen, as a fading veil is made, is that
    /// colour filled: a stretch would work out the same colour for every pixel.
    bool drawPlainPart(const Quad& quad, const SDL_Rect& source, const SDL_Rect& shown) {
        const std::optional<Color4B> plain = plainPartOf(m_uploaded[quad.texture], source);
        if (!plain)
            return false;
        const Color4B colour = *plain * quad.tint;
        const SDL_BlendMode blend =
            quad.blend == BlendMode::Normal && colour.a == 255 ? SDL_BLENDMODE_NONE : toSdl(quad.blend);
        if (colour.a == 0)
            return true;
        if (!fillThroughSolid(colour, shown, blend)) {
            SDL_SetRenderDrawBlendMode(sdl(), blend);
            SDL_SetRenderDrawColor(sdl(), colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(sdl(), &shown);
        }
        return true;
    }

    /// The colour of a small part of a copied picture that is all one colour; none where it is not, or larger.
    std::optional<Color4B> plainPartOf(Uploaded& uploaded, const SDL_Rect& source) const {
        constexpr int kLargestPart = 64 * 64;
        if (!m_stretches || !uploaded.texture || source.w * source.h > kLargestPart)
            return std::nullopt;
        const auto [part, added] = uploaded.plainParts.try_emplace({source.x, source.y, source.w, source.h});
        if (added)
            part->second = plainColourOf(uploaded.texture.get(), source);
        return part->second;
    }

    /// Whether a picture drawn upright is filled with an opaque plain colour rather than stretched.
    bool fillsOpaque(const Quad& quad, const Transform& placement, const SDL_Rect& target, Uploaded& uploaded) const {
        const Alignment alignment = alignmentOf(quad, placement, target);
        if (!alignment.stretched || alignment.turned || SDL_RectEmpty(&alignment.source))
            return false;
        const std::optional<Color4B> plain = plainPartOf(uploaded, alignment.source);
        return plain && (*plain * quad.tint).a == 255;
    }

    /// The colour of every pixel of that part of an uploaded picture; none where two differ.
    static std::optional<Color4B> plainColourOf(SDL_Texture* texture, const SDL_Rect& part) {
        SDL_Surface* pixels = nullptr;
        if (SDL_LockTextureToSurface(texture, nullptr, &pixels) != 0)
            return std::nullopt;
        std::optional<std::uint32_t> first;
        bool plain = pixels->format->format == SDL_PIXELFORMAT_ARGB8888 && part.x >= 0 && part.y >= 0 &&
                     part.x + part.w <= pixels->w && part.y + part.h <= pixels->h;
        for (int y = part.y; plain && y < part.y + part.h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                                     y * pixels->pitch);
            for (int x = part.x; plain && x < part.x + part.w; ++x) {
                if (!first)
                    first = row[x];
                plain = row[x] == *first;
            }
        }
        SDL_UnlockTexture(texture);
        if (!plain || !first)
            return std::nullopt;
        const std::uint32_t argb = *first;
        return Color4B{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                       static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }

    /// SDL stretches a blended, tinted or mirrored copy through buffers of the target's size that it makes and frees
    /// at every copy; this stretches the part in view the same way into a buffer kept for it, mirrors it there and
    /// copies it pixel for pixel.
    /// Only the part of it that is `shown` is copied: a stretch cropped wider than that (see `plan`) lays no pixel
    /// that a later picture covers.
    bool drawThroughScratch(const Quad& quad, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                            const SDL_Rect& shown, SDL_BlendMode blend, int flip) {
        SDL_Surface* scratch = m_scratch->lock(target.w, target.h);
        if (!scratch)
            return false;
        SDL_Surface* pixels = nullptr;
        const SDL_Rect into{0, 0, target.w, target.h};
        const bool stretched = SDL_LockTextureToSurface(texture, nullptr, &pixels) == 0 &&
                               SdlStretchCache::drawLook(*pixels, source, *scratch, into, flip);
        if (pixels)
            SDL_UnlockTexture(texture);
        m_scratch->unlock();
        if (!stretched)
            return false;
        SDL_Rect onto{};
        if (!SDL_IntersectRect(&shown, &target, &onto))
            return true;
        SDL_SetTextureBlendMode(m_scratch->texture(), blend);
        setTint(m_scratch->texture(), quad.tint);
        const SDL_Rect part{onto.x - target.x, onto.y - target.y, onto.w, onto.h};
        return SDL_RenderCopy(sdl(), m_scratch->texture(), &part, &onto) == 0;
    }

    /// SDL's software renderer blends a turned picture through a buffer of its bounds that it makes and frees at each
    /// copy. This maps it into the kept buffer instead, each pixel whose centre lies on the picture taking the texel
    /// under that centre as SDL does, and copies it over the canvas. Only the bands of rows where some texel shows
    /// anything are copied, each from its first such pixel to its last: a clear pixel changes nothing under either
    /// blend, and the map's turning light beams leave most of their bounds clear.
    bool drawTurned(const Quad& quad, const Transform& placement, SDL_Texture* texture) {
        const std::optional<Transform> toUnit = placement.inverse();
        const SDL_Rect whole = pixelBounds(placement);
        SDL_Rect bounds{};
        if (!toUnit || !SDL_IntersectRect(&whole, &clipBounds(), &bounds))
            return toUnit.has_value();
        SDL_Surface* scratch = m_scratch->lock(bounds.w, bounds.h);
        if (!scratch)
            return false;
        SDL_Surface* pixels = nullptr;
        const bool read = SDL_LockTextureToSurface(texture, nullptr, &pixels) == 0;
        // The first and one past the last pixel of each row that shows anything.
        std::vector<std::pair<int, int>>& spans = m_turnedSpans;
        spans.assign(static_cast<size_t>(bounds.h), {0, 0});
        if (read) {
            const Rect& source = quad.source;
            const int width = pixels->w;
            const int height = pixels->h;
            const bool alphaKnown = pixels->format->format == SDL_PIXELFORMAT_ARGB8888;
            const auto* texels = static_cast<const std::uint8_t*>(pixels->pixels);
            for (int y = 0; y < bounds.h; ++y) {
                auto* row =
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(scratch->pixels) + y * scratch->pitch);
                const Vec2 start =
                    toUnit->apply({static_cast<float>(bounds.x) + 0.5f, static_cast<float>(bounds.y + y) + 0.5f});
                const auto [from, to] = pixelsOnPicture(start, toUnit->xAxis, bounds.w);
                std::fill(row, row + from, 0);
                std::fill(row + to, row + bounds.w, 0);
                int first = to;
                int last = from;
                for (int x = from; x < to; ++x) {
                    const Vec2 unit = start + toUnit->xAxis * static_cast<float>(x);
                    if (!(unit.x >= 0 && unit.x < 1 && unit.y > 0 && unit.y <= 1)) {
                        row[x] = 0;
                        continue;
                    }
                    const int column =
                        std::clamp(static_cast<int>(source.origin.x + source.size.width * unit.x), 0, width - 1);
                    const int line = std::clamp(static_cast<int>(source.origin.y + source.size.height * (1 - unit.y)),
                                                0, height - 1);
                    row[x] = reinterpret_cast<const std::uint32_t*>(texels + line * pixels->pitch)[column];
                    if (!alphaKnown || row[x] >> 24 != 0) {
                        first = std::min(first, x);
                        last = x + 1;
                    }
                }
                if (first < last)
                    spans[static_cast<size_t>(y)] = {first, last};
            }
            SDL_UnlockTexture(texture);
        }
        m_scratch->unlock();
        if (!read)
            return false;
        // Round the picture the buffer is clear, so it always blends.
        SDL_SetTextureBlendMode(m_scratch->texture(), toSdl(quad.blend));
        setTint(m_scratch->texture(), quad.tint);
        constexpr int kBandRows = 16;
        bool copied = true;
        for (int top = 0; top < bounds.h; top += kBandRows) {
            const int rows = std::min(kBandRows, bounds.h - top);
            int first = bounds.w;
            int last = 0;
            for (int y = top; y < top + rows; ++y) {
                const auto [from, to] = spans[static_cast<size_t>(y)];
                if (from < to) {
                    first = std::min(first, from);
                    last = std::max(last, to);
                }
            }
            if (first >= last)
                continue;
            const SDL_Rect part{first, top, last - first, rows};
            const SDL_Rect onto{bounds.x + first, bounds.y + top, last - first, rows};
            copied = SDL_RenderCopy(sdl(), m_scratch->texture(), &part, &onto) == 0 && copied;
        }
        return copied;
    }

    /// The pixels [first, last) of a row of `count`, the row's first centre at `start` in the picture's unit square
    /// and each next one `step` further, that may lie on the picture; a pixel or two more on each side, which the
    /// caller tests one by one, so that rounding here never leaves one out.
    static std::pair<int, int> pixelsOnPicture(Vec2 start, Vec2 step, int count) {
        double first = 0;
        double last = count;
        const auto keepWithin = [&first, &last](double at, double slope) {
            if (slope == 0) {
                if (at < 0 || at > 1)
                    last = -1;
                return;
            }
            const double atZero = -at / slope;
            const double atOne = (1 - at) / slope;
            first = std::max(first, std::min(atZero, atOne));
            last = std::min(last, std::max(atZero, atOne));
        };
        keepWithin(start.x, step.x);
        keepWithin(start.y, step.y);
        if (!(first <= last))
            return {0, 0};
        constexpr double kSlack = 2;
        const auto from = static_cast<int>(std::clamp(std::floor(first - kSlack), 0.0, static_cast<double>(count)));
        const auto to = static_cast<int>(std::clamp(std::ceil(last + kSlack), 0.0, static_cast<double>(count)));
        return {from, std::max(from, to)};
    }

    /// Copies the part of the made copy of the whole look that shows, pixel for pixel, so that a picture that only
    /// moves keeps its copy; false when there is none.
    bool drawMadeLook(const Quad& quad, SDL_Texture* texture, const SDL_Rect& target, const SDL_Rect& shown,
                      SDL_BlendMode blend, const SdlStretchCache::Look& look) const {
        SDL_Texture* copy = m_stretches->find(quad.texture, texture, look);
        if (!copy)
            return false;
        drawLookCopy(copy, quad, target, shown, blend, look);
        return true;
    }

    void drawLookCopy(SDL_Texture* copy, const Quad& quad, const SDL_Rect& target, const SDL_Rect& shown,
                      SDL_BlendMode blend, const SdlStretchCache::Look& look) const {
        // A mirrored or turned copy may leave an edge unfilled, so it always blends.
        SDL_SetTextureBlendMode(copy, look.degrees != 0 || look.flip != SDL_FLIP_NONE ? toSdl(quad.blend) : blend);
        setTint(copy, quad.tint);
        const SDL_Rect part{shown.x - target.x, shown.y - target.y, shown.w, shown.h};
        SDL_RenderCopy(sdl(), copy, &part, &shown);
    }

    void drawTriangles(const Quad& quad, const Transform& placement, SDL_Texture* texture) const {
        constexpr Vec2 corners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        constexpr int triangles[] = {0, 1, 2, 0, 2, 3};
        const Size size = texture ? quad.texture->getContentSize() : Size(1, 1);
        SDL_Vertex vertices[4];
        for (int index = 0; index < 4; ++index) {
            const Vec2 at = placement.apply(corners[index]);
            const Vec2 texel = quad.source.origin + quad.source.size.pointAt({corners[index].x, 1 - corners[index].y});
            vertices[index] = {
                {at.x, at.y},
                {quad.tint.r, quad.tint.g, quad.tint.b, quad.tint.a},
                {std::clamp(texel.x / size.width, 0.0f, 1.0f), std::clamp(texel.y / size.height, 0.0f, 1.0f)}};
        }
        if (texture)
            setTint(texture, colors::White);
        SDL_RenderGeometry(sdl(), texture, vertices, 4, triangles, 6);
    }

    static void setTint(SDL_Texture* texture, Color4B tint) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }

    // SDL has no stencil buffer. A shaped clip saves the canvas, lets the content draw, and puts the holes back.

    SDL_Texture* backupOfInnermostClip() {
        m_backups.resize(std::max(m_backups.size(), m_clips.size()));
        SdlTexture& backup = m_backups[m_clips.size() - 1];
        if (!backup)
            backup = makeTarget();
        return backup.get();
    }

    void run(const Clip&) {
        m_clips.push_back(m_masks[m_clipsDrawn++]);
        // Content hidden under later opaque steps needs nothing beneath it kept.
        const bool hidden = SDL_RectEmpty(&m_shown[m_stepsDrawn++]);
        m_hiddenClips.push_back(m_hiddenClips.back() || (!m_clips.back().holes.empty() && hidden));
        if (!m_clips.back().holes.empty() && !m_hiddenClips.back()) {
            drawTo(backupOfInnermostClip(), clipBounds());
            SDL_RenderCopy(sdl(), m_pixels.get(), &clipBounds(), &clipBounds());
        }
        drawTo(m_pixels.get(), clipBounds());
    }

    void run(EndClip) {
        if (m_clips.size() < 2)
            return;
        if (!m_hiddenClips.back()) {
            for (const SDL_Rect& hole : m_clips.back().holes)
                SDL_RenderCopy(sdl(), backupOfInnermostClip(), &hole, &hole);
        }
        m_clips.pop_back();
        m_hiddenClips.pop_back();
        SDL_RenderSetClipRect(sdl(), &clipBounds());
    }

    SdlSurface m_unusedScreen;
    Handle<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    SdlTexture m_pixels;
    std::vector<SdlTexture> m_backups;
    std::unique_ptr<SdlStretchCache> m_stretches;
    /// Where pictures are stretched for one copy.
    std::unique_ptr<SdlScratch> m_scratch;
    std::unordered_map<std::uint32_t, SdlTexture> m_solids;
    std::unordered_map<const Texture2D*, Uploaded> m_uploaded;
    std::vector<ClipMask> m_clips;
    std::vector<bool> m_hiddenClips;
    ClipMaskCache m_clipMasks;
    /// The frame's masks, in the order of its clips, and what of each step is left to show.
    std::vector<ClipMask> m_masks;
    std::vector<SDL_Rect> m_shown;
    std::vector<SDL_Rect> m_cropTo;
    /// Kept for `drawTurned`, so that no frame allocates it anew.
    std::vector<std::pair<int, int>> m_turnedSpans;
    size_t m_clipsDrawn = 0;
    size_t m_stepsDrawn = 0;
    SDL_Rect m_area{};
    Transform m_toCanvas;
    std::uint64_t m_frame = 0;
    bool m_releasingUnshown = false;
    std::vector<std::function<void()>> m_afterRelease;
    std::deque<WeakPtr<Texture2D>> m_copiesAhead;
    std::vector<WeakPtr<Texture2D>> m_letGo;
    /// Pictures whose own copies went while looks of them are kept.
    std::vector<WeakPtr<Texture2D>> m_onlyInLooks;
    /// Pictures that were wanted again after their copies went.
    std::vector<WeakPtr<Texture2D>> m_keepOwnCopy;
};

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(Size designSize) {
    return create(nullptr, designSize);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size designSize) {
    return create(window, designSize);
}

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, Size designSize) {
    auto canvas = std::make_unique<Canvas>();
    if (canvas->open(window, designSize))
        return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(canvas)));
    logWarningf("SdlRenderer", "cannot start: %s", SDL_GetError());
    return nullptr;
}

SdlRenderer::SdlRenderer(std::unique_ptr<Canvas> canvas) : m_canvas(std::move(canvas)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::render(const DrawList& list) {
    m_canvas->render(list);
}

Image SdlRenderer::readPixels() {
    return m_canvas->readPixels();
}

std::vector<Texture2D*> SdlRenderer::takeLetGo() {
    return m_canvas->takeLetGo();
}

void SdlRenderer::copyAhead(Texture2D* picture) {
    m_canvas->copyAhead(picture);
}

void SdlRenderer::copyNow(Texture2D* picture) {
    m_canvas->copyNow(picture);
}

void SdlRenderer::releaseUnshownPictures(std::function<void()> afterwards) {
    m_canvas->releaseUnshown(std::move(afterwards));
}

Renderer::MemoryUse SdlRenderer::memoryUse() const {
    return m_canvas->memoryUse();
}

} // namespace engine
