// The screen gallery: plays the game to every screen of docs/screens.md, saves a picture of each and a contact
// sheet, and runs the readability check over them. docs/screens.md tells how to run it.

#include "tools/screen_gallery/GalleryRun.h"

#include <iostream>
#include <string>

namespace {

// Goes to the output for `--help` and to the error stream for bad usage. A flag added to the loop
// in `main` needs its line here.
constexpr const char* kUsage =
    "Usage: screen_gallery [--table FILE] [--out FOLDER] [--resources FOLDER] [--baseline FILE]\n"
    "                      [--screen NAME]... [--chain NAME] [--no-check]\n"
    "  --table FILE       the screens, docs/screens.md unless given\n"
    "  --out FOLDER       where the pictures, node lists, findings and contact sheet go\n"
    "  --resources FOLDER the built resources\n"
    "  --baseline FILE    known findings, one key a line, which do not fail the run\n"
    "  --screen NAME      only this screen; may repeat\n"
    "  --chain NAME       only the screens of the launch that begins with this screen\n"
    "  --no-check         pictures only\n"
    "Exit code 0 when every screen was reached and no finding is new, 1 otherwise, 2 for bad usage.\n";

} // namespace

// Starts from built-in paths, lets the flags replace them from left to right, and returns what
// `runGallery` gives. A repeated flag keeps its last value, while each `--screen` adds a name.
int main(int argc, char** argv) {
    GalleryOptions options;
    options.projectRoot = PROJECT_ROOT;
    options.table = std::string(PROJECT_ROOT) + "/docs/screens.md";
    options.outFolder = REVIEW_FOLDER;
    options.builtResources = BUILT_RESOURCES;
    for (int at = 1; at < argc; ++at) {
        const std::string flag = argv[at];
        // A flag that needs a value but stands last matches no branch below and ends as bad usage.
        // The value is taken as it stands: `--out --no-check` names a folder `--no-check`.
        const bool hasValue = at + 1 < argc;
        // Ends the run at once, whatever follows it; a bad argument before it is met first and
        // gives 2.
        if (flag == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (flag == "--no-check")
            options.check = false;
        else if (flag == "--table" && hasValue)
            options.table = argv[++at];
        else if (flag == "--out" && hasValue)
            options.outFolder = argv[++at];
        else if (flag == "--resources" && hasValue)
            options.builtResources = argv[++at];
        else if (flag == "--baseline" && hasValue)
            options.baseline = argv[++at];
        else if (flag == "--screen" && hasValue)
            options.screens.emplace_back(argv[++at]);
        else if (flag == "--chain" && hasValue)
            options.chain = argv[++at];
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    return runGallery(options);
}
