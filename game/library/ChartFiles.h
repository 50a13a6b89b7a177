#pragma once
// The chart files of songs from outside, as both the import and the songs folder find them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/readers/ReadChart.h"

namespace chartfiles {

// ".osu", ".sm", ".ssc" in any case.
bool IsChartFile(const std::filesystem::path& path);
// The lower-case extension, dot included.
std::string Extension(const std::filesystem::path& path);
// The files sorted, without the .sm of a song that also has its .ssc (the source game reads
// the .ssc then).
std::vector<std::filesystem::path> PreferSsc(std::vector<std::filesystem::path> charts);
// Every chart of a chart file's bytes, read by its extension, in file order.
std::vector<play::ChartOrError> ReadCharts(const std::string& bytes, const std::string& fileName);
// Whether the two names are the same but for the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// A name a chart gives, '\\' read as '/', as a path that stays in the song's folder; empty
// when it would leave it (an absolute name, a drive letter, "..").
std::string InsideName(std::string name);
// The file a chart names, below `folder`: as written, else ignoring case. Empty when it is
// not there or would lie outside the folder.
std::filesystem::path FindNamed(const std::filesystem::path& folder, const std::string& name);
// What the engine's audio plays (OGG Vorbis, WAV, MP3), told by the first bytes as it tells them.
bool IsPlayableAudio(std::string_view head);

}  // namespace chartfiles
