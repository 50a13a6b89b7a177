#pragma once
// Loads the song catalogue "/SongLib/songLib.json" once per process into
// SongLibManager and SongInfoManager, as a routine when its scene starts.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SongLibManager;

class DataLoadManager : public engine::Component {
public:
    // The first DataLoadManager of the process loads; later ones leave the catalogue be.
    void Start() override;
    void OnDestroy() override;

    // Appends the songs of a catalogue document to catalogue, in file order, and
    // stores each in SongInfoManager. Malformed songs are skipped with a log line.
    static void FillCatalogue(std::string_view json, SongLibManager& catalogue);

private:
    // Reads the file by URL, fills the catalogue and marks it loaded, also on failure.
    engine::Routine LoadCatalogue();

    bool loading = false;  // this one's load is under way
};
