/*
 * Parses a text score into notes per channel and encodes them as a format 1 MIDI file. Each
 * channel has its own cursor, so lines for one channel follow each other while different channels
 * sound together. Parsing carries on after a bad line and collects the problems, so call midiFile
 * only once read has returned true. Times are kept in absolute ticks and become the format's
 * deltas only when a track is written.
 */
#include "tools/art/MidiScore.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <tuple>

namespace art {
namespace {

/// -1 for a name that is no note.
int pitchOf(const std::string& name) {
    // A name that starts with a digit is the MIDI pitch itself, from 0 to 127.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        const int number = std::atoi(name.c_str());
        return number >= 0 && number < 128 ? number : -1;
    }
    // Semitones above c, indexed by letter; a and b come first in the table but lie at the top of
    // the octave.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g')
        return -1;
    int pitch = kSteps[name[0] - 'a'];
    size_t at = 1;
    if (name[at] == '#')
        ++pitch, ++at;
    else if (name[at] == 'b' && name.size() > 2)
        --pitch, ++at;
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        return -1;
    // Octave 4 starts at 60, so "c4" is 60, and "bb3" is 11 - 1 + 48 = 58.
    pitch += 12 * (std::atoi(name.c_str() + at) + 1);
    return pitch >= 0 && pitch < 128 ? pitch : -1;
}

// Seven bits go in each byte, highest group first, with the top bit set on all but the last: 200
// becomes 0x81 0x48. Four bytes hold 28 bits, so larger values do not fit.
void putVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    int count = 0;
    do {
        bytes[count++] = value & 0x7F;
        value >>= 7;
    } while (value && count < 4);
    while (count--)
        out.push_back(bytes[count] | (count ? 0x80 : 0));
}

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    while (bytes--)
        out.push_back((value >> (8 * bytes)) & 0xFF);
}

// The byte count stands before the events, so a track is built in its own buffer first.
void putTrack(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& events) {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBig(file, static_cast<std::uint32_t>(events.size()), 4);
    file.insert(file.end(), events.begin(), events.end());
}

} // namespace

// Nothing is reset here: a second call continues at the channels' cursors, and problems from an
// earlier call still make it return false.
bool MidiScore::read(const std::string& text) {
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        const std::string where = "line " + std::to_string(number) + ": ";
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "tempo") {
            // The range also protects midiFile, which divides by the tempo and stores the result
            // in three bytes.
            if (!(words >> m_tempo) || m_tempo < 20 || m_tempo > 400)
                m_problems.push_back(where + "a tempo of 20 to 400 beats a minute");
            continue;
        }
        if (first == "channel") {
            int index = -1;
            words >> index;
            if (index < 0 || index > 15) {
                m_problems.push_back(where + "channels run from 0 to 15");
                continue;
            }
            for (std::string key; words >> key;) {
                int value = -1;
                words >> value;
                if (key == "program" && value >= 0 && value < 128)
                    m_channels[index].program = value;
                else if (key == "velocity" && value > 0 && value < 128)
                    m_channels[index].velocity = value;
                else
                    m_problems.push_back(where + "unknown or out of range: " + key);
            }
            continue;
        }
        // "9x4:" means channel 9 played four times; "3:" leaves repeats at 1. The colon must end
        // the word.
        const size_t colon = first.find(':');
        int index = -1, repeats = 1;
        if (colon == first.npos || colon + 1 != first.size() ||
            std::sscanf(first.c_str(), first.find('x') != first.npos ? "%dx%d" : "%d", &index, &repeats) < 1 ||
            index < 0 || index > 15 || repeats < 1 || repeats > 64) {
            m_problems.push_back(where + "a line of notes starts with <channel>: or <channel>x<repeats>:");
            continue;
        }
        // Collected first because each repeat goes through the tokens again, starting where the
        // last one left the cursor.
        std::vector<std::string> tokens;
        for (std::string token; words >> token;)
            tokens.push_back(token);
        Channel& channel = m_channels[index];
        for (int round = 0; round < repeats; ++round) {
            for (const std::string& token : tokens) {
                const size_t lengthAt = token.find(':');
                // "c4+e4:2" lasts two eighths; without a colon the length is one.
                const int eighths = lengthAt == token.npos ? 1 : std::atoi(token.c_str() + lengthAt + 1);
                if (eighths < 1 || eighths > 64) {
                    m_problems.push_back(where + "a length of 1 to 64 eighths: " + token);
                    continue;
                }
                const std::string pitches = token.substr(0, lengthAt);
                // A rest adds no note and only moves the cursor.
                if (pitches != "r") {
                    std::istringstream chord(pitches);
                    for (std::string name; std::getline(chord, name, '+');) {
                        // Notes of a chord share start and length, as the cursor moves once after
                        // all of them. An unknown name is reported and the others are kept.
                        const int pitch = pitchOf(name);
                        if (pitch < 0)
                            m_problems.push_back(where + "no such note: " + name);
                        else
                            channel.notes.push_back({channel.cursor, eighths * kTicksPerQuarter / 2, pitch});
                    }
                }
                channel.cursor += eighths * kTicksPerQuarter / 2;
            }
        }
    }
    return m_problems.empty();
}

// Cursors count rests too, so silence at the end belongs to the length.
int MidiScore::lengthInEighths() const {
    int longest = 0;
    for (const Channel& channel : m_channels)
        longest = std::max(longest, channel.cursor);
    return longest / (kTicksPerQuarter / 2);
}

std::vector<std::uint8_t> MidiScore::midiFile() const {
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    putBig(file, 6, 4);
    std::vector<int> used;
    for (int index = 0; index < 16; ++index) {
        if (!m_channels[index].notes.empty())
            used.push_back(index);
    }
    putBig(file, 1, 2);
    // The extra track is the one that holds the tempo.
    putBig(file, static_cast<std::uint32_t>(used.size() + 1), 2);
    putBig(file, kTicksPerQuarter, 2);

    std::vector<std::uint8_t> tempo;
    putVariable(tempo, 0);
    tempo.insert(tempo.end(), {0xFF, 0x51, 0x03});
    // MIDI wants microseconds per quarter note: a tempo of 120 gives 500000.
    putBig(tempo, static_cast<std::uint32_t>(60000000 / m_tempo), 3);
    // The end marker waits for the full length, so closing rests are kept in the file.
    putVariable(tempo, static_cast<std::uint32_t>(lengthInEighths() * kTicksPerQuarter / 2));
    tempo.insert(tempo.end(), {0xFF, 0x2F, 0x00});
    putTrack(file, tempo);

    for (const int index : used) {
        const Channel& channel = m_channels[index];
        // (tick, 0 for off / 1 for on, pitch): offs first, so a repeated note sounds again.
        std::vector<std::tuple<int, int, int>> events;
        for (const Note& note : channel.notes) {
            events.emplace_back(note.start, 1, note.pitch);
            // Ending 12 ticks early leaves a gap before the next note: a length of 240 sounds for
            // 228. At least one tick remains, so the off always sorts after its own on.
            events.emplace_back(note.start + std::max(1, note.length - 12), 0, note.pitch);
        }
        // Tick order also keeps the deltas below from going negative.
        std::sort(events.begin(), events.end());
        std::vector<std::uint8_t> track;
        putVariable(track, 0);
        // The program is set at tick 0, ahead of the first note.
        track.insert(track.end(), {static_cast<std::uint8_t>(0xC0 | index), static_cast<std::uint8_t>(channel.program)});
        int now = 0;
        for (const auto& [tick, on, pitch] : events) {
            putVariable(track, static_cast<std::uint32_t>(tick - now));
            now = tick;
            track.push_back(static_cast<std::uint8_t>((on ? 0x90 : 0x80) | index));
            track.push_back(static_cast<std::uint8_t>(pitch));
            track.push_back(static_cast<std::uint8_t>(on ? channel.velocity : 64));
        }
        putVariable(track, 0);
        track.insert(track.end(), {0xFF, 0x2F, 0x00});
        putTrack(file, track);
    }
    return file;
}

} // namespace art
