// The clouds and birds over the front map, from "mapCloudConfig.json".
#include "menus/map/MenuScene.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "menus/map/MapNames.h"

using namespace engine;

namespace {

// Turns the cloud configuration into skies that move above the front map. `initMapCloudInfo` must
// come first: it fills `m_cloudInfo` with one entry per map id, which `createMapCloud` then
// indexes without a size check. `createMapCloud` clears the former sky, hangs a new one in the
// map's container and keeps a pointer to it in `m_cloudNodes` under the map index.
// `updateMapCloudPos` shifts the sky that stands there.
constexpr const char* kLogTag = "MapClouds";
/// More than any sky needs; a larger count is a broken file.
constexpr int kMaxPerMap = 40;

// Takes an array of exactly two numbers: [480, 300] gives (480, 300), while [480] gives none,
// which makes `readOne` reject the whole item.
std::optional<Vec2> pointOf(const JsonValue& value) {
    const auto xy = value.as<std::vector<float>>();
    if (!xy || xy->size() != 2)
        return std::nullopt;
    return Vec2((*xy)[0], (*xy)[1]);
}

/// One cloud or bird; none when a member is missing or of the wrong kind.
std::optional<MenuScene::CloudInfo> readOne(const JsonValue& value) {
    const auto picIndex = value["picIndex"].as<int>();
    const auto start = pointOf(value["start"]);
    const auto end = pointOf(value["end"]);
    const auto time = value["time"].as<float>();
    const auto scale = value["scale"].as<float>();
    // The one optional member: when absent it reads as 0, but a value of the wrong kind still
    // leaves it empty and rejects the item.
    const auto flipX = value["flipX"].exists() ? value["flipX"].as<int>() : std::optional<int>(0);
    if (!picIndex || !start || !end || !time || *time <= 0 || !scale || !flipX)
        return std::nullopt;
    return MenuScene::CloudInfo{*picIndex, *start, *end, *flipX, *time, *scale};
}

std::vector<MenuScene::CloudInfo> readList(const JsonValue& map, const char* countKey, const char* itemKey) {
    std::vector<MenuScene::CloudInfo> list;
    const JsonValue countValue = map[countKey];
    // A missing count is a silent 0. One that is not an integer becomes -1, so it fails the range
    // check below and is logged.
    const int count = countValue.exists() ? countValue.as<int>().value_or(-1) : 0;
    if (count < 0 || count > kMaxPerMap) {
        logWarningf(kLogTag, "%s is no count from 0 to %d", countValue.path().c_str(), kMaxPerMap);
        return list;
    }
    // Keys are numbered from 1: a count of 2 with "cloud" reads "cloud1" and "cloud2". A bad item
    // is dropped alone, so the list may be shorter than the count.
    for (int number = 1; number <= count; ++number) {
        const JsonValue item = map[itemKey + std::to_string(number)];
        if (const auto info = readOne(item))
            list.push_back(*info);
        else
            logWarningf(kLogTag, "skipped the malformed %s", item.path().c_str());
    }
    return list;
}

// `MoveBy` is relative, so the node must already stand at `info.start`. From (0, 900) to (1000,
// 900) it moves by (1000, 0), then `Place` jumps it back; without that jump each round would begin
// where the last one ended.
void runForever(Node* node, const MenuScene::CloudInfo& info) {
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(info.time, info.end - info.start), Place::create(info.start))));
}

} // namespace

void MenuScene::initMapCloudInfo() {
    // Sized before the file is read, so a failed read leaves empty entries rather than an empty
    // vector.
    m_cloudInfo.assign(kMapCount, {});
    for (int position = 0; position < kMapCount; ++position)
        m_cloudInfo[static_cast<size_t>(position)].mapPos = position;
    const JsonDocument document(FileUtils::getInstance()->getStringFromFile(map_names::kCloudConfig));
    if (!document.isParsed() || !document.root().isObject()) {
        logWarningf(kLogTag, "%s cannot be read; the maps have no clouds", map_names::kCloudConfig);
        return;
    }
    for (int mapId = 1; mapId <= kMapCount; ++mapId) {
        const JsonValue map = document["map" + std::to_string(mapId)];
        if (!map.isObject()) {
            logWarningf(kLogTag, "%s has no map%d; it gets no clouds", map_names::kCloudConfig, mapId);
            continue;
        }
        // Map ids start at 1 and entries at 0, so "map14" fills entry 13.
        MapCloudInfo& info = m_cloudInfo[static_cast<size_t>(mapId - 1)];
        info.clouds = readList(map, "num", "cloud");
        info.birds = readList(map, "birdNum", "bird");
    }
}

Node* MenuScene::getCloudNode(int slot) const {
    return slot >= 0 && slot < kCloudSlots ? m_cloudNodes[static_cast<size_t>(slot)] : nullptr;
}

void MenuScene::createMapCloud(int mapIndex) {
    // Cleared ahead of the checks below, so a map without clouds also loses the sky of the map
    // before it.
    for (Node*& node : m_cloudNodes) {
        if (node && node->getParent())
            node->removeFromParent();
        node = nullptr;
    }
    const int mapId = mapIdOfIndex(mapIndex);
    Node* container = getContainer(mapIndex);
    // There are fewer slots than maps: an index of 12 or more gets no sky.
    if (mapId < 1 || mapId > kMapCount || !container || mapIndex >= kCloudSlots)
        return;
    const MapCloudInfo& info = m_cloudInfo[static_cast<size_t>(mapId - 1)];
    if (info.clouds.empty() && info.birds.empty())
        return;
    Node* sky = Node::create();
    sky->setContentSize({kChunkWidth, kChunkHeight});
    // Placed like the chunk, so the sky stays centred on a screen narrower than the map.
    const float x = (Director::getInstance()->getVisibleSize().width - kChunkWidth) / 2;
    // On a screen 768 wide, x is (768 - 960) / 2 = -96, which hides 96 units on either side.
    sky->setPosition(x, 0);
    // Odd map indexes show their sky mirrored. Flipping about the right edge keeps it over the
    // same 960 units, so a cloud at 100 appears at 860.
    if (mapIndex % 2 == 1) {
        sky->setAnchorPoint({1, 0});
        sky->setScaleX(-1);
    }
    m_cloudNodes[static_cast<size_t>(mapIndex)] = sky;
    container->addChild(sky);
    // Birds first, so the clouds pass over them.
    for (const CloudInfo& bird : info.birds) {
        Armature* figure = Armature::create("bird");
        figure->play("bird_" + std::to_string(bird.picIndex));
        figure->setPosition(bird.start);
        figure->setScale(bird.scale);
        sky->addChild(figure);
        // Must follow `setScale`, which sets both axes and would undo the mirroring.
        figure->setScaleX(bird.flipX == 1 ? -bird.scale : bird.scale);
        runForever(figure, bird);
    }
    for (const CloudInfo& cloud : info.clouds) {
        Sprite* picture = createMapSprite("MapResource/cloud_" + std::to_string(cloud.picIndex) + ".png");
        picture->setPosition(cloud.start);
        picture->setScale(cloud.scale);
        sky->addChild(picture);
        if (cloud.flipX == 1)
            picture->setScaleX(-cloud.scale);
        runForever(picture, cloud);
    }
}

// Only the height changes; x keeps the centring from `createMapCloud`.
void MenuScene::updateMapCloudPos(float y) {
    for (Node* node : m_cloudNodes) {
        if (node && node->getParent())
            node->setPositionY(y);
    }
}
