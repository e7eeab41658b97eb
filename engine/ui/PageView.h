#pragma once

#include "engine/ui/DragView.h"

#include <optional>

namespace engine::ui {

/// Pages side by side, each as large as the view, turned by dragging left and right.
class PageView : public DragView {
public:
    /// Sent when the pages come to rest: after every `scrollToPage` and every drag, also on the same page.
    enum class EventType { Turning };
    using EventCallback = std::function<void(PageView* sender, EventType)>;

    static constexpr float kTurnSeconds = 0.2f;

    static PageView* create() { return createObject<PageView>(); }

    [[nodiscard]] std::string getDescription() const override { return "PageView"; }

    /// Remove a page like any other child.
    void addPage(Layout* page);
    /// Null for an index out of range.
    [[nodiscard]] Layout* getPage(int index) const;
    [[nodiscard]] const std::vector<Layout*>& getPages() const { return m_pages; }
    [[nodiscard]] int getPageCount() const { return static_cast<int>(m_pages.size()); }

    /// The current index changes at once and the pages follow; outside the scene they jump. Ignores a bad index.
    void scrollToPage(int index);
    [[nodiscard]] int getCurPageIndex() const { return m_current; }
    /// The x of the current page: 0 at rest, negative while the next page is pulled in.
    [[nodiscard]] float getDragOffset() const { return m_offset; }
    /// How far a page must be dragged to turn; half the view unless set.
    void setCustomScrollThreshold(float distance) { m_threshold = distance; }

    void addEventListener(EventCallback callback) { m_callback = std::move(callback); }

    void update(float dt) override;

protected:
    [[nodiscard]] Direction getDirection() const override { return Direction::Horizontal; }
    void onDrag(float distance) override;
    void onRelease() override;
    void doLayout() override;
    void onSizeChanged() override;
    void onChildrenChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

private:
    void setOffset(float offset);

    /// Those of the children that are pages.
    std::vector<Layout*> m_pages;
    EventCallback m_callback;
    std::optional<float> m_threshold;
    int m_current = 0;
    float m_offset = 0;
    /// Set while the pages move by themselves.
    std::optional<float> m_turnSecondsLeft;
};

} // namespace engine::ui
