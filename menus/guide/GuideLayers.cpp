/*
 * Pairs, for each of the two guide layers, a function that creates it with one that shows a step
 * on it, so that the manager can handle both as plain nodes.
 */
#include "menus/guide/GuideLayers.h"

#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/guide/NewPlayerForceGuidLayer.h"
#include "menus/guide/NewPlayerGuidDialogLayer.h"

using namespace engine;

void registerGuideLayers() {
    // The casts are unchecked, so a show function must be given a node from its own create
    // function.
    NewPlayerGuiderManager::LayerMaker dialog{
        [] { return static_cast<Node*>(NewPlayerGuidDialogLayer::create()); },
        [](Node* layer, int level, int stepId) { static_cast<NewPlayerGuidDialogLayer*>(layer)->showGuidInfo(level, stepId); }};
    NewPlayerGuiderManager::LayerMaker forced{
        [] { return static_cast<Node*>(NewPlayerForceGuidLayer::create()); },
        [](Node* layer, int level, int stepId) { static_cast<NewPlayerForceGuidLayer*>(layer)->showGuidInfo(level, stepId); }};
    NewPlayerGuiderManager::getInstance()->setLayerMakers(std::move(dialog), std::move(forced));
}
