// The rules for labels: contrast, cut, overlap and covered.

#include "tools/screen_gallery/ReadabilityRules.h"

#include "engine/base/Strings.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

bool isEmpty(const Rect& area) {
    return area.size.width <= 0 || area.size.height <= 0;
}

Rect grown(const Rect& area, float by) {
    return {area.origin - Vec2(by, by), {area.size.width + 2 * by, area.size.height + 2 * by}};
}

Rect visibleText(const DrawnNode& entry) {
    return entry.textBounds().intersection(entry.clip).intersection(kScreen);
}

/// How far `inner` reaches out of `outer`, and on which side.
std::pair<float, const char*> overflow(const Rect& inner, const Rect& outer) {
    const std::pair<float, const char*> sides[] = {{outer.getMinX() - inner.getMinX(), "left"},
                                                   {inner.getMaxX() - outer.getMaxX(), "right"},
                                                   {outer.getMinY() - inner.getMinY(), "bottom"},
                                                   {inner.getMaxY() - outer.getMaxY(), "top"}};
    return *std::max_element(std::begin(sides), std::end(sides));
}

/// The pixels of a text drawn solid: its core, where little of what lies beneath shows through.
struct Ink {
    Matte matte;
    std::vector<std::pair<int, int>> solid;
    /// The solid pixels beside one that is not: the outline, where the text has one.
    std::vector<std::pair<int, int>> edge;
    /// The solid pixels two or more from any that is not: the fill inside an outline.
    std::vector<std::pair<int, int>> core;
};

Ink inkOf(Canvas& canvas, const DrawnNode& entry) {
    Ink ink{canvas.matte(entry.glyphs, grown(visibleText(entry), 1)), {}, {}, {}};
    const Matte& matte = ink.matte;
    const float most = matte.alpha.empty() ? 0 : *std::max_element(matte.alpha.begin(), matte.alpha.end());
    if (most < 0.05f)
        return ink;
    const float threshold = std::min(0.85f, 0.9f * most);
    const auto solidAt = [&](int x, int y) { return matte.alphaAt(x, y) >= threshold; };
    for (int y = matte.bottom; y < matte.bottom + matte.height; ++y) {
        for (int x = matte.left; x < matte.left + matte.width; ++x) {
            if (!solidAt(x, y))
                continue;
            ink.solid.emplace_back(x, y);
            const auto ringIsSolid = [&](int radius) {
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        if (!solidAt(x + dx, y + dy))
                            return false;
                    }
                }
                return true;
            };
            if (!ringIsSolid(1))
                ink.edge.emplace_back(x, y);
            else if (ringIsSolid(2))
                ink.core.emplace_back(x, y);
        }
    }
    return ink;
}

std::string quoted(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return '"' + (line.size() > 24 ? line.substr(0, 24) + "…" : line) + '"';
}

struct Contrast {
    double ratio = 0;
    Color3B text;
    Color3B beneath;
};

/// The contrast that a share of the pixels reach, with the colours of the pixel that sets it.
Contrast contrastOf(const CheckContext& context, const Ink& ink, const std::vector<std::pair<int, int>>& pixels,
                    double share) {
    std::vector<Contrast> samples;
    for (const auto& [x, y] : pixels) {
        const float alpha = ink.matte.alphaAt(x, y);
        const Color3B text = ink.matte.colorAt(x, y);
        const Color3B beneath = pixelAt(context.background, x, y);
        const auto mix = [alpha](std::uint8_t top, std::uint8_t bottom) {
            return toChannel(top * alpha + bottom * (1 - alpha));
        };
        const Color3B shown{mix(text.r, beneath.r), mix(text.g, beneath.g), mix(text.b, beneath.b)};
        samples.push_back({contrastRatio(shown, beneath), text, beneath});
    }
    if (samples.empty())
        return {};
    const auto at = samples.begin() + static_cast<long>(static_cast<double>(samples.size() - 1) * (1 - share));
    std::nth_element(samples.begin(), at, samples.end(),
                     [](const Contrast& a, const Contrast& b) { return a.ratio < b.ratio; });
    return *at;
}

void checkContrast(CheckContext& context, const DrawnNode& entry, const Ink& ink) {
    if (ink.edge.empty())
        return;
    // Four fifths of the edge must reach the figure, so a stray pixel neither fails nor saves a text. An outline is
    // the edge; where it melts into what lies beneath, the fill inside it carries the text.
    const Contrast edge = contrastOf(context, ink, ink.edge, 0.8);
    const Contrast fill = contrastOf(context, ink, ink.core, 0.5);
    const bool byFill = fill.ratio > edge.ratio;
    const Contrast& figure = byFill ? fill : edge;
    const double needed = entry.lineHeight >= kLargeTextHeight ? kLargeTextContrast : kSmallTextContrast;
    if (figure.ratio < needed) {
        context.add("contrast", entry.path,
                    format("%s %.2f:1, needs %.1f:1 at %.0f px (%s %s on %s)", quoted(entry.text).c_str(), figure.ratio,
                           needed, entry.lineHeight, byFill ? "fill" : "edge", hexOf(figure.text).c_str(),
                           hexOf(figure.beneath).c_str()));
    }
}

/// The nearest ancestor that clips, for naming it.
std::string clipperOf(const SceneSurvey& survey, int index) {
    for (int at = survey.nodes()[index].parent; at >= 0; at = survey.nodes()[at].parent) {
        if (survey.nodes()[at].clips)
            return survey.nodes()[at].path;
    }
    return "its panel";
}

/// Whether the text lies on its popup's panel, or on another picture of the popup drawn before it.
bool liesOnPopup(const CheckContext& context, int index, const Rect& text) {
    const SceneSurvey& survey = context.survey;
    const auto inside = [&](const Rect& area) { return grown(area, 2).intersection(text) == text; };
    if (context.panel >= 0 && inside(survey.nodes()[context.panel].pictureBounds()))
        return true;
    for (size_t other = 0; other < survey.nodes().size(); ++other) {
        const DrawnNode& entry = survey.nodes()[other];
        if (!survey.isWithin(static_cast<int>(other), context.popup) || entry.order > survey.nodes()[index].order)
            continue;
        // A whole picture: the slices of a stretched ribbon are each smaller than the title on it.
        const Rect area = entry.pictureBounds();
        if (!isFullScreen(area) && inside(area))
            return true;
    }
    return false;
}

void checkCut(CheckContext& context, int index) {
    const DrawnNode& entry = context.survey.nodes()[index];
    const Rect text = entry.textBounds();
    std::vector<std::string> cuts;
    if (const auto [by, side] = overflow(text, kScreen); by > 1)
        cuts.push_back(format("runs %.0f px off the screen's %s edge", by, side));
    if (const auto [by, side] = overflow(text, entry.clip); by > 1)
        cuts.push_back(format("cut %.0f px at the %s by %s", by, side, clipperOf(context.survey, index).c_str()));
    if (entry.linesLeftOut > 0)
        cuts.push_back(format("%d line(s) left out for want of room", entry.linesLeftOut));
    if (context.panel >= 0 && context.survey.isWithin(index, context.popup) &&
        !liesOnPopup(context, index, visibleText(entry)))
        cuts.push_back("stands off its panel");
    std::string measured = quoted(entry.text);
    for (size_t at = 0; at < cuts.size(); ++at)
        measured += (at ? "; " : " ") + cuts[at];
    if (!cuts.empty())
        context.add("cut", entry.path, measured);
}

void checkOverlap(CheckContext& context, const std::vector<int>& texts) {
    const SceneSurvey& survey = context.survey;
    for (size_t a = 0; a < texts.size(); ++a) {
        const DrawnNode& first = survey.nodes()[texts[a]];
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const DrawnNode& second = survey.nodes()[texts[b]];
            if (!visibleText(first).intersectsRect(visibleText(second)))
                continue;
            Rect worst;
            for (const Quad& one : first.glyphs) {
                for (const Quad& other : second.glyphs) {
                    const Rect shared = DrawnNode::boundsOf(one)
                                            .intersection(DrawnNode::boundsOf(other))
                                            .intersection(first.clip)
                                            .intersection(second.clip);
                    if (shared.size.width * shared.size.height > worst.size.width * worst.size.height)
                        worst = shared;
                }
            }
            if (worst.size.width >= 3 && worst.size.height >= 3) {
                const bool firstBelow = first.order < second.order;
                const DrawnNode& below = firstBelow ? first : second;
                const DrawnNode& above = firstBelow ? second : first;
                context.add("overlap", below.path + " & " + above.path,
                            format("%s and %s share %.0f × %.0f px", quoted(below.text).c_str(),
                                   quoted(above.text).c_str(), worst.size.width, worst.size.height));
            }
        }
    }
}

/// Whether the text is out of sight under a screen drawn over it; else a finding when a picture drawn later hides
/// part of it.
bool checkCovered(CheckContext& context, int index, const Ink& ink) {
    const SceneSurvey& survey = context.survey;
    const DrawnNode& entry = survey.nodes()[index];
    const Rect text = visibleText(entry);
    std::vector<Quad> over;
    int widest = -1;
    float widestArea = 0;
    bool underScreen = false;
    for (size_t other = 0; other < survey.nodes().size(); ++other) {
        const DrawnNode& later = survey.nodes()[other];
        // A picture of its own widget is its background, drawn where it belongs.
        if (later.order <= entry.order || survey.isWithin(index, static_cast<int>(other)))
            continue;
        float area = 0;
        for (const auto* quads : {&later.pictures, &later.boxes}) {
            for (const Quad& quad : *quads) {
                const Rect shared = DrawnNode::boundsOf(quad).intersection(text).intersection(later.clip);
                if (isEmpty(shared))
                    continue;
                over.push_back(quad);
                area += shared.size.width * shared.size.height;
                underScreen = underScreen || (quad.tint.a == 255 && isFullScreen(DrawnNode::boundsOf(quad)));
            }
        }
        if (area > widestArea) {
            widestArea = area;
            widest = static_cast<int>(other);
        }
    }
    if (over.empty() || ink.solid.empty())
        return false;
    const Matte cover = context.canvas.matte(over, grown(text, 1));
    const auto hidden = std::count_if(ink.solid.begin(), ink.solid.end(), [&](const std::pair<int, int>& at) {
        return cover.alphaAt(at.first, at.second) > 0.5f;
    });
    const double share = static_cast<double>(hidden) / static_cast<double>(ink.solid.size());
    // A declared hidden label is no text the player reads until the game uncovers it; then it is judged.
    if ((underScreen || context.table.isDeclared(entry.path, Declaration::Kind::Hidden)) && share > 0.9)
        return true;
    if (share > 0.1)
        context.add("covered", entry.path,
                    format("%s lies %.0f%% under %s", quoted(entry.text).c_str(), share * 100,
                           survey.nodes()[widest].path.c_str()));
    return false;
}

/// A picture this small is a text's box, card or icon; a larger one is the panel it stands on.
constexpr float kMaxBoxShare = 0.1f;

/// A text half on a small picture beneath it and half off, with no such picture it lies on whole: a number run out
/// of its own card, or laid across another widget's icon or caption.
void checkStraddle(CheckContext& context, int index, const Ink& ink) {
    const SceneSurvey& survey = context.survey;
    const DrawnNode& entry = survey.nodes()[index];
    if (ink.solid.empty())
        return;
    const Rect text = visibleText(entry);
    int straddled = -1;
    double straddledShare = 0;
    for (size_t other = 0; other < survey.nodes().size(); ++other) {
        const DrawnNode& below = survey.nodes()[other];
        const Rect area = below.pictureBounds().intersection(below.clip);
        if (below.order >= entry.order || static_cast<int>(other) == index ||
            !context.inScope(static_cast<int>(other)) || isEmpty(area) || !area.intersectsRect(text) ||
            area.size.width * area.size.height > kMaxBoxShare * kScreen.size.width * kScreen.size.height)
            continue;
        std::vector<Quad> quads = below.pictures;
        quads.insert(quads.end(), below.boxes.begin(), below.boxes.end());
        const Matte under = context.canvas.matte(quads, grown(text, 1));
        const auto on = std::count_if(ink.solid.begin(), ink.solid.end(), [&](const std::pair<int, int>& at) {
            return under.alphaAt(at.first, at.second) > 0.5f;
        });
        const double share = static_cast<double>(on) / static_cast<double>(ink.solid.size());
        if (share >= 0.9)
            return;
        if (share > 0.1 && share > straddledShare) {
            straddled = static_cast<int>(other);
            straddledShare = share;
        }
    }
    if (straddled >= 0)
        context.add("straddle", entry.path,
                    format("%s lies %.0f%% on %s and runs off it", quoted(entry.text).c_str(), straddledShare * 100,
                           survey.nodes()[straddled].path.c_str()));
}

} // namespace

void checkTexts(CheckContext& context) {
    const SceneSurvey& survey = context.survey;
    std::vector<int> texts;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        if (entry.hasText() && context.inScope(static_cast<int>(index)) && !isEmpty(visibleText(entry)))
            texts.push_back(static_cast<int>(index));
    }
    std::vector<int> shown;
    for (const int index : texts) {
        const DrawnNode& entry = survey.nodes()[index];
        const Ink ink = inkOf(context.canvas, entry);
        if (checkCovered(context, index, ink))
            continue;
        shown.push_back(index);
        checkContrast(context, entry, ink);
        checkCut(context, index);
        checkStraddle(context, index, ink);
    }
    checkOverlap(context, shown);
}
