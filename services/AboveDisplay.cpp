/*
 * Holds a popup at the raised global z order while it is on screen, and gives way while popups
 * opened later are showing, by counting their shown and closed notifications.
 */
#include "services/AboveDisplay.h"

#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"

using namespace engine;

void AboveDisplay::lift(Node* popup) {
    popup->addChild(createObject<AboveDisplay>());
}

void AboveDisplay::onEnter() {
    Node::onEnter();
    m_popupsAbove = 0;
    getParent()->setGlobalZOrder(kGlobalZ);
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->addObserver(
        this,
        [this](Ref*) {
            ++m_popupsAbove;
            getParent()->setGlobalZOrder(0);
        },
        kBaseViewShownNotification);
    centre->addObserver(
        this,
        [this](Ref*) {
            // A close with no counted show is ignored. With two popups above, the first close
            // leaves one and z stays 0; the second lifts the popup again.
            if (m_popupsAbove > 0 && --m_popupsAbove == 0)
                getParent()->setGlobalZOrder(kGlobalZ);
        },
        kBaseViewClosedNotification);
}

void AboveDisplay::onExit() {
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->removeObserver(this, kBaseViewShownNotification);
    centre->removeObserver(this, kBaseViewClosedNotification);
    Node::onExit();
}
