// What of a step is left to draw under the opaque steps drawn after it.
#include "engine/render/Occlusion.h"

#include <gtest/gtest.h>

using engine::Occlusion;

namespace {

// SDL_Rect is a plain C struct with no comparison of its own. Argument-dependent lookup would not
// find this one from inside gtest, so the tests compare within EXPECT_TRUE.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(OcclusionTest, LaterCoversHideOrCutWhatTheySpan) {
    const SDL_Rect picture{100, 100, 200, 200};
    const struct {
        const char* name;
        SDL_Rect cover;
        // When false, the picture is either hidden whole or kept whole, never trimmed.
        bool croppable;
        // All zeros when nothing is left. Under the top-half cover, rows 100 to 200 go, leaving y
        // 200 and height 100.
        SDL_Rect expected;
    } cases[] = {
        {"a cover over all of it", {0, 0, 720, 1280}, false, {}},
        {"one over its top half", {0, 0, 720, 200}, true, {100, 200, 200, 100}},
        {"one over its bottom half", {50, 250, 400, 100}, true, {100, 100, 200, 150}},
        {"one over its left part", {0, 50, 150, 400}, true, {150, 100, 150, 200}},
        {"one over its right part", {250, 100, 100, 200}, true, {100, 100, 150, 200}},
        {"one across its middle, which would leave two pieces", {0, 150, 720, 50}, true, picture},
        {"one over a corner only", {0, 0, 150, 150}, true, picture},
        {"one over its top half, when it cannot be cut", {0, 0, 720, 200}, false, picture},
        {"one beside it", {400, 400, 100, 100}, true, picture},
    };
    for (const auto& item : cases) {
        // The picture's empty second rectangle means it covers nothing itself; results come back
        // in step order.
        const std::vector<SDL_Rect> shown =
            Occlusion::shownParts({{picture, {}, item.croppable}, {item.cover, item.cover, true}});
        EXPECT_TRUE(shown[0] == item.expected)
            << item.name << ": " << shown[0].x << "," << shown[0].y << " " << shown[0].w << "x" << shown[0].h;
        EXPECT_TRUE(shown[1] == item.cover) << item.name;
    }
}

TEST(OcclusionTest, OnlyLaterStepsCoverAndTheyAddUp) {
    const SDL_Rect backdrop{0, 0, 720, 1280};
    // An opaque backdrop drawn first hides nothing after it; two covers drawn later together hide a picture.
    const std::vector<SDL_Rect> shown = Occlusion::shownParts({
        {backdrop, backdrop, true},
        {{100, 100, 100, 100}, {}, true},
        {{0, 0, 720, 150}, {0, 0, 720, 150}, true},
        {{0, 150, 720, 100}, {0, 150, 720, 100}, true},
    });
    // The later covers hide rows 0 to 250, so at least 1280 - 250 = 1030 rows must stay; trimming
    // less also passes.
    EXPECT_EQ(shown[0].y + shown[0].h, 1280);
    EXPECT_GE(shown[0].h, 1030);
    // Neither cover hides rows 100 to 200 alone: they meet at 150.
    EXPECT_TRUE(SDL_RectEmpty(&shown[1]));
    EXPECT_EQ(shown[2].h, 150);
}

} // namespace
