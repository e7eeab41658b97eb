/*
 * Reads a JSON animation file into armatures and works out the pose of a part at a given time.
 * loadArmatureFile opens the document, and one FileReader, with its shared store of images, reads
 * all the armatures in it. Parts come before movements, because tracks refer to parts by name and
 * start from their rest pose. Problems are noted on the document while reading goes on, and a
 * single check at the end decides whether the result is used. Afterwards poseOf needs nothing but
 * the finished data.
 */
#include "engine/media/ArmatureData.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteSheet.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

Vec2 readPair(const JsonValue& value, Vec2 fallback) {
    // The fallback serves as the default too, so a missing pair passes the size check and is not a
    // problem, while a list of any other length is rejected.
    const auto numbers = value.valueOr<std::vector<float>>({fallback.x, fallback.y});
    if (numbers.size() == 2)
        return {numbers[0], numbers[1]};
    value.reject("must hold two numbers");
    return fallback;
}

std::vector<JsonValue> optionalItems(const JsonValue& list) {
    return list.exists() ? list.requireItems() : std::vector<JsonValue>();
}

float readTime(const JsonValue& entry, float earliest, float latest) {
    // Callers pass the time of the entry before as the earliest, which keeps lists sorted for
    // poseOf. Equal times are allowed.
    const auto time = entry["time"].require<float>();
    if (time < earliest || time > latest)
        entry["time"].reject("must not go back or pass the duration");
    return time;
}

/// The index of the part that `reference` names.
int findPart(const ArmatureData& armature, const JsonValue& reference) {
    const auto name = reference.require<std::string>();
    // Just the parts read so far are searched. A parent therefore has a smaller index than its
    // children, and parent loops cannot arise. With duplicate names the first one wins.
    for (size_t index = 0; index < armature.parts.size(); ++index) {
        if (armature.parts[index].name == name)
            return static_cast<int>(index);
    }
    reference.reject("names no earlier part");
    return -1;
}

class FileReader {
public:
    FileReader(std::string name, const JsonValue& sheets) : m_name(std::move(name)) {
        // Sheet names are taken relative to the animation file. The member is used here because
        // the parameter has been moved from.
        for (const std::string& sheet : sheets.valueOr<std::vector<std::string>>({}))
            m_frames.merge(loadSpriteSheet(FileUtils::siblingOf(m_name, sheet)));
    }

    ArmatureData readArmature(const JsonValue& source) {
        ArmatureData armature;
        armature.name = source["name"].require<std::string>();
        const Vec2 size = readPair(source["size"], {});
        armature.size = {size.x, size.y};
        armature.anchor = readPair(source["anchor"], armature.anchor);
        armature.frameRate = source["frameRate"].valueOr(armature.frameRate);
        if (armature.frameRate < 1)
            source["frameRate"].reject("must be at least 1");
        // Parts are added one at a time, so readPart sees the earlier ones when it looks up a
        // parent.
        for (const JsonValue& part : source["parts"].requireItems())
            armature.parts.push_back(readPart(part, armature));
        for (const JsonValue& movement : source["movements"].requireItems())
            armature.movements[movement["name"].require<std::string>()] = readMovement(movement, armature);
        return armature;
    }

private:
    SpriteFrame* imageNamed(const std::string& image) {
        // The lookup adds an empty entry for an unknown name. The frame loaded from a file of that
        // name is stored there by reference, so later poses and armatures share it.
        RefPtr<SpriteFrame>& frame = m_frames[image];
        if (!frame && !image.empty())
            frame = SpriteFrame::createWithFile(FileUtils::siblingOf(m_name, image));
        return frame;
    }

    /// What `source` leaves out stays as in `pose`.
    PartPose readPose(const JsonValue& source, PartPose pose) {
        if (source["image"].exists())
            pose.image = imageNamed(source["image"].require<std::string>());
        pose.position = readPair(source["position"], pose.position);
        pose.scale = readPair(source["scale"], pose.scale);
        pose.rotation = source["rotation"].valueOr(pose.rotation);
        pose.opacity = source["opacity"].valueOr(pose.opacity);
        return pose;
    }

    ArmaturePart readPart(const JsonValue& source, const ArmatureData& armature) {
        ArmaturePart part;
        part.name = source["name"].require<std::string>();
        if (source["parent"].exists())
            part.parent = findPart(armature, source["parent"]);
        part.anchor = readPair(source["anchor"], part.anchor);
        part.blend = source["additive"].valueOr(false) ? BlendMode::Additive : BlendMode::Normal;
        part.rest = readPose(source, {});
        return part;
    }

    Movement readMovement(const JsonValue& source, const ArmatureData& armature) {
        Movement movement;
        movement.duration = source["duration"].require<float>();
        // Keeps zero and negative durations out of the data.
        if (movement.duration < 0.001f)
            source["duration"].reject("must be at least 0.001");
        movement.loop = source["loop"].valueOr(false);
        for (const JsonValue& event : optionalItems(source["events"])) {
            const float earliest = movement.events.empty() ? 0 : movement.events.back().time;
            movement.events.push_back(
                {readTime(event, earliest, movement.duration), event["name"].require<std::string>()});
        }
        for (const JsonValue& track : optionalItems(source["tracks"])) {
            const int part = findPart(armature, track["part"]);
            // The problem is already noted; skipping the track keeps -1 from being used as an
            // index below.
            if (part < 0)
                continue;
            // Every track starts from the rest pose; a key at time 0 replaces it.
            std::vector<Movement::Key> keys{{0, armature.parts[part].rest}};
            for (const JsonValue& key : track["keys"].requireItems())
                keys.push_back({readTime(key, keys.back().time, movement.duration), readPose(key, keys.back().pose)});
            // A second track for the same part replaces the first.
            movement.tracks[part] = std::move(keys);
        }
        return movement;
    }

    std::string m_name;
    SpriteSheet m_frames;
};

} // namespace

PartPose ArmatureData::poseOf(size_t part, const Movement* movement, float time) const {
    // A part that the movement does not animate, or no movement at all, gives the rest pose.
    if (!movement || movement->tracks.count(part) == 0)
        return parts[part].rest;
    const std::vector<Movement::Key>& keys = movement->tracks.at(part);
    // The search starts at the second key, so there is always a key before the result; the reader
    // puts at least the rest pose in each track. The tolerance lets a time just short of a key
    // count as having reached it. Among keys with equal times the last one becomes the previous
    // key, which makes the pose jump there.
    const auto next = std::find_if(keys.begin() + 1, keys.end(),
                                   [time](const auto& key) { return key.time > time + kTimeTolerance; });
    const Movement::Key& previous = *(next - 1);
    if (next == keys.end())
        return previous.pose;

    // With keys at 1 s and 3 s, time 1.5 gives 0.5 / 2 = 0.25. The tolerance can pick a key
    // slightly ahead of the time, hence the floor of 0. The divisor stays positive, because the
    // next key lies beyond the tolerance and the previous one does not.
    const float t = std::max(time - previous.time, 0.0f) / (next->time - previous.time);
    const PartPose& from = previous.pose;
    const PartPose& to = next->pose;
    // Pictures cannot be blended, so the earlier key's image stays until the next key is reached.
    return {from.image, lerp(from.position, to.position, t), lerp(from.scale, to.scale, t),
            lerp(from.rotation, to.rotation, t), lerp(from.opacity, to.opacity, t)};
}

ArmatureFile loadArmatureFile(const std::string& name) {
    if (!FileUtils::getInstance()->isFileExist(name)) {
        log("missing animation file: %s", name.c_str());
        return {};
    }
    const JsonDocument document(FileUtils::getInstance()->getStringFromFile(name));
    FileReader reader(name, document["sheets"]);
    ArmatureFile file;
    for (const JsonValue& armature : document["armatures"].requireItems())
        file.push_back(std::make_shared<ArmatureData>(reader.readArmature(armature)));
    // One problem anywhere discards all armatures of the file, and the first problem is the one
    // logged. Callers get an empty list, just as for a missing file.
    if (document.isValid())
        return file;
    log("damaged animation file: %s: %s", name.c_str(), document.problems().front().c_str());
    return {};
}

} // namespace engine
