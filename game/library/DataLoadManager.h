#pragma once
// Loads the song catalogue "/SongLib/songLib.json" once per process into
// SongLibManager and SongInfoManager.

#include <string_view>

class SongLibManager;

class DataLoadManager {
public:
    // Appends the songs of a catalogue document to catalogue, in file order, and
    // stores each in SongInfoManager. Malformed songs are skipped with a log line.
    static void FillCatalogue(std::string_view json, SongLibManager& catalogue);
};
