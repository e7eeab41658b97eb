#pragma once

#include <array>

/// World-map textures, the chunks and the skies; %d in the first is the map id.
inline constexpr std::array<const char*, 4> Map_Pic_Name{"MapResource/map%d.png", "MapResource/map_blue_sky_bg.jpg",
                                                         "MapResource/map_dark_sky_bg.jpg",
                                                         "MapResource/map_pirate_sky_bg.jpg"};

/// Bomb, shield and pick in the shop.
inline constexpr std::array<const char*, 3> shopPropPic{"ShopView/zhadandgajkgd.png", "ShopView/dunpaisdngja.png",
                                                        "ShopView/chanzildg.png"};
