/*
 * Lays screens out in a grid on one offscreen sheet and reads it back as an image. Each picture is
 * first averaged down in memory and made into a texture, then queued with its caption in a single
 * draw list, which is rendered once after the last entry.
 */
#include "tools/screen_gallery/ContactSheet.h"

#include "engine/base/Strings.h"
#include "engine/media/FontCache.h"
#include "engine/media/TextLayout.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr int kShrink = 4;
constexpr int kColumns = 8;
constexpr int kGap = 12;
constexpr int kCaption = 40;
constexpr Color4B kPaper{40, 36, 34, 255};

/// Each pixel the mean of a square of them.
Image shrink(const Image& picture) {
    // Whole-number division drops leftover pixels at the right and bottom edges, so every square
    // read below lies inside the picture.
    Image small(picture.getWidth() / kShrink, picture.getHeight() / kShrink);
    for (int y = 0; y < small.getHeight(); ++y) {
        for (int x = 0; x < small.getWidth(); ++x) {
            int sum[3] = {};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    const Color4B pixel = picture.getPixel(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                }
            }
            constexpr int kCount = kShrink * kShrink;
            small.setPixel(x, y,
                           {static_cast<std::uint8_t>(sum[0] / kCount), static_cast<std::uint8_t>(sum[1] / kCount),
                            static_cast<std::uint8_t>(sum[2] / kCount), 255});
        }
    }
    return small;
}

} // namespace

Image makeContactSheet(const std::vector<SheetEntry>& entries) {
    if (entries.empty())
        return {};
    const int cellWidth = 720 / kShrink, cellHeight = 1280 / kShrink;
    const int columns = std::min<int>(kColumns, static_cast<int>(entries.size()));
    // Rounded up, so a part-filled last row still counts: 10 entries in 8 columns make 2 rows. The
    // empty check above keeps the divisor at 1 or more.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const float width = static_cast<float>(kGap + columns * (cellWidth + kGap));
    const float height = static_cast<float>(kGap + rows * (cellHeight + kCaption + kGap));
    const std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen({width, height});
    if (!renderer)
        return {};

    Font* font = FontCache::getInstance()->getSystemFont("Arial", 17);
    // Holds a reference to each texture until the render below, as the list is given plain
    // pointers.
    std::vector<RefPtr<Texture2D>> pictures;
    DrawList list;
    list.addFill({}, {0, 0, width, height}, kPaper);
    for (size_t index = 0; index < entries.size(); ++index) {
        const SheetEntry& entry = entries[index];
        const int column = static_cast<int>(index) % columns, row = static_cast<int>(index) / columns;
        // With 10 entries the sheet is 756 high. Index 9 falls in column 1, row 1: its left is 12
        // + 192 = 204 and its top 756 - 384 = 372. The picture then ends at 52 and its caption at
        // 12, one gap above the sheet's edge.
        const float left = static_cast<float>(kGap + column * (cellWidth + kGap));
        // Rows run from the top; the world's y runs up.
        const float top = height - static_cast<float>(kGap + row * (cellHeight + kCaption + kGap));
        const Rect cell{left, top - cellHeight, static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
        // An entry without a picture leaves its cell as bare paper but still gets its caption, so
        // the others keep their places.
        if (Texture2D* picture = entry.picture.isEmpty() ? nullptr : Texture2D::create(shrink(entry.picture))) {
            pictures.emplace_back(picture);
            list.add({DrawList::placementOf({}, cell), picture, {{}, picture->getContentSize()}, colors::White});
        }
        const std::string caption = entry.name + (entry.findings ? format("  (%d)", entry.findings) : std::string());
        const TextLayout layout =
            layOutText(*font, caption, {{static_cast<float>(cellWidth), kCaption}, TextHAlignment::Center});
        layout.draw(list, Transform::place({left, cell.getMinY() - kCaption}),
                    entry.findings ? Color4B(255, 190, 120, 255) : Color4B(235, 235, 235, 255));
    }
    renderer->render(list);
    return renderer->readPixels();
}
