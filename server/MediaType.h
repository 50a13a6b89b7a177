#pragma once
// The Content-Type of a served file, from its name.

#include <filesystem>

namespace server {

// "application/octet-stream" for a name it does not know.
const char* MediaType(const std::filesystem::path& file);

}  // namespace server
