/*
 * Turns a text recipe into SVG pictures, one for each line that is not blank, a comment or a
 * definition. The line is split into words, its macros are expanded, and the tokens are walked
 * left to right, with tone, spoken text and opacity as running state. Part files are read once and
 * kept, and their placeholders are filled from the palette, the picture's size and that state. The
 * palette and the parts folder must be set before composing. Bad input does not stop the work but
 * adds to a problem list that later calls go on extending.
 */
#include "tools/art/SvgComposer.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace art {
namespace {

// Splits at white space, so no token can hold a space; say= takes underscores for that reason.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A yscale of 0 means the same as scale.
struct Place {
    double dx = 0, dy = 0, scale = 1, degrees = 0, yscale = 0;
};

// Needs at least dx and dy; 10,-4 is accepted, while 10 alone or 10,4,big is refused. A refused
// text may already have changed some fields of the place.
bool readPlace(const std::string& text, Place& place) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double* fields[] = {&place.dx, &place.dy, &place.scale, &place.degrees, &place.yscale};
    int read = 0;
    for (double* field : fields) {
        if (!(stream >> *field))
            break;
        ++read;
        char comma = 0;
        if (!(stream >> comma))
            break;
        if (comma != ',')
            return false;
    }
    return read >= 2 && stream.eof();
}

// SVG applies the last transform first: the part is scaled, then turned about its own origin, then
// moved. A place of 10,-4 in a 90x90 picture moves it to 55 41. The classic locale keeps the
// decimal point a dot, as SVG needs.
std::string transformOf(const Place& place, int width, int height) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "translate(" << width / 2.0 + place.dx << ' ' << height / 2.0 + place.dy << ')';
    if (place.degrees != 0)
        out << " rotate(" << place.degrees << ')';
    if (place.scale != 1 || (place.yscale != 0 && place.yscale != place.scale))
        out << " scale(" << place.scale << ' ' << (place.yscale != 0 ? place.yscale : place.scale) << ')';
    return out.str();
}

/// `{w}`, `{h}` (the picture's size) and `{x}`, `{y}` (its left and top edge from the centre), each with an optional
/// chain of `+N`, `-N`, `*N` and `/N`, so a panel part can fill a picture of any size and keep its edge unscaled.
bool sizeOf(const std::string& key, int width, int height, double& measure) {
    if (key.empty())
        return false;
    const char which = key[0];
    double value = which == 'w' ? width : which == 'h' ? height : which == 'x' ? -width / 2.0
                 : which == 'y' ? -height / 2.0 : std::nan("");
    if (std::isnan(value))
        return false;
    // Operations apply left to right: {h/2-4} is half the height less 4.
    std::istringstream stream(key.substr(1));
    stream.imbue(std::locale::classic());
    for (char operation = 0; stream >> operation;) {
        // At width 90, {x+4} is -45 + 4 = -41. A key like {width} fails here, as no number follows
        // its second letter, and filled goes on to its other cases.
        double operand = 0;
        if (!(stream >> operand) || (operation == '/' && operand == 0))
            return false;
        if (operation == '+')
            value += operand;
        else if (operation == '-')
            value -= operand;
        else if (operation == '*')
            value *= operand;
        else if (operation == '/')
            value /= operand;
        else
            return false;
    }
    measure = value;
    return true;
}

} // namespace

// A faulty line is reported and skipped, and a repeated name replaces the earlier row. The result
// is false if the list holds any problem, even one from an earlier call.
bool SvgComposer::readPalette(const std::string& text) {
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        // Colours start with '#' too, so only a line that starts with one is a comment.
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty() || words.front()[0] == '#')
            continue;
        if (words.size() != 5) {
            m_problems.push_back("palette line " + std::to_string(number) + ": want a name and four colours");
            continue;
        }
        m_palette[words[0]] = {words[1], words[2], words[3], words[4]};
    }
    return m_problems.empty();
}

// A missing file is kept as empty text, so it is looked for only once; compose takes empty text as
// a missing part.
std::string SvgComposer::part(const std::string& name) {
    if (const auto known = m_parts.find(name); known != m_parts.end())
        return known->second;
    std::ifstream file(m_partsFolder + "/" + name + ".svg");
    if (!file)
        return m_parts[name] = "";
    std::ostringstream text;
    text << file.rdbuf();
    return m_parts[name] = text.str();
}

// Inserted text is not searched again, so braces in the spoken text stay as they are. An unknown
// key is copied back with its braces, and after a brace that never closes the rest is copied
// unchanged.
std::string SvgComposer::filled(std::string text, const std::string& tone, const std::string& said, int id,
                                int width, int height) const {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('{', at);
        const size_t close = open == text.npos ? text.npos : text.find('}', open);
        if (close == text.npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string key = text.substr(open + 1, close - open - 1);
        // {gold.base} takes the gold row whatever the running tone is; {base} takes the row of
        // that tone.
        const size_t dot = key.find('.');
        const std::string toneName = dot == key.npos ? tone : key.substr(0, dot);
        const std::string field = dot == key.npos ? key : key.substr(dot + 1);
        const auto row = m_palette.find(toneName);
        double measure = 0;
        if (key == "id") {
            // An XML id may not begin with a digit, hence the letter in front.
            out += "p" + std::to_string(id);
        } else if (sizeOf(key, width, height, measure)) {
            std::ostringstream number;
            number.imbue(std::locale::classic());
            number << measure;
            out += number.str();
        } else if (key == "text") {
            out += said;
        } else if (row != m_palette.end() && (field == "base" || field == "outline" || field == "light" || field == "shade")) {
            const Tone& colours = row->second;
            out += field == "base" ? colours.base : field == "outline" ? colours.outline
                 : field == "light" ? colours.light : colours.shade;
        } else {
            out += text.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    return out;
}

std::vector<SvgComposer::Picture> SvgComposer::compose(const std::string& recipe, const std::string& recipeName) {
    std::map<std::string, std::vector<std::string>> macros;
    std::vector<Picture> pictures;
    std::istringstream stream(recipe);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        const std::string where = recipeName + ":" + std::to_string(number) + ": ";
        std::vector<std::string> words = wordsOf(line);
        if (words.empty() || words.front()[0] == '#')
            continue;
        // A macro must be defined above the first picture that uses it. A second definition
        // replaces the first for the pictures below it.
        if (words.front() == "define") {
            if (words.size() < 3 || words[2] != "=")
                m_problems.push_back(where + "a definition reads: define <name> = <tokens>");
            else
                macros[words[1]].assign(words.begin() + 3, words.end());
            continue;
        }

        Picture picture;
        picture.name = words.front();
        size_t first = 1;
        if (words.size() > 1 && std::sscanf(words[1].c_str(), "%dx%d", &picture.width, &picture.height) == 2)
            first = 2;
        // Macros may hold macros; the depth bound stops one that holds itself.
        std::vector<std::string> tokens(words.begin() + static_cast<long>(first), words.end());
        // Each pass opens one level of macros. A token that still starts with $ after the eighth
        // is looked up as a part name.
        for (int depth = 0; depth < 8; ++depth) {
            std::vector<std::string> expanded;
            bool any = false;
            for (const std::string& token : tokens) {
                if (token[0] == '$') {
                    any = true;
                    // $leaf@10,0 looks up leaf and becomes [@10,0 followed by the macro's tokens
                    // and a closing ].
                    const size_t placed = token.find('@');
                    const auto macro = macros.find(token.substr(1, placed == token.npos ? token.npos : placed - 1));
                    if (macro == macros.end()) {
                        m_problems.push_back(where + "no definition of " + token);
                        continue;
                    }
                    // A placed macro moves its parts as one group.
                    if (placed != token.npos)
                        expanded.push_back("[" + token.substr(placed));
                    expanded.insert(expanded.end(), macro->second.begin(), macro->second.end());
                    if (placed != token.npos)
                        expanded.push_back("]");
                } else {
                    expanded.push_back(token);
                }
            }
            tokens = std::move(expanded);
            if (!any)
                break;
        }

        std::ostringstream body;
        // These settings outlast a group: a macro that changes the tone changes it for the tokens
        // after the macro too.
        std::string tone = "ink";
        std::string said;
        std::string alpha = "1";
        int id = 0;
        int open = 0;
        for (const std::string& token : tokens) {
            if (token.rfind("tone=", 0) == 0) {
                tone = token.substr(5);
                if (!m_palette.count(tone))
                    m_problems.push_back(where + "no tone " + tone + " in the palette");
                continue;
            }
            if (token.rfind("say=", 0) == 0) {
                said = token.substr(4);
                for (char& c : said)
                    c = c == '_' ? ' ' : c;
                continue;
            }
            if (token == "]") {
                body << "</g>\n";
                --open;
                continue;
            }
            if (token.rfind("[@", 0) == 0) {
                Place place;
                // The group is opened even for a bad place, so that its ] still has something to
                // close.
                if (!readPlace(token.substr(2), place))
                    m_problems.push_back(where + "a place reads @dx,dy[,scale[,degrees[,yscale]]]: " + token);
                // Parts inside already move themselves to the centre, so the last translate takes
                // that off again and the group turns and scales about the centre. At width 90, a
                // part at 5,0 in a group at 10,0 goes to x 50, then 5, then 60.
                body << "<g transform=\"" << transformOf(place, picture.width, picture.height) << " translate("
                     << -picture.width / 2.0 << ' ' << -picture.height / 2.0 << ")\">\n";
                ++open;
                continue;
            }
            if (token.rfind("alpha=", 0) == 0) {
                alpha = token.substr(6);
                continue;
            }
            const size_t at = token.find('@');
            Place place;
            if (at != token.npos && !readPlace(token.substr(at + 1), place)) {
                m_problems.push_back(where + "a place reads @dx,dy[,scale[,degrees[,yscale]]]: " + token);
                continue;
            }
            std::string name = token.substr(0, at);
            ++id;
            body << "<g transform=\"" << transformOf(place, picture.width, picture.height) << '"'
                 << (alpha == "1" ? "" : " opacity=\"" + alpha + '"') << '>';
            if (name.rfind("shape=", 0) == 0) {
                name = "shapes/" + name.substr(6);
                const std::string shape = part(name);
                if (shape.empty()) {
                    m_problems.push_back(where + "no part " + name);
                    body << "</g>\n";
                    continue;
                }
                // The cut before the closing mark makes room for an id, so the shape file must
                // hold one self-closing element. Paint order matters: shade fills the shape, the
                // base moved 3 left and 4 up is clipped to it so that shade shows at the lower
                // right, and the outline covers both edges.
                const std::string wrapped =
                    "<defs>" + shape.substr(0, shape.find("/>")) + " id=\"{id}\"/><clipPath id=\"{id}c\"><use href=\"#{id}\"/></clipPath></defs>"
                    "<use href=\"#{id}\" fill=\"{shade}\"/>"
                    "<g clip-path=\"url(#{id}c)\"><use href=\"#{id}\" fill=\"{base}\" transform=\"translate(-3 -4)\"/></g>"
                    "<use href=\"#{id}\" fill=\"none\" stroke=\"{outline}\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>";
                body << filled(wrapped, tone, said, id, picture.width, picture.height);
            } else {
                const std::string text = part(name);
                if (text.empty())
                    m_problems.push_back(where + "no part " + name);
                body << filled(text, tone, said, id, picture.width, picture.height);
            }
            body << "</g>\n";
        }
        // Closes groups the recipe left open, which keeps the SVG well formed.
        for (; open > 0; --open)
            body << "</g>\n";
        picture.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(picture.width) +
                      "\" height=\"" + std::to_string(picture.height) + "\" viewBox=\"0 0 " +
                      std::to_string(picture.width) + ' ' + std::to_string(picture.height) + "\">\n" + body.str() +
                      "</svg>\n";
        // A picture with problems is returned as well, so callers must look at problems() to tell.
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace art
