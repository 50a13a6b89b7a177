/*
 * Encodes a stereo buffer to an Ogg Vorbis file in one pass: samples enter the encoder in chunks
 * and come out as blocks, then packets, then pages that are written to disk. Three header packets
 * must come first, and the end of the samples must be signalled before the last page can appear.
 * The encoder states build on each other, so they are released in the reverse of the order in
 * which they were set up.
 */
#include "tools/songsynth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace songsynth {
namespace {

bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == size_t(page.body_len);
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const StereoBuffer& audio, const OggTags& tags,
              float quality, std::string& error) {
    // The deleter closes the file on every return after a successful open, including the early one
    // below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), std::fclose);
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, audio.rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", tags.title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", tags.artist.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial comes from the title instead of a random source, so encoding a title again gives
    // the same number; the mask keeps it within a non-negative int.
    ogg_stream_init(&stream, static_cast<int>(std::hash<std::string>{}(tags.title) & 0x7fffffff));

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the headers out even if a page is not full, so audio packets begin on a
    // fresh page as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(out.get(), page);

    const size_t frames = audio.left.size();
    const size_t chunk = 4096;
    bool endOfStream = false;
    for (size_t at = 0; !endOfStream && ok;) {
        const size_t count = std::min(chunk, frames - at);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buffer[0][i] = audio.left[at + i];
                buffer[1][i] = audio.right[at + i];
            }
        }
        // A count of 0 tells the encoder that the input has ended. With 10000 frames the passes
        // submit 4096, 4096, 1808 and then 0, which lets the closing page come out and end the
        // loop.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        at += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (!endOfStream && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && WritePage(out.get(), page);
                    if (ogg_page_eos(&page)) endOfStream = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = file.string() + ": write failed";
    return ok;
}

}  // namespace songsynth
