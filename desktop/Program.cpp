/*
 * Runs the desktop game from its arguments to an exit code. Folders come first, then the display,
 * the engine's shared services, the application and the frame loop; each stage relies on those
 * before it. Most state set here lives in the engine's singletons, which is why the order matters
 * and why `Director::shutdown` ends the run. Bad input is told from a failed run by the exit code.
 */
#include "desktop/Program.h"

#include "app/SavedGameCheck.h"
#include "desktop/Display.h"
#include "desktop/FrameLoop.h"
#include "desktop/LevelStart.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SdlAudioBackend.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <cstdio>
#include <filesystem>

using namespace engine;

namespace {

// A packaged game has them beside the program; one built from source uses those of its source tree.
std::string defaultResourceFolder() {
    // On an error `read_symlink` returns an empty path instead of throwing, and "resources" alone
    // would mean a folder below the current directory. The test of `ignored` rules that out.
    std::error_code ignored;
    const std::string beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "resources";
    return !ignored && FileUtils::isDirectoryExist(beside) ? beside : SOURCE_RESOURCES;
}

// Checks each resource folder before it changes any path, so a missing one leaves the file
// utilities as they were.
bool setUpFolders(const Options& options) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> folders = options.resourceFolders;
    if (folders.empty())
        folders.push_back(defaultResourceFolder());
    for (const std::string& folder : folders) {
        if (!FileUtils::isDirectoryExist(folder)) {
            log("There is no resource folder %s; try --resources", folder.c_str());
            return false;
        }
    }
    // The last folder is the root, and those before it are searched first, in the order given.
    files->setResourceRoot(folders.back());
    std::vector<std::string> searchPaths;
    // With folders a, b and c, c becomes the root, and a and b are searched in that order. `index
    // + 1` leaves out the last one.
    for (size_t index = 0; index + 1 < folders.size(); ++index)
        searchPaths.push_back(std::filesystem::absolute(folders[index]).string());
    searchPaths.emplace_back();
    files->setSearchPaths(std::move(searchPaths));
    const std::string dataFolder = options.dataFolder.empty() ? files->getWritablePath() : options.dataFolder;
    // Asked before the folder is put to use, so that a player learns at the start, not at the
    // first save, that progress would be lost.
    if (const std::optional<std::string> reason = whyNothingCanBeSaved(dataFolder)) {
        log("Cannot save the game in %s: %s; give a writable folder with --data-dir", dataFolder.c_str(),
            reason->c_str());
        return false;
    }
    files->setWritablePath(dataFolder);
    return true;
}

// Must run before the application is created and launched, so that both find the settings, host,
// seed and clock in place.
void setUpEngine(const Options& options) {
    *Settings::getInstance() = options.settings;
    HostBridge::install(std::make_shared<DesktopHost>(options.purchases));
    if (options.seed)
        Random::getInstance()->setFixedSeed(*options.seed);
    if (options.headless) {
        // Nothing may depend on how fast the machine is: the clock and the texture loader keep step with the frames.
        Clock::getInstance()->pin(Clock::getInstance()->nowSeconds());
        TextureCache::getInstance()->setWaitsForAsyncLoads(true);
    } else {
        // Only a run with a window gets a sound backend; a headless one is given none here.
        AudioEngine::getInstance()->setBackend(createSdlAudioBackend());
    }
}

// Draws the scene once more so that the pixels read are those of the state in which the loop
// stopped.
bool saveScreenshot(const std::string& path) {
    Director* director = Director::getInstance();
    director->drawScene();
    return director->getRenderer()->readPixels().savePng(path);
}

// The application must exist by now, and its launch must have given the director a view. A failure
// before the loop is built returns at once, with nothing sent to the background.
bool launchAndPlay(const Options& options, InputScript script, Display& display) {
    Application* application = Application::getInstance();
    if (!application || !application->applicationDidFinishLaunching() || !Director::getInstance()->getView()) {
        log("The game failed to launch");
        return false;
    }
    if (options.level && !openLevelAtLaunch(*options.level))
        return false;
    FrameLoop loop(*application, options, std::move(script));
    // A display that does not open skips the loop and the screenshot but still reaches the
    // background step below.
    bool succeeded = display.open();
    if (succeeded) {
        loop.run();
        // A screenshot that was asked for and cannot be saved makes the whole run a failure.
        succeeded = options.screenshotFile.empty() || saveScreenshot(options.screenshotFile);
    }
    // The game knows no "quit": like any phone application it saves when it goes to the background.
    loop.setInBackground(true);
    return succeeded;
}

} // namespace

// For callers that have their own options: the data folder's name and the check of the server URL
// are left to them, as only `runProgram` does those.
bool setUpProgram(const Options& options) {
    if (!setUpFolders(options))
        return false;
    setUpEngine(options);
    return true;
}

ExitCode runProgram(const std::vector<std::string>& arguments,
                    const std::function<void(const Options&)>& createApplication) {
    // Before the options: the config file lives in this folder.
    FileUtils::getInstance()->setDataFolderName("critterlink");
    const std::optional<Options> options = Options::load(arguments);
    if (!options)
        return ExitCode::BadUsage;
    if (options->help) {
        std::fputs(Options::helpText().c_str(), stdout);
        return ExitCode::Success;
    }
    if (options->settings.serverScheme() == Settings::Scheme::Other) {
        log("The server URL must begin with https:// or http://");
        return ExitCode::BadUsage;
    }
    // No input file means an empty script, which is valid. Only a file that fails to load leaves
    // `script` unset and ends the run as bad usage.
    std::optional<InputScript> script =
        options->inputFile.empty() ? InputScript() : InputScript::load(options->inputFile);
    if (!script || !setUpFolders(*options))
        return ExitCode::BadUsage;

    // A local of this function, so it is destroyed after `Director::shutdown` below.
    Display display(options->headless);
    if (!display.isAvailable())
        return ExitCode::Failure;
    setUpEngine(*options);
    createApplication(*options);
    const bool succeeded = launchAndPlay(*options, std::move(*script), display);
    Director::shutdown();
    return succeeded ? ExitCode::Success : ExitCode::Failure;
}
