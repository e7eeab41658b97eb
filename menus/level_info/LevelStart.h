#pragma once

#include <functional>
#include <mutex>

namespace engine {
class Node;
}

/// The road from a popup's start into its level, shared by the pre-level popup and the dungeons' level popup: the
/// loading cover over the running scene, the level's sheets loaded in the background, and one switch to the level.
namespace LevelStart {

/// The loading screen with the loading hint `hintId` and the black cover, on the running scene.
void showLoadingCover(int hintId);
/// Loads every level sheet in the background; `arrived` hears each one on the main thread, also one that failed.
void loadSheets(const std::function<void()>& arrived);
/// Counts one more sheet into `arrived`, under `lock`: after the last one the sheets' frames are added and
/// `switchToLevel` runs 0.01 s later, from the running scene, on a later frame.
void sheetArrived(std::mutex& lock, int& arrived, const std::function<void()>& switchToLevel);
/// Takes the popup off the scene, tells that it closed, hides the world map, takes the cover away and opens the level
/// of `GD_CURRENTLEVEL_ID`. The popup may be gone when it returns.
void leaveForLevel(engine::Node* popup);

} // namespace LevelStart
