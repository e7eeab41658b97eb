#pragma once

/// There is no world map to pick a level on yet, so the desktop program can open one at launch: it takes the
/// start-up screen away, marks the map ready as the map would, and starts the level through the hidden pre-level
/// popup, as the map's level node may. The level takes over once its sheets are loaded. False, with the start-up
/// screen back and the reason logged, when the level cannot be opened.
bool openLevelAtLaunch(int level);
