/*
 * Returns the text of the FOURBEAT_VERSION macro.
 */
#include "common/Version.h"

namespace fourbeat {

const char* Version() {
    return FOURBEAT_VERSION;
}

}  // namespace fourbeat
