// Reports which of the names the game asks for resolve among the built resources.
// Usage: art_check --resources <folder> --manifest <file> [--tables <folder>] [--layouts <folder>]
//                  [--require covered|all] [--list]
// Fails when a required name does not resolve: by default only the manifest's covered rows.
#include "tools/art/AssetCheck.h"
#include "tools/art/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using art::readText;

namespace fs = std::filesystem;

// Errors go into the error code instead of being thrown. A folder that cannot be opened gives an
// empty list, and an error during the walk ends it with the files found so far. The extension is
// compared with its dot and in exact case.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->path().extension() == extension)
            files.push_back(it->path());
    }
    // A directory walk has no fixed order, so sorting keeps the order of reading the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    // Values by option, in command-line order. The value is simply the next argument, and a
    // repeated option adds to its list: "--tables a --tables b" gives {a, b}.
    std::map<std::string, std::vector<std::string>> options;
    bool list = false;
    for (int index = 1; index < argc; ++index) {
        const std::string option = argv[index];
        if (option == "--list")
            list = true;
        else if (index + 1 < argc && option.rfind("--", 0) == 0)
            options[option].push_back(argv[++index]);
        else {
            std::cerr << "unknown argument " << option << '\n';
            return 2;
        }
    }
    // Looking up an absent option creates an empty list, which is why the loops below need no test
    // for --tables or --layouts.
    if (options["--resources"].size() != 1 || options["--manifest"].empty()) {
        std::cerr << "Usage: art_check --resources <folder> --manifest <file> [--tables <folder>] [--layouts <folder>]"
                     " [--require covered|all] [--list]\n";
        return 2;
    }
    const std::string require = options["--require"].empty() ? "covered" : options["--require"].back();
    const fs::path root = options["--resources"].front();

    art::AssetCheck check(root.string());
    for (const std::string& manifest : options["--manifest"]) {
        const std::string text = readText(manifest);
        // readText answers an unreadable file and an empty one alike, so an empty manifest stops
        // the run too.
        if (text.empty()) {
            std::cerr << "error: cannot read the manifest " << manifest << '\n';
            return 2;
        }
        check.readManifest(text, manifest);
    }
    for (const std::string& folder : options["--tables"]) {
        for (const fs::path& table : filesIn(folder, ".h"))
            check.readTable(readText(table), table.string());
    }
    // A layout is known by its path below the given folder, "ui/a.csb" for "<folder>/ui/a.csb",
    // while a table keeps its full path.
    for (const std::string& folder : options["--layouts"]) {
        for (const fs::path& layout : filesIn(folder, ".csb"))
            check.readLayout(readText(layout), fs::relative(layout, folder).string());
    }

    const std::vector<art::AssetCheck::Finding> findings = check.run();
    struct Tally {
        int resolved = 0, total = 0;
    };
    // Both maps are keyed by kind, and the first finding of a kind creates its tally at zero.
    std::map<std::string, Tally> covered, later;
    int failures = 0;
    for (const auto& finding : findings) {
        const art::AssetCheck::Entry& entry = finding.entry;
        Tally& tally = (entry.covered ? covered : later)[entry.kind];
        ++tally.total;
        tally.resolved += finding.resolved;
        if (finding.resolved)
            continue;
        // An unresolved row that is not covered is by default no failure and shows up only with
        // --list, as "later:". With --require all it counts and prints as "error:".
        const bool required = require == "all" || entry.covered;
        failures += required;
        if (required || list) {
            std::cout << (required ? "error: " : "later: ") << entry.kind << ' ' << entry.name
                      << (entry.where.empty() ? "" : " (" + entry.where + ")") << ": " << finding.reason << "  ["
                      << entry.source << "]\n";
        }
    }
    // Prints for example "covered now: a 3/4 b 2/2  (5 of 6 resolve)", with the kinds in
    // alphabetical order.
    const auto print = [](const char* title, const std::map<std::string, Tally>& tallies) {
        Tally sum;
        std::cout << title << ':';
        for (const auto& [kind, tally] : tallies) {
            std::cout << ' ' << kind << ' ' << tally.resolved << '/' << tally.total;
            sum.resolved += tally.resolved;
            sum.total += tally.total;
        }
        std::cout << "  (" << sum.resolved << " of " << sum.total << " resolve)\n";
    };
    print("covered now", covered);
    print("for later", later);
    std::cout << failures << (require == "all" ? " names" : " covered names") << " do not resolve\n";
    // 1 means that required names are unresolved; 2 is kept for bad arguments and unreadable
    // manifests.
    return failures == 0 ? 0 : 1;
}
