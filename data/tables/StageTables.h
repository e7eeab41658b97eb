#pragma once

#include "engine/base/Geometry.h"

#include <array>

/// Battle backdrops by `stageLayoutIndex`.
inline constexpr std::array<const char*, 5> stageLayoutFile{
    "PlantStage/PlantStageClean.csb", "IceStage/IceStageClean.csb", "DesertStage/DesertStageClean.csb",
    "sea/seaClean.csb", "SewersStage/SewersStageClean.csb"};

/// By `stageTileIndex`; tile n of a style is the layout named by the prefix, n and ".csb".
inline constexpr std::array<const char*, 5> stageTilePrefix{"PlantStage/P", "DesertStage/P", "IceStage/P", "sea/P",
                                                            "SewersStage/P"};

/// Tiles 1 to 9 by `stageTileIndex`.
inline constexpr std::array<std::array<engine::Vec2, 9>, 5> stageTilePos{{
    // plant
    {{{-302.21f, -125.39f},
      {1030.62f, -145.43f},
      {2237.59f, -151.16f},
      {3447.26f, -152.71f},
      {4654.29f, -154.68f},
      {5858.07f, -154.89f},
      {7066.23f, -151},
      {8270.42f, -155.81f},
      {9481.68f, -151.76f}}},
    // desert
    {{{-264.01f, 76.84f},
      {1038.03f, 80.1f},
      {2258.71f, 73.35f},
      {3468, 74.46f},
      {4632.11f, 63.62f},
      {5832.3f, 59.27f},
      {6972.47f, 97.55f},
      {8256.95f, -11.04f},
      {9328.8f, 6.09f}}},
    // ice
    {{{0, 0},
      {1195.06f, -133.83f},
      {2400.27f, -142.51f},
      {3604.05f, -136.77f},
      {4804.31f, -106.81f},
      {5960.57f, -126.57f},
      {7214.22f, -132.83f},
      {8410.65f, -134.64f},
      {9529.36f, -187.82f}}},
    // sea
    {{{0, 0},
      {986.25f, -0.44f},
      {2432.74f, -3.11f},
      {3689.47f, -0.7f},
      {4820.9f, -4.52f},
      {5915.16f, -1.23f},
      {6900.63f, 6.01f},
      {8199.73f, 3.13f},
      {9640.47f, 6.61f}}},
    // sewers
    {{{0, 0},
      {1114.59f, -93.93f},
      {2380.16f, -96.8f},
      {3538.73f, -110.85f},
      {4673.85f, -103.87f},
      {5917.82f, -120.51f},
      {7195.22f, -113.84f},
      {8304.83f, -114.38f},
      {9532.15f, -94.68f}}},
}};

inline constexpr float kStageTileWidth = 1150;

/// Level styles are 2 ice, 3 desert, 4 sea and 5 sewers; any other is plant.
constexpr int stageLayoutIndex(int style) {
    return style >= 2 && style <= 5 ? style - 1 : 0;
}

/// The tile tables list desert before ice.
constexpr int stageTileIndex(int style) {
    return style == 2 ? 2 : style == 3 ? 1 : stageLayoutIndex(style);
}
