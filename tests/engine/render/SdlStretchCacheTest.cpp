// How many stretched looks the cache makes, frame by frame: each costs a stretch of the whole look, so a picture
// that keeps its look must cost one, and a zoom none after its first frame.
#include "engine/render/SdlStretchCache.h"

#include "engine/base/Handle.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

using SdlTexture = Handle<SDL_Texture, SDL_DestroyTexture>;

class SdlStretchCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_screen.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888));
        m_renderer.reset(SDL_CreateSoftwareRenderer(m_screen.get()));
        ASSERT_NE(m_renderer, nullptr);
        m_cache = std::make_unique<SdlStretchCache>(m_renderer.get());
    }

    void TearDown() override {
        m_cache.reset();
        for (Texture2D* picture : m_pictures)
            picture->release();
        drainAutoreleasePool();
    }

    /// A picture and its upload, readable as the renderer makes them.
    std::pair<Texture2D*, SDL_Texture*> picture() {
        Texture2D* texture = Texture2D::create(Image(40, 30, {200, 10, 10, 255}));
        texture->retain();
        m_pictures.push_back(texture);
        m_uploads.emplace_back(
            SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 30));
        return {texture, m_uploads.back().get()};
    }

    static SdlStretchCache::Look at(int width, int height, int flip = SDL_FLIP_NONE) {
        return {{0, 0, 40, 30}, width, height, 0, flip};
    }

    Handle<SDL_Surface, SDL_FreeSurface> m_screen;
    Handle<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    std::unique_ptr<SdlStretchCache> m_cache;
    std::vector<Texture2D*> m_pictures;
    std::vector<SdlTexture> m_uploads;
};

TEST_F(SdlStretchCacheTest, ANewPictureHasItsLookMadeOnItsFirstShowingAndOnlyThen) {
    const auto [sheet, uploaded] = picture();
    const struct {
        const char* name;
        SdlStretchCache::Look look;
    } looks[] = {
        {"stretched", at(80, 60)},
        {"mirrored at its own size", at(40, 30, SDL_FLIP_HORIZONTAL)},
        {"stretched and mirrored", at(120, 90, SDL_FLIP_VERTICAL)},
    };
    for (const auto& item : looks) {
        SdlStretchCache cache(m_renderer.get());
        for (int frame = 0; frame < 4; ++frame) {
            cache.beginFrame();
            EXPECT_NE(cache.find(sheet, uploaded, item.look, true), nullptr) << item.name << ", frame " << frame;
            // Two parts of a new sheet in one frame are both new.
            SdlStretchCache::Look part = item.look;
            part.source = {0, 0, 20, 15};
            EXPECT_NE(cache.find(sheet, uploaded, part, true), nullptr) << item.name << ", frame " << frame;
            EXPECT_EQ(cache.getLooksMade(), 2u) << item.name << ", frame " << frame;
        }
    }
}

TEST_F(SdlStretchCacheTest, APictureShownInTheLastFrameWaitsForASecondFrameOfItsNewLook) {
    const auto [sprite, uploaded] = picture();
    // A zoom from its own size, which needs no look, then from a kept look: a new size at every frame makes nothing,
    // however long it goes on.
    for (const bool fromKeptLook : {false, true}) {
        if (fromKeptLook) {
            for (int frame = 0; frame < 2; ++frame) {
                m_cache->beginFrame();
                (void)m_cache->find(sprite, uploaded, at(80, 60), false);
            }
        }
        const std::uint64_t before = m_cache->getLooksMade();
        for (int frame = 0; frame < 10; ++frame) {
            m_cache->beginFrame();
            EXPECT_EQ(m_cache->find(sprite, uploaded, at(82 + 2 * frame, 62 + frame), false), nullptr)
                << "from a kept look " << fromKeptLook << ", frame " << frame;
        }
        EXPECT_EQ(m_cache->getLooksMade(), before);
    }
    EXPECT_EQ(m_cache->getLooksMade(), 1u);

    // Come to rest, its look is made on the second frame that shows it, and kept.
    for (int frame = 0; frame < 4; ++frame) {
        m_cache->beginFrame();
        EXPECT_EQ(m_cache->find(sprite, uploaded, at(100, 75), false) != nullptr, frame >= 1)
            << "at rest, frame " << frame;
    }
    EXPECT_EQ(m_cache->getLooksMade(), 2u);

    // Gone from the screen for a frame, it is new again when it comes back.
    m_cache->beginFrame();
    m_cache->beginFrame();
    EXPECT_NE(m_cache->find(sprite, uploaded, at(60, 45), true), nullptr);
    EXPECT_EQ(m_cache->getLooksMade(), 3u);
}

TEST_F(SdlStretchCacheTest, ANewLookBeyondTheBudgetIsLeftToTheCaller) {
    const auto [sprite, uploaded] = picture();
    m_cache->beginFrame();
    EXPECT_EQ(m_cache->find(sprite, uploaded, at(2 * 720, 1281), true), nullptr) << "larger than the largest look";
    // Four looks of a million pixels each fill the budget; a fifth waits.
    for (int index = 0; index < 5; ++index) {
        const auto [other, otherUploaded] = picture();
        const bool made = m_cache->find(other, otherUploaded, at(1024, 1024), true) != nullptr;
        EXPECT_EQ(made, index < 4) << index;
    }
    EXPECT_LE(m_cache->getPixelsKept(), SdlStretchCache::kPixelBudget);
}

} // namespace
