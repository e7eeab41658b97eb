#pragma once

#include "engine/base/Singleton.h"

/// The heads-up display over the screens outside a level. It has no buttons yet.
class MainViewLayer {
public:
    static MainViewLayer* getInstance() { return engine::Singleton<MainViewLayer>::get(); }

    void hideadsBtn() {}
};
