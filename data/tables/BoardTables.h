#pragma once

#include <array>

/// Selection lights by colour.
inline constexpr std::array<const char*, 6> elementLightPic{"null",       "light1.png", "light2.png",
                                                            "light3.png", "light4.png", "light5.png"};

/// Glow-worm animations by colour.
inline constexpr std::array<const char*, 6> glowWormArmature{"null",        "glow_worm_1", "glow_worm_2",
                                                             "glow_worm_3", "glow_worm_4", "glow_worm_5"};
