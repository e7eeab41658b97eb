/*
 * Gives a scene the director's visible size as its content size.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine
