#pragma once

#include "engine/scene/LayerColor.h"

/// A stand-in for the world map until it is drawn: it builds nothing, but while the map-building flag is set it
/// announces one chunk a frame for each map of the current area, then the finished map, exactly as the real map
/// does, so the start-up screen and the screen switch can run their whole course.
class MenuScene : public engine::LayerColor {
public:
    static MenuScene* create() { return engine::createObject<MenuScene>(); }

    bool init() override;
    void update(float dt) override;

private:
    int m_postedChunks = 0;
};
