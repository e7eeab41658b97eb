/*
 * Judges whether a surveyed screen can be read and gathers what fails as findings.
 * `checkReadability` first settles what is in sight: the last drawing that hides the screen, then
 * the topmost popup, then the popup's last order. Those three values sit in the `CheckContext`,
 * where `inScope` uses them to leave out widgets that are covered or lie behind the popup. The
 * checks then run one after another on that shared context and report through `add`. The colour
 * helpers give luminance and contrast ratio for sRGB colours.
 */
#include "tools/screen_gallery/Readability.h"

#include "engine/base/Strings.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "services/BaseViewLayer.h"
#include "tools/screen_gallery/ReadabilityRules.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

/// The last order drawn inside an entry's subtree.
int lastOrderWithin(const SceneSurvey& survey, int ancestor) {
    // Stays -1 if no entry lies within the ancestor.
    int last = -1;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        if (survey.isWithin(static_cast<int>(index), ancestor))
            last = std::max(last, survey.nodes()[index].order);
    }
    return last;
}

// A row may name a popup by its class or by the end of its path; either match is enough.
bool isNamed(const DrawnNode& entry, const ScreenFacts& facts) {
    const std::string className = classNameOf(*entry.node);
    return std::any_of(facts.popups.begin(), facts.popups.end(),
                       [&](const std::string& popup) { return popup == className || pathEndsWith(entry.path, popup); });
}

/// The topmost popup on screen: one of the popup base, or one the row names by name or class. One wholly under a
/// picture that hides the screen is out of sight.
int findPopup(const SceneSurvey& survey, const ScreenFacts& facts, int sightOrder) {
    int topmost = -1;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        // The subtree's last order is compared, not the popup's own. A popup at order 40 with
        // children up to 60 stays in sight when the covering picture is drawn at 42, as it is when
        // that picture is its own background.
        if ((isNamed(entry, facts) || dynamic_cast<const BaseViewLayer*>(entry.node)) &&
            lastOrderWithin(survey, static_cast<int>(index)) >= sightOrder &&
            (topmost < 0 || entry.order > survey.nodes()[topmost].order))
            topmost = static_cast<int>(index);
    }
    return topmost;
}

/// A quad that hides the whole screen beneath it.
bool coversScreen(const Quad& quad) {
    // A see-through, blended or smaller quad is ruled out before the costlier sampling of its
    // texture.
    if (quad.tint.a < 255 || quad.blend != BlendMode::Normal || !isFullScreen(DrawnNode::boundsOf(quad)))
        return false;
    if (!quad.texture)
        return true;
    // Opacity is judged from samples of the picture, not from every pixel.
    const std::vector<Color4B> samples = samplesOf(quad, 8);
    return std::all_of(samples.begin(), samples.end(), [](Color4B pixel) { return pixel.a == 255; });
}

/// The order of the last drawing that hides the whole screen; what comes before it is out of sight.
int sightOrderOf(const SceneSurvey& survey) {
    // 0 when nothing hides the screen. The covering entry itself still counts as in sight, as the
    // comparisons with this order are `>=`.
    int order = 0;
    for (const DrawnNode& entry : survey.nodes()) {
        for (const auto* quads : {&entry.pictures, &entry.boxes}) {
            if (std::any_of(quads->begin(), quads->end(), coversScreen))
                order = std::max(order, entry.order);
        }
    }
    return order;
}

} // namespace

// From 0 for black to 1 for white, by the WCAG formula. Each channel is first made linear, so the
// middle grey 128 gives about 0.216, not 0.5.
double relativeLuminance(Color3B color) {
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double contrastRatio(Color3B a, Color3B b) {
    const double first = relativeLuminance(a), second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::string hexOf(Color3B color) {
    return format("#%02X%02X%02X", color.r, color.g, color.b);
}

// Nine tenths of the screen's area is enough, and parts that hang over the edge do not count: a
// picture as high as the screen and 95% as wide passes.
bool isFullScreen(const Rect& area) {
    const Rect onScreen = area.intersection(kScreen);
    return onScreen.size.width * onScreen.size.height >= 0.9f * kScreen.size.width * kScreen.size.height;
}

void CheckContext::add(const std::string& rule, const std::string& path, const std::string& measured) {
    // The measured text is not part of the key, so a value that shifts a little still matches its
    // baseline entry. A rule is recorded once for a path, with the first measurement.
    const std::string key = facts.screen + ' ' + rule + ' ' + path;
    if (std::none_of(findings.begin(), findings.end(), [&](const Finding& it) { return it.key() == key; }))
        findings.push_back({facts.screen, rule, path, measured});
}

// Without a popup, what is drawn from `sightOrder` on counts. With a popup drawn from 40 to 60, a
// widget behind it at 30 is out, its own at 50 is in, and one laid over it at 65 is in as well.
bool CheckContext::inScope(int index) const {
    const int order = survey.nodes()[index].order;
    return order >= sightOrder && (popup < 0 || survey.isWithin(index, popup) || order > popupLastOrder);
}

void checkMissingPictures(CheckContext& context) {
    const TextureCache* textures = TextureCache::getInstance();
    for (size_t index = 0; index < context.survey.nodes().size(); ++index) {
        const DrawnNode& entry = context.survey.nodes()[index];
        if (!context.inScope(static_cast<int>(index)))
            continue;
        for (const auto* quads : {&entry.pictures, &entry.boxes}) {
            for (const Quad& quad : *quads) {
                // A quad without a texture is a plain colour and has no picture to miss. Two
                // missing pictures in one entry share a key, so the first is the one reported.
                const std::string name = quad.texture ? textures->placeholderName(quad.texture) : std::string();
                if (!name.empty())
                    context.add("missing", entry.path,
                                "the picture \"" + name + "\" is missing: its placeholder shows");
            }
        }
    }
}

std::vector<Finding> checkReadability(Node* scene, const SceneSurvey& survey, const Image& frame, Canvas& canvas,
                                      const ScreenFacts& facts, const ScreenTable& table) {
    // The frame is drawn a second time without its text, which gives the checks the background
    // behind the letters.
    CheckContext context{survey, facts, table, canvas, frame, canvas.draw(survey.frameWithoutText())};
    // The order matters: `findPopup` needs the sight order, and `inScope` needs both of them and
    // the popup's last order before any check runs.
    context.sightOrder = sightOrderOf(survey);
    context.popup = findPopup(survey, facts, context.sightOrder);
    if (context.popup >= 0)
        context.popupLastOrder = lastOrderWithin(survey, context.popup);
    if (!facts.popups.empty() && context.popup < 0)
        context.add("reached", facts.popups.back(), "the popup is not on screen");
    // A popup left over from an earlier step would be judged in place of the one the row is about.
    else if (!facts.popups.empty() && !isNamed(survey.nodes()[context.popup], facts))
        context.add("reached", facts.popups.back(),
                    format("the popup is not the topmost: %s is above it", survey.nodes()[context.popup].path.c_str()));
    // A popup that was not reached does not end the check; the screen that is there is still
    // judged.
    checkPopup(context, scene);
    checkTexts(context);
    checkButtons(context);
    checkMissingPictures(context);
    return context.findings;
}

// For callers that have just a scene: takes the survey and draws the frame on a canvas of its own.
std::vector<Finding> checkReadability(Node* scene, const ScreenFacts& facts, const ScreenTable& table) {
    const SceneSurvey survey(scene);
    Canvas canvas;
    return checkReadability(scene, survey, canvas.draw(survey.frame()), canvas, facts, table);
}
