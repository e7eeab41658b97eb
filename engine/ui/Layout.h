#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

/// A panel: a box of other nodes, anchored at its bottom left, that can clip them, line them up and paint behind them.
class Layout : public Widget {
public:
    /// `Absolute` leaves the children where they are put; the others line them up from the top or from the left.
    enum class Type { Absolute, Vertical, Horizontal };
    /// Where lined-up children sit across the line: `Start` is the left of a column and the top of a row.
    enum class Gravity { Start, Center, End };

    static Layout* create() { return createObject<Layout>(); }

    Layout();
    [[nodiscard]] std::string getDescription() const override { return "Layout"; }

    void setBackgroundColor(Color4B color) { m_style.color = color; }
    /// Stretched over the panel, above the colour.
    void setBackgroundImage(const std::string& name, TextureSource source = TextureSource::File);
    void setCapInsets(const Rect& insets) { m_style.picture.setCapInsets(insets); }

    void setClippingEnabled(bool clip) { m_style.clipping = clip; }
    [[nodiscard]] bool isClippingEnabled() const override { return m_style.clipping; }

    virtual void setLayoutType(Type type);
    [[nodiscard]] virtual Type getLayoutType() const { return m_style.type; }
    virtual void setSpacing(float spacing);
    virtual void setGravity(Gravity gravity);
    /// Takes over all of the above.
    void copyStyle(const Layout& model);

    /// Has `doLayout` run once before the frame is drawn, or on entering the scene. A change of size or children
    /// asks by itself.
    void requestDoLayout();
    /// Runs a requested `doLayout` now.
    void layOutIfNeeded();

    void onEnter() override;

protected:
    virtual void doLayout();
    /// What the lined-up children take along the line, with the spacing between them.
    [[nodiscard]] float measureLine() const;

    void onSizeChanged() override;
    void onChildrenChanged() override { requestDoLayout(); }
    void drawTree(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    struct Style {
        Color4B color;
        Picture picture;
        bool clipping = false;
        Type type = Type::Absolute;
        float spacing = 0;
        Gravity gravity = Gravity::Start;
    };

    Style m_style;
    bool m_layoutRequested = false;
};

} // namespace engine::ui
