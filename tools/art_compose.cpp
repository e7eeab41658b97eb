// Writes the SVG of every picture in a recipe and renders the changed ones with rsvg-convert.
// Usage: art_compose <palette> <parts folder> <recipe> <svg folder> <png folder> <frame list>
#include "tools/art/SvgComposer.h"
#include "tools/art/TextFile.h"

#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

using art::readText;

namespace fs = std::filesystem;

/// Leaves the file alone when it already holds the text, so its picture is not rendered again.
bool writeIfChanged(const fs::path& path, const std::string& text) {
    if (fs::exists(path) && readText(path) == text)
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return true;
}

std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (const char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// A picture named .jpg is rendered as a PNG and then written again as a JPEG, so the file is what its name says.
bool rewriteAsJpeg(const fs::path& path) {
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        std::cerr << "error: cannot read " << path.string() << ": " << IMG_GetError() << '\n';
        return false;
    }
    const fs::path part = path.string() + ".part";
    const bool saved = IMG_SaveJPG(surface, part.string().c_str(), 90) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        std::cerr << "error: cannot write " << part.string() << ": " << IMG_GetError() << '\n';
        return false;
    }
    fs::rename(part, path);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "Usage: art_compose <palette> <parts folder> <recipe> <svg folder> <png folder> <frame list>\n";
        return 2;
    }
    art::SvgComposer composer;
    composer.readPalette(readText(argv[1]));
    composer.setPartsFolder(argv[2]);
    const std::vector<art::SvgComposer::Picture> pictures = composer.compose(readText(argv[3]), argv[3]);
    for (const std::string& problem : composer.problems())
        std::cerr << "error: " << problem << '\n';
    if (!composer.problems().empty())
        return 1;

    const fs::path svgFolder = argv[4];
    const fs::path pngFolder = argv[5];
    struct Job {
        fs::path svg, png;
        int width, height;
    };
    std::vector<Job> jobs;
    std::ostringstream list;
    for (const auto& picture : pictures) {
        const fs::path svg = svgFolder / (picture.name + ".svg");
        const fs::path png = pngFolder / picture.name;
        if (writeIfChanged(svg, picture.svg) || !fs::exists(png))
            jobs.push_back({svg, png, picture.width, picture.height});
        list << picture.name << '\t' << fs::absolute(png).string() << '\n';
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < std::max(1u, std::thread::hardware_concurrency()); ++worker) {
        workers.emplace_back([&] {
            for (size_t index; (index = next++) < jobs.size();) {
                const Job& job = jobs[index];
                fs::create_directories(job.png.parent_path());
                const std::string command = "rsvg-convert -w " + std::to_string(job.width) + " -h " +
                                            std::to_string(job.height) + " -o " + quoted(job.png) + ' ' +
                                            quoted(job.svg);
                if (std::system(command.c_str()) != 0) {
                    std::cerr << "error: rsvg-convert failed on " << job.svg.string() << '\n';
                    // The next build must try again.
                    fs::remove(job.svg);
                    ++failed;
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (const Job& job : jobs)
        if (job.png.extension() == ".jpg" && fs::exists(job.png) && !rewriteAsJpeg(job.png)) {
            fs::remove(job.svg);
            ++failed;
        }
    writeIfChanged(argv[6], list.str());
    return failed == 0 ? 0 : 1;
}
