/*
 * Turns a resource name into a file by trying the extensions its kind allows, then loads it as a
 * sound, picture or text. The three loaders share one folders pointer, so UseFolders has to come
 * first; until then each lookup fails as if the file were missing.
 */
#include "game/common/ResourceFiles.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/services/DataFolders.h"

namespace {

// Not owned: the folders object must outlive the lookups made through it.
const engine::DataFolders* folders = nullptr;

std::filesystem::path Find(std::string_view name, std::initializer_list<std::string_view> extensions) {
    std::filesystem::path file = folders ? folders->FindResource(name, extensions) : std::filesystem::path();
    if (file.empty()) engine::LogWarning("Resources: no \"" + std::string(name) + "\"");
    return file;
}

}  // namespace

void ResourceFiles::UseFolders(const engine::DataFolders* value) {
    folders = value;
}

std::shared_ptr<const engine::AudioClip> ResourceFiles::Sound(std::string_view name) {
    engine::Audio* audio = engine::GetServices().audio.get();
    // Without audio the name isn't looked up, so no missing-file warning appears.
    if (!audio) return nullptr;
    std::filesystem::path file = Find(name, {".ogg", ".wav"});
    if (file.empty()) return nullptr;
    auto clip = audio->LoadClip(file);
    // A clip that loaded but is invalid also becomes null, so callers have one case to test.
    return clip && clip->IsValid() ? clip : nullptr;
}

std::shared_ptr<engine::Texture> ResourceFiles::Picture(std::string_view name) {
    std::filesystem::path file = Find(name, {".png", ".jpg"});
    return file.empty() ? nullptr : engine::Texture::LoadFromFileOnUse(file);
}

std::optional<std::string> ResourceFiles::Text(std::string_view name) {
    std::filesystem::path file = Find(name, {".json", ".txt"});
    if (file.empty()) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Catches a file that did not open; an empty one leaves this stream good and returns an empty
    // string.
    if (!stream) {
        engine::LogError("Resources: \"" + std::string(name) + "\" could not be read");
        return std::nullopt;
    }
    return text.str();
}
