#pragma once
// `fourbeat --import PATH...`: copies songs from outside into the songs folder and reports
// each chart, without opening a window.

#include "app/AppOptions.h"

// Returns the exit code: 0 when every chart was imported, 1 when any was refused.
int RunImport(const AppOptions& options);
