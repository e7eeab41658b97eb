/*
 * Builds the help page from its layout and lets both of its buttons close it. The class remembers
 * the page by a weak pointer, which does not keep it alive.
 */
#include "features/dungeons/SpringHelpLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/Widgets.h"
#include "services/Util.h"

using namespace engine;

WeakPtr<SpringHelpLayer> SpringHelpLayer::Instance;

SpringHelpLayer* SpringHelpLayer::getInstance() {
    // The pointer reads null once the page is destroyed, so the next call builds another. If
    // init() fails, the caller gets null and a later call tries again.
    if (SpringHelpLayer* page = Instance.get())
        return page;
    SpringHelpLayer* page = create();
    Instance = page;
    return page;
}

SpringHelpLayer* SpringHelpLayer::create() {
    return createObject<SpringHelpLayer>();
}

bool SpringHelpLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    setLocalZOrder(kZOrder);
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_root = layout ? layout->getChildByName("root") : nullptr;
    m_panel = ui::findChild<ui::ImageView>(m_root, "Image_bg");
    auto* ok = ui::findChild<ui::Button>(m_panel, "Button_OK");
    auto* close = ui::findChild<ui::Button>(m_panel, "Button_close");
    if (!ok || !close) {
        logWarningf("Dungeons", "no spring help: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_panel);
    for (ui::Button* button : {ok, close})
        button->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    return true;
}
