// Writes the stand-in figures of the five heroes at their five stages: "fly_1.ExportJson" … "spider_5.ExportJson"
// in the given resources folder, with their pictures under "heroes/". Each figure has the five movements the game
// plays, with the lengths the level's flows wait for, and grows with its stage.
//
//     hero_armatures resources
#include "engine/base/Strings.h"
#include "engine/render/Image.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Image;

// The name begins the hero's file names, and the colour is the base for the rim and the bands.
struct HeroLook {
    const char* name;
    Color4B body;
};

constexpr HeroLook kHeroes[] = {
    {"fly", {160, 60, 200, 255}},   {"dung", {220, 40, 40, 255}},    {"batbug", {40, 180, 60, 255}},
    {"lizard", {50, 90, 230, 255}}, {"spider", {240, 220, 40, 255}},
};
// Stages count from 1, so the sizes below are meant for 1 to 5.
constexpr int kStages = 5;

// From 100 at stage 1 to 140 at stage 5.
int figureWidth(int stage) {
    return 90 + 10 * stage;
}

// From 112 at stage 1 to 160 at stage 5.
int figureHeight(int stage) {
    return 100 + 12 * stage;
}

// A factor below 1 darkens and one above 1 lightens; alpha stays. The clamp comes before the cast
// because converting a float outside the byte's range is undefined: 220 * 1.35 is 297 and becomes
// 255.
Color4B shade(Color4B color, float factor) {
    const auto scaled = [factor](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(channel) * factor, 0.0f, 255.0f));
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

/// Fills the ellipse inside the picture's border; `edge` is the width of the darker rim.
void fillEllipse(Image& image, Color4B inside, Color4B rim, float edge) {
    const float rx = static_cast<float>(image.getWidth()) / 2;
    const float ry = static_cast<float>(image.getHeight()) / 2;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // Measured from the pixel's centre and divided by the radius, so the ellipse's edge
            // lies at distance 1 whatever the picture's proportions.
            const float dx = (static_cast<float>(x) + 0.5f - rx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - ry) / ry;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The rim's width is brought to the same scale by the smaller radius. In an 18 by 18
            // picture with an edge of 2 that is 2/9, so the rim begins beyond about 0.78. Pixels
            // outside the ellipse are left as they were.
            if (distance <= 1)
                image.setPixel(x, y, distance > 1 - edge / std::min(rx, ry) ? rim : inside);
        }
    }
}

/// The body: the hero's colour, with one light band low on the belly per stage, so the stages tell apart.
Image bodyPicture(const HeroLook& hero, int stage) {
    // Smaller than the figure's size: 90 by 92 at stage 1, where the figure is 100 by 112.
    Image body(figureWidth(stage) - 10, figureHeight(stage) - 20);
    fillEllipse(body, hero.body, shade(hero.body, 0.6f), 4);
    const Color4B band = shade(hero.body, 1.35f);
    const int width = body.getWidth();
    for (int n = 0; n < stage; ++n) {
        // Bands are stacked upwards, 7 apart and 3 high, which leaves gaps of 4. A stage 1 body is
        // 92 high and has one at 78; a stage 5 body is 140 high and has them at 126, 119, 112, 105
        // and 98.
        const int y = body.getHeight() - 14 - 7 * n;
        for (int x = width / 4; x < width - width / 4; ++x) {
            // Tests for the exact body colour, so a column that starts on the rim or outside the
            // ellipse gets no band.
            if (body.getPixel(x, y) == hero.body)
                body.fillRect(x, y, 1, 3, band);
        }
    }
    return body;
}

// One picture serves both eyes of every figure.
Image eyePicture() {
    Image eye(18, 18);
    fillEllipse(eye, {255, 255, 255, 255}, {40, 40, 40, 255}, 2);
    eye.fillRect(7, 7, 5, 5, {20, 20, 20, 255});
    return eye;
}

// The rim is more transparent than the inside, which softens the shadow's edge.
Image shadowPicture() {
    Image shadow(80, 16);
    fillEllipse(shadow, {0, 0, 0, 90}, {0, 0, 0, 60}, 2);
    return shadow;
}

// A JSON array of two numbers; %g drops needless zeros, so 50 and 8 give "[50, 8]".
std::string pair(float a, float b) {
    return engine::format("[%g, %g]", a, b);
}

/// The figure's movements: tracks of the body and the eyes, which ride on it.
std::string movements(float height) {
    // The last key returns to the scale of 1, so the loop starts again without a jump.
    const std::string idle = R"({"name": "idle", "duration": 1.2, "loop": true, "tracks": [
        {"part": "body", "keys": [{"time": 0.6, "scale": [1.04, 0.96]}, {"time": 1.2, "scale": [1, 1]}]}]})";
    const std::string fightReady = R"({"name": "fightready", "duration": 0.5, "loop": true, "tracks": [
        {"part": "body", "keys": [{"time": 0.25, "scale": [1.1, 1.1]}, {"time": 0.5, "scale": [1, 1]}]}]})";
    // The positions repeat the body's resting place from figureFile, half the height above the
    // feet, so the two must change together. At height 112 the body goes from 56 to 86 at 0.2 s,
    // the moment of the "hit" event, and is back at 56 at 0.6 s.
    const std::string fight =
        engine::format(R"({"name": "fight", "duration": 0.6, "events": [{"time": 0.2, "name": "hit"}],
        "tracks": [{"part": "body", "keys": [{"time": 0.2, "position": %s, "rotation": -12},
                                             {"time": 0.6, "position": %s, "rotation": 0}]}]})",
                       pair(0, height * 0.5f + 30).c_str(), pair(0, height * 0.5f).c_str());
    // Ends at 360, which looks the same as 0; a last key of 0 would ask for a turn back.
    const std::string skill = R"({"name": "skill", "duration": 1.0, "tracks": [
        {"part": "body", "keys": [{"time": 0.4, "scale": [1.2, 1.2], "rotation": 180},
                                  {"time": 0.8, "scale": [1.2, 1.2], "rotation": 360},
                                  {"time": 1.0, "scale": [1, 1], "rotation": 360}]}]})";
    const std::string win = engine::format(R"({"name": "win", "duration": 0.8, "loop": true, "tracks": [
        {"part": "body", "keys": [{"time": 0.4, "position": %s}, {"time": 0.8, "position": %s}]}]})",
                                           pair(0, height * 0.5f + 25).c_str(), pair(0, height * 0.5f).c_str());
    // Commas go only between the movements, since JSON allows none after the last.
    return idle + ",\n    " + fightReady + ",\n    " + fight + ",\n    " + skill + ",\n    " + win;
}

// The picture path is built from the same name that main uses to save the body, so the two must
// agree. For "fly_1", 100 by 112, the feet are at [50, 0], the body at [0, 56] from them, and the
// eyes at [-18, 24.64] and [18, 24.64] from the body.
std::string figureFile(const std::string& name, int stage) {
    const auto width = static_cast<float>(figureWidth(stage));
    const auto height = static_cast<float>(figureHeight(stage));
    // The body is placed by its own centre from a joint at the feet, so it can hop and turn about itself.
    const std::string parts = engine::format(
        R"({"name": "shadow", "image": "heroes/shadow.png", "position": %s},
    {"name": "feet", "position": %s},
    {"name": "body", "parent": "feet", "image": "heroes/%s.png", "position": %s},
    {"name": "eye_left", "parent": "body", "image": "heroes/eye.png", "position": %s},
    {"name": "eye_right", "parent": "body", "image": "heroes/eye.png", "position": %s})",
        pair(width / 2, 8).c_str(), pair(width / 2, 0).c_str(), name.c_str(), pair(0, height * 0.5f).c_str(),
        pair(-width * 0.18f, height * 0.22f).c_str(), pair(width * 0.18f, height * 0.22f).c_str());
    // The strings made by pair and movements live until the whole expression ends, so their c_str
    // pointers hold during the call.
    return engine::format(R"({"armatures": [{
  "name": "%s",
  "size": %s,
  "parts": [
    %s
  ],
  "movements": [
    %s
  ]
}]}
)",
                          name.c_str(), pair(width, height).c_str(), parts.c_str(), movements(height).c_str());
}

// A file that cannot be opened leaves the stream failed, and the result is false.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hero_armatures <resources folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Must come before the first picture is saved; it also creates the resources folder if that is
    // absent.
    fs::create_directories(root / "heroes");
    bool ok = eyePicture().savePng((root / "heroes/eye.png").string()) &&
              shadowPicture().savePng((root / "heroes/shadow.png").string());
    for (int stage = 1; stage <= kStages; ++stage) {
        for (const HeroLook& hero : kHeroes) {
            const std::string name = engine::format("%s_%d", hero.name, stage);
            // The call stands before "&& ok", so the remaining files are still written after a
            // failure, and one failure is enough for exit code 1.
            ok = bodyPicture(hero, stage).savePng((root / "heroes" / (name + ".png")).string()) && ok;
            ok = writeText(root / (name + ".ExportJson"), figureFile(name, stage)) && ok;
        }
    }
    return ok ? 0 : 1;
}
