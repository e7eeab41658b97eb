/*
 * Builds the update prompt from its layout and ties its two buttons to the handlers below. Both
 * handlers take the view off its parent, and its destruction sets the flag that
 * `WelcomeViewLayer::update` waits for before loading. Loading is therefore held back for as long
 * as something still keeps a reference to the prompt.
 */
#include "menus/welcome/NewVersionUpdateView.h"

#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/Util.h"
#include "services/host/HostBridge.h"

using namespace engine;

NewVersionUpdateView::~NewVersionUpdateView() {
    // Set here rather than in the button handlers, so a prompt that goes with its parent, without
    // a click, ends the wait too.
    WelcomeViewLayer::m_requestNewVersionDone = true;
}

bool NewVersionUpdateView::init() {
    if (!initWithColor({0, 0, 0, 0}))
        return false;
    listenToTouches(false);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    if (!layout) {
        // Without its buttons the prompt could never close, and start-up would wait for ever.
        log("%s is missing: no update prompt", kLayoutFile);
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout);
    auto* root = ui::findChild<ui::Widget>(layout, "root");
    Util::popView(ui::findChild<ui::ImageView>(root, "Image_update"));
    auto* close = ui::findUnder<ui::Button>(root, "Button_2");
    auto* update = ui::findUnder<ui::Button>(root, "Button_update3");
    if (!close || !update)
        return false;
    // A strong reference held by the view's own buttons would keep it alive for ever, and the
    // destructor would never set the flag.
    const WeakPtr<NewVersionUpdateView> self(this);
    close->addClickEventListener([self](ui::Widget*) {
        if (NewVersionUpdateView* view = self.get())
            view->clickCloseBtnCallback();
    });
    update->addClickEventListener([self](ui::Widget*) {
        if (NewVersionUpdateView* view = self.get())
            view->clickOKBtnCallback();
    });
    return true;
}

void NewVersionUpdateView::clickCloseBtnCallback() {
    Util::playSoundButtonPress();
    // Removal may drop the last reference; this one keeps the view alive until the handler
    // returns.
    const RefPtr<NewVersionUpdateView> keep(this);
    removeFromParent();
}

void NewVersionUpdateView::clickOKBtnCallback() {
    Util::playSoundButtonPress();
    HostBridge::call(host::downLoadNewVersion, m_url);
    const RefPtr<NewVersionUpdateView> keep(this);
    removeFromParent();
}
