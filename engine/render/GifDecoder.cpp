/*
 * Decodes a GIF held in memory into full-screen pictures, one for each image in the stream. Decode
 * opens giflib on a byte reader and hands it to Decoding, whose Run walks the records in order.
 * Extension records leave timing, transparency and disposal in control, and the next image record
 * uses them and resets them. Each image is painted over a canvas that carries over from frame to
 * frame, copied into a texture, and then disposed of as control says. Any failure drops the frames
 * decoded so far.
 */
#include "engine/render/GifDecoder.h"

#include <SDL.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// giflib's input callback. Near the end it hands over fewer bytes than wanted, then 0, and giflib
// takes the shortfall as a read error; that is how data cut short is noticed.
int Read(GifFileType* gif, GifByteType* into, int wanted) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(wanted), reader->bytes.size() - reader->at);
    if (count == 0) return 0;
    std::memcpy(into, reader->bytes.data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

// giflib names the errors it knows and gives null for the others (a failure may leave no code).
std::string ErrorText(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "giflib error " + std::to_string(code);
}

std::shared_ptr<Texture> Picture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<std::size_t>(width) * 4);
    return std::make_shared<Texture>(surface);
}

// The rows of an image in the order they are stored: interlaced ones in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
    constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = Start[pass]; y < height; y += Step[pass]) rows.push_back(y);
    return rows;
}

class Decoding {
public:
    explicit Decoding(GifFileType* gif) : gif(gif) {}

    bool Run(std::vector<GifFrame>& frames) {
        width = gif->SWidth;
        height = gif->SHeight;
        if (width <= 0 || height <= 0 || width > GifDecoder::MaxSide || height > GifDecoder::MaxSide)
            return Fail("its screen of " + std::to_string(width) + " x " + std::to_string(height) +
                        " is outside 1 to " + std::to_string(GifDecoder::MaxSide));
        // All zero bytes, so the screen starts fully transparent.
        canvas.assign(static_cast<std::size_t>(width) * height * 4, 0);
        for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != TERMINATE_RECORD_TYPE;) {
            if (DGifGetRecordType(gif, &type) != GIF_OK) return Fail(ErrorText(gif->Error));
            if (type == EXTENSION_RECORD_TYPE && !Extension()) return false;
            if (type == IMAGE_DESC_RECORD_TYPE && !Image(frames)) return false;
        }
        return !frames.empty() || Fail("it holds no picture");
    }

private:
    bool Fail(const std::string& why) {
        LogError("cannot read GIF: " + why);
        return false;
    }

    bool Extension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK) return Fail(ErrorText(gif->Error));
        // The first byte of a block is its length and the data follow it; a graphics control block
        // needs four bytes of data.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            DGifExtensionToGCB(block[0], block + 1, &control);
        // The remaining blocks are read even when unused, since the next record starts only after
        // the last of them.
        while (block)
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return Fail(ErrorText(gif->Error));
        return true;
    }

    bool Image(std::vector<GifFrame>& frames) {
        if (DGifGetImageDesc(gif) != GIF_OK) return Fail(ErrorText(gif->Error));
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > GifDecoder::MaxSide ||
            desc.Height > GifDecoder::MaxSide)
            return Fail("a frame is outside the size limits");
        if (!colours) return Fail("a frame has no colour table");
        if (static_cast<int>(frames.size()) >= GifDecoder::MaxFrames)
            return Fail("more than " + std::to_string(GifDecoder::MaxFrames) + " frames");
        // Counts the whole screen, not the frame's own area, because every frame is stored as a
        // full picture. At 1024 x 1024, 16 frames reach the cap exactly and the 17th is refused.
        pixelsSoFar += static_cast<std::int64_t>(width) * height;
        if (pixelsSoFar > GifDecoder::MaxPixels) return Fail("too many pixels over all frames");

        // Kept for a frame whose disposal asks for the screen as it was before it was drawn.
        const std::vector<std::uint8_t> before = canvas;
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        for (int row : RowOrder(desc.Height, desc.Interlace)) {
            // Lines come out of the decoder strictly in sequence, so a row that falls outside the
            // screen must still be read before it is skipped.
            if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return Fail(ErrorText(gif->Error));
            const int y = desc.Top + row;
            if (y < 0 || y >= height) continue;
            for (int i = 0; i < desc.Width; ++i) {
                const int x = desc.Left + i;
                const int index = line[static_cast<std::size_t>(i)];
                // Skipped pixels keep what earlier frames left on the canvas. Without a
                // transparent colour the field is -1, which no index equals; an index past the
                // colour table is treated as transparent too.
                if (x < 0 || x >= width || index == control.TransparentColor || index >= colours->ColorCount)
                    continue;
                const GifColorType& colour = colours->Colors[index];
                std::uint8_t* pixel = &canvas[(static_cast<std::size_t>(y) * width + x) * 4];
                pixel[0] = colour.Red;
                pixel[1] = colour.Green;
                pixel[2] = colour.Blue;
                pixel[3] = 255;
            }
        }
        // Delays are in hundredths of a second. A delay of 0 or 1 is replaced by DefaultSeconds,
        // while 2 is kept as 0.02.
        const double seconds = control.DelayTime * 0.01;
        frames.push_back(
            {Picture(canvas, width, height), seconds > 0.01 ? seconds : GifDecoder::DefaultSeconds});
        if (!frames.back().picture) return Fail("no memory for a frame");
        // Disposal comes after the picture has been taken, so it changes what the next frame is
        // drawn on and not this one.
        if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
        if (control.DisposalMode == DISPOSE_BACKGROUND) Clear(desc);
        // A control block applies to one image only; without the reset, a following image that has
        // none would inherit this delay, transparency and disposal.
        control = GraphicsControlBlock{.DisposalMode = DISPOSAL_UNSPECIFIED,
                                       .UserInputFlag = false,
                                       .DelayTime = 0,
                                       .TransparentColor = NO_TRANSPARENT_COLOR};
        return true;
    }

    // Background disposal: the frame's area becomes transparent again.
    void Clear(const GifImageDesc& desc) {
        // The frame may reach past the screen, so its area is clipped to the canvas on all four
        // sides.
        for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y)
            for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x)
                std::memset(&canvas[(static_cast<std::size_t>(y) * width + x) * 4], 0, 4);
    }

    // Borrowed: Decode opens it and closes it after Run.
    GifFileType* gif;
    int width = 0;
    int height = 0;
    std::int64_t pixelsSoFar = 0;
    std::vector<std::uint8_t> canvas;  // RGBA, top row first
    GraphicsControlBlock control{.DisposalMode = DISPOSAL_UNSPECIFIED,
                                 .UserInputFlag = false,
                                 .DelayTime = 0,
                                 .TransparentColor = NO_TRANSPARENT_COLOR};
};

}  // namespace

std::vector<GifFrame> GifDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Reader reader{bytes};
    int error = 0;
    // giflib keeps the address of reader and passes it back through UserData, so reader has to
    // live until the file is closed.
    GifFileType* gif = DGifOpen(&reader, Read, &error);
    if (!gif) {
        LogError("cannot read GIF: " + ErrorText(error));
        return {};
    }
    std::vector<GifFrame> frames;
    // Run may fail after some frames were added; clearing them makes the result all or nothing.
    if (!Decoding(gif).Run(frames)) frames.clear();
    DGifCloseFile(gif, &error);
    return frames;
}

}  // namespace engine
