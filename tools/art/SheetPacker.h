#pragma once

#include "tools/art/Image.h"

#include <string>
#include <vector>

namespace art {

/// Packs pictures into one texture on shelves and writes the frame list the engine's sprite sheets read (format 2),
/// so each sheet costs one texture and one file however many pictures it holds. A large sheet whose screens show a
/// little of it at a time is packed into pages instead, each a texture of its own that the engine reads only once a
/// frame of it is drawn.
class SheetPacker {
public:
    struct Placement {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Sheet {
        Image texture;
        std::vector<Placement> frames;
    };

    /// Clear pixels kept between frames, so filtering never bleeds one frame into the next.
    static constexpr int kPadding = 2;
    /// The decoded size a page keeps within, unless one picture alone is larger.
    static constexpr long kPageBytes = 1L << 20;
    /// The steps in which a page's width is tried.
    static constexpr int kWidthStep = 4;

    /// `startsPage` puts the picture at the top of a new page when packed in pages, as the first of a group a screen
    /// shows together.
    void add(std::string name, Image picture, bool startsPage = false);
    /// Empty frames when two pictures share a name or nothing was added.
    [[nodiscard]] Sheet pack() const;
    /// Pages of at most `pageBytes` decoded, filled in the order the pictures were added, so pictures listed together,
    /// as a screen shows them, share a page; a picture never spans two, and one that starts a page starts one. Empty under the same conditions as `pack`.
    [[nodiscard]] std::vector<Sheet> packPages(long pageBytes = kPageBytes) const;
    [[nodiscard]] static std::string plistOf(const Sheet& sheet, const std::string& textureFileName);
    /// One frame list for all pages: each page's file and size, each frame's page.
    [[nodiscard]] static std::string plistOf(const std::vector<Sheet>& pages,
                                             const std::vector<std::string>& textureFileNames);
    /// The file of page `index` (from 0) of the sheet whose single texture would be `textureFileName`.
    [[nodiscard]] static std::string pageFileName(const std::string& textureFileName, size_t index);
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    struct Entry {
        std::string name;
        Image picture;
        bool startsPage = false;
    };
    struct Layout {
        std::vector<const Entry*> order;
        std::vector<Placement> frames;
        int width = 0;
        int height = 0;
    };

    [[nodiscard]] bool findProblems() const;
    /// Shelves `width` wide, or a power of two wide enough for all when 0.
    [[nodiscard]] static Layout layOut(std::vector<const Entry*> entries, int width = 0);
    [[nodiscard]] static Layout layOutTightly(const std::vector<const Entry*>& entries);
    [[nodiscard]] static Sheet draw(const Layout& layout);
    std::vector<Entry> m_entries;
    mutable std::vector<std::string> m_problems;
};

} // namespace art
