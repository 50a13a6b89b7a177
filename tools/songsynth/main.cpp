// songsynth: makes the game's music, charts, catalogue and sound effects from tools/songs.
//
//   songsynth generate SONGS_DIR ASSETS_DIR [--no-music] [--only SOURCE]
//   songsynth render SONG_FILE OUT.wav [--seconds N]
//   songsynth probe SONG_FILE [--seconds N]
//   songsynth stats SONGS_DIR

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/songsynth/Arrangement.h"
#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/ContentPlan.h"
#include "tools/songsynth/OggWriter.h"
#include "tools/songsynth/OnsetProbe.h"
#include "tools/songsynth/SoundEffects.h"
#include "tools/songsynth/Synth.h"
#include "tools/songsynth/WavWriter.h"

namespace fs = std::filesystem;
using namespace songsynth;

namespace {

constexpr float OggQuality = 0.3f;

// Exit code 2 marks a wrong command line; failures while working return 1.
int Usage() {
    std::cerr << "usage: songsynth generate SONGS_DIR ASSETS_DIR [--no-music] [--only SOURCE]\n"
                 "       songsynth render SONG_FILE OUT.wav [--seconds N]\n"
                 "       songsynth probe SONG_FILE [--seconds N]\n"
                 "       songsynth stats SONGS_DIR\n";
    return 2;
}

std::string Option(const std::vector<std::string>& args, const std::string& name,
                   const std::string& fallback) {
    // Stops one short of the end so that a value always follows the name. A trailing "--only" with
    // nothing after it therefore gives the fallback. The first match wins.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return fallback;
}

bool Flag(const std::vector<std::string>& args, const std::string& name) {
    for (const auto& a : args) {
        if (a == name) return true;
    }
    return false;
}

bool WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps line endings as given, so the output is the same on every platform.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) std::cerr << "songsynth: " << file.string() << ": cannot be written\n";
    return bool(out);
}

// Works in three stages: text content, then songs, then sound effects. The first failure ends the
// run with 1 and leaves the files already written in place.
int Generate(const fs::path& songsDir, const fs::path& assets, bool music, const std::string& only) {
    std::string error;
    auto plan = LoadPlan(songsDir, error);
    if (!plan) {
        std::cerr << "songsynth: " << error << "\n";
        return 1;
    }
    for (const TextFile& file : TextContent(*plan)) {
        if (!WriteText(assets / file.path, file.text)) return 1;
    }
    // Without music the sound effects are skipped too, so only the text content is refreshed.
    if (!music) return 0;
    for (const auto& [source, song] : plan->songs) {
        // The filter compares the key in the plan's song map, not the song's display name. A value
        // that matches nothing renders no song and is not reported.
        if (!only.empty() && source != only) continue;
        const fs::path file = assets / MusicPath(song.name);
        fs::create_directories(file.parent_path());
        std::cerr << "songsynth: rendering " << song.name << " (" << song.MusicSeconds() << " s)\n";
        // No length limit is passed, so the song is rendered in full and gets its closing fade.
        if (!WriteOgg(file, RenderSong(song, Arrange(song)), {song.name, song.artist}, OggQuality, error)) {
            std::cerr << "songsynth: " << error << "\n";
            return 1;
        }
    }
    // A run for a single song leaves the sound effects alone, though all the text content has been
    // written by now.
    if (!only.empty()) return 0;
    for (const std::string& name : SoundEffectNames()) {
        const fs::path file = assets / SoundPath(name);
        fs::create_directories(file.parent_path());
        // Effects are stored in mono, which keeps the left channel only.
        if (!WriteWav(file, RenderSoundEffect(name), true, error)) {
            std::cerr << "songsynth: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

int Render(const fs::path& songFile, const fs::path& out, double seconds) {
    std::string error;
    auto song = LoadSong(songFile, error);
    // The order matters: a song that failed to load ends the test before it is dereferenced. Both
    // steps report through the same error string. A limit of 0 renders the whole song.
    if (!song || !WriteWav(out, RenderSong(*song, Arrange(*song), seconds), false, error)) {
        std::cerr << "songsynth: " << error << "\n";
        return 1;
    }
    return 0;
}

int Probe(const fs::path& songFile, double seconds) {
    std::string error;
    auto song = LoadSong(songFile, error);
    if (!song) {
        std::cerr << "songsynth: " << error << "\n";
        return 1;
    }
    // The same events feed both the audio and the charts, so the note times are compared with
    // sound made from the same arrangement.
    const auto events = Arrange(*song);
    const StereoBuffer audio = RenderSong(*song, events, seconds);
    // Prints the length actually rendered, which is shorter than the requested one when the song
    // itself is shorter.
    std::printf("%s, first %.1f s\n", song->name.c_str(), audio.Seconds());
    for (const Chart& chart : MakeCharts(*song, events)) {
        // The step length lets the probe compare each note time with one shifted by half a step;
        // the shifted figures are the baseline for judging the others. Shares are fractions, hence
        // the factor of 100 when printing.
        const OnsetFigures f = ProbeOnsets(audio, chart, song->StepSeconds());
        std::printf(
            "  %-6s %3d note times: clear onset at %5.1f %% (shifted half a step: %5.1f %%), "
            "median rise %.2f vs %.2f, twice the shifted rise at %5.1f %%\n",
            chart.difficulty.c_str(), f.notes, 100 * f.onBeatShare, 100 * f.offBeatShare, f.medianOnBeat,
            f.medianOffBeat, 100 * f.strongerShare);
    }
    return 0;
}

// Prints one row per chart. It arranges the songs and makes the charts but renders no audio, so it
// is much quicker than a probe of every song.
int Stats(const fs::path& songsDir) {
    std::string error;
    auto plan = LoadPlan(songsDir, error);
    if (!plan) {
        std::cerr << "songsynth: " << error << "\n";
        return 1;
    }
    std::printf("%-22s %4s %6s  %-6s %5s %6s %5s %5s %5s %5s\n", "song", "bpm", "secs", "chart", "notes",
                "per s", "flick", "hold", "chord", "any");
    // Rows follow the catalogue's order. An entry whose source is absent from the song map makes
    // at() throw, which main reports.
    for (const auto& entry : plan->catalogue.songs) {
        const Song& song = plan->songs.at(entry.source);
        for (const Chart& chart : MakeCharts(song, Arrange(song))) {
            int flicks = 0, holds = 0, chords = 0, any = 0;
            for (size_t i = 0; i < chart.notes.size(); ++i) {
                const ChartNote& n = chart.notes[i];
                // Comparisons count as 0 or 1. Note types 3 and 4 both go into the hold column,
                // and lane 0 is counted as "any" whatever the type.
                flicks += n.type == 2;
                holds += n.type == 3 || n.type == 4;
                any += n.lane == 0;
                // Counts notes that share a time with the one just before, so a pair adds 1 and
                // three together add 2. It relies on simultaneous notes being neighbours in the
                // list.
                chords += i > 0 && chart.notes[i - 1].timeMs == n.timeMs;
            }
            // Times are in milliseconds. An empty chart has no front or back to read, so both ends
            // become 0.
            const double first = chart.notes.empty() ? 0 : chart.notes.front().timeMs / 1000;
            const double last = chart.notes.empty() ? 0 : chart.notes.back().timeMs / 1000;
            // The rate is taken over the span from first to last note, not the song's length: 300
            // notes across 120 s give 2.50. The floor of one second avoids dividing by zero for an
            // empty chart or a single note.
            std::printf("%-22s %4d %6.1f  %-6s %5zu %6.2f %5d %5d %5d %5d\n", song.name.c_str(), song.bpm,
                        song.MusicSeconds(), chart.difficulty.c_str(), chart.notes.size(),
                        chart.notes.size() / std::max(1.0, last - first), flicks, holds, chords, any);
        }
    }
    return 0;
}

}  // namespace

static int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args[0];
    // Read for every command, though only render and probe use it. Text that is not a number
    // parses as 0, which counts as no limit given.
    const double seconds = std::strtod(Option(args, "--seconds", "0").c_str(), nullptr);
    // The counts include the command word itself, so 3 means two paths. A known command with too
    // few arguments falls through to the usage text.
    if (command == "generate" && args.size() >= 3) {
        return Generate(args[1], args[2], !Flag(args, "--no-music"), Option(args, "--only", ""));
    }
    if (command == "render" && args.size() >= 3) return Render(args[1], args[2], seconds);
    // A missing, zero or negative length becomes 20 s here, whereas render takes it as the whole
    // song.
    if (command == "probe" && args.size() >= 2) return Probe(args[1], seconds > 0 ? seconds : 20);
    if (command == "stats" && args.size() >= 2) return Stats(args[1]);
    return Usage();
}

// A tool run never ends in an uncaught exception: a file system failure is reported.
int main(int argc, char** argv) {
    // Covers calls such as create_directories, which throw on failure instead of filling the error
    // string. The result is the same exit code 1 as for reported errors.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "songsynth: " << e.what() << "\n";
        return 1;
    }
}
