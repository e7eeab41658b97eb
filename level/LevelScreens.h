#pragma once

#include "engine/base/Log.h"
#include "level/FinishData.h"

/// The screen changes a level asks for. The screens stand above the level, so the one that switches them registers
/// itself here, and the level asks without knowing it.
class LevelScreens {
public:
    /// Null until the screen switcher registered.
    [[nodiscard]] static LevelScreens* get() { return s_screens; }
    static void set(LevelScreens* screens) { s_screens = screens; }

    /// Closes what is up and opens the level of `GD_CURRENTLEVEL_ID` anew. False when it could not be opened; the
    /// screen left is then shown again.
    virtual bool AddGameScene() = 0;
    /// The attempt will end in a few seconds, won or not: the results screen may read its pictures ahead.
    virtual void prepareFinishScene(bool /*won*/) {}
    /// The attempt is over: its result goes to the results screen.
    virtual void AddFinishScene(const FinishData& result) = 0;
    /// A restart begins the level again: the analytics hear of it when they are in use.
    virtual void reportLevelStart(int /*level*/) {}
    /// The heads-up display's shops, over whatever is up. Until a switcher offers them they are only logged.
    virtual void openEnergyShop() { engine::log("LevelScreens: no energy shop to open"); }
    virtual void openDiamondShop() { engine::log("LevelScreens: no diamond shop to open"); }

protected:
    ~LevelScreens() = default;

private:
    static inline LevelScreens* s_screens = nullptr;
};
