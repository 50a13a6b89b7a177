#pragma once
// JSON text from outside the program (files, server replies) read with a nesting limit, as
// the engine's readers name it; the rule itself lives below both programs and the play core.

#include "common/BoundedJson.h"

namespace engine {

using JsonInput = ::BoundedJson;

}  // namespace engine
