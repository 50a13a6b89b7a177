/*
 * Keeps one program-wide set of handles, which Open overwrites whole and Current exposes
 * read-only.
 */
#include "game/library/MainSceneParts.h"

namespace {

MainSceneParts& Opened() {
    static MainSceneParts parts;
    return parts;
}

}  // namespace

const MainSceneParts& MainSceneParts::Current() {
    return Opened();
}

void MainSceneParts::Open(const MainSceneParts& parts) {
    Opened() = parts;
}
