#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The faces tried in turn for each character: the look of the game first, then Chinese,
// Japanese and Korean, then symbols and emoji. The fallbacks open on first need.
constexpr std::array<const char*, 3> FaceFiles = {
    Font::DefaultFile, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};

// Opened fonts by face and pixel size, kept until the process ends.
struct FontCache {
    std::map<std::pair<std::size_t, int>, TTF_Font*> fonts;
    std::array<bool, FaceFiles.size()> reported{};
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

TTF_Font* Open(std::size_t face, int pixelSize) {
    FontCache& cache = Cache();
    const auto key = std::make_pair(face, pixelSize);
    if (auto found = cache.fonts.find(key); found != cache.fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!cache.reported[0]) LogError(std::string("cannot start the font library: ") + TTF_GetError());
        cache.reported[0] = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(FaceFiles[face], pixelSize);
    if (!font && !cache.reported[face]) {
        LogError(std::string("cannot open font ") + FaceFiles[face] + ": " + TTF_GetError());
        cache.reported[face] = true;
    }
    // A missing fallback is remembered as missing, so it is not looked for again.
    cache.fonts[key] = font;
    return font;
}

int WrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// One character of the text: its bytes and the face that draws it.
struct Glyph {
    std::string_view bytes;
    Uint32 code = 0;
    std::size_t face = 0;
};

// The next character of UTF-8 text; a broken sequence is taken as one byte of U+FFFD.
Uint32 NextCode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    Uint32 code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Each character with the first face that has it (the first face when none has).
std::vector<Glyph> Glyphs(std::string_view text, int pixelSize) {
    std::vector<Glyph> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const Uint32 code = NextCode(text, at);
        Glyph glyph{text.substr(start, at - start), code, 0};
        if (code >= 0x20 && !TTF_GlyphIsProvided32(Open(0, pixelSize), code)) {
            for (std::size_t face = 1; face < FaceFiles.size(); ++face) {
                TTF_Font* font = Open(face, pixelSize);
                if (font && TTF_GlyphIsProvided32(font, code)) {
                    glyph.face = face;
                    break;
                }
            }
        }
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// Consecutive characters of one face, drawn in one go.
struct Run {
    std::size_t face = 0;
    std::string text;
};
using Line = std::vector<Run>;

int RunWidth(const Run& run, int pixelSize) {
    int width = 0;
    TTF_Font* font = Open(run.face, pixelSize);
    if (font && !run.text.empty()) TTF_SizeUTF8(font, run.text.c_str(), &width, nullptr);
    return width;
}

int LineWidth(const Line& line, int pixelSize) {
    int width = 0;
    for (const Run& run : line) width += RunWidth(run, pixelSize);
    return width;
}

void Append(Line& line, const Glyph& glyph) {
    if (line.empty() || line.back().face != glyph.face) line.push_back({glyph.face, {}});
    line.back().text += glyph.bytes;
}

// Ideographs and kana may break anywhere; other scripts at spaces.
bool BreaksAnywhere(Uint32 code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) || code >= 0x1F000;
}

// The lines of the text: at its line breaks and, with a wrap width, before the word that
// would cross it. A word wider than the whole line stays whole on its own line.
std::vector<Line> Lines(const std::vector<Glyph>& glyphs, int pixelSize, int wrapWidth) {
    std::vector<Line> lines(1);
    std::vector<Glyph> word;
    const auto placeWord = [&] {
        if (word.empty()) return;
        Line candidate = lines.back();
        for (const Glyph& glyph : word) Append(candidate, glyph);
        if (wrapWidth > 0 && !lines.back().empty() && LineWidth(candidate, pixelSize) > wrapWidth) {
            Line fresh;
            for (const Glyph& glyph : word)
                if (!(fresh.empty() && glyph.code == ' ')) Append(fresh, glyph);
            lines.push_back(std::move(fresh));
        } else {
            lines.back() = std::move(candidate);
        }
        word.clear();
    };
    for (const Glyph& glyph : glyphs) {
        if (glyph.code == '\n') {
            placeWord();
            lines.emplace_back();
            continue;
        }
        // A space starts the next word, so it is dropped when that word opens a line.
        if (glyph.code == ' ' || BreaksAnywhere(glyph.code)) placeWord();
        word.push_back(glyph);
        if (BreaksAnywhere(glyph.code)) placeWord();
    }
    placeWord();
    return lines;
}

SDL_Surface* Converted(SDL_Surface* rendered) {
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

// Text with characters from more than one face: each run drawn with its own face on the
// line's common baseline.
SDL_Surface* RenderMixed(const std::vector<Glyph>& glyphs, int pixelSize, int wrapWidth,
                         TextAlignment alignment) {
    const std::vector<Line> lines = Lines(glyphs, pixelSize, wrapWidth);
    int ascent = 0;
    int lineSkip = 0;
    for (const Line& line : lines)
        for (const Run& run : line)
            if (TTF_Font* font = Open(run.face, pixelSize)) {
                ascent = std::max(ascent, TTF_FontAscent(font));
                lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
            }
    if (lineSkip == 0) lineSkip = TTF_FontLineSkip(Open(0, pixelSize));
    std::vector<int> widths;
    int width = 1;
    for (const Line& line : lines) width = std::max(width, widths.emplace_back(LineWidth(line, pixelSize)));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip * static_cast<int>(lines.size()),
                                                         32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        int x = 0;
        if (alignment == TextAlignment::Center) x = (width - widths[row]) / 2;
        if (alignment == TextAlignment::Right) x = width - widths[row];
        for (const Run& run : lines[row]) {
            TTF_Font* font = Open(run.face, pixelSize);
            if (!font || run.text.empty()) continue;
            SDL_Surface* piece =
                Converted(TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255}));
            if (!piece) continue;
            // Blended over a clear white canvas, the text stays white where pieces overlap.
            SDL_Rect at{x, static_cast<int>(row) * lineSkip + ascent - TTF_FontAscent(font), piece->w,
                        piece->h};
            SDL_BlitSurface(piece, nullptr, canvas, &at);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    return canvas;
}

bool OneFace(const std::vector<Glyph>& glyphs) {
    return std::all_of(glyphs.begin(), glyphs.end(), [](const Glyph& glyph) { return glyph.face == 0; });
}

}  // namespace

std::shared_ptr<Texture> Font::Render(std::string_view text, int pixelSize, int wrapWidth,
                                      TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = Open(0, pixelSize);
    if (!font) return nullptr;
    const std::vector<Glyph> glyphs = Glyphs(text, pixelSize);
    SDL_Surface* rendered = nullptr;
    if (OneFace(glyphs)) {
        TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
        const std::string owned(text);
        rendered = Converted(TTF_RenderUTF8_Blended_Wrapped(
            font, owned.c_str(), SDL_Color{255, 255, 255, 255}, std::max(wrapWidth, 0)));
    } else {
        rendered = RenderMixed(glyphs, pixelSize, std::max(wrapWidth, 0), alignment);
    }
    if (!rendered) {
        LogError(std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(rendered);
}

int Font::Width(std::string_view text, int pixelSize) {
    if (text.empty() || pixelSize <= 0 || !Open(0, pixelSize)) return 0;
    int width = 0;
    for (const Line& line : Lines(Glyphs(text, pixelSize), pixelSize, 0))
        width = std::max(width, LineWidth(line, pixelSize));
    return width;
}

std::string Font::Fit(std::string_view text, int pixelSize, int width) {
    if (Width(text, pixelSize) <= width) return std::string(text);
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
    // The longest run of whole characters that leaves room for the ellipsis.
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < text.size();) {
        NextCode(text, at);
        ends.push_back(at);
    }
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        std::string candidate(text.substr(0, ends[middle - 1]));
        if (Width(candidate + std::string(Ellipsis), pixelSize) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    std::string kept(text.substr(0, low == 0 ? 0 : ends[low - 1]));
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    return kept + std::string(Ellipsis);
}

}  // namespace engine
