// Writes the MIDI file of a text score, and its length in seconds for the step that trims the rendering.
// Usage: art_midi <score> <out.mid> <out length file>
#include "tools/art/MidiScore.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Usage: art_midi <score> <out.mid> <out length file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream text;
    text << in.rdbuf();
    art::MidiScore score;
    if (!in || !score.read(text.str()) || score.lengthInEighths() == 0) {
        for (const std::string& problem : score.problems())
            std::cerr << "error: " << argv[1] << ": " << problem << '\n';
        if (score.problems().empty())
            std::cerr << "error: " << argv[1] << ": no notes\n";
        return 1;
    }
    const std::vector<std::uint8_t> file = score.midiFile();
    std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<std::streamsize>(file.size()));
    std::ofstream(argv[3]) << score.lengthInSeconds() << '\n';
    return 0;
}
