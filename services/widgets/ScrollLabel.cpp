/*
 * Wraps the text to the view's width, measures the height it then takes, and sizes the scroll
 * view's content to the taller of text and view, so short text has nothing to scroll.
 */
#include "services/widgets/ScrollLabel.h"

#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

ScrollLabel::~ScrollLabel() = default;

bool ScrollLabel::init(const std::string& text, const std::string& fontName, float fontSize, TextHAlignment horizontal,
                       TextVAlignment vertical, Size viewSize) {
    if (m_scrollView || m_label)
        return false;
    m_label = Label::createWithSystemFont(text, fontName, fontSize, {viewSize.width, 0}, horizontal, vertical);
    m_scrollView = ui::ScrollView::create(viewSize);
    m_scrollView->setDelegate(this);
    m_scrollView->setDirection(ui::ScrollView::Direction::Vertical);

    const Size labelSize = m_label->getContentSize();
    const bool scrolls = labelSize.height > viewSize.height;
    const Size content = scrolls ? Size(viewSize.width, labelSize.height) : viewSize;
    m_scrollView->setInnerContainerSize(content);
    // The offset places the content's bottom edge, so it must be negative to line up the tops: a
    // label 500 high in a view 200 high starts at -300.
    if (scrolls)
        m_scrollView->setContentOffset({0, viewSize.height - labelSize.height});

    // Its top left corner at the content's top left corner.
    m_label->setAnchorPoint({0, 1});
    m_label->setPosition(0, content.height);
    m_scrollView->addChild(m_label.get());
    addChild(m_scrollView.get());
    return true;
}
