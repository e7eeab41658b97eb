// The world map while a finger drags it, with the built art, drawn offscreen at 720 x 1280: each area's stack of maps
// is dragged half way to the next map and back, again and again, and each frame's cost is the main thread's processor
// time. Every repetition gives the median, 95th percentile and worst of its dragged and of its idle frames; the
// figures printed are medians over the repetitions, each beside the 16.7 ms of a frame at 60 per second.
#include "bench/BenchSupport.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "features/map/MenuSceneManager.h"
#include "menus/map/MenuScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kFrameSeconds = 1.0f / 60;
/// A player's highest level in each area, so that its maps are the ones shown.
constexpr int kLevelOfArea[] = {0, 10, 60, 125};
/// One drag: down by this much a frame, then back up, then a rest; the other way round at an area's last map.
constexpr float kStep = 12;
constexpr int kDragFrames = 30;
constexpr int kRestFrames = 10;
constexpr float kTouchY = 1000;
/// Where a drag the other way starts.
constexpr float kTouchYUpwards = 400;

class MapScene {
public:
    explicit MapScene(int area) {
        m_folder = std::filesystem::temp_directory_path() / ("critterlink-map-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(m_folder.string() + "/");
        files->setResourceRoot(PROJECT_ROOT "/resources");
        files->addSearchPath(BUILT_RESOURCES, true);
        Clock::getInstance()->pin(1'710'504'000);
        TextureCache::getInstance()->setWaitsForAsyncLoads(true);
        Director* director = Director::getInstance();
        director->createView("bench", {kWidth, kHeight});
        director->setRenderer(SdlRenderer::createOffscreen({kWidth, kHeight}));
        director->runWithScene(Scene::create());
        GlobalData::getInstance();
        GRD_MAXLEVEL_ID = toHeld(kLevelOfArea[area]);
        MenuSceneManager::getInstance()->m_currentGroupIndex = area;
        GlobalData::getInstance()->map.m_mapBuilding = true;
        MenuScene* map = MenuScene::create();
        director->getRunningScene()->addChild(map, {}, MenuScene::kTag);
        for (int warmUp = 0; warmUp < 90; ++warmUp)
            frame();
        // Towards the next map, or back towards the one before where the front map is the area's last.
        if (map->getCurrentMapIndex() >= map->getMapCount() - 1) {
            m_touchY = kTouchYUpwards;
            m_step = -kStep;
        }
    }
    ~MapScene() {
        Director::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    MapScene(const MapScene&) = delete;
    MapScene& operator=(const MapScene&) = delete;

    /// The main thread's processor time of one frame, in milliseconds.
    static double frame() {
        const double start = bench::threadCpuMs();
        Clock::getInstance()->advance(kFrameSeconds);
        Director::getInstance()->tick(kFrameSeconds);
        return bench::threadCpuMs() - start;
    }

    static void touch(InputEvent::Type type, float y) {
        Director::getInstance()->postInput(InputEvent::touch(type, {kWidth / 2.0f, y}));
    }

    /// Where a drag starts, and how far it goes at each frame, y up.
    [[nodiscard]] float touchY() const { return m_touchY; }
    [[nodiscard]] float step() const { return m_step; }

private:
    std::filesystem::path m_folder;
    float m_touchY = kTouchY;
    float m_step = kStep;
};

/// With `MAP_BENCH_SHOTS` naming a folder, the frame at the far end of the first drag of each area is saved there,
/// to be looked at or compared between two builds.
void keepFrame(int area) {
    const char* folder = std::getenv("MAP_BENCH_SHOTS");
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (folder && renderer)
        renderer->readPixels().savePng(std::string(folder) + "/area-" + std::to_string(area) + "-dragged.png");
}

void WorldMapDrag(benchmark::State& state) {
    const int area = static_cast<int>(state.range(0));
    const MapScene scene(area);
    std::vector<double> dragged;
    std::vector<double> idle;
    int cycleFrame = 0;
    constexpr int kCycle = 1 + 2 * kDragFrames + 1 + kRestFrames;
    for ([[maybe_unused]] auto step : state) {
        const int at = cycleFrame++ % kCycle;
        if (at == 0) {
            MapScene::touch(InputEvent::Type::TouchBegan, scene.touchY());
        } else if (at <= 2 * kDragFrames) {
            const int out = at <= kDragFrames ? at : 2 * kDragFrames - at;
            MapScene::touch(InputEvent::Type::TouchMoved, scene.touchY() - scene.step() * static_cast<float>(out));
        } else if (at == 2 * kDragFrames + 1) {
            MapScene::touch(InputEvent::Type::TouchEnded, scene.touchY());
        }
        const double cost = MapScene::frame();
        (at <= 2 * kDragFrames ? dragged : idle).push_back(cost);
        if (at == kDragFrames && cycleFrame < kCycle)
            keepFrame(area);
    }
    const bench::Spread drag = bench::Spread::of(dragged, bench::kFrameBudgetMs);
    const bench::Spread rest = bench::Spread::of(idle, bench::kFrameBudgetMs);
    state.counters["drag_median_ms"] = drag.median;
    state.counters["drag_p95_ms"] = drag.p95;
    state.counters["drag_worst_ms"] = drag.worst;
    state.counters["idle_median_ms"] = rest.median;
    state.counters["rss_mib"] = bench::residentMiB();
    state.counters["peak_mib"] = bench::peakResidentMiB();
}

/// After the table, per area, the medians over the repetitions.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            auto& area = m_areas[run.run_name.function_name + run.run_name.args];
            for (const auto& [name, counter] : run.counters)
                area[name].push_back(counter.value);
        }
    }

    void Finalize() override {
        std::printf("goal: a dragged frame's 95th percentile within %.1f ms; load average %s\n", bench::kFrameBudgetMs,
                    bench::loadAverage().c_str());
        for (auto& [name, counters] : m_areas) {
            const auto value = [&counters](const char* key) { return bench::median(counters[key]); };
            std::printf("%s: dragged median %.2f ms, p95 %.2f ms (%.2f x the frame), worst %.2f ms; idle median "
                        "%.2f ms; resident %.0f MiB, peak %.0f MiB; medians over %zu repetitions\n",
                        name.c_str(), value("drag_median_ms"), value("drag_p95_ms"),
                        value("drag_p95_ms") / bench::kFrameBudgetMs, value("drag_worst_ms"), value("idle_median_ms"),
                        value("rss_mib"), value("peak_mib"), counters["drag_p95_ms"].size());
        }
    }

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> m_areas;
};

BENCHMARK(WorldMapDrag)->Arg(1)->Arg(2)->Arg(3)->Iterations(360)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
