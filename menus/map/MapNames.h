/*
 * Holds the asset paths of the world map and builds, from a map id or a level number, the names of
 * its layouts, textures and nodes. MenuScene loads its sheet and chunks and finds its level nodes
 * by these names, so a change here must be matched in the assets.
 */
#pragma once

#include <string>

// The files, pictures and notifications of the world map and its area picker.
namespace map_names {

inline constexpr const char* kMapSheet = "MapResource/Plist.plist";
inline constexpr const char* kSnowTexture = "MapResource/piaoxue/piaoxue.png";
inline constexpr const char* kCloudConfig = "mapCloudConfig.json";
/// The board's elements as the pre-level popup shows its goals.
inline constexpr const char* kElementsSheet = "map_elements.plist";
inline constexpr const char* kElementsPicture = "map_elements.png";

inline constexpr const char* kLockMark = "MapResource/level_lock.png";
inline constexpr const char* kPassedFont = "MapResource/zhanqianzhunbeiguanqiaanniushuzi.fnt";
inline constexpr const char* kCurrentFont = "MapResource/zhanqianzhunbeibaiseguanqiaanniushuzi.fnt";
inline constexpr const char* kArrivalParticle = "particle/LOCK_2.plist";

inline std::string chunkLayout(int mapId) {
    return "MapUI/levelChoose" + std::to_string(mapId) + ".csb";
}

inline std::string mapTexture(int mapId) {
    return "MapResource/map" + std::to_string(mapId) + ".png";
}

inline std::string levelNode(int level) {
    return "map_level_" + std::to_string(level);
}

// Names the stretch that leads up to `level`: 5 gives "image_path_line_4_5".
inline std::string pathLine(int level) {
    return "image_path_line_" + std::to_string(level - 1) + "_" + std::to_string(level);
}

// Level 5 with dot 2 gives "image_path_void_4_5_2".
inline std::string pathDot(int level, int dot) {
    return "image_path_void_" + std::to_string(level - 1) + "_" + std::to_string(level) + "_" + std::to_string(dot);
}

} // namespace map_names
