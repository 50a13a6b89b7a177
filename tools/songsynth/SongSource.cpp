/*
 * Turns the JSON text of a song into a checked Song value. Loading reads the file and hands its
 * text to the parser; the builder then fills in defaults, cleans patterns and chord lists, and
 * throws on the first rule broken. The parser catches that, so a malformed song reaches the caller
 * as an empty result with a message. Grooves and melodies are read before the form because
 * sections refer to them by name.
 */
#include "tools/songsynth/SongSource.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace songsynth {
namespace {

using nlohmann::json;

// Each row lists semitones above the tonic. A new scale needs seven entries too, one for each
// chord degree from 1 to 7.
const std::map<std::string, std::vector<int>>& Scales() {
    static const std::map<std::string, std::vector<int>> scales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},         {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}},
    };
    return scales;
}

// Patterns may be spaced out in bars for reading; the spaces carry no meaning.
std::string Pattern(const json& value, const std::string& what) {
    std::string out;
    for (char c : value.get<std::string>()) {
        if (c != ' ') out += c;
    }
    // The length is checked after the spaces are gone: "x... x... x... x..." counts as 16 steps
    // and passes, while 0 or 12 steps throw.
    if (out.empty() || out.size() % StepsPerBar != 0) {
        throw std::runtime_error(what + ": a pattern needs whole bars of 16 steps, got " +
                                 std::to_string(out.size()));
    }
    return out;
}

std::string OptionalPattern(const json& object, const char* key, const std::string& where) {
    // A missing key gives an empty string, but a key that is present must hold at least one whole
    // bar.
    if (!object.contains(key)) return {};
    return Pattern(object.at(key), where + "." + key);
}

std::vector<int> Degrees(const json& value, const std::string& what) {
    std::vector<int> out;
    std::istringstream in(value.get<std::string>());
    int degree = 0;
    while (in >> degree) {
        if (degree < 1 || degree > 7) throw std::runtime_error(what + ": chord degrees run from 1 to 7");
        out.push_back(degree);
    }
    // Reading stops at the end of the text or at something that is no number; the former sets eof.
    // So "1 5 6 4" gives four degrees, "1 x" throws, and blank text gives an empty list.
    if (!in.eof()) throw std::runtime_error(what + ": chords are degrees separated by spaces");
    return out;
}

const json& Empty() {
    // Static, so that the references bound to it in Build stay valid; iterating it yields nothing.
    static const json empty = json::object();
    return empty;
}

Song Build(const json& doc, const std::string& slug) {
    Song song;
    song.slug = slug;
    song.name = doc.at("name").get<std::string>();
    song.artist = doc.at("artist").get<std::string>();
    song.bpm = doc.at("bpm").get<int>();
    // Step lengths divide by bpm, so zero must not pass; the limits give steps from 0.375 s at 40
    // down to 0.0625 s at 240.
    if (song.bpm < 40 || song.bpm > 240) throw std::runtime_error("bpm must lie between 40 and 240");
    song.root = doc.value("root", 45);
    const std::string scaleName = doc.value("scale", "major");
    auto scale = Scales().find(scaleName);
    if (scale == Scales().end()) throw std::runtime_error("unknown scale \"" + scaleName + "\"");
    song.scale = scale->second;
    song.leadOctave = doc.value("leadOctave", 2);
    song.lead = doc.value("lead", song.lead);
    song.bass = doc.value("bass", song.bass);
    song.pad = doc.value("pad", song.pad);
    song.kitTone = doc.value("kitTone", 1.0);
    song.swing = doc.value("swing", 0.0);
    song.seed = doc.value("seed", 1u);
    song.chords = Degrees(doc.at("chords"), "chords");
    // An empty list is refused here but not for a section, where it means that the song's own
    // chords apply.
    if (song.chords.empty()) throw std::runtime_error("chords: at least one degree is needed");

    const json& grooves = doc.contains("grooves") ? doc.at("grooves") : Empty();
    for (const auto& [key, value] : grooves.items()) {
        const std::string where = "grooves." + key;
        song.grooves[key] =
            Groove{OptionalPattern(value, "kick", where), OptionalPattern(value, "snare", where),
                   OptionalPattern(value, "hat", where), OptionalPattern(value, "bass", where),
                   OptionalPattern(value, "arp", where)};
    }
    const json& melodies = doc.contains("melodies") ? doc.at("melodies") : Empty();
    for (const auto& [key, value] : melodies.items()) {
        std::vector<std::string> bars;
        for (const auto& bar : value) bars.push_back(Pattern(bar, "melodies." + key));
        song.melodies[key] = bars;
    }
    for (const auto& value : doc.at("form")) {
        Section section;
        section.bars = value.at("bars").get<int>();
        section.groove = value.value("groove", "");
        section.melody = value.value("melody", "");
        section.pad = value.value("pad", true);
        section.crash = value.value("crash", false);
        if (value.contains("chords")) section.chords = Degrees(value.at("chords"), "form.chords");
        if (section.bars <= 0) throw std::runtime_error("form: a section needs at least one bar");
        // An empty name is a valid choice that leaves the groove out; any other must already be in
        // the map, so that later lookups by this key succeed.
        if (!section.groove.empty() && !song.grooves.count(section.groove)) {
            throw std::runtime_error("form: unknown groove \"" + section.groove + "\"");
        }
        if (!section.melody.empty() && !song.melodies.count(section.melody)) {
            throw std::runtime_error("form: unknown melody \"" + section.melody + "\"");
        }
        song.form.push_back(section);
    }
    if (song.form.empty()) throw std::runtime_error("form: at least one section is needed");
    const json& script = doc.contains("script") ? doc.at("script") : Empty();
    for (const auto& value : script) {
        song.script.push_back(ScriptNote{value.at(0).get<double>(), value.at(1).get<int>(),
                                         value.at(2).get<int>(), value.at(3).get<double>()});
    }
    return song;
}

}  // namespace

// The music and play lengths rest on this sum: 32 bars at 120 bpm last 64 s, so the play takes 65
// s and the music 66.5 s.
int Song::TotalBars() const {
    int bars = 0;
    for (const auto& section : form) bars += section.bars;
    return bars;
}

std::optional<Song> ParseSong(const std::string& text, const std::string& slug, std::string& error) {
    try {
        return Build(json::parse(text), slug);
    } catch (const std::exception& e) {
        error = slug + ": " + e.what();
        return std::nullopt;
    }
}

std::optional<Song> LoadSong(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto song = ParseSong(text.str(), file.stem().string(), error);
    // Swaps the slug in front of the message for the full path, so "demo: chords: ..." becomes
    // "songs/demo.song: chords: ...".
    if (!song) error = file.string() + ": " + error.substr(error.find(": ") + 2);
    return song;
}

}  // namespace songsynth
