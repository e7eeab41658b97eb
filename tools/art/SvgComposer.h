#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

/// Builds each picture of a recipe from shared SVG parts and one palette, so every critter, block and icon keeps
/// the same outline, light and colours, and a colour changes in one place.
///
/// A recipe line is `<frame name> [<width>x<height>] <token>...`; the tokens, read left to right:
///   `tone=<name>`           the palette row that {base}, {outline}, {light} and {shade} mean from here on
///   `shape=<name>[@place]`  parts/shapes/<name>.svg (one element) drawn shaded: shade, base moved up-left, outline
///   `<part>[@place]`        parts/<part>.svg with its {placeholders} filled in
///   `say=<text>`            what {text} means from here on; `_` stands for a space
///   `alpha=<0 to 1>`        the opacity of the parts from here on
///   `$<macro>`              the tokens of a `define <macro> = <tokens>` line
/// A place is `dx,dy[,scale[,degrees[,yscale]]]` from the picture's centre; parts are drawn around (0, 0).
/// In a part, `{w}`, `{h}`, `{x}` and `{y}` are the picture's width, height, left and top edge (from the centre),
/// each followed by any chain of `+N`, `-N`, `*N` and `/N` done left to right: a panel drawn with them fits any
/// picture without stretching its edge.
class SvgComposer {
public:
    struct Tone {
        std::string base, outline, light, shade;
    };
    struct Picture {
        std::string name;
        int width = 90;
        int height = 90;
        std::string svg;
    };

    /// Lines of `<name> <base> <outline> <light> <shade>`.
    bool readPalette(const std::string& text);
    void setPartsFolder(std::string folder) { m_partsFolder = std::move(folder); }
    /// Every picture of the recipe; problems name the line.
    [[nodiscard]] std::vector<Picture> compose(const std::string& recipe, const std::string& recipeName);
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    [[nodiscard]] std::string part(const std::string& name);
    [[nodiscard]] std::string filled(std::string text, const std::string& tone, const std::string& said,
                                     int id, int width, int height) const;

    std::map<std::string, Tone> m_palette;
    std::map<std::string, std::string> m_parts;
    std::string m_partsFolder;
    std::vector<std::string> m_problems;
};

} // namespace art
