// The rules for buttons and popups.

#include "tools/screen_gallery/ReadabilityRules.h"

#include "engine/base/Strings.h"
#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DragView.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

/// A picture laid behind a button's title is its shape up to this share of the screen, where a larger one is a panel,
constexpr float kMaxShapeShare = 0.1f;
/// ... and at most this many times the size of the button's touch area; a larger one is the row it stands in.
constexpr float kMaxShapeToTouch = 3;
/// A popup's panel covers at least this share of the screen.
constexpr float kMinPanelShare = 0.1f;

float areaOf(const Rect& area) {
    return std::max(area.size.width, 0.0f) * std::max(area.size.height, 0.0f);
}

std::vector<Quad> shapesOf(const DrawnNode& entry) {
    std::vector<Quad> quads = entry.pictures;
    quads.insert(quads.end(), entry.boxes.begin(), entry.boxes.end());
    return quads;
}

/// How much of a text's solid ink has some of `quads` beneath it.
double backedShare(Canvas& canvas, const DrawnNode& text, const std::vector<Quad>& quads) {
    const Rect area = text.textBounds().intersection(text.clip).intersection(kScreen);
    const Matte ink = canvas.matte(text.glyphs, area);
    const Matte backing = canvas.matte(quads, area);
    int solid = 0, backed = 0;
    for (size_t at = 0; at < ink.alpha.size(); ++at) {
        if (ink.alpha[at] < 0.5f)
            continue;
        ++solid;
        backed += backing.alpha[at] > 0.5f;
    }
    return solid ? static_cast<double>(backed) / solid : 1.0;
}

void checkButton(CheckContext& context, int index) {
    const SceneSurvey& survey = context.survey;
    const DrawnNode& button = survey.nodes()[index];
    const Rect touch = button.touchArea.intersection(kScreen);
    if (touch.size.width < kMinTouchSide || touch.size.height < kMinTouchSide)
        context.add("touch-area", button.path,
                    format("touch area %.0f × %.0f, needs %.0f × %.0f", touch.size.width, touch.size.height,
                           kMinTouchSide, kMinTouchSide));

    // Its shape: what the button and its parts draw, or a picture of about its size laid behind it, its own parent's
    // among them. The panels and rows it stands on are no shape of its own.
    const auto shapeBefore = [&](int order, int title) {
        std::vector<Quad> shape;
        for (size_t under = 0; under < survey.nodes().size(); ++under) {
            const DrawnNode& below = survey.nodes()[under];
            const bool own = survey.isWithin(static_cast<int>(under), index);
            if ((below.order >= order && static_cast<int>(under) != title) || !context.inScope(static_cast<int>(under)))
                continue;
            // Judged by the whole picture: a panel's nine slices are each small.
            const float size = areaOf(below.pictureBounds());
            if (own || (size <= kMaxShapeShare * areaOf(kScreen) && size <= kMaxShapeToTouch * areaOf(touch))) {
                const std::vector<Quad> quads = shapesOf(below);
                shape.insert(shape.end(), quads.begin(), quads.end());
            }
        }
        return shape;
    };
    bool drawsAnything = false;
    for (const Quad& quad : shapeBefore(std::numeric_limits<int>::max(), -1))
        drawsAnything = drawsAnything || DrawnNode::boundsOf(quad).intersectsRect(touch);
    for (size_t other = 0; other < survey.nodes().size(); ++other) {
        const DrawnNode& part = survey.nodes()[other];
        if (!survey.isWithin(static_cast<int>(other), index))
            continue;
        drawsAnything = drawsAnything || part.bounds().intersectsRect(touch);
        if (!part.hasText() || !part.textBounds().intersectsRect(touch))
            continue;
        const std::vector<Quad> shape = shapeBefore(part.order, static_cast<int>(other));
        const double share = shape.empty() ? 0 : backedShare(context.canvas, part, shape);
        if (share < 0.8) {
            const std::string line = part.text.substr(0, part.text.find('\n'));
            context.add("button-shape", part.path,
                        format("title \"%s\" has a shape behind %.0f%% of it, needs 80%%", line.c_str(), share * 100));
        }
    }
    if (!drawsAnything)
        context.add("button-shape", button.path, "draws nothing where it takes touches");
}

} // namespace

void checkButtons(CheckContext& context) {
    const SceneSurvey& survey = context.survey;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        // Scrolling views and text fields take touches without being buttons, and a popup's root takes them all.
        if (!entry.touchable || !context.inScope(static_cast<int>(index)) ||
            dynamic_cast<const ui::DragView*>(entry.node) || dynamic_cast<const ui::TextField*>(entry.node))
            continue;
        const Rect touch = entry.touchArea.intersection(kScreen);
        if (areaOf(touch) == 0 || areaOf(touch) >= 0.5f * areaOf(kScreen))
            continue;
        checkButton(context, static_cast<int>(index));
    }
}

namespace {

int findPanel(const CheckContext& context) {
    const SceneSurvey& survey = context.survey;
    int panel = -1;
    float largest = 0;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        if (!survey.isWithin(static_cast<int>(index), context.popup))
            continue;
        if (context.table.isDeclared(entry.path, Declaration::Kind::Panel))
            return static_cast<int>(index);
        const Rect area = entry.pictureBounds().intersection(kScreen);
        // A glow or a figure is no panel: a panel holds the popup's content.
        if (!isFullScreen(area) && areaOf(area) >= kMinPanelShare * areaOf(kScreen) && areaOf(area) > largest) {
            largest = areaOf(area);
            panel = static_cast<int>(index);
        }
    }
    return panel;
}

void checkDimming(CheckContext& context, Node* scene) {
    const SceneSurvey& survey = context.survey;
    Node* popup = const_cast<Node*>(survey.nodes()[context.popup].node);
    popup->setVisible(false);
    DrawList without;
    scene->visit(without, {}, colors::White);
    popup->setVisible(true);
    const Image beneath = context.canvas.draw(without);

    // What the popup draws outside its panel (a close button, a ribbon) is its own, not the screen beneath.
    std::vector<Rect> own{survey.nodes()[context.panel].pictureBounds()};
    // Nor is a declared decoration over it, such as the guide's bubble.
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        const Rect drawn = entry.bounds();
        const bool decoration = context.table.isDeclared(entry.path, Declaration::Kind::Decoration);
        if ((survey.isWithin(static_cast<int>(index), context.popup) || decoration) && !isFullScreen(drawn))
            own.push_back(drawn);
    }
    int outside = 0, bright = 0;
    constexpr int kStep = 2;
    for (int y = 0; y < Canvas::kScreenHeight; y += kStep) {
        for (int x = 0; x < Canvas::kScreenWidth; x += kStep) {
            const Vec2 point(x + 0.5f, y + 0.5f);
            if (std::any_of(own.begin(), own.end(), [&](const Rect& area) { return area.containsPoint(point); }))
                continue;
            ++outside;
            const double before = relativeLuminance(pixelAt(beneath, x, y));
            const double after = relativeLuminance(pixelAt(context.frame, x, y));
            bright += before > 0.01 && after > 0.75 * before + 0.005;
        }
    }
    const double share = outside ? static_cast<double>(bright) / outside : 0;
    if (share > 0.02)
        context.add("popup-dim", survey.nodes()[context.popup].path,
                    format("%.0f%% of the screen outside its panel is not dimmed", share * 100));
}

void checkAbove(CheckContext& context) {
    const SceneSurvey& survey = context.survey;
    const auto intrudes = [&](int index) {
        const DrawnNode& entry = survey.nodes()[index];
        return entry.order > context.popupLastOrder && !survey.isWithin(index, context.popup) &&
               entry.bounds().intersectsRect(kScreen) && areaOf(entry.bounds().intersection(kScreen)) > 0 &&
               !context.table.isDeclared(entry.path, Declaration::Kind::Decoration);
    };
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        if (!intrudes(static_cast<int>(index)) || (entry.parent >= 0 && intrudes(entry.parent)))
            continue;
        const Rect area = entry.bounds().intersection(kScreen);
        context.add("popup-above", entry.path,
                    format("draws %.0f × %.0f at (%.0f, %.0f) above %s", area.size.width, area.size.height,
                           area.origin.x, area.origin.y, survey.nodes()[context.popup].path.c_str()));
    }
}

void checkPlainBoxes(CheckContext& context) {
    const SceneSurvey& survey = context.survey;
    for (size_t index = 0; index < survey.nodes().size(); ++index) {
        const DrawnNode& entry = survey.nodes()[index];
        if (!survey.isWithin(static_cast<int>(index), context.popup) ||
            context.table.isDeclared(entry.path, Declaration::Kind::Backdrop))
            continue;
        for (const Quad& box : entry.boxes) {
            const Rect area = DrawnNode::boundsOf(box).intersection(entry.clip).intersection(kScreen);
            // A colour over the whole screen is the popup's dimming backdrop, whichever of its nodes draws it.
            const bool backdrop = isFullScreen(area);
            if (backdrop || area.size.width <= kMaxPlainBoxSide || area.size.height <= kMaxPlainBoxSide)
                continue;
            const Color3B color = box.texture ? box.texture->getImage()
                                                        .getPixel(static_cast<int>(box.source.origin.x),
                                                                  static_cast<int>(box.source.origin.y))
                                                        .rgb() *
                                                    box.tint.rgb()
                                              : box.tint.rgb();
            context.add("plain-box", entry.path,
                        format("a plain box %.0f × %.0f of %s at %.0f%% opacity", area.size.width, area.size.height,
                               hexOf(color).c_str(), box.tint.a * 100.0 / 255));
            break;
        }
    }
}

} // namespace

void checkPopup(CheckContext& context, Node* scene) {
    if (context.popup < 0)
        return;
    context.panel = findPanel(context);
    if (context.panel < 0)
        context.add("popup-panel", context.survey.nodes()[context.popup].path,
                    "draws no panel: nothing of it that holds its content, a tenth of the screen or more and less "
                    "than all of it");
    else
        checkDimming(context, scene);
    checkAbove(context);
    checkPlainBoxes(context);
}
