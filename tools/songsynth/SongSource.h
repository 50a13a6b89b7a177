#pragma once
// A song as its author writes it: tempo, key, grooves, melodies and the form that strings
// them together. Read from a small JSON file (tools/songs/*.song).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace songsynth {

inline constexpr int StepsPerBar = 16;  // sixteenth notes in a 4/4 bar

// One bar-cycled pattern per part; each string holds 16 steps per bar.
struct Groove {
    std::string kick;   // 'x' hit, 'X' accent, '.' rest
    std::string snare;  // 'x' hit, 'X' accent (flick-worthy), '.' rest
    std::string hat;    // 'x' closed, 'o' open, '.' rest
    std::string bass;   // chord-relative: '1' root, '3' third, '5' fifth, '7' seventh, '8' octave, '-' hold
    std::string arp;    // chord tone '1'..'4', '.' rest
};

struct Section {
    int bars = 4;             // length of the section
    std::string groove;       // key into Song::grooves; empty = no drums, bass or arp
    std::string melody;       // key into Song::melodies; empty = no lead
    bool pad = true;          // sustained chords
    bool crash = false;       // cymbal on the first beat
    std::vector<int> chords;  // overrides Song::chords for this section when not empty
};

// A hand-placed chart note (the tutorial); the synth sounds a cue on each one.
struct ScriptNote {
    double beat = 0;    // from the start of the song
    int lane = 1;       // 0 to 4
    int type = 1;       // 1 tap, 2 flick, 3/4 hold
    double length = 0;  // hold length in beats
};

struct Song {
    std::string slug;  // file stem of the source
    std::string name;  // shown title; names the chart, music and cover files
    std::string artist;
    int bpm = 120;
    int root = 45;                // MIDI note of the tonic in the bass octave
    std::vector<int> scale;       // semitones of the seven scale steps
    int leadOctave = 2;           // lead sits this many octaves above the bass tonic
    std::string lead = "square";  // square, saw, triangle, pluck, bell, organ
    std::string bass = "saw";     // saw, square, sine, fm
    std::string pad = "strings";  // strings, choir, none
    double kitTone = 1.0;         // drum pitch factor
    double swing = 0.0;           // delay of odd sixteenths, as a share of a step
    std::vector<int> chords;      // scale degree (1 to 7) of each bar, cycled
    std::map<std::string, Groove> grooves;
    std::map<std::string, std::vector<std::string>> melodies;  // 16 steps per bar, cycled
    std::vector<Section> form;
    std::vector<ScriptNote> script;  // when not empty, the only chart (easy)
    unsigned seed = 1;

    int TotalBars() const;
    double StepSeconds() const { return 60.0 / bpm / 4.0; }
    double BarSeconds() const { return StepSeconds() * StepsPerBar; }
    // Length of the music (with the ring-out) and of the play.
    double MusicSeconds() const { return TotalBars() * BarSeconds() + 2.5; }
    double PlaySeconds() const { return TotalBars() * BarSeconds() + 1.0; }
};

// Reads a song source; on failure returns nothing and sets error to a message naming the file.
std::optional<Song> LoadSong(const std::filesystem::path& file, std::string& error);
std::optional<Song> ParseSong(const std::string& text, const std::string& slug, std::string& error);

}  // namespace songsynth
