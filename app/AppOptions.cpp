/*
 * Turns the command line into an AppOptions record, or refuses it with a logged message. Arguments
 * are walked once from left to right: plain flags are set on the spot, --import gathers a run of
 * paths, and the remaining options take the argument after them, converted by small helpers that
 * accept a text only when all of it was read. Combinations are checked after the walk, so the
 * order of the options does not matter to them. The help and version texts are built here too and
 * returned as strings, not printed.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

#include "common/FromChars.h"
#include "common/Version.h"
#include "engine/core/Log.h"
#include "game/player/PlayerLocalData.h"

namespace {

// from_chars stops at the first character it cannot use, so comparing stop with end refuses
// trailing text: "30" gives 30, while "30x" is refused although value already holds 30 by then.
// Empty text, a leading space or plus sign, and numbers too large for an int are refused as well.
// A minus sign is accepted, so callers check the range.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// The range is part of the test: zero is refused because 0 in screenshotAt means that no time was
// given, and the two comparisons also turn away NaN and infinity.
bool ParseSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = FloatFromChars(text.data(), end, value);
    return error == std::errc{} && stop == end && value > 0 && value < 1e6;
}

// One of the practice rates, 0.75 to 1.5 in steps of 0.05.
bool ParseRate(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = FloatFromChars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return false;
    // Decimal steps have no exact binary form, so the quotient is compared with the nearest whole
    // number within a small tolerance. With the 0.05 step, 1.1 gives about 22 and passes, while
    // 1.12 gives about 22.4 and is refused. The 1e-9 margins do the same for the two ends of the
    // range.
    const double steps = value / PlayerLocalData::RateStep;
    return value >= PlayerLocalData::SlowestRate - 1e-9 && value <= PlayerLocalData::FastestRate + 1e-9 &&
           std::abs(steps - std::round(steps)) < 1e-6;
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not a whole number. The width can already be written when the height fails; the caller then
// drops the whole record.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        // Parsing goes on after this flag, so a bad argument further along still makes the whole
        // call return nullopt.
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (name == "--version") {
            options.version = true;
            continue;
        }
        if (name == "--json") {
            options.importJson = true;
            continue;
        }
        // The inner loop leaves i on the last path it took, and the outer loop's increment then
        // moves to the next option: "--import a.osz b.sm --json" yields two paths and stops before
        // --json. A path that itself starts with "--" reads as an option. Repeating --import adds
        // to the same list.
        if (name == "--import") {
            // Every argument up to the next option is a path.
            while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                options.importPaths.emplace_back(arguments[++i]);
            if (options.importPaths.empty()) {
                engine::LogError("--import needs the files or folders to import");
                return std::nullopt;
            }
            continue;
        }
        if (name == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (name == "--autoplay-misses") {
            // Setting both means that the checks on autoplay below cover this option too.
            options.autoplay = options.autoplayMisses = true;
            continue;
        }
        if (name == "--figures") {
            options.figures = true;
            continue;
        }
        // Names are settled before a value is looked for, so a misspelt option is reported as
        // unknown rather than as lacking a value. A new option with a value belongs both in this
        // list and in the chain below: the chain's last branch takes whatever is left as
        // --data-dir, so a name added only here would overwrite the data folder.
        const bool takesValue = name == "--window" || name == "--screenshot" || name == "--frames" ||
                                name == "--scene" || name == "--data-dir" || name == "--settings" ||
                                name == "--play" || name == "--assets" || name == "--frame-rate" ||
                                name == "--songs" || name == "--screenshot-at" || name == "--replay" ||
                                name == "--rate";
        if (!takesValue) {
            engine::LogError("unknown option " + name);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            engine::LogError("option " + name + " needs a value");
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, even one that starts with "--";
        // stepping i keeps it from being read as an option itself.
        const std::string& value = arguments[++i];
        bool valid = true;
        // Texts and paths are stored as given; only the parsed values can turn valid false. A
        // repeated option overwrites its earlier value, except --songs, which adds a folder.
        if (name == "--window")
            valid = options.windowSizeNamed = ParseSize(value, options.windowWidth, options.windowHeight);
        else if (name == "--frames")
            valid = ParseInt(value, options.frames) && options.frames > 0;
        else if (name == "--frame-rate")
            valid = ParseInt(value, options.frameRate) && options.frameRate > 0 && options.frameRate <= 1000;
        else if (name == "--rate")
            valid = ParseRate(value, options.rate);
        else if (name == "--screenshot")
            options.screenshot = value;
        else if (name == "--screenshot-at")
            valid = ParseSeconds(value, options.screenshotAt);
        else if (name == "--scene")
            options.scene = value;
        else if (name == "--settings")
            options.settingsFile = value;
        else if (name == "--play")
            options.playSong = value;
        else if (name == "--assets")
            options.assets = value;
        else if (name == "--songs")
            options.songFolders.emplace_back(value);
        else if (name == "--replay")
            options.replayFile = value;
        else
            options.dataDir = value;
        if (!valid) {
            engine::LogError("bad value for " + name + ": " + value);
            return std::nullopt;
        }
    }
    if (options.autoplay && options.playSong.empty()) {
        engine::LogError("--autoplay and --autoplay-misses play a song given with --play");
        return std::nullopt;
    }
    if (options.rate > 0 && options.playSong.empty()) {
        engine::LogError("--rate is the rate of a song given with --play");
        return std::nullopt;
    }
    if (options.importJson && options.importPaths.empty()) {
        engine::LogError("--json reports an --import");
        return std::nullopt;
    }
    if (options.figures && (options.playSong.empty() || options.autoplay)) {
        engine::LogError("--figures is for a song given with --play that the player plays");
        return std::nullopt;
    }
    // Needs both a song, whose clock gives the moment, and a file to write to. A time of 0 can
    // only mean that none was given, since ParseSeconds refuses it.
    if (options.screenshotAt > 0 && (options.playSong.empty() || options.screenshot.empty())) {
        engine::LogError("--screenshot-at is for a --screenshot of a song given with --play");
        return std::nullopt;
    }
    if (!options.replayFile.empty() && (!options.headless || !options.playSong.empty())) {
        engine::LogError("--replay plays a replay back with --headless, without --play");
        return std::nullopt;
    }
    // A screenshot without a frame count or a song time is of the first frame.
    if (!options.screenshot.empty() && options.frames == 0 && options.screenshotAt == 0) options.frames = 1;
    return options;
}

// Defaults and ranges are written out by hand: 540x960 repeats the initial values in AppOptions,
// and 0.75 to 1.5 the limits ParseRate checks, so a change there needs one here.
std::string AppUsage() {
    return "Usage: fourbeat [OPTION]...\n"
           "A four-lane rhythm game: notes travel down four lanes to a judgement line in\n"
           "time with the music; tap, flick and hold the lane keys to hit them (D F J K\n"
           "hold, E R U I flick, Escape goes back).\n"
           "\n"
           "  --headless         run without a window (software rendering, 1/60 s frames)\n"
           "  --window WxH       window size in pixels (default 540x960)\n"
           "  --screenshot FILE  write a PNG of the last frame, then exit\n"
           "  --frames N         run N frames, then exit (1 with only --screenshot)\n"
           "  --screenshot-at S  with --play: the screenshot once the song has played S\n"
           "                     seconds (however long its frames take), then exit\n"
           "  --scene NAME       open this scene first (StartScene, MainScene, Demo)\n"
           "  --play SONG_ID     play that song of the catalogue at once; headless, the\n"
           "                     run ends after its result screen (exit 1 when the song\n"
           "                     cannot load)\n"
           "  --autoplay         with --play: the machine plays and prints the figures as\n"
           "                     one JSON line\n"
           "  --autoplay-misses  as --autoplay, but every note passes\n"
           "  --rate R           with --play: the music's rate, 0.75 to 1.5 in steps of\n"
           "                     0.05, pitch kept, in place of the player's setting (a\n"
           "                     play at another rate than 1 earns no stars and is not\n"
           "                     uploaded)\n"
           "  --import PATH...   copy the songs of .osz, .osu, .sm and .ssc files, or of\n"
           "                     folders holding them, into the data folder's songs/,\n"
           "                     print one line per chart and exit (0: all imported,\n"
           "                     1: some refused)\n"
           "  --json             with --import: one JSON object per chart instead\n"
           "  --replay FILE      with --headless: play the replay (.fbr, or its plain\n"
           "                     JSON) back on its chart and print the figures it earns;\n"
           "                     exit 0 when they are the replay's own, 3 when an event\n"
           "                     was judged otherwise (named), 1 when the file or its\n"
           "                     chart cannot be read\n"
           "  --figures          with --play: the player plays the lanes (the machine\n"
           "                     starts the play) and the figures are printed as with\n"
           "                     --autoplay; a window closes after the result screen\n"
           "  --frame-rate N     frames per second a window aims for (default the game's)\n"
           "  --songs DIR        also list the songs from outside in DIR (again for more;\n"
           "                     the data folder's songs/ is always read)\n"
           "  --data-dir DIR     the data folder: preferences, log, analytics, downloads\n"
           "                     (default $XDG_DATA_HOME/fourbeat)\n"
           "  --assets DIR       the game's assets folder (default: FOURBEAT_ASSETS, else\n"
           "                     ../share/fourbeat beside the program, else the checkout\n"
           "                     it was built from)\n"
           "  --settings FILE    a JSON file of settings overriding the shipped ones;\n"
           "                     FOURBEAT_<KEY> variables override both\n"
           "  --verbose          show every log line on the terminal, not only warnings and\n"
           "                     errors (the data folder's fourbeat.log keeps them all)\n"
           "  --help             display this help and exit\n"
           "  --version          output version information and exit\n"
           "\n"
           "Without --scene or --play the game opens at its title screen.\n";
}

std::string AppVersion() {
    return std::string("fourbeat ") + fourbeat::Version() + "\n";
}
