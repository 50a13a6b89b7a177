/*
 * Walks an assets folder and gathers one message for each content problem, without changing a
 * file. Run empties the lists left by an earlier run, then calls the checks in a fixed order, and
 * each check appends to the shared problems_. The catalogue check must come first: it fills
 * songIds_, which the pack check looks ids up in, and coverNames_, which the cover comparison
 * walks. A check that cannot read its own file reports that and returns, so the later checks still
 * run.
 */
#include "tools/contentcheck/ContentChecker.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "tools/contentcheck/ChartCheck.h"
#include "tools/contentcheck/CoverCheck.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const char* const CataloguePath = "StreamingAssets/SongLib/songLib.json";
// Stems without an extension: CheckSoundEffects accepts either a .wav or an .ogg for each.
const char* const SoundEffects[] = {"tap",   "popOut", "popIn",     "start",     "error",
                                    "time1", "time2",  "completed", "fullCombo", "star"};

// A file that cannot be opened gives empty text rather than an error, which the JSON parse then
// rejects and the GIF test fails. Binary mode keeps the bytes as they are on disk, which that
// signature test relies on.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares just the eight signature bytes, so a damaged picture with a good start passes here and
// is left for PrintCover to reject. A file that is missing or shorter than eight bytes fails the
// read, which makes the stream false.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

// Digits only: "12" passes, while "-5", "1.5", " 12" and empty text do not. Callers that allow an
// empty value test for it first.
bool IsWholeText(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Catalogue values are used as text: a string as it stands, a number as its digits.
std::string AsText(const ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    // Reached for values the catalogue check has already reported, such as null or 1.5. Their JSON
    // text lets the rest of the entry still be checked.
    return value.dump();
}

}  // namespace

ContentChecker::ContentChecker(std::filesystem::path assets) : assets_(std::move(assets)) {}

// The lists are members, so they are cleared here; a second call would otherwise repeat old
// messages and see every song id twice.
std::vector<std::string> ContentChecker::Run() {
    problems_.clear();
    songIds_.clear();
    coverNames_.clear();
    // Stops with one message here, since every later check would only add its own missing files.
    if (!fs::is_directory(assets_)) {
        Problem(assets_.string() + ": not a folder");
        return problems_;
    }
    CheckCatalogue();
    CheckCovers();
    CheckCharts();
    CheckSoundEffects();
    CheckMusicPacks();
    CheckPromotion();
    return problems_;
}

// Checks each entry on its own and against the entries before it, then looks for the chart, cover
// and music it names. If the catalogue is unreadable, songIds_ stays empty and every song listed
// in a pack is reported as unknown as well.
void ContentChecker::CheckCatalogue() {
    const fs::path file = assets_ / CataloguePath;
    if (!fs::exists(file)) {
        Problem(std::string(CataloguePath) + ": missing");
        return;
    }
    // The ordered type matters: the values of an entry are read by position, and the plain json
    // type would sort an object's keys. The last argument turns off exceptions, so bad text comes
    // back as a discarded value.
    ordered_json doc = ordered_json::parse(ReadText(file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("songList") || !doc["songList"].is_array()) {
        Problem(std::string(CataloguePath) + ": needs a JSON object with the array \"songList\"");
        return;
    }
    std::set<std::string> ids;
    std::map<std::string, std::string> stemOfName, nameOfStem;
    size_t entry = 0;
    for (const auto& element : doc["songList"]) {
        ++entry;
        const std::string where = std::string(CataloguePath) + ": entry " + std::to_string(entry) + ": ";
        std::vector<ordered_json> values;
        // An entry may be an object or an array; for an object only the order of its values
        // counts, not its key names. Anything else leaves values empty and is reported as having
        // 0.
        if (element.is_object() || element.is_array()) {
            for (const auto& value : element) values.push_back(value);
        }
        if (values.size() != 10) {
            Problem(where +
                    "needs ten values (id, name, artist, difficulty, coins, stars, video, life, cover, "
                    "video lock), has " +
                    std::to_string(values.size()));
            // The positions below need all ten values. A skipped entry also adds no id, so a pack
            // that lists it gets a message too.
            continue;
        }
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i].is_string() && !values[i].is_number_integer()) {
                Problem(where + "value " + std::to_string(i + 1) + " is " + values[i].dump() +
                        ": the game reads every value as text, so it must be a string or an integer");
            }
        }
        const std::string id = AsText(values[0]), name = AsText(values[1]), difficulty = AsText(values[3]);
        const std::string coins = AsText(values[4]), stars = AsText(values[5]), life = AsText(values[7]);
        // The last character is cut off below to get the cover id, so a one-character id would
        // leave nothing. For an empty id the length wraps round, but substr on empty text still
        // gives empty text.
        if (id.size() < 2) Problem(where + "the song id must have at least two characters");
        if (!ids.insert(id).second) Problem(where + "song id \"" + id + "\" is used twice");
        songIds_.push_back(id);
        if (name.empty()) Problem(where + "the song name is empty");
        if (difficulty != "easy" && difficulty != "normal" && difficulty != "hard") {
            Problem(where + "difficulty \"" + difficulty + "\" must be easy, normal or hard");
        }
        // Empty text is allowed for the coin price and the star threshold, but not for the
        // starting life.
        if (!coins.empty() && !IsWholeText(coins))
            Problem(where + "coin price \"" + coins + "\" is not integer text");
        if (!stars.empty() && !IsWholeText(stars))
            Problem(where + "star threshold \"" + stars + "\" is not integer text");
        // Any threshold text, "0" too, lists the song on the star-locked tab.
        if (!stars.empty() && stars.find_first_not_of('0') == std::string::npos)
            Problem(where + "star threshold \"" + stars +
                    "\" lists an unlocked song with the star-locked ones: leave it empty");
        if (!IsWholeText(life) || life == "0")
            Problem(where + "starting life \"" + life + "\" must be a whole number above 0");

        // Difficulties of one song share the cover named by the id without its last character.
        const std::string stem = id.substr(0, id.size() - 1);
        // Both directions are checked: one name must keep one stem, and one stem must belong to
        // one name. With "011" and "012" for a song the stem is "01" both times; a later "021"
        // under the same name has stem "02" and is reported.
        if (stemOfName.count(name) && stemOfName[name] != stem) {
            Problem(where + "\"" + id + "\" should start like the other ids of \"" + name + "\" (" +
                    stemOfName[name] + ")");
        }
        if (nameOfStem.count(stem) && nameOfStem[stem] != name) {
            Problem(where + "\"" + id + "\" shares its cover id with \"" + nameOfStem[stem] + "\"");
        }
        // emplace leaves an existing pair alone, so later entries are measured against the first
        // one seen.
        stemOfName.emplace(name, stem);
        nameOfStem.emplace(stem, name);

        const std::string chart = "StreamingAssets/Chart/" + name + "-" + difficulty + ".json";
        if (!fs::exists(assets_ / chart)) Problem(where + "chart " + chart + " is missing");
        if (!IsPng(assets_ / "Resources/SongCover" / (name + ".png"))) {
            Problem(where + "cover Resources/SongCover/" + name + ".png is missing or not a PNG");
        } else if (std::find(coverNames_.begin(), coverNames_.end(), name) == coverNames_.end()) {
            // Kept once per name, because the difficulties of a song share one picture; a second
            // copy would be compared with itself and reported as a lookalike.
            coverNames_.push_back(name);
        }
        const double music = MusicSeconds(name);
        if (music < 0) {
            Problem(where + "music Resources/music/" + name + ".ogg is missing or not Ogg Vorbis");
        } else if (fs::exists(assets_ / chart)) {
            // These messages are dropped because CheckCharts runs over the whole chart folder
            // later and would report them a second time. Only the returned facts are used here.
            std::vector<std::string> ignored;
            const ChartFacts facts = CheckChart(chart, ReadText(assets_ / chart), ignored);
            if (facts.difficulty != difficulty) {
                Problem(chart + ": \"difficulty\" \"" + facts.difficulty + "\" differs from the entry's \"" +
                        difficulty + "\", so it scores with the wrong multiplier");
            }
            // An unreadable time is 0 in the facts, so it never counts as longer than the music.
            if (facts.time > music) {
                Problem(chart + ": \"time\" " + std::to_string(facts.time) + " s is longer than its music (" +
                        std::to_string(music) + " s)");
            }
        }
    }
}

// Compares each cover with the readable ones before it, so every pair is tested once: three covers
// take 0 + 1 + 2 = 3 comparisons.
void ContentChecker::CheckCovers() {
    std::vector<std::pair<std::string, CoverPrint>> prints;
    for (const std::string& name : coverNames_) {
        const std::string file = "Resources/SongCover/" + name + ".png";
        auto print = PrintCover(assets_ / file);
        if (!print) {
            Problem(file + ": cannot be read as a cover picture");
            continue;
        }
        for (const auto& [other, otherPrint] : prints) {
            const double likeness = CoverLikeness(*print, otherPrint);
            if (likeness > MaxCoverLikeness) {
                std::ostringstream message;
                message << file << ": looks like the cover of \"" << other << "\" (likeness " << likeness
                        << ", above " << MaxCoverLikeness << ")";
                Problem(message.str());
            }
        }
        // Added only after the loop: earlier, the cover would meet its own print, and growing the
        // vector would break the iteration over it.
        prints.emplace_back(name, std::move(*print));
    }
}

// Covers every .json directly in the folder, including charts that no catalogue entry names. A
// missing folder is passed over because each catalogue entry already reports its missing chart.
void ContentChecker::CheckCharts() {
    const fs::path folder = assets_ / "StreamingAssets/Chart";
    if (!fs::is_directory(folder)) return;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().extension() == ".json") files.push_back(item.path());
    }
    // Directory order is unspecified; sorting keeps the messages in the same order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        CheckChart("StreamingAssets/Chart/" + file.filename().string(), ReadText(file), problems_);
    }
}

void ContentChecker::CheckSoundEffects() {
    for (const char* name : SoundEffects) {
        const fs::path base = assets_ / "Resources/Audio" / name;
        if (!fs::exists(base.string() + ".wav") && !fs::exists(base.string() + ".ogg")) {
            Problem(std::string("Resources/Audio/") + name + ".wav: sound effect missing");
        }
    }
}

void ContentChecker::CheckMusicPacks() {
    const std::string name = "Resources/interface.json";
    if (!fs::exists(assets_ / name)) {
        Problem(name + ": missing");
        return;
    }
    ordered_json doc = ordered_json::parse(ReadText(assets_ / name), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        Problem(name + ": needs a JSON object with the array \"data\"");
        return;
    }
    const std::set<std::string> ids(songIds_.begin(), songIds_.end());
    std::set<std::string> opened;  // version and pack identifier, which a pack button looks up
    for (const auto& version : doc["data"]) {
        if (!version.is_object() || !version.contains("version") || !version["version"].is_string() ||
            !version.contains("packList") || !version["packList"].is_array()) {
            Problem(name + ": every version needs \"version\" text and a \"packList\" array");
            continue;
        }
        // The collection page's row of a version has room for three pack cards.
        if (version["packList"].size() > 3) {
            // Only a message: the packs beyond the third are still checked below.
            Problem(name + ": version " + version.value("version", "") + " has " +
                    std::to_string(version["packList"].size()) + " packs; a row shows three");
        }
        for (const auto& pack : version["packList"]) {
            const std::string packId = pack.value("packID", "");
            const std::string cover = pack.value("coverURL", "");
            if (!cover.empty() && !fs::exists(assets_ / "Resources" / (cover + ".png"))) {
                Problem(name + ": pack \"" + packId + "\" shows \"" + cover +
                        "\", which is not a shipped picture");
            }
            for (const char* key : {"packID", "packName", "songCount", "contentID", "coverURL"}) {
                if (!pack.contains(key) || !pack[key].is_string()) {
                    Problem(name + ": pack \"" + packId + "\" needs the text \"" + key + "\"");
                }
            }
            // The line break keeps the two parts apart: version "1" with pack "12" and version
            // "11" with pack "2" would otherwise both give "112". The same pack identifier in two
            // versions is accepted.
            if (!opened.insert(version.value("version", "") + "\n" + packId).second) {
                Problem(name + ": pack \"" + packId + "\" appears twice in version " +
                        version.value("version", "") + ": its buttons would all open the last one");
            }
            // Split as the reader does: quotes dropped, every comma cuts, empty pieces kept.
            std::string content = pack.value("contentID", "");
            content.erase(std::remove(content.begin(), content.end(), '"'), content.end());
            // Starts with one empty piece, so there is always one more piece than commas. "a,b"
            // gives two, "a," gives "a" and an empty piece, and empty text gives one empty piece;
            // empty pieces are looked up and counted like the rest. Spaces are kept, so "a, b"
            // looks up " b".
            std::vector<std::string> pieces{""};
            for (char c : content) {
                if (c == ',')
                    pieces.emplace_back();
                else
                    pieces.back() += c;
            }
            for (const std::string& id : pieces) {
                if (!ids.count(id))
                    Problem(name + ": pack \"" + packId + "\" lists \"" + id + "\", not in the catalogue");
            }
            const size_t count = pieces.size();
            // Compared as text, so "03" does not match a count of 3. An id listed twice counts
            // twice.
            if (pack.value("songCount", "") != std::to_string(count)) {
                Problem(name + ": pack \"" + packId + "\" has songCount " + pack.value("songCount", "") +
                        " but lists " + std::to_string(count));
            }
        }
    }
}

void ContentChecker::CheckPromotion() {
    const std::string name = "server/V2/GameAndroid.xml";
    if (!fs::exists(assets_ / name)) {
        Problem(name + ": missing");
        return;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file((assets_ / name).c_str());
    if (!parsed) {
        Problem(name + ": " + parsed.description());
        return;
    }
    const pugi::xpath_node_set gifts = doc.select_nodes("//gift");
    if (gifts.empty()) Problem(name + ": lists no \"gift\"");
    std::set<std::string> packages;
    for (const auto& gift : gifts) {
        // A missing child gives empty text, not null, so the string can be built before the
        // child's presence is tested.
        const std::string package = gift.node().child_value("packagename");
        // The package names the cached pictures and the store page.
        if (package.size() <= 3)
            Problem(name + ": gift \"" + package + "\" needs a package name of more than 3 characters");
        if (!packages.insert(package).second)
            Problem(name + ": gift \"" + package +
                    "\" is listed twice: both would share one set of cached pictures");
        for (const char* child :
             {"title", "info", "packagename", "icon_imagePath", "icon_gifPath", "icon_bannerPath"}) {
            // Tests presence only. An empty element passes here, and the path loop below skips it.
            if (!gift.node().child(child)) Problem(name + ": gift \"" + package + "\" lacks <" + child + ">");
        }
        for (const char* child : {"icon_imagePath", "icon_gifPath", "icon_bannerPath"}) {
            const std::string path = gift.node().child_value(child);
            // Paths are relative to the server folder. A missing file gets just this message,
            // since the GIF test is reached only when the file exists; that test compares the
            // first four bytes, which GIF87a and GIF89a share.
            if (!path.empty() && !fs::exists(assets_ / "server" / path)) {
                Problem(name + ": gift \"" + package + "\" names server/" + path + ", which is missing");
            } else if (!path.empty() && std::string(child) == "icon_gifPath" &&
                       ReadText(assets_ / "server" / path).compare(0, 4, "GIF8") != 0) {
                Problem(name + ": gift \"" + package + "\" names server/" + path + ", which is not a GIF");
            }
        }
    }
    for (const char* text : {"server/protocol/tos.txt", "server/protocol/privacy.txt"}) {
        if (!fs::exists(assets_ / text)) Problem(std::string(text) + ": missing");
    }
}

// Length of a song's music in seconds, or -1 when the file cannot be opened as Ogg Vorbis; the
// caller treats any negative result as missing music.
double ContentChecker::MusicSeconds(const std::string& songName) {
    const fs::path file = assets_ / "Resources/music" / (songName + ".ogg");
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0) return -1;
    // Here -1 asks for the whole file rather than one logical stream in it.
    const double seconds = ov_time_total(&vorbis, -1);
    // Frees the decoder state and closes the file; needed only after a successful open, so the
    // early return above skips it.
    ov_clear(&vorbis);
    return seconds;
}

}  // namespace contentcheck
