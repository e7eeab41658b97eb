/*
 * Turns a particle property list into a ParticleConfig, looking up each setting by its key. The
 * picture comes from a file if one is found, otherwise from data embedded in the list, which is
 * decoded from Base64 and unpacked if need be. Validity is judged only at the end, after
 * everything has been read.
 */
#include "engine/media/ParticleConfig.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/media/PropertyList.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <zlib.h>

namespace engine {
namespace {

constexpr float kMostParticles = 10000;
constexpr size_t kLargestEmbeddedPicture = 16 << 20;
constexpr float kBlendFactorOne = 1; // as a destination factor it adds to what lies below

/// Editors write some numbers as texts.
float readNumber(const JsonValue& value) {
    if (const auto text = value.as<std::string>()) {
        // NaN must not get through: it would pass the clamp on maxParticles, and casting it to int
        // is undefined.
        if (const auto number = parseNumber<float>(trim(*text)); number && std::isfinite(*number))
            return *number;
    }
    return value.valueOr(0.0f);
}

/// Unpacks gzip or zlib data; anything else comes back as it is.
std::string inflated(std::string packed) {
    // The zeroed fields make zlib use its own allocation functions.
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    // Adding 32 to the window bits makes zlib detect a gzip or zlib header by itself.
    constexpr int eitherHeader = MAX_WBITS + 32;
    int status = inflateInit2(&stream, eitherHeader);
    std::string content;
    // Data with neither header ends the loop through an error status, and truncated data does so
    // once inflate can make no progress. A stream that hits the size limit leaves with Z_OK, so it
    // is not taken as complete.
    while (status == Z_OK && content.size() < kLargestEmbeddedPicture) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left over: with 384 of 16384 bytes unused, 16000 are appended.
        content.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? content : packed;
}

Texture2D* readTexture(const JsonDocument& document, const std::string& name) {
    const FileUtils* files = FileUtils::getInstance();
    const auto picture = document["textureFileName"].valueOr<std::string>({});
    // The file beside the particle file comes before the name as written, and either one wins over
    // embedded data.
    for (const std::string& candidate : {FileUtils::siblingOf(name, picture), picture}) {
        if (files->isFileExist(candidate))
            return TextureCache::getInstance()->addImage(candidate);
    }
    auto embedded = document["textureImageData"].valueOr<std::string>({});
    // Embedded text may be wrapped and indented, so spaces, tabs and line breaks are removed
    // before decoding.
    embedded.erase(std::remove_if(embedded.begin(), embedded.end(), [](char c) { return c <= ' '; }), embedded.end());
    Texture2D* texture = Texture2D::create(Image::decode(inflated(decodeBase64(embedded))));
    // The placeholder appears only when a picture was named or embedded. With neither, the result
    // stays null, which is a valid setting.
    if (!texture && (!picture.empty() || !embedded.empty()))
        return TextureCache::getInstance()->getPlaceholder(picture.empty() ? name : picture);
    return texture;
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::load(const std::string& name) {
    const JsonDocument document = readPropertyList(name);
    const auto number = [&](const std::string& key) { return readNumber(document[key]); };
    // Reads a pair such as "speed" and "speedVariance". Keys that break this pattern, like
    // "radialAccelVariance", are spelled out below.
    const auto varied = [&](const std::string& key) { return Varied{number(key), number(key + "Variance")}; };

    ParticleConfig config;
    // Clamped while still a float, so a huge number cannot overflow the cast: 25000 becomes 10000
    // and -5 becomes 0.
    config.maxParticles = static_cast<int>(std::clamp(number("maxParticles"), 0.0f, kMostParticles));
    config.duration = number("duration");
    config.life = varied("particleLifespan");
    config.emissionRate = number("emissionRate");
    // Needs maxParticles and life to be set already. 200 particles living 2 seconds give 100 per
    // second; the floor of 0.01 avoids dividing by a lifespan of zero.
    if (config.emissionRate <= 0) // just enough to keep the system full
        config.emissionRate = static_cast<float>(config.maxParticles) / std::max(config.life.value, 0.01f);
    config.angle = varied("angle");
    config.positionVariance = {number("sourcePositionVariancex"), number("sourcePositionVariancey")};
    config.startSize = varied("startParticleSize");
    config.endSize = varied("finishParticleSize");
    config.startSpin = varied("rotationStart");
    config.endSpin = varied("rotationEnd");
    size_t channel = 0;
    for (const std::string suffix : {"Red", "Green", "Blue", "Alpha"}) {
        config.startColor[channel] = {number("startColor" + suffix), number("startColorVariance" + suffix)};
        // The index advances only here, so the start and end colours of one pass share a channel.
        config.endColor[channel++] = {number("finishColor" + suffix), number("finishColorVariance" + suffix)};
    }
    config.orbits = number("emitterType") == 1;
    config.speed = varied("speed");
    config.gravity = {number("gravityx"), number("gravityy")};
    config.radialAcceleration = {number("radialAcceleration"), number("radialAccelVariance")};
    config.tangentialAcceleration = {number("tangentialAcceleration"), number("tangentialAccelVariance")};
    // A particle starts at "maxRadius" and ends at "minRadius", whichever is larger.
    config.startRadius = varied("maxRadius");
    config.endRadius = varied("minRadius");
    config.degreesPerSecond = varied("rotatePerSecond");
    config.blend = number("blendFuncDestination") == kBlendFactorOne ? BlendMode::Additive : BlendMode::Normal;
    config.texture = readTexture(document, name);

    // A readable file that allows no particles is refused as well.
    if (document.isValid() && config.maxParticles > 0)
        return config;
    log("missing or damaged particle file: %s", name.c_str());
    return std::nullopt;
}

} // namespace engine
