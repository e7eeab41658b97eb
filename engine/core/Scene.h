#pragma once

#include "engine/core/Node.h"

namespace engine {

/// The root of the graph, as large as the visible area.
class Scene : public Node {
public:
    static Scene* create() { return createObject<Scene>(); }
    bool init();
};

} // namespace engine
