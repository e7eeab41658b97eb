#pragma once

#include "engine/ui/ScrollView.h"

namespace engine::ui {

/// A scroll view that lines up its children, the items, and grows to hold them. For long lists use `TableView`.
class ListView : public ScrollView {
public:
    using ItemCallback = std::function<void(ListView* sender, int index)>;

    static ListView* create() { return createObject<ListView>(); }

    ListView();
    [[nodiscard]] std::string getDescription() const override { return "ListView"; }

    void setDirection(Direction direction) override;

    /// The order of the items is their z-order, which these two take over.
    void addItem(Node* item) { insertItem(item, getItemCount()); }
    void insertItem(Node* item, int index);
    void removeItem(int index) { removeChild(getItem(index)); }
    /// Null for an index out of range.
    [[nodiscard]] Node* getItem(int index) const;
    [[nodiscard]] int getItemCount() const { return getInnerContainer()->getChildrenCount(); }

    /// Hears the taps on an item that no widget inside it swallows.
    void addItemTouchListener(ItemCallback callback) { m_itemCallback = std::move(callback); }

protected:
    void onLineMeasured(float length) override { setInnerLength(length); }
    void onClicked(Touch* touch) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    ItemCallback m_itemCallback;
};

} // namespace engine::ui
