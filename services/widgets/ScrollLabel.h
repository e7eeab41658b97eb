#pragma once

#include "engine/core/Node.h"
#include "engine/media/TextLayout.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <string>

namespace engine {
class Label;
namespace ui {
class ScrollView;
}
} // namespace engine

/// A long text wrapped to a fixed rectangle, which the player scrolls up and down; the top of the text shows first.
class ScrollLabel : public engine::Node, public engine::ui::ScrollViewDelegate {
public:
    static ScrollLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                               engine::TextHAlignment horizontal, engine::TextVAlignment vertical,
                               engine::Size viewSize) {
        return engine::createObject<ScrollLabel>(text, fontName, fontSize, horizontal, vertical, viewSize);
    }
    ~ScrollLabel() override;

    /// A label is set up once: a second call answers false and changes nothing.
    bool init(const std::string& text, const std::string& fontName, float fontSize, engine::TextHAlignment horizontal,
              engine::TextVAlignment vertical, engine::Size viewSize);

    void scrollViewDidScroll(engine::ui::ScrollView*) override {}
    void scrollViewDidZoom(engine::ui::ScrollView*) override {}

    [[nodiscard]] engine::ui::ScrollView* getScrollView() const { return m_scrollView.get(); }
    [[nodiscard]] engine::Label* getLabel() const { return m_label.get(); }

private:
    engine::RefPtr<engine::ui::ScrollView> m_scrollView;
    engine::RefPtr<engine::Label> m_label;
};
