/*
 * Drives the game program through the shell, waits for it to end and reads its log back from the
 * file; two helpers keep and sample screenshots.
 */
#include "tests/support/ProgramRun.h"

#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace ProgramRun {

Outcome run(const std::string& folder, const std::string& arguments, const std::string& logName) {
    // The quotes hold paths with spaces together, while `arguments` stays bare so that the shell
    // splits it.
    const std::string command = "cd '" + folder + "' && '" CRITTERLINK_PROGRAM "' --headless --seed 1 " + arguments +
                                " > '" + logName + "' 2>&1";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.log = engine::FileUtils::readFile((std::filesystem::path(folder) / logName).string());
    return outcome;
}

void keep(const std::string& screenshot, const std::string& name) {
    std::filesystem::create_directories(REVIEW_FOLDER);
    // Takes the copy's error instead of an exception, so a missing screenshot does not end the
    // test.
    std::error_code failed;
    std::filesystem::copy_file(screenshot, std::string(REVIEW_FOLDER) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing, failed);
}

engine::Color4B pixelAt(const std::string& screenshot, int x, int y) {
    const engine::Image picture = engine::Image::decode(engine::FileUtils::readFile(screenshot));
    // Image rows count from the top: in a picture 1280 high, y = 0 reads row 1279.
    return picture.getPixel(x, picture.getHeight() - 1 - y);
}

} // namespace ProgramRun
