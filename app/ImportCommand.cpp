/*
 * Runs the import, prints one entry per chart report and turns the reports into an exit code; a
 * refused chart does not stop the others from being printed or measured.
 */
#include "app/ImportCommand.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/services/DataFolders.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongImport.h"

int RunImport(const AppOptions& options) {
    const std::filesystem::path data =
        options.dataDir.empty() ? engine::DataFolders::DefaultDataFolder() : options.dataDir;
    const auto reports = SongImport::Import(options.importPaths, data / "songs");
    int status = 0;
    // Being a set, it passes an id reported twice on once; refused charts stay out of it.
    std::set<std::string> imported;
    for (const ChartImport& report : reports) {
        std::printf("%s\n",
                    (options.importJson ? SongImport::Json(report) : SongImport::Line(report)).c_str());
        if (!report.error.empty()) status = 1;
        if (report.error.empty()) imported.insert(report.id);
    }
    // Their music is measured once, here, so that no play of theirs has to.
    if (!imported.empty()) ImportedSongs::MeasureMusic(data, imported);
    return status;
}
