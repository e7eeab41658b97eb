#pragma once

/// There is no world map to pick a level on yet, so the desktop program can open one at launch: it takes the
/// start-up screen away, sets the level's number, style and cost from its file, and enters it. False, with the
/// start-up screen back and the reason logged, when the level cannot be opened.
bool openLevelAtLaunch(int level);
