#pragma once

#include "tools/art/Image.h"

#include <string>
#include <vector>

namespace art {

/// Packs pictures into one texture on shelves and writes the frame list the engine's sprite sheets read (format 2),
/// so each sheet costs one texture and one file however many pictures it holds.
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

    void add(std::string name, Image picture);
    /// Empty frames when two pictures share a name or nothing was added.
    [[nodiscard]] Sheet pack() const;
    [[nodiscard]] static std::string plistOf(const Sheet& sheet, const std::string& textureFileName);
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    struct Entry {
        std::string name;
        Image picture;
    };
    std::vector<Entry> m_entries;
    mutable std::vector<std::string> m_problems;
};

} // namespace art
