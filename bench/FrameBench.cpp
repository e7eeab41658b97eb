// What the engine adds to the cost of drawing: 300 moving sprites against the same 300 copies in a bare SDL loop,
// measured in turn within one run. The world map of the last area, whose four maps carry water clipped to their
// land, is measured against the same bare loop: such clips are worked out on the processor, and its large maps, sky
// and water are stretched and mirrored pictures.
#include "bench/BenchSupport.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlSurface.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "features/map/MenuSceneManager.h"
#include "menus/map/MenuScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 300;
constexpr int kSide = 64;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

/// A disc with a soft edge, like a board element.
Image makeDisc() {
    Image disc(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float inside = kSide / 2.0f - disc.getSize().center().distance({x + 0.5f, y + 0.5f});
            disc.setPixel(x, y, {230, 80, 60, toChannel(inside * 128)});
        }
    }
    return disc;
}

SDL_Rect homeOf(int sprite) {
    return {sprite % 15 * 42, sprite / 15 * 60, kSide, kSide};
}

/// The engine's scene: 300 drifting sprites, drawn offscreen.
class EngineScene {
public:
    EngineScene() {
        Director* director = Director::getInstance();
        director->createView("bench", {kWidth, kHeight});
        director->setRenderer(SdlRenderer::createOffscreen({kWidth, kHeight}));
        director->runWithScene(Scene::create());
        SpriteFrame* disc = SpriteFrame::create(Texture2D::create(makeDisc()));
        for (int index = 0; index < kSprites; ++index) {
            Sprite* sprite = Sprite::createWithSpriteFrame(disc);
            sprite->setAnchorPoint({});
            sprite->setPosition(homeOf(index).x, homeOf(index).y);
            Action* drift = MoveBy::create(0.6f, {20, 20});
            sprite->runAction(RepeatForever::create(Sequence::create(drift, drift->reverse())));
            director->getRunningScene()->addChild(sprite);
        }
    }
    ~EngineScene() { Director::shutdown(); }
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    static void frame() { Director::getInstance()->tick(1.0f / 60); }
};

/// The same picture drawn by hand with SDL's software renderer.
class BareSdlScene {
public:
    BareSdlScene()
        : m_screen(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_screen.get())), m_disc(makeDisc()),
          m_texture(SDL_CreateTextureFromSurface(m_renderer.get(), surfaceOver(m_disc).get())) {}

    void frame() const {
        SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(m_renderer.get());
        for (int index = 0; index < kSprites; ++index) {
            const SDL_Rect target = homeOf(index);
            SDL_RenderCopy(m_renderer.get(), m_texture.get(), nullptr, &target);
        }
        SDL_RenderFlush(m_renderer.get());
    }

private:
    SdlSurface m_screen;
    Handle<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    Image m_disc;
    Handle<SDL_Texture, SDL_DestroyTexture> m_texture;
};

/// One engine frame and one bare frame in turn, so that both meet the same machine load; the ratio of their sums is
/// one sample, and each repetition gives one.
void EngineOverBareSdl(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    EngineScene engineScene;
    const BareSdlScene bareScene;
    Clock::duration engineTime{};
    Clock::duration bareTime{};
    for ([[maybe_unused]] auto frame : state) {
        const Clock::time_point start = Clock::now();
        EngineScene::frame();
        const Clock::time_point middle = Clock::now();
        bareScene.frame();
        engineTime += middle - start;
        bareTime += Clock::now() - middle;
    }
    const auto milliseconds = [&](Clock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / static_cast<double>(state.iterations());
    };
    state.counters["engine_ms"] = milliseconds(engineTime);
    state.counters["bare_ms"] = milliseconds(bareTime);
    state.counters["ratio"] = milliseconds(engineTime) / milliseconds(bareTime);
}

/// The world map of area 3, built and ready, drawn offscreen.
class WorldMapScene {
public:
    WorldMapScene() {
        FileUtils::getInstance()->setResourceRoot(PROJECT_ROOT "/resources");
        FileUtils::getInstance()->addSearchPath(BUILT_RESOURCES, true);
        TextureCache::getInstance()->setWaitsForAsyncLoads(true);
        Director* director = Director::getInstance();
        director->createView("bench", {kWidth, kHeight});
        director->setRenderer(SdlRenderer::createOffscreen({kWidth, kHeight}));
        director->runWithScene(Scene::create());
        GlobalData::getInstance();
        GRD_MAXLEVEL_ID = toHeld(125);
        MenuSceneManager::getInstance()->m_currentGroupIndex = 3;
        GlobalData::getInstance()->map.m_mapBuilding = true;
        director->getRunningScene()->addChild(MenuScene::create(), {}, MenuScene::kTag);
        for (int warmUp = 0; warmUp < 60; ++warmUp)
            frame();
    }
    ~WorldMapScene() { Director::shutdown(); }
    WorldMapScene(const WorldMapScene&) = delete;
    WorldMapScene& operator=(const WorldMapScene&) = delete;

    static void frame() { Director::getInstance()->tick(1.0f / 60); }
};

/// A frame of the world map with its water and one bare frame in turn.
void WorldMapWithWater(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    WorldMapScene mapScene;
    const BareSdlScene bareScene;
    Clock::duration mapTime{};
    Clock::duration bareTime{};
    for ([[maybe_unused]] auto frame : state) {
        const Clock::time_point start = Clock::now();
        WorldMapScene::frame();
        const Clock::time_point middle = Clock::now();
        bareScene.frame();
        mapTime += middle - start;
        bareTime += Clock::now() - middle;
    }
    const auto milliseconds = [&](Clock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / static_cast<double>(state.iterations());
    };
    state.counters["map_ms"] = milliseconds(mapTime);
    state.counters["map_ratio"] = milliseconds(mapTime) / milliseconds(bareTime);
}

/// After the table, the median ratio over the repetitions and its spread.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.counters.count("map_ratio")) {
                m_mapRatios.push_back(run.counters.at("map_ratio"));
                m_mapMs.push_back(run.counters.at("map_ms"));
                continue;
            }
            m_ratios.push_back(run.counters.at("ratio"));
            m_engineMs.push_back(run.counters.at("engine_ms"));
        }
    }

    void Finalize() override {
        if (!m_mapRatios.empty()) {
            const auto [low, high] = std::minmax_element(m_mapRatios.begin(), m_mapRatios.end());
            std::printf("world map with water %.2f ms, %.2f x bare SDL: medians over %zu repetitions (ratio from %.2f "
                        "to %.2f)\n",
                        median(m_mapMs), median(m_mapRatios), m_mapRatios.size(), *low, *high);
        }
        if (m_ratios.empty())
            return;
        const auto [low, high] = std::minmax_element(m_ratios.begin(), m_ratios.end());
        std::printf("engine frame %.2f ms, %.2f x bare SDL: medians over %zu repetitions (ratio from %.2f to %.2f)\n",
                    median(m_engineMs), median(m_ratios), m_ratios.size(), *low, *high);
    }

private:
    static double median(const std::vector<double>& values) { return bench::median(values); }

    std::vector<double> m_ratios;
    std::vector<double> m_engineMs;
    std::vector<double> m_mapRatios;
    std::vector<double> m_mapMs;
};

BENCHMARK(EngineOverBareSdl)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(WorldMapWithWater)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
