#pragma once
// The version of this build, as --version prints it.

namespace fourbeat {

// "0.1.0": the project's version.
const char* Version();

}  // namespace fourbeat
