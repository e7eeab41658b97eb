// What a first launch costs, from the program's start to the start button, and how much memory the title, the map and
// a level hold at their peak. Each repetition is a fresh process on an empty data folder, launched as the headless
// program launches it, with the built art; times are the main thread's processor time since the process began, so
// they include loading the program. The medians over the repetitions are printed beside the goals.
#include "app/StartUp.h"
#include "bench/BenchSupport.h"
#include "bench/HeapWatch.h"
#include "data/GlobalData.h"
#include "desktop/DesktopHost.h"
#include "desktop/LevelStart.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/host/HostBridge.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kRepetitions = 7;
constexpr int kMostFrames = 1200;
/// A level of the first area past the guide's lessons.
constexpr int kLevel = 10;

void traceGrowth();

bool tracing() {
    static const bool traced = std::getenv("STARTUP_BENCH_TRACE") != nullptr;
    return traced;
}

/// With `STARTUP_BENCH_TRACE` set, what lived for a moment inside a step and was gone by its end.
template <typename Step>
void watched(Step step) {
    if (tracing())
        bench::heap_watch::beginFrame();
    step();
    if (tracing())
        bench::heap_watch::reportFrame(Director::getInstance()->getTotalFrames());
    traceGrowth();
}

void frame() {
    watched([] {
        Clock::getInstance()->advance(kFrameSeconds);
        Director::getInstance()->tick(kFrameSeconds);
    });
}

void tap(Vec2 at) {
    Director::getInstance()->postInput(InputEvent::touch(InputEvent::Type::TouchBegan, at));
    frame();
    Director::getInstance()->postInput(InputEvent::touch(InputEvent::Type::TouchEnded, at));
    frame();
}

const WelcomeViewLayer* titleScreen() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<const WelcomeViewLayer*>(scene->getChildByTag(WelcomeViewLayer::kTag)) : nullptr;
}

/// What holds memory at the end of a scene, in MiB.
struct Holders {
    double resident = 0;
    double heap = 0;
    double decoded = 0;
    double uploaded = 0;
    double buffers = 0;

    static constexpr int kCount = 5;
    static constexpr double Holders::*kFields[kCount] = {&Holders::resident, &Holders::heap, &Holders::decoded,
                                                         &Holders::uploaded, &Holders::buffers};

    static Holders now() {
        constexpr double kMiB = 1024.0 * 1024.0;
        Holders holders;
        holders.resident = bench::residentMiB();
        const struct mallinfo2 heap = mallinfo2();
        holders.heap = static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB;
        holders.decoded = static_cast<double>(TextureCache::getInstance()->pixelBytes().held) / kMiB;
        if (const Renderer* renderer = Director::getInstance()->getRenderer()) {
            holders.uploaded = static_cast<double>(renderer->memoryUse().pictures) / kMiB;
            holders.buffers = static_cast<double>(renderer->memoryUse().buffers) / kMiB;
        }
        return holders;
    }

    /// With `STARTUP_BENCH_LIST` set, the pictures of a quarter megabyte or more that hold memory, to stderr.
    static void list(const char* scene) {
        if (!std::getenv("STARTUP_BENCH_LIST"))
            return;
        constexpr std::int64_t kSmallest = 256 * 1024;
        for (const TextureCache::Holding& holding : TextureCache::getInstance()->holdings()) {
            if (holding.bytes >= kSmallest && (holding.decoded || holding.copied))
                std::fprintf(stderr, "%s holds %5.1f MiB%s%s %s\n", scene, static_cast<double>(holding.bytes) / 1048576,
                             holding.decoded ? " decoded" : "", holding.copied ? " copied" : "", holding.path.c_str());
        }
    }
};

/// With `STARTUP_BENCH_TRACE` set, each frame that raises the resident memory by a megabyte or more, to stderr.
void traceGrowth() {
    static double highest = 0;
    if (!tracing())
        return;
    const Holders holders = Holders::now();
    const double peak = bench::peakResidentMiB();
    if (peak < highest + 1)
        return;
    highest = peak;
    std::fprintf(stderr, "frame %llu peak %.1f resident %.1f heap %.1f decoded %.1f copies %.1f buffers %.1f\n",
                 static_cast<unsigned long long>(Director::getInstance()->getTotalFrames()), peak, holders.resident,
                 holders.heap, holders.decoded, holders.uploaded, holders.buffers);
    Holders::list("  ");
}

/// The longest frame of the shop's pop-in as it opens for the first time, in a level, as the diamond button of the
/// heads-up display opens it after a finger held it down for a tenth of a second (the press reads the shop's pictures
/// ahead). With `STARTUP_BENCH_SHOP=direct` it opens without a press, as a purchase that lacks diamonds opens it. The
/// shop is closed again after.
double openShopMs() {
    const char* how = std::getenv("STARTUP_BENCH_SHOP");
    if (!how || std::strcmp(how, "direct") != 0) {
        ShopViewLayer::readAhead();
        constexpr int kHeldFrames = 6;
        for (int held = 0; held < kHeldFrames; ++held)
            frame();
    }
    // The panel pops in from nothing: its pictures are first drawn some frames after the opening one.
    constexpr int kPopInFrames = 20;
    double longest = 0;
    for (int step = 0; step < kPopInFrames; ++step) {
        if (step == 0)
            MainViewLayer::addStoneView(false);
        const double before = bench::threadCpuMs();
        frame();
        longest = std::max(longest, bench::threadCpuMs() - before);
    }
    ShopViewLayer* shop = Resident<ShopViewLayer>::peek();
    if (!shop || !shop->isShown()) {
        std::fprintf(stderr, "the shop did not open\n");
        return 0;
    }
    shop->closeCallback();
    for (int step = 0; step < 30; ++step)
        frame();
    return longest;
}

struct Figures {
    double firstFrameMs = 0;
    double shopMs = 0;
    double readyMs = 0;
    double readyFrames = 0;
    double titleMiB = 0;
    double mapMiB = 0;
    double levelMiB = 0;
    /// At the end of the title, the map and the level.
    std::array<Holders, 3> holders{};
};

/// One launch, in this process, as `critterlink --headless` makes it.
Figures launch(const std::string& folder) {
    Figures figures;
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(BUILT_RESOURCES);
    files->setWritablePath(folder + "/");
    HostBridge::install(std::make_shared<DesktopHost>(DesktopHost::Purchases::Cancel));
    Random::getInstance()->setFixedSeed(1);
    Clock::getInstance()->pin(Clock::getInstance()->nowSeconds());
    TextureCache::getInstance()->setWaitsForAsyncLoads(true);
    startNativeApp(nullptr);
    Application* application = Application::getInstance();
    if (!application || !application->applicationDidFinishLaunching())
        return figures;
    Director* director = Director::getInstance();
    director->setRenderer(SdlRenderer::createOffscreen(director->getView()->designSize));
    frame();
    figures.firstFrameMs = bench::threadCpuMs();
    int frames = 1;
    for (; frames < kMostFrames; ++frames) {
        const WelcomeViewLayer* title = titleScreen();
        if (title && title->getState() == WelcomeViewLayer::kReady)
            break;
        frame();
    }
    figures.readyMs = bench::threadCpuMs();
    figures.readyFrames = frames;
    figures.titleMiB = bench::peakResidentMiB();
    figures.holders[0] = Holders::now();
    Holders::list("title");

    bench::resetPeakResident();
    std::fprintf(stderr, "to the map\n");
    // The button takes a touch only once it has come in, a little after it reads ready: tap until the title goes.
    constexpr int kTapEvery = 30;
    for (int waited = 0; titleScreen() && waited < kMostFrames; ++waited) {
        if (waited % kTapEvery == 0)
            tap({360, 300});
        else
            frame();
    }
    for (int step = 0; step < 240; ++step)
        frame();
    figures.mapMiB = bench::peakResidentMiB();
    figures.holders[1] = Holders::now();
    Holders::list("map");

    bench::resetPeakResident();
    std::fprintf(stderr, "to a level\n");
    watched([] { openLevelAtLaunch(kLevel); });
    for (int step = 0; step < 300; ++step)
        frame();
    figures.levelMiB = bench::peakResidentMiB();
    figures.holders[2] = Holders::now();
    Holders::list("level");
    // Last, so that the shop's copies weigh on no scene's figures.
    figures.shopMs = openShopMs();
    return figures;
}

int runChild() {
    if (tracing())
        bench::heap_watch::install();
    std::string pattern = (std::filesystem::temp_directory_path() / "critterlink-startup-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string();
    const Figures figures = launch(folder);
    Director::shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // The figures on the last line, after whatever the game logged.
    std::printf("\nfigures %.3f %.3f %.3f %.0f %.1f %.1f %.1f", figures.firstFrameMs, figures.shopMs, figures.readyMs,
                figures.readyFrames, figures.titleMiB, figures.mapMiB, figures.levelMiB);
    for (const Holders& holders : figures.holders) {
        for (const auto field : Holders::kFields)
            std::printf(" %.2f", holders.*field);
    }
    std::printf("\n");
    return 0;
}

std::optional<Figures> runOnce(const char* self) {
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        dup2(channel[1], STDERR_FILENO);
        close(channel[0]);
        execl(self, self, "--child", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    std::string output;
    std::array<char, 4096> buffer{};
    for (ssize_t read; (read = ::read(channel[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<size_t>(read));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t at = output.rfind("\nfigures ");
    Figures figures;
    int read = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "\nfigures %lf %lf %lf %lf %lf %lf %lf%n", &figures.firstFrameMs,
                    &figures.shopMs, &figures.readyMs, &figures.readyFrames, &figures.titleMiB, &figures.mapMiB,
                    &figures.levelMiB, &read) != 7)
        return std::nullopt;
    const char* rest = output.c_str() + at + read;
    for (Holders& holders : figures.holders) {
        for (const auto field : Holders::kFields) {
            int used = 0;
            if (std::sscanf(rest, " %lf%n", &(holders.*field), &used) != 1)
                return std::nullopt;
            rest += used;
        }
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild();
    std::vector<Figures> runs;
    for (int run = 0; run < kRepetitions; ++run) {
        if (const std::optional<Figures> figures = runOnce("/proc/self/exe"))
            runs.push_back(*figures);
    }
    if (runs.empty()) {
        std::puts("no launch finished");
        return 1;
    }
    const auto medianOf = [&runs](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& figures : runs)
            values.push_back(figures.*field);
        return bench::median(values);
    };
    const double first = medianOf(&Figures::firstFrameMs);
    const double ready = medianOf(&Figures::readyMs);
    std::printf("first launch, headless at 720 x 1280, medians over %zu processes, load average %s:\n", runs.size(),
                bench::loadAverage().c_str());
    std::printf("  first frame drawn %.1f ms after the program started (goal 50 ms: %.2f x)\n", first, first / 50);
    std::printf("  start button ready after %.1f ms (goal 500 ms: %.2f x) and %.0f frames of game time\n", ready,
                ready / 500, medianOf(&Figures::readyFrames));
    const char* shopHow = std::getenv("STARTUP_BENCH_SHOP");
    const bool pressed = !shopHow || std::strcmp(shopHow, "direct") != 0;
    std::printf("  the longest frame of the shop's first opening in a level, %s: %.1f ms (goal 16.7 ms: %.2f x)\n",
                pressed ? "from a press of the diamond button" : "without a press", medianOf(&Figures::shopMs),
                medianOf(&Figures::shopMs) / bench::kFrameBudgetMs);
    std::printf("  peak resident memory: title %.0f MiB, map %.0f MiB, level %d %.0f MiB (goal 64 MiB)\n",
                medianOf(&Figures::titleMiB), medianOf(&Figures::mapMiB), kLevel, medianOf(&Figures::levelMiB));
    std::printf(
        "  held at each scene's end, MiB: resident, heap, decoded pictures, pictures uploaded, renderer's buffers\n");
    constexpr const char* kScenes[] = {"title", "map", "level"};
    for (size_t scene = 0; scene < std::size(kScenes); ++scene) {
        std::printf("    %-6s", kScenes[scene]);
        for (const auto field : Holders::kFields) {
            std::vector<double> values;
            for (const Figures& figures : runs)
                values.push_back(figures.holders[scene].*field);
            std::printf(" %6.1f", bench::median(values));
        }
        std::printf("\n");
    }
    return 0;
}
