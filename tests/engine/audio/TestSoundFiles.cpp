/*
 * Turns interleaved float samples into sound files and can alter what a finished OGG declares. WAV
 * bytes are gathered in a string and written in one go, because the header needs the data size.
 * OGG samples pass through libvorbis as blocks, then packets, then Ogg pages. DeclareInOgg works
 * on the bytes of an existing file: it finds the pages, overwrites header fields in place and
 * reseals the checksums, leaving the audio as it was.
 */
#include "TestSoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::test {
namespace {

// Lowest byte first: 0x1234 in two bytes gives 34 12. Negative samples arrive wrapped to unsigned,
// and their low bytes are the two's complement form WAV expects, so -1 in three bytes is ff ff ff.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void WritePages(std::ofstream& out, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    // Pageout yields a page only once enough data has gathered; flush forces out what is left. The
    // page points into the stream's own memory, so it is written before the next call.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

void WriteWav(const std::filesystem::path& path, WavLayout layout, const std::vector<float>& samples) {
    std::string data;
    for (float s : samples) {
        if (layout.isFloat) {
            std::uint32_t bits;
            static_assert(sizeof bits == sizeof s);
            std::memcpy(&bits, &s, sizeof bits);
            PutLittleEndian(data, bits, 4);
        } else if (layout.bits == 8) {
            // WAV stores 8-bit samples unsigned around 128: -1 becomes 1, 0 becomes 128 and 1
            // becomes 255.
            PutLittleEndian(data, static_cast<std::uint32_t>(std::lround(s * 127.0f) + 128), 1);
        } else {
            // The scale is the largest positive value of the width, so 1.0 still fits.
            const double scale = layout.bits == 16 ? 32767.0 : 8388607.0;
            PutLittleEndian(data, static_cast<std::uint32_t>(std::lround(s * scale)), layout.bits / 8);
        }
    }
    const int blockAlign = layout.channels * layout.bits / 8;
    std::string file = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36.
    PutLittleEndian(file, static_cast<std::uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, layout.isFloat ? 3 : 1, 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(layout.channels), 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(layout.sampleRate), 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(layout.sampleRate * blockAlign), 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(layout.bits), 2);
    file += "data";
    PutLittleEndian(file, static_cast<std::uint32_t>(data.size()), 4);
    file += data;
    std::ofstream(path, std::ios::binary) << file;
}

void WriteOgg(const std::filesystem::path& path, int channels, int sampleRate,
              const std::vector<float>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, sampleRate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::ofstream out(path, std::ios::binary);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Vorbis audio must begin on a fresh page, so the headers are flushed before any samples go
    // in.
    WritePages(out, stream, true);

    const long frames = static_cast<long>(samples.size()) / channels;
    // 2500 frames go in as 1024, 1024, 452 and then 0. The final 0 tells the encoder to release
    // what it still holds, so the loop ends only after the blocks of that round are drained. Empty
    // input goes straight to the 0.
    for (long done = 0;;) {
        const long count = std::min(1024L, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long f = 0; f < count; ++f) {
                for (int c = 0; c < channels; ++c) buffer[c][f] = samples[(done + f) * channels + c];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end
        done += count;
        // One submission can yield no block or several, and a block need not give a packet at
        // once, hence the nested loops.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(out, stream, false);
            }
        }
        if (count == 0) break;
    }
    WritePages(out, stream, true);

    // The encoder state refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

void DeclareInOgg(const std::filesystem::path& path, std::optional<std::uint32_t> sampleRate,
                  std::optional<std::int64_t> lastGranule) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Page {
        std::size_t at, headerLength, bodyLength;
    };
    std::vector<Page> pages;
    // A page header is 27 bytes plus one length byte per segment; byte 26 holds the segment count
    // and the lengths add up to the body. One segment of 30 bytes gives a header of 28, and the
    // next page starts 58 bytes on. The file must hold at least one page for the edits below.
    for (std::size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + 27 + i]);
        pages.push_back({at, 27 + segments, body});
        at += 27 + segments + body;
    }
    // Overwrites without changing the size, so the offsets in pages stay valid.
    auto put = [&bytes](std::size_t at, std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    // The identification header opens the first page's body; its rate follows the version
    // and the channel count.
    if (sampleRate) put(pages.front().at + pages.front().headerLength + 12, *sampleRate, 4);
    // The granule position is the 8-byte field at byte 6 of the page header.
    if (lastGranule) put(pages.back().at + 6, static_cast<std::uint64_t>(*lastGranule), 8);
    for (const Page& p : pages) {
        ogg_page page{reinterpret_cast<unsigned char*>(&bytes[p.at]), static_cast<long>(p.headerLength),
                      reinterpret_cast<unsigned char*>(&bytes[p.at + p.headerLength]),
                      static_cast<long>(p.bodyLength)};
        // Writes the new checksum through the pointers straight into bytes. Without it a reader
        // would drop the edited page as damaged and never see the declared value.
        ogg_page_checksum_set(&page);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::test
