/*
 * Builds the help popup on ZorvelTreePopup: its constructor samples the stored flag that decides
 * the opening sound, and init binds both buttons to the same close path.
 */
#include "features/zorvel_tree/ZorvelTreeHelpView.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "services/Util.h"

using namespace engine;

// Read here, ahead of onEnter, so a later write of the flag does not change the sound.
ZorvelTreeHelpView::ZorvelTreeHelpView()
    : ZorvelTreePopup("Zorvel_trees/Plist_evolution.plist", "Zorvel_trees/Plist_evolution.png", true),
      m_openedByHand(KeyValueStore::getInstance()->getBoolForKey(kShownKey, false)) {}

bool ZorvelTreeHelpView::init() {
    ui::Widget* panel = loadPopup(kLayoutFile, "Image_evolutiondiban");
    auto* close = ui::findUnder<ui::Button>(panel, "Button_2");
    auto* ok = ui::findUnder<ui::Button>(panel, "Button_1");
    if (!close || !ok)
        return false;
    for (ui::Button* button : {close, ok})
        button->addClickEventListener([this](ui::Widget*) {
            Util::playSoundButtonPress();
            clickCloseBtnCallback();
        });
    return true;
}
