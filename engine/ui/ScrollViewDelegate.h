#pragma once

namespace engine::ui {

class ScrollView;

/// The owner of a scroll view, which hears it move. The view does not keep it alive.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView*) {}
    /// Zooming takes two fingers and the engine follows one, so no view calls this.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

} // namespace engine::ui
