/*
 * Takes the panel for one to three targets out of the target dialog's layout and hands it over
 * only if each of its rows is complete. The name helpers build the node names that `rowOf`
 * searches for, and `loadPanel` runs `rowOf` over all rows as its check, so a caller can use
 * `rowOf` on the returned panel with the same count.
 */
#include "level/TargetDialog.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Strings.h"
#include "engine/ui/Widgets.h"

using namespace engine;

std::string TargetDialog::panelName(int count) {
    return format("Image_TargetBase%d", count);
}
// The row comes before the count: row 2 of the three-target panel is "Image_InfoBase2_3".
std::string TargetDialog::slideName(int row, int count) {
    return format("Image_InfoBase%d_%d", row, count);
}
std::string TargetDialog::iconName(int row, int count) {
    return format("Image_TargetIcon%d_%d", row, count);
}
std::string TargetDialog::textName(int row, int count) {
    return format("BitmapLabel_TargetInfo%d_%d", row, count);
}
// The layout's own spelling.
std::string TargetDialog::resultName(int row, int count) {
    return format("image_resoult%d_%d", row, count);
}

TargetDialog::Row TargetDialog::rowOf(Node* panel, int count, int row) {
    Row found;
    if (!panel || count < 1 || count > kMaxRows || row < 1 || row > count)
        return found;
    found.slide = panel->findDescendantByName(slideName(row, count));
    if (!found.slide)
        return found;
    found.icon = found.slide->findDescendantByName(iconName(row, count));
    // A node of the right name but another type becomes null here, which `loadPanel` treats like a
    // missing one.
    found.text = dynamic_cast<ui::TextBMFont*>(found.slide->findDescendantByName(textName(row, count)));
    found.result = dynamic_cast<ui::ImageView*>(found.slide->findDescendantByName(resultName(row, count)));
    return found;
}

Node* TargetDialog::loadPanel(int count) {
    if (count < 1 || count > kMaxRows)
        return nullptr;
    RefPtr<ui::LoadedLayout> layout(ui::loadLayout(kLayoutFile));
    if (!layout) {
        logWarningf("Level", "no target dialog: %s cannot be loaded", kLayoutFile);
        return nullptr;
    }
    // Holds the panel in its own right, so it survives being taken out of the tree.
    RefPtr<Node> panel(layout->findDescendantByName(panelName(count)));
    if (!panel) {
        logWarningf("Level", "no target dialog: %s has no %s", kLayoutFile, panelName(count).c_str());
        return nullptr;
    }
    for (int row = 1; row <= count; ++row) {
        const Row parts = rowOf(panel.get(), count, row);
        if (!parts.slide || !parts.icon || !parts.text || !parts.result) {
            logWarningf("Level", "no target dialog: row %d of %s in %s is incomplete", row, panelName(count).c_str(),
                        kLayoutFile);
            return nullptr;
        }
    }
    panel->removeFromParent();
    // Handed over alive but unowned, as a fresh node is.
    panel->autorelease();
    // Balances the pending autorelease: the `RefPtr` gives up its hold on return, and the panel
    // then lives until the pool drains unless the caller has added it somewhere.
    panel->retain();
    return panel.get();
}
