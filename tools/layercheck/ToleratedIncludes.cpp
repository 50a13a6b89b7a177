#include "tools/layercheck/ToleratedIncludes.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace layercheck {
namespace {

using Include = std::pair<std::string_view, std::string_view>;  // file, included path

// Each names the file and the header it should not include.
constexpr Include Tolerated[] = {
    {"game/library/MainSceneScriptController.cpp", "game/gameplay/GameManager.h"},
    {"game/online/AutoCheckDaily.cpp", "game/library/MainSceneUIMgr.h"},
};

}  // namespace

bool IsTolerated(std::string_view file, std::string_view include) {
    return std::find(std::begin(Tolerated), std::end(Tolerated), Include{file, include}) !=
           std::end(Tolerated);
}

}  // namespace layercheck
