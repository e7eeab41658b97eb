// What the engine adds to the cost of drawing: 300 moving sprites against the same 300 copies in a bare SDL loop.
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlSurface.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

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

void EngineFrame(benchmark::State& state) {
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
    for ([[maybe_unused]] auto frame : state)
        director->tick(1.0f / 60);
    Director::shutdown();
}

void BareSdlFrame(benchmark::State& state) {
    const SdlSurface screen(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    const Handle<SDL_Renderer, SDL_DestroyRenderer> renderer(SDL_CreateSoftwareRenderer(screen.get()));
    const Image disc = makeDisc();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.get(), surfaceOver(disc).get());
    for ([[maybe_unused]] auto frame : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (int index = 0; index < kSprites; ++index) {
            const SDL_Rect target = homeOf(index);
            SDL_RenderCopy(renderer.get(), texture, nullptr, &target);
        }
        SDL_RenderFlush(renderer.get());
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_milliseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    void Finalize() override {
        const double engine = m_milliseconds["EngineFrame"];
        const double bare = m_milliseconds["BareSdlFrame"];
        if (engine > 0 && bare > 0)
            std::printf("engine frame: %.2f ms (target under 2), %.2f x bare SDL (target at most 1.3)\n", engine,
                        engine / bare);
    }

private:
    std::map<std::string, double> m_milliseconds;
};

BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
