// Writes the battle stage's stand-in art: the five stage layouts, their nine backdrop chunks each, the enemy, shield
// and bird figures, and the HP bar's sheet. Run it again after changing a number here:
//     build/release/stage_chunks resources
// The real art replaces these files; the names, sizes and movement lengths are what the code relies on.
#include "data/tables/StageTables.h"
#include "engine/base/Strings.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::format;
using engine::Image;

/// Spot n stands this far right of spot n - 1; spot 1 stands at the fight origin.
constexpr float kSpotSpacing = 1000;
// Height of the enemies' spots on the stage. The chunk's bottom follows from it: 250 - 20 - 360 =
// -130, which puts its top at 230, 20 below the spots.
constexpr float kSpotY = 250;
/// Wider than the 1150 the stage counts with, so neighbouring chunks overlap instead of leaving gaps.
constexpr float kChunkWidth = 1300;
// A change here also moves the chunk's bottom on the stage, so the top stays where it is.
constexpr float kChunkHeight = 360;
/// Where the bottom of chunk 2 lies on the stage, so that its grassy top runs just under the enemies' feet and the
/// rest hides behind the hero strip.
constexpr float kChunkBottomOnStage = kSpotY - 20 - kChunkHeight;

// What sets one stage apart from the others. `tileIndex` picks its entries in `stageTilePos` and
// `stageTilePrefix`, so it must be a valid index in both.
struct Style {
    const char* layout;
    int tileIndex;
    Color4B sky;
    Color4B ground;
    Color4B grass;
    bool cloudsInGroup;
};

// The rows do not stand in the order of their tile indices: ice has 2 and desert 1. Use the field,
// not the row's place.
const Style kStyles[] = {
    {"PlantStage/PlantStageClean.csb", 0, {130, 200, 240, 255}, {110, 80, 50, 255}, {70, 160, 60, 255}, false},
    {"IceStage/IceStageClean.csb", 2, {190, 220, 245, 255}, {150, 170, 200, 255}, {235, 245, 255, 255}, false},
    {"DesertStage/DesertStageClean.csb", 1, {245, 210, 150, 255}, {190, 140, 80, 255}, {225, 190, 110, 255}, true},
    {"sea/seaClean.csb", 3, {90, 170, 220, 255}, {30, 80, 140, 255}, {60, 130, 190, 255}, false},
    {"SewersStage/SewersStageClean.csb", 4, {80, 90, 80, 255}, {60, 55, 45, 255}, {90, 120, 60, 255}, false},
};

std::string colour(Color4B c) {
    return format("[%d, %d, %d, %d]", c.r, c.g, c.b, c.a);
}

// Lightens by a positive amount and darkens by a negative one, leaving alpha alone. The clamp
// comes before the cast, because 240 + 40 = 280 would otherwise wrap to 24 in eight bits.
Color4B shade(Color4B c, int by) {
    const auto move = [by](int v) { return static_cast<std::uint8_t>(std::clamp(v + by, 0, 255)); };
    return {move(c.r), move(c.g), move(c.b), c.a};
}

// Replaces the file and makes its folder first if needed. Binary mode keeps the line ends as they
// are in the text on each system.
bool write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A file that would not open leaves the stream failed, so this one test after the output
    // covers that case too.
    if (!out) {
        std::cerr << "cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

bool save(const fs::path& file, const Image& picture) {
    fs::create_directories(file.parent_path());
    return picture.savePng(file.string());
}

// Backdrops

std::string chunkLayout(const Style& style, int chunk) {
    // Alternate shades show the scrolling.
    const Color4B ground = shade(style.ground, chunk % 2 ? 0 : -18);
    // The ground fills the chunk and the grass is its child, 24 high at 360 - 24 = 336, flush with
    // the top. Odd chunks have the style's ground colour, even ones are 18 darker. The arguments
    // must keep the order of the placeholders.
    return format(R"({
  "size": [%.0f, %.0f],
  "children": [
    {"type": "Panel", "name": "ground", "size": [%.0f, %.0f], "backgroundColor": %s, "children": [
      {"type": "Panel", "name": "grass", "position": [0, %.0f], "size": [%.0f, 24], "backgroundColor": %s}
    ]}
  ]
}
)",
                  kChunkWidth, kChunkHeight, kChunkWidth, kChunkHeight, colour(ground).c_str(), kChunkHeight - 24,
                  kChunkWidth, colour(style.grass).c_str());
}

// Height follows width: a cloud 200 wide is 60 high. The text has no comma at its end; the caller
// puts in the separators.
std::string cloud(int n, float x, float y, float width) {
    return format(R"({"type": "Panel", "name": "cloud_%d", "position": [%.0f, %.0f], "size": [%.0f, %.0f],
         "backgroundColor": [255, 255, 255, 220]})",
                  n, x, y, width, width * 0.3f);
}

// Builds the clouds and the spots as two ready pieces of JSON and sets them into the frame of the
// layout.
std::string stageLayout(const Style& style) {
    std::string clouds;
    // Each row holds x, y and width; the loop below needs five of them.
    const float cloudPlaces[][3] = {
        {40, 1180, 200}, {300, 1230, 140}, {520, 1150, 180}, {160, 1110, 120}, {620, 1250, 160}};
    for (int n = 1; n <= 5; ++n) {
        const float* place = cloudPlaces[n - 1];
        // The comma goes before each cloud but the first, so none trails at the end, which JSON
        // forbids.
        clouds += (n > 1 ? ",\n        " : "") + cloud(n, place[0], place[1], place[2]);
    }
    // The group keeps the cloud names and wraps them in one node. Either way the piece fits the
    // same place in the children list.
    if (style.cloudsInGroup)
        clouds = R"({"type": "Node", "name": "cloud", "children": [
        )" + clouds +
                 "]}";

    std::string spots;
    for (int n = 1; n <= 9; ++n) {
        // Spot 1 stands at x = 480 and spot 9 at 480 + 8 * 1000 = 8480, far outside the 720 wide
        // layout. Each spot holds a marker panel that starts hidden.
        spots += format(R"(%s{"type": "Node", "name": "target%d", "position": [%.0f, %.0f], "children": [
          {"type": "Panel", "name": "new_year_target", "position": [15, 40], "size": [70, 14],
           "backgroundColor": [220, 40, 40], "visible": false}]})",
                        n > 1 ? ",\n      " : "", n, 480 + (n - 1) * kSpotSpacing, kSpotY);
    }

    // The chunks are placed relative to this holder, so chunk 2's own offset, entry [1], is taken
    // off. Were that offset 50, the holder would stand at -130 - 50 = -180 and the chunk's bottom
    // again at -130.
    const float holderY = kChunkBottomOnStage - stageTilePos[style.tileIndex][1].y;
    return format(R"({
  "size": [720, 1280],
  "children": [
    {"type": "Panel", "name": "sky", "position": [0, 700], "size": [720, 580], "backgroundColor": %s},
    {"type": "Panel", "name": "sky_night", "position": [0, 700], "size": [720, 580], "backgroundColor": [20, 30, 70],
     "visible": false},
    %s,
    {"type": "Panel", "name": "groud", "position": [0, %.2f], "size": [720, 400]},
    {"type": "Panel", "name": "nightTop", "position": [0, 700], "size": [720, 580],
     "backgroundColor": [10, 10, 40, 110], "visible": false},
    {"type": "Node", "name": "layermain", "children": [
      %s
    ]}
  ]
}
)",
                  colour(style.sky).c_str(), clouds.c_str(), holderY, spots.c_str());
}

// Figures

void fillEllipse(Image& picture, float cx, float cy, float rx, float ry, Color4B c) {
    // Goes over the whole picture instead of the ellipse's box, so an ellipse that reaches past
    // the edge needs no clipping. The radii must not be zero.
    for (int y = 0; y < picture.getHeight(); ++y) {
        for (int x = 0; x < picture.getWidth(); ++x) {
            // Measures from the pixel's centre. In the 8 by 8 flake, with centre 4 and radius 3.5,
            // pixel (0, 3) gives 1 + 0.02 and stays out, while (1, 3) gives 0.51 + 0.02 and is
            // filled.
            const float dx = (x + 0.5f - cx) / rx;
            const float dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                picture.setPixel(x, y, c);
        }
    }
}

// Paints from back to front: body, belly, whites, pupils; another order would cover the smaller
// shapes. The body's radii are one less than half the size, so pikku at 100 by 90 gets 49 and 44
// and keeps a thin margin.
Image creature(int width, int height, Color4B body) {
    Image picture(width, height);
    fillEllipse(picture, width / 2.0f, height / 2.0f, width / 2.0f - 1, height / 2.0f - 1, body);
    fillEllipse(picture, width / 2.0f, height * 0.62f, width * 0.3f, height * 0.22f, shade(body, 40));
    // Eyes look left, towards the heroes.
    for (float side : {0.3f, 0.55f}) {
        // Both radii come from the width, so the eyes stay round on a figure that is not square.
        fillEllipse(picture, width * side, height * 0.35f, width * 0.09f, width * 0.09f, {255, 255, 255, 255});
        // The shift keeps the pupil within the white: at width 100 it reaches 3 + 4 = 7 from the
        // eye's centre, and the white reaches 9.
        fillEllipse(picture, width * side - width * 0.03f, height * 0.35f, width * 0.04f, width * 0.04f,
                    {20, 20, 20, 255});
    }
    return picture;
}

// The name serves as file name, armature name and picture name alike. Width and height set both
// the picture and the armature's box, so the two agree.
struct Figure {
    const char* name;
    int width;
    int height;
    Color4B body;
};

// Each row yields a figure file and a picture in `main`; a new enemy needs only a row here.
const Figure kEnemies[] = {
    {"pikku", 100, 90, {120, 200, 90, 255}},   {"pepe", 120, 120, {230, 140, 60, 255}},
    {"pawn", 130, 150, {150, 110, 200, 255}},  {"facie", 130, 130, {220, 90, 120, 255}},
    {"lola", 120, 110, {240, 200, 80, 255}},   {"rook", 140, 130, {120, 130, 150, 255}},
    {"dumbie", 150, 160, {90, 160, 170, 255}}, {"devour", 200, 200, {170, 50, 60, 255}},
};

/// Idle loops in 1.2 s, the beaten show lasts 0.6 s and the attack 1.0 s: the fight waits for the last two.
std::string enemyFigure(const Figure& figure) {
    // The body rests at the centre of its box, and the movements are offsets from there. For pikku
    // that is (50, 45): beaten pushes it to x = 58, the attack carries it to x = 20. Both end with
    // keys that bring it back to rest.
    const float x = figure.width / 2.0f;
    const float y = figure.height / 2.0f;
    return format(R"({
  "armatures": [{
    "name": "%s",
    "size": [%d, %d],
    "parts": [{"name": "body", "image": "enemies/%s.png", "position": [%.1f, %.1f]}],
    "movements": [
      {"name": "idle", "duration": 1.2, "loop": true, "tracks": [{"part": "body", "keys": [
        {"time": 0.6, "scale": [1.04, 0.96]}, {"time": 1.2, "scale": [1, 1]}]}]},
      {"name": "beaten", "duration": 0.6, "tracks": [{"part": "body", "keys": [
        {"time": 0.1, "rotation": 12, "position": [%.1f, %.1f]}, {"time": 0.3, "rotation": -8},
        {"time": 0.6, "rotation": 0, "position": [%.1f, %.1f]}]}]},
      {"name": "fight", "duration": 1.0, "tracks": [{"part": "body", "keys": [
        {"time": 0.4, "position": [%.1f, %.1f], "scale": [1.1, 1.1]},
        {"time": 1.0, "position": [%.1f, %.1f], "scale": [1, 1]}]}]}
    ]
  }]
}
)",
                  figure.name, figure.width, figure.height, figure.name, x, y, x + 8, y, x, y, x - 30, y, x, y);
}

// The burst doubles in size while it fades out over 0.6 s. Its position (30, 30) is the middle of
// the 60 by 60 box, the same size as the picture that `main` draws for it.
std::string shieldFigure() {
    return R"({
  "armatures": [{
    "name": "shield_1",
    "size": [60, 60],
    "parts": [{"name": "burst", "image": "enemies/shield_burst.png", "position": [30, 30]}],
    "movements": [{"name": "shield_1", "duration": 0.6, "tracks": [{"part": "burst", "keys": [
      {"time": 0.6, "scale": [2, 2], "opacity": 0}]}]}]
  }]
}
)";
}

// The wing hangs on the body and flaps by turning its height scale from 1 to -1 and back. Both
// loops have the mirrored key at half time, 0.25 of 0.5 s and 0.35 of 0.7 s; keep that when
// changing a duration, or the strokes become uneven.
std::string birdFigure() {
    return R"({
  "armatures": [{
    "name": "bird",
    "size": [60, 30],
    "parts": [
      {"name": "body", "image": "enemies/bird_body.png", "position": [30, 15]},
      {"name": "wing", "parent": "body", "image": "enemies/bird_wing.png", "anchor": [0.5, 0], "position": [0, 0]}
    ],
    "movements": [
      {"name": "bird_5", "duration": 0.5, "loop": true, "tracks": [{"part": "wing", "keys": [
        {"time": 0.25, "scale": [1, -1]}, {"time": 0.5, "scale": [1, 1]}]}]},
      {"name": "bird_6", "duration": 0.7, "loop": true, "tracks": [{"part": "wing", "keys": [
        {"time": 0.35, "scale": [1, -1]}, {"time": 0.7, "scale": [1, 1]}]}]}
    ]
  }]
}
)";
}

// The HP bar's sheet: frames side by side in one picture.

struct Frame {
    // The key of the frame in the plist. It ends in `.png`, though the frame exists only inside
    // the sheet.
    std::string name;
    Image picture;
};

std::vector<Frame> barFrames() {
    std::vector<Frame> frames;
    // The lighter rectangle leaves a rim of 2 on each side: 2 + 24 + 2 = 28 and 2 + 23 + 2 = 27.
    Image base(28, 27, {30, 20, 20, 255});
    base.fillRect(2, 2, 24, 23, {70, 50, 50, 255});
    frames.push_back({"bloodslot_base.png", base});
    // Both bars of a pair take the same width, so one covers the other exactly.
    const int widths[] = {120, 240, 360};
    for (int n = 1; n <= 3; ++n) {
        // The preview bar lies over the real one: it is the red of the blood, the real one the light of the damage
        // to come.
        frames.push_back({format("bloodslot_mid%d.png", n), Image(widths[n - 1], 17, {255, 235, 160, 255})});
        frames.push_back({format("bloodslot_top%d.png", n), Image(widths[n - 1], 17, {210, 30, 40, 255})});
    }
    const Color4B shields[] = {
        {160, 60, 200, 255}, {220, 40, 40, 255}, {40, 180, 60, 255}, {50, 90, 230, 255}, {240, 220, 40, 255}};
    for (int n = 1; n <= 5; ++n) {
        Image shield(40, 46);
        // The pale ellipse goes first and the coloured one, smaller by 4 both ways, over it, which
        // leaves a rim.
        fillEllipse(shield, 20, 23, 19, 22, {240, 240, 240, 255});
        fillEllipse(shield, 20, 23, 15, 18, shields[n - 1]);
        frames.push_back({format("gui_shield%d.png", n), shield});
    }
    Image glow(64, 64);
    fillEllipse(glow, 32, 32, 31, 31, {255, 250, 180, 140});
    frames.push_back({"gui_shield_glow.png", glow});
    return frames;
}

// Measures all frames first, then draws them in a second pass with a running x. Both passes must
// add the same gap of 2, or the last frames would run past the sheet's edge. The 13 frames add up
// to 1732, with the gaps 1758, and the glow sets the height of 64.
bool writeSheet(const fs::path& folder, const std::string& name) {
    std::vector<Frame> frames = barFrames();
    int width = 0;
    int height = 0;
    for (const Frame& frame : frames) {
        width += frame.picture.getWidth() + 2;
        height = std::max(height, frame.picture.getHeight());
    }
    Image sheet(width, height);
    std::string entries;
    int x = 0;
    for (const Frame& frame : frames) {
        sheet.drawImage(frame.picture, x, 0);
        // Records where the frame was just drawn, before x moves on. The first frame is 28 wide,
        // so `bloodslot_mid1.png` follows at 30 and is listed as {{30,0},{120,17}}.
        entries += format("    <key>%s</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string></dict>\n",
                          frame.name.c_str(), x, frame.picture.getWidth(), frame.picture.getHeight());
        x += frame.picture.getWidth() + 2;
    }
    const std::string plist = "<?xml version=\"1.0\"?>\n<plist><dict><key>frames</key><dict>\n" + entries +
                              "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + name +
                              ".png</string></dict></dict></plist>\n";
    // The plist names the picture without a folder, so both go side by side. It is not written
    // when the picture could not be saved.
    return save(folder / (name + ".png"), sheet) && write(folder / (name + ".plist"), plist);
}

/// One fall of snow over the ice strip: the stage starts one every 5 s.
std::string snowParticles() {
    // The numbers hang together: 12 flakes a second with a mean life of 5 s make about 60 at once,
    // the limit in `maxParticles`. One fall of 4 s starts about 48.
    std::string entries;
    const std::pair<const char*, float> numbers[] = {{"maxParticles", 60},
                                                     {"duration", 4},
                                                     {"emissionRate", 12},
                                                     {"particleLifespan", 5},
                                                     {"particleLifespanVariance", 1},
                                                     {"angle", 270},
                                                     {"angleVariance", 15},
                                                     {"speed", 60},
                                                     {"speedVariance", 20},
                                                     {"sourcePositionVariancex", 420},
                                                     {"sourcePositionVariancey", 20},
                                                     {"startParticleSize", 10},
                                                     {"startParticleSizeVariance", 4},
                                                     {"finishParticleSize", -1},
                                                     {"startColorRed", 1},
                                                     {"startColorGreen", 1},
                                                     {"startColorBlue", 1},
                                                     {"startColorAlpha", 0.9f},
                                                     {"finishColorRed", 1},
                                                     {"finishColorGreen", 1},
                                                     {"finishColorBlue", 1},
                                                     {"finishColorAlpha", 0},
                                                     {"emitterType", 0}};
    // `%g` drops needless digits, so 0.9f is written as 0.9 and 60 as 60. The texture's name is a
    // string, not a number, and is added after the loop.
    for (const auto& [key, value] : numbers)
        entries += format("  <key>%s</key><real>%g</real>\n", key, value);
    return "<?xml version=\"1.0\"?>\n<plist><dict>\n" + entries +
           "  <key>textureFileName</key><string>flake.png</string>\n</dict></plist>\n";
}

} // namespace

// Writes everything below the folder given. `ok &=` still runs the next step after a failed one,
// so one bad file does not hold back the rest; the exit code is then 1, and 2 for bad usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: stage_chunks <resources folder>\n";
        return 2;
    }
    const fs::path out = argv[1];
    bool ok = true;
    for (const Style& style : kStyles) {
        ok &= write(out / style.layout, stageLayout(style));
        // Chunks count from 1, and the number becomes part of the file name after the stage's
        // prefix.
        for (int chunk = 1; chunk <= 9; ++chunk)
            ok &= write(out / format("%s%d.csb", stageTilePrefix[style.tileIndex], chunk), chunkLayout(style, chunk));
    }
    for (const Figure& figure : kEnemies) {
        ok &= write(out / format("%s.ExportJson", figure.name), enemyFigure(figure));
        ok &= save(out / format("enemies/%s.png", figure.name), creature(figure.width, figure.height, figure.body));
    }
    Image burst(60, 60);
    fillEllipse(burst, 30, 30, 29, 29, {255, 255, 255, 200});
    // Within a pair, `&&` skips the picture when the figure file fails.
    ok &= write(out / "shield_1.ExportJson", shieldFigure()) && save(out / "enemies/shield_burst.png", burst);
    Image body(40, 16);
    fillEllipse(body, 20, 8, 19, 7, {40, 40, 50, 255});
    Image wing(30, 14);
    // The centre lies on the picture's edge, y = 14 of 14, so only half of the ellipse is drawn
    // and the wing gets one flat side.
    fillEllipse(wing, 15, 14, 14, 13, {70, 70, 80, 255});
    ok &= write(out / "bird.ExportJson", birdFigure()) && save(out / "enemies/bird_body.png", body) &&
          save(out / "enemies/bird_wing.png", wing);
    ok &= writeSheet(out / "fight_stage", "bloodslot");
    Image flake(8, 8);
    fillEllipse(flake, 4, 4, 3.5f, 3.5f, {255, 255, 255, 255});
    // The plist names `flake.png` without a folder, so the flake is saved right beside it.
    ok &= write(out / "IceStage/piaoxue/piaoxue1.plist", snowParticles()) &&
          save(out / "IceStage/piaoxue/flake.png", flake);
    return ok ? 0 : 1;
}
