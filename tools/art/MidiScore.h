#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// Reads a short text score and writes a standard MIDI file, so the music stays a readable source that fluidsynth
/// renders at build time.
///
///   tempo <beats a minute>
///   channel <0-15> program <0-127> [velocity <1-127>]
///   <channel>[x<repeats>]: <token>...     a token is <note>[+<note>...][:<eighths>] or r[:<eighths>]
/// A note is a name and octave (c4 is middle C; sharps as c#4, flats as eb4) or a MIDI number (drums on channel 9).
class MidiScore {
public:
    bool read(const std::string& text);
    [[nodiscard]] std::vector<std::uint8_t> midiFile() const;
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }
    /// The length in eighths of the longest channel.
    [[nodiscard]] int lengthInEighths() const;
    [[nodiscard]] double lengthInSeconds() const { return lengthInEighths() * 30.0 / m_tempo; }

    static constexpr int kTicksPerQuarter = 480;

private:
    struct Note {
        int start = 0;
        int length = 0;
        int pitch = 0;
    };
    struct Channel {
        int program = 0;
        int velocity = 96;
        int cursor = 0;
        std::vector<Note> notes;
    };
    std::vector<Channel> m_channels = std::vector<Channel>(16);
    int m_tempo = 120;
    std::vector<std::string> m_problems;
};

} // namespace art
