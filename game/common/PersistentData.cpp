/*
 * Joins file names to the data path of a borrowed folders object, which must outlive its use here.
 */
#include "game/common/PersistentData.h"

#include "engine/services/DataFolders.h"

namespace {

const engine::DataFolders* folders = nullptr;

}  // namespace

void PersistentData::UseFolders(const engine::DataFolders* value) {
    folders = value;
}

std::filesystem::path PersistentData::File(std::string_view name) {
    if (!folders) return {};
    return folders->DataPath() / name;
}
