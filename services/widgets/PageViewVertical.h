#pragma once

#include "engine/ui/DragView.h"

#include <functional>
#include <string>
#include <vector>

/// A column of pages, one above the next, turned by dragging up and down. It snaps to a page when the finger lifts and
/// tells of every finished scroll, so the pre-level popup can pick a hero's skill on it. The pages are laid out along
/// a "page axis" of the view: page i stands at axis (i - current) x height, and axis a is screen y -a, so a page at
/// axis height lies one page below the current one.
class PageViewVertical : public engine::ui::DragView {
public:
    /// `Turned` follows every finished automatic scroll, also one that did not move; `TouchBegan` a finger on the view.
    enum class EventType { Turned = 0, TouchBegan = 1 };
    using EventCallback = std::function<void(PageViewVertical* sender, EventType)>;

    static constexpr float kScrollSeconds = 0.2f;
    /// A drag that begins on a widget inside a page scrolls once it has gone this far up or down.
    static constexpr float kChildFocusCancelOffset = 5.0f;

    static PageViewVertical* create() { return engine::createObject<PageViewVertical>(); }

    PageViewVertical();
    ~PageViewVertical() override;
    [[nodiscard]] std::string getDescription() const override { return "PageViewVertical"; }

    /// The size on screen.
    void setViewSize(engine::Size size) { setContentSize(size); }

    /// A page as large as the view.
    [[nodiscard]] engine::ui::Layout* createPage() const;
    /// Ignored for null or a page already listed.
    void addPage(engine::ui::Layout* page);
    /// An index at or past the end appends; a negative one, null or a listed page is ignored.
    void insertPage(engine::ui::Layout* page, int index);
    /// Into the page at `index`; past the last page, with `createWhenMissing`, into a new last page.
    void addWidgetToPage(engine::ui::Widget* widget, int index, bool createWhenMissing);
    void removePage(engine::ui::Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();

    /// Null outside 0 ... count - 1.
    [[nodiscard]] engine::ui::Layout* getPage(int index) const;
    [[nodiscard]] std::vector<engine::ui::Layout*> getPages() const;
    [[nodiscard]] int getPageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] int getCurPageIndex() const { return m_currentPage; }
    /// Where a page of that index stands on the page axis once laid out.
    [[nodiscard]] float getPositionXByIndex(int index) const;
    /// Where the page stands on the page axis now; 0 for a page not listed.
    [[nodiscard]] float getPageAxisPosition(int index) const;

    /// Makes `index` current and scrolls to it in `kScrollSeconds`. Ignores an index outside the pages.
    void scrollToPage(int index);
    [[nodiscard]] bool isAutoScrolling() const { return m_autoScrolling; }

    /// Also switches the custom threshold on.
    void setCustomScrollThreshold(float threshold);
    [[nodiscard]] float getCustomScrollThreshold() const { return m_customScrollThreshold; }
    void setUsingCustomScrollThreshold(bool flag) { m_usingCustomScrollThreshold = flag; }
    [[nodiscard]] bool isUsingCustomScrollThreshold() const { return m_usingCustomScrollThreshold; }

    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void update(float dt) override;

protected:
    [[nodiscard]] Direction getDirection() const override { return Direction::Vertical; }
    [[nodiscard]] float getDragThreshold() const override { return kChildFocusCancelOffset; }
    bool onGrab() override;
    void onDrag(float distance) override;
    void onRelease() override;
    void doLayout() override;
    void onSizeChanged() override;
    [[nodiscard]] engine::ui::Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const engine::ui::Widget* model) override;
    void copyClonedWidgetChildren(const engine::ui::Widget* model) override;

    /// Moves every page along the page axis, keeping the first and the last page within the view's edges. False when
    /// an edge held the pages back, or there are none.
    virtual bool scrollPages(float offset);
    /// `offset` on the page axis: negative pulls the next page up.
    virtual void handleMoveLogic(float offset);
    virtual void handleReleaseLogic();

private:
    /// 0 towards the next page (negative axis), 1 towards the previous one.
    enum Way { kToNext = 0, kToPrevious = 1 };

    [[nodiscard]] float height() const { return getContentSize().height; }
    void layOutPages();
    void movePages(float offset);
    void setAxisPosition(std::size_t index, float axis);
    void pageTurningEvent();

    std::vector<engine::RefPtr<engine::ui::Layout>> m_pages;
    /// Each page's place on the page axis, by list index.
    std::vector<float> m_axis;
    EventCallback m_eventCallback;
    bool m_layoutDirty = true;
    bool m_autoScrolling = false;
    float m_autoScrollDistance = 0;
    float m_autoScrollSpeed = 0;
    int m_autoScrollDirection = kToNext;
    int m_currentPage = 0;
    int m_touchMoveDirection = kToNext;
    float m_leftBoundary = 0;
    float m_rightBoundary = 0;
    float m_customScrollThreshold = 0;
    bool m_usingCustomScrollThreshold = false;
    /// The current touch was released by its drag already.
    bool m_released = false;
};
