#include "services/AboveDisplay.h"

#include "data/Notifications.h"
#include "engine/base/Singleton.h"
#include "engine/core/Node.h"
#include "engine/core/NotificationCenter.h"

using namespace engine;

AboveDisplay::~AboveDisplay() {
    detach();
}

void AboveDisplay::attach(Node* popup) {
    detach();
    m_popup = popup;
    m_popupsAbove = 0;
    popup->setGlobalZOrder(kGlobalZ);
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->addObserver(
        popup,
        [this](Ref*) {
            ++m_popupsAbove;
            m_popup->setGlobalZOrder(0);
        },
        kBaseViewShownNotification);
    centre->addObserver(
        popup,
        [this](Ref*) {
            if (m_popupsAbove > 0 && --m_popupsAbove == 0)
                m_popup->setGlobalZOrder(kGlobalZ);
        },
        kBaseViewClosedNotification);
}

void AboveDisplay::detach() {
    if (!m_popup)
        return;
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek()) {
        centre->removeObserver(m_popup, kBaseViewShownNotification);
        centre->removeObserver(m_popup, kBaseViewClosedNotification);
    }
    m_popup = nullptr;
}
