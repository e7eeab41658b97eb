/*
 * Turns the guide configuration into tables of steps, opening levels and texts, and starts guide
 * steps when screens fire trigger points. A fired point goes through startGuidByTimePoint, which
 * hands level-0 points to isInLevelZeroGuid and matches the others against the steps of the
 * player's highest level. startStep then picks the dialog or the forced layer, and addLayer builds
 * it with the makers the screens registered. The configuration must be loaded and the makers set
 * before a step can show. A reload replaces the tables together with the triggered flags in them,
 * while fired counts, makers and layers on screen stay.
 */
#include "features/guide/NewPlayerGuiderManager.h"

#include "data/CommonData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/map/MenuSceneManager.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kTag = "Guide";
// The highest level at which startGuidByTimePoint reads and sets the two GRD_IS_GROWN flags.
constexpr int kGrownGuideLevel = 7;
/// Level-0 steps with these ids come back every time their point fires; the others show once per installation.
constexpr std::array<int, 3> kRepeatingZeroSteps{0, 1, 3};
// Kept below the int maximum of 2,147,483,647, so the count + 1 that isInLevelZeroGuid stores
// cannot overflow.
constexpr int kRepeatingZeroLimit = 2'000'000'000;

bool isLevelZeroPoint(int point) {
    using M = NewPlayerGuiderManager;
    // Point 8 has no name in TimePoint, hence the bare number. A point listed here never reaches
    // the steps of the highest level.
    return point == M::TIME_POINT_FAIL_PUSH_ONE || point == 8 || point == M::TIME_POINT_LEVEL_INFO ||
           point == M::TIME_POINT_FAIL_PUSH_SKILL || point == M::TIME_POINT_POWER_VIEW;
}

/// Some points count only while the world map shows the area of that level.
bool isAreaOfLevelShown(int level) {
    const MenuSceneManager* areas = MenuSceneManager::getInstance();
    // Compares groups, not levels: the current group only has to be the one that contains the
    // level.
    return areas->getGroupIndexByLevel(level, false, false) == areas->m_currentGroupIndex;
}

// Step 3 gives "GRD_GUID_FINISH_0_3". The counts are stored under these keys, so another prefix
// would show the one-time steps again on existing installations.
std::string zeroStepKey(int stepId) {
    return "GRD_GUID_FINISH_0_" + std::to_string(stepId);
}

/// Reads one step; false when a required member is missing or mistyped, so the caller can skip it.
bool readStep(const JsonDocument& document, const JsonValue& value, NewPlayerGuiderManager::GuidStepInfo& step) {
    // The list of problems covers the whole document, so only its growth from here on tells
    // whether this step is at fault.
    const std::size_t problemsBefore = document.problems().size();
    // Clamping keeps an oversized number at the edge: 40000 becomes 32767, where a bare cast would
    // give -25536.
    const auto small = [](int number) { return static_cast<std::int16_t>(std::clamp(number, -32768, 32767)); };
    // The fallbacks given to require only fill the struct; a step that needs one of them adds a
    // problem and is dropped by the check at the end.
    step.id = small(value["id"].require<int>(-1));
    step.type = small(value["type"].require<int>(-1));
    step.openPoint = small(value["openPoint"].require<int>(-1));
    step.mustNext = small(value["mustNext"].require<int>(-1));
    step.timeDelay = value["timeDelay"].valueOr<float>(0);
    step.heroPicID = small(value["heroPicID"].require<int>(2));
    // Only the JSON value true counts: any other value of a present key turns the animation off.
    if (value["heroNeedAnimation"].exists())
        step.heroNeedAnimation = value["heroNeedAnimation"].as<bool>().value_or(false);
    step.fingerDirect = small(value["fingerDirect"].valueOr<int>(2));
    step.heroScale = value["heroScale"].valueOr<float>(1);
    step.flipXDialog = small(value["flipXDialog"].valueOr<int>(0));
    step.res = value["res"].require<std::string>("null");
    // Other types keep the default rect, and a rect member they carry is not even read, so a
    // malformed one does not cost them the step.
    if (step.type == 2 || step.type == 3) {
        const auto rect = value["rect"].valueOr<std::vector<float>>({0, 0, 0, 0});
        if (rect.size() == 4)
            step.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
        else
            value["rect"].reject("must hold four numbers");
    }
    // A missing point gives 0, 0 and is fine, but a list of one or three numbers is rejected,
    // which drops the whole step and not just the point.
    const auto point = [](const JsonValue& member) {
        const auto xy = member.valueOr<std::vector<float>>({0, 0});
        if (xy.size() != 2) {
            member.reject("must hold two numbers");
            return Vec2();
        }
        return Vec2(xy[0], xy[1]);
    };
    step.posBGHero = point(value["posBGHero"]);
    step.posBGText = point(value["posBGText"]);
    step.stencilArmatureScale = value["stencilArmatureScale"].valueOr<float>(2);
    step.currentLevel = small(value["currentLevel"].valueOr<int>(-1));
    return document.problems().size() == problemsBefore;
}

std::map<std::string, std::string> readTextMap(const JsonValue& list) {
    std::map<std::string, std::string> texts;
    for (const JsonValue& entry : list.items()) {
        const auto id = entry["id"].as<std::string>();
        const auto text = entry["text"].as<std::string>();
        if (!id || !text) {
            logWarningf(kTag, "skipped the text entry %s without a text id and text", entry.path().c_str());
            continue;
        }
        // The first text wins when an id appears twice, because emplace leaves an existing key
        // alone.
        texts.emplace(*id, *text);
    }
    return texts;
}

} // namespace

// Brings the values read from the configuration back to their defaults, so that a failed reload
// leaves nothing of the earlier one behind. A new configuration field has to be reset here too.
void NewPlayerGuiderManager::clear() {
    m_openLevels.clear();
    m_levels.clear();
    m_hintTexts.clear();
    m_guidTexts.clear();
    m_document.reset();
    FailRandomHintTextStartLevel = kNoRandomHints;
    FailRandomHintTextIDRange = {1, 1};
    openSpringLevel = 0;
    for (std::string* text : {&levelShortForSpring, &levelShortForBoss, &levelShortForZorvelTree, &levelShortForCheck,
                              &menuSceneOpenLevelShort, &lotteryTipText, &lotteryLevelShort, &FirstActivityText})
        text->clear();
}

void NewPlayerGuiderManager::initNewPlayerGuiderCfg() {
    clear();
    // Held locally until everything is read; after a failure m_document stays null, which
    // getConfigString and getConfigInt take as "no configuration".
    auto document = std::make_unique<JsonDocument>(FileUtils::getInstance()->getStringFromFile(kConfigFile));
    if (!document->isParsed() || !document->root().isObject()) {
        // Every feature stays open and no step runs.
        engine::log("%s has Error!!", kConfigFile);
        return;
    }
    for (const JsonValue& entry : (*document)["openLevelCfg"].items()) {
        const auto type = entry["type"].as<int>();
        const auto level = entry["level"].as<int>();
        if (!type || !level) {
            logWarningf(kTag, "skipped the opening level %s without a type and level", entry.path().c_str());
            continue;
        }
        // The first entry of a type wins: type 5 listed with level 7 and then with level 9 opens
        // at 7.
        m_openLevels.emplace(*type, *level);
    }
    readLevels(*document);
    readTexts(*document);
    m_document = std::move(document);
}

void NewPlayerGuiderManager::readLevels(const JsonDocument& document) {
    // Levels without a member get no entry, so an index in m_levels is not a level number: with
    // only level_0 and level_3 present, level 3 stands at index 1. Lookups therefore compare
    // info.level.
    for (int level = 0; level <= MAX_LEVEL_NUM; ++level) {
        const JsonValue steps = document["level_" + std::to_string(level)];
        if (!steps.exists())
            continue;
        LevelGuidInfo info;
        info.level = static_cast<std::int16_t>(level);
        for (const JsonValue& value : steps.requireItems()) {
            GuidStepInfo step;
            if (readStep(document, value, step))
                info.steps.push_back(step);
            else
                logWarningf(kTag, "skipped the malformed guide step %s", value.path().c_str());
        }
        m_levels.push_back(std::move(info));
    }
}

void NewPlayerGuiderManager::readTexts(const JsonDocument& document) {
    // Problems noted while the levels were read lie before this index and are left out of the
    // warnings at the end.
    const std::size_t problemsBefore = document.problems().size();
    FailRandomHintTextStartLevel = document["FailRandomHintTextStartLevel"].valueOr<int>(kNoRandomHints);
    const auto range = document["FailRandomHintTextIDRange"].valueOr<std::vector<int>>({1, 1});
    // The smaller number is put first whatever the order in the file: [30, 10] is kept as {10,
    // 30}. A list of another length leaves the {1, 1} set by clear().
    if (range.size() == 2)
        FailRandomHintTextIDRange = {std::min(range[0], range[1]), std::max(range[0], range[1])};
    else
        document["FailRandomHintTextIDRange"].reject("must hold two numbers");
    openSpringLevel = document["openSpringLevel"].valueOr<int>(0);
    const auto text = [&](const char* key) { return document[key].valueOr<std::string>(""); };
    levelShortForSpring = text("levelShortForSpring");
    levelShortForBoss = text("levelShortForBoss");
    levelShortForZorvelTree = text("levelShortForZorvelTree");
    levelShortForCheck = text("levelShortForCheck");
    menuSceneOpenLevelShort = text("menuSceneOpenLevelShort");
    m_hintTexts = readTextMap(document["hintTextCfg"]);
    m_guidTexts = readTextMap(document["guidTextCfg"]);
    lotteryTipText = text("lotteryTipText");
    lotteryLevelShort = text("lotteryLevelShort");
    FirstActivityText = text("FirstActivityText");
    for (std::size_t index = problemsBefore; index < document.problems().size(); ++index)
        logWarningf(kTag, "%s: %s", kConfigFile, document.problems()[index].c_str());
}

// With an opening level of 7, level 6 answers false and level 7 true.
bool NewPlayerGuiderManager::isSystemLevelEnough(int featureType, int level) const {
    const auto found = m_openLevels.find(featureType);
    return found == m_openLevels.end() || level >= found->second;
}

// Types 2 and 3 share the forced layer. An unknown type only logs and leaves the triggered flag
// alone, so the warning comes back when the point fires again.
void NewPlayerGuiderManager::startStep(int level, const GuidStepInfo& step) {
    if (step.type == 1)
        addGuidLayerToScene(level, step.id);
    else if (step.type == 2 || step.type == 3)
        addForceGuidLayerToScene(level, step.id);
    else
        logWarningf(kTag, "guide step %d of level %d has the unknown type %d", step.id, level, step.type);
}

// Uses find and not the index operator, so asking about a point that never fired adds no entry.
std::int64_t NewPlayerGuiderManager::timesFired(int point) const {
    const auto found = m_firedCounts.find(point);
    return found == m_firedCounts.end() ? 0 : found->second;
}

std::int64_t NewPlayerGuiderManager::timesFiredInAll() const {
    std::int64_t total = 0;
    for (const auto& [point, count] : m_firedCounts)
        total += count;
    return total;
}

void NewPlayerGuiderManager::startGuidByTimePoint(int point) {
    // Counted ahead of the checks below, so the counts include points that start nothing, such as
    // those fired in the boss rush or a dungeon.
    ++m_firedCounts[point];
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    if (BossActivityManager::getInstance()->m_inBossRush || dungeons->m_inSpringDungeon || dungeons->m_inLanternDungeon)
        return;
    // A level-0 point ends here even when no step was started for it.
    if (isInLevelZeroGuid(point))
        return;
    const int highest = toReal(GRD_MAXLEVEL_ID);
    // Only these two map points depend on the area in view; the others go on whatever the map
    // shows.
    if ((point == TIME_POINT_BACK_TO_MAP || point == TIME_POINT_MAP_IDLE) && !isAreaOfLevelShown(highest))
        return;
    const auto entry = std::find_if(m_levels.begin(), m_levels.end(),
                                    [&](const LevelGuidInfo& info) { return info.level == highest; });
    if (entry == m_levels.end())
        return;
    // The loop does not stop at a match. When two steps of the level start at the same point, the
    // layer of the later one takes down that of the earlier.
    for (std::size_t index = 0; index < entry->steps.size(); ++index) {
        // A copy, so what the layer's functions change in the stored step while startStep runs
        // does not reach the values in use here.
        const GuidStepInfo step = entry->steps[index];
        if (step.openPoint != point)
            continue;
        // A step with currentLevel 5 is passed over while GD_CURRENTLEVEL_ID is 6; -1 lifts the
        // condition.
        if (step.currentLevel != -1 && step.currentLevel != GD_CURRENTLEVEL_ID)
            continue;
        // At level 7 each flag closes one point: the first ends the steps on returning to the map,
        // the second those on entering the grow screen.
        if (highest == kGrownGuideLevel && ((point == TIME_POINT_BACK_TO_MAP && GRD_IS_GROWN_GUID1_FINISH) ||
                                            (point == TIME_POINT_GROW_ENTER && GRD_IS_GROWN_GUID2_START)))
            continue;
        // Starting a step does not set triggered here. The flag comes from setGuidStepTrigger,
        // which this class calls only when no layer could be made.
        if (!step.triggered)
            startStep(highest, step);
        // Reached even if the step was already triggered. The flags are set in memory and stored,
        // and a second matching step in the same pass is then skipped by the check above.
        if (point == TIME_POINT_GROW_ENTER && highest == kGrownGuideLevel) {
            GRD_IS_GROWN_GUID1_FINISH = true;
            GRD_IS_GROWN_GUID2_START = true;
            storeBool("GRD_IS_GROWN_GUID1_FINISH", true);
            storeBool("GRD_IS_GROWN_GUID2_START", true);
        }
    }
}

bool NewPlayerGuiderManager::isInLevelZeroGuid(int point) {
    if (!isLevelZeroPoint(point))
        return false;
    const auto entry =
        std::find_if(m_levels.begin(), m_levels.end(), [](const LevelGuidInfo& info) { return info.level == 0; });
    // Still true without any level-0 steps: the answer says what kind of point it is, not whether
    // something was shown.
    if (entry == m_levels.end())
        return true;
    // The loop runs over a copy because startStep calls registered functions, and a change they
    // make to m_levels must not invalidate the iteration.
    const std::vector<GuidStepInfo> steps = entry->steps;
    for (const GuidStepInfo& step : steps) {
        if (step.openPoint != point)
            continue;
        const std::string key = zeroStepKey(step.id);
        const int count = KeyValueStore::getInstance()->getIntegerForKey(key, 0);
        const bool repeating =
            std::find(kRepeatingZeroSteps.begin(), kRepeatingZeroSteps.end(), step.id) != kRepeatingZeroSteps.end();
        // Step 2 has the limit 1 and stops once its count is 1; step 3 goes on until the count
        // reaches 2,000,000,000. The triggered flag plays no part for level 0.
        if (count >= (repeating ? kRepeatingZeroLimit : 1))
            continue;
        startStep(0, step);
        // Counts the attempt, whether or not a layer could be made.
        storeInt(key, count + 1);
    }
    return true;
}

// Until this is called both makers are empty, and addLayer marks requested steps as triggered
// without showing them.
void NewPlayerGuiderManager::setLayerMakers(LayerMaker dialog, LayerMaker forced) {
    m_dialogMaker = std::move(dialog);
    m_forceMaker = std::move(forced);
}

void NewPlayerGuiderManager::addGuidLayerToScene(int level, int stepId) {
    // Both kinds are taken down before the new layer is made, so a dialog and a forced layer do
    // not overlap, and the old one is gone even if making the new one fails.
    removeGuidLayerFromScene();
    removeForceGuidLayerFromScene();
    engine::log("guide: dialog step %d of level %d requested", stepId, level);
    addLayer(m_dialogMaker, m_dialogLayer, level, stepId);
}

void NewPlayerGuiderManager::addForceGuidLayerToScene(int level, int stepId) {
    removeGuidLayerFromScene();
    removeForceGuidLayerFromScene();
    engine::log("guide: forced step %d of level %d requested", stepId, level);
    addLayer(m_forceMaker, m_forceLayer, level, stepId);
}

void NewPlayerGuiderManager::addLayer(const LayerMaker& maker, Node*& member, int level, int stepId) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The test of maker.create matters, since calling an empty std::function throws. Without a
    // running scene nothing is created, so no layer is left without a parent.
    Node* layer = maker.create && scene ? maker.create() : nullptr;
    if (!layer) {
        // Nothing can show the step; it counts as shown so that this run does not ask for it again.
        logWarningf(kTag, "no layer to show level %d, step %d", level, stepId);
        setGuidStepTrigger(level, stepId, true);
        return;
    }
    // The layer joins the scene and is remembered before show runs, so show works on a layer that
    // has its parent, and isInGuiding() is already true.
    scene->addChild(layer, kGuideLayerZOrder);
    member = layer;
    if (maker.show)
        maker.show(layer, level, stepId);
}

void NewPlayerGuiderManager::removeGuidLayerFromScene() {
    // The member is emptied before the layer is removed, so code that runs during the removal
    // finds null and cannot remove the layer twice.
    if (Node* layer = std::exchange(m_dialogLayer, nullptr))
        layer->removeFromParent();
}

void NewPlayerGuiderManager::removeForceGuidLayerFromScene() {
    if (Node* layer = std::exchange(m_forceLayer, nullptr))
        layer->removeFromParent();
}

// The pointer leads into m_levels and is void after a reload. When an id appears twice in a level,
// the first step is returned.
NewPlayerGuiderManager::GuidStepInfo* NewPlayerGuiderManager::findStep(int level, int stepId) {
    for (LevelGuidInfo& info : m_levels) {
        if (info.level != level)
            continue;
        for (GuidStepInfo& step : info.steps) {
            if (step.id == stepId)
                return &step;
        }
    }
    return nullptr;
}

NewPlayerGuiderManager::GuidStepInfo NewPlayerGuiderManager::getGuidStepInfo(int level, int stepId) const {
    // The cast only lets this const method share findStep, which changes nothing itself.
    const GuidStepInfo* step = const_cast<NewPlayerGuiderManager*>(this)->findStep(level, stepId);
    return step ? *step : GuidStepInfo{};
}

// Marks every step with this id, where findStep stops at the first; an unknown level or id changes
// nothing.
void NewPlayerGuiderManager::setGuidStepTrigger(int level, int stepId, bool triggered) {
    for (LevelGuidInfo& info : m_levels) {
        if (info.level != level)
            continue;
        for (GuidStepInfo& step : info.steps) {
            if (step.id == stepId)
                step.triggered = triggered;
        }
    }
}

// Id 7 looks up "ID_HINT_007", or "ID_HINT2_007" in the spring dungeon, which goes before the
// lantern dungeon if both flags are set. There is no fallback to the common set: a missing key
// returns false and leaves text as it was.
bool NewPlayerGuiderManager::getHintTextByID(int id, std::string& text) const {
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    const char* pattern = dungeons->m_inSpringDungeon    ? "ID_HINT2_%03d"
                          : dungeons->m_inLanternDungeon ? "ID_HINT3_%03d"
                                                         : "ID_HINT_%03d";
    const auto found = m_hintTexts.find(engine::format(pattern, id));
    if (found == m_hintTexts.end())
        return false;
    text = found->second;
    return true;
}

bool NewPlayerGuiderManager::getGuidTextByID(const std::string& key, std::string& text) const {
    const auto found = m_guidTexts.find(key);
    if (found == m_guidTexts.end())
        return false;
    text = found->second;
    return true;
}

// Reads the kept document, so it reaches top-level members that have no field of their own.
// Without a document it returns empty text and logs nothing.
std::string NewPlayerGuiderManager::getConfigString(const std::string& key) const {
    if (!m_document)
        return {};
    if (const auto text = (*m_document)[key].as<std::string>())
        return *text;
    logWarningf(kTag, "%s has no text \"%s\"", kConfigFile, key.c_str());
    return {};
}

// 0 can mean a stored zero as well as a missing or mistyped member; only the log tells them apart.
int NewPlayerGuiderManager::getConfigInt(const std::string& key) const {
    if (!m_document)
        return 0;
    if (const auto number = (*m_document)[key].as<int>())
        return *number;
    logWarningf(kTag, "%s has no number \"%s\"", kConfigFile, key.c_str());
    return 0;
}

bool NewPlayerGuiderManager::isLevelEnoughShowSpring() const {
    // The highest level has to be past the opening level: with openSpringLevel 10 the answer is
    // false at 10 and true from 11.
    return toReal(GRD_MAXLEVEL_ID) - 1 >= openSpringLevel;
}
