#include "app/AppOptions.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (name == "--autoplay-misses") {
            options.autoplay = options.autoplayMisses = true;
            continue;
        }
        const bool takesValue = name == "--window" || name == "--screenshot" || name == "--frames" ||
                                name == "--scene" || name == "--data-dir" || name == "--settings" ||
                                name == "--play";
        if (!takesValue) {
            engine::LogError("unknown option " + name);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            engine::LogError("option " + name + " needs a value");
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        bool valid = true;
        if (name == "--window")
            valid = ParseSize(value, options.windowWidth, options.windowHeight);
        else if (name == "--frames")
            valid = ParseInt(value, options.frames) && options.frames > 0;
        else if (name == "--screenshot")
            options.screenshot = value;
        else if (name == "--scene")
            options.scene = value;
        else if (name == "--settings")
            options.settingsFile = value;
        else if (name == "--play")
            options.playSong = value;
        else
            options.dataDir = value;
        if (!valid) {
            engine::LogError("bad value for " + name + ": " + value);
            return std::nullopt;
        }
    }
    if (options.autoplay && options.playSong.empty()) {
        engine::LogError("--autoplay and --autoplay-misses play a song given with --play");
        return std::nullopt;
    }
    // A screenshot without a frame count is of the first frame.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
    return options;
}
