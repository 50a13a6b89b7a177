/*
 * Builds zip archives and checks what `play::ZipArchive` lists, unpacks and refuses. `WriteZip`
 * makes a file through libzip for `OpenFile`, while `RawArchive` assembles the bytes by hand for
 * `OpenBytes`, where a test needs headers that disagree with the content. An archive that is
 * refused comes back empty with the reason in `error`, and one bad entry is enough to refuse the
 * whole of it. An accepted archive is read through the entries it lists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "FileText.h"
#include "TempFolder.h"
#include "game/play/readers/ZipArchive.h"

namespace {

struct ZipFile {
    std::string name;  // as stored: raw bytes, without the UTF-8 flag unless `utf8`
    std::string bytes;
    bool utf8 = false;
    bool link = false;   // a Unix symbolic link to `bytes`
    // The bomb case turns this off: an entry kept unpacked has a ratio of 1 and could not trip the
    // ratio check.
    bool stored = true;  // kept unpacked
};

// Writes an archive with libzip, exactly as the entries say, however hostile.
std::filesystem::path WriteZip(const TempFolder& folder, const std::vector<ZipFile>& files) {
    // The file lies in the caller's folder, which has to outlive every use of the path.
    const auto path = folder / "song.osz";
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    for (const ZipFile& file : files) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it when the
        // archive is closed, so `files` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, file.name.c_str(), source, file.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437);
        EXPECT_GE(index, 0) << zip_strerror(archive);
        if (file.stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        // On Unix the file mode sits in the upper 16 bits of the external attributes, hence the
        // shift. The type bits there make the entry a link; its content is just the target's path.
        if (file.link)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    // Closing is what writes the file; the calls before it only queue changes.
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

// Six entries go in and four are listed, in the archive's order: the folder entry and the one
// under `__MACOSX` are left out, and the backslash in the picture's name becomes a slash.
TEST(ZipArchive, ListsAndReadsTheFilesOfASong) {
    TempFolder folder;
    const auto path =
        WriteZip(folder, {{"chart [Hard].osu", "osu file format v14\n"},
                          {"audio/", ""},
                          {"audio/song.ogg", std::string(3000, 'x') + "tail", false, false, false},
                          {"__MACOSX/._chart [Hard].osu", "resource fork"},
                          {"\xE6\xAD\x8C.osu", "utf8", true},
                          {"pics\\bg.jpg", "picture"}});
    std::string error;
    const auto archive = play::ZipArchive::OpenFile(path, error);
    ASSERT_TRUE(archive) << error;
    std::vector<std::string> names;
    for (const auto& entry : archive->Entries()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"chart [Hard].osu", "audio/song.ogg", "\xE6\xAD\x8C.osu",
                                               "pics/bg.jpg"}));
    // Entry 1 is the one that was packed, so this read has to inflate it. The tail after the long
    // run shows that it is read to its end.
    std::string bytes;
    ASSERT_TRUE(archive->Read(archive->Entries()[1], bytes, error)) << error;
    EXPECT_EQ(bytes, std::string(3000, 'x') + "tail");

    // The same archive read from memory.
    const auto fromBytes = play::ZipArchive::OpenBytes(FileText(path), error);
    ASSERT_TRUE(fromBytes) << error;
    EXPECT_EQ(fromBytes->Entries().size(), 4u);
}

// Opening alone must refuse these; none of the cases gets as far as `Read`.
TEST(ZipArchive, RefusesHostileArchivesWithTheReason) {
    struct Refused {
        const char* name;
        std::vector<ZipFile> files;
        std::string error;
    };
    // The loop includes 1000, which makes 1,001 entries, one over the limit.
    std::vector<ZipFile> many;
    for (int i = 0; i <= 1000; ++i) many.push_back({"f" + std::to_string(i), ""});
    // The first case puts a good entry before the bad one to show that the good one does not save
    // the archive. Errors quote the name as it is stored, with its backslashes, unlike the names
    // in a listing. The bomb is 1 MiB of zeros, which deflate shrinks about a thousandfold, far
    // past the limit of 200.
    const std::vector<Refused> cases{
        {"a name climbing out",
         {{"ok.osu", "x"}, {"../../evil.sh", "x"}},
         "an entry that would land outside the song's folder: \"../../evil.sh\""},
        {"a climb behind backslashes",
         {{"a\\..\\..\\evil", "x"}},
         "an entry that would land outside the song's folder: \"a\\..\\..\\evil\""},
        {"an absolute name",
         {{"/etc/evil", "x"}},
         "an entry that would land outside the song's folder: \"/etc/evil\""},
        {"a drive letter",
         {{"C:evil", "x"}},
         "an entry that would land outside the song's folder: \"C:evil\""},
        {"a link", {{"song.ogg", "/etc/passwd", false, true}}, "a link: \"song.ogg\""},
        {"more than 1,000 entries", many, "more than 1,000 entries"},
        {"a bomb",
         {{"song.ogg", std::string(1 << 20, '\0'), false, false, false}},
         "an entry packed more than 200 times smaller than it unpacks: \"song.ogg\""},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string error;
        EXPECT_FALSE(play::ZipArchive::OpenFile(WriteZip(folder, c.files), error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The text starts with the signature of a zip entry but has no directory at its end, so the
    // first bytes alone must not be enough.
    EXPECT_FALSE(play::ZipArchive::OpenBytes("PK\x03\x04 not really", error));
    // The 18 characters are the fixed part of the message; what follows the colon is left open.
    EXPECT_EQ(error.substr(0, 18), "not a zip archive:");
}

// An archive written byte by byte, for what libzip will not write: names flagged or not
// whatever their bytes, and sizes that claim more than the entry holds.
struct RawEntry {
    std::string name;
    std::string bytes;               // stored as they are
    std::uint16_t flags = 0;         // 0x800: the name is UTF-8
    std::uint32_t declaredSize = 0;  // 0: the bytes' own size
    std::uint16_t method = 0;        // 0 stored, 8 deflated
};

// Lays out a zip as the format wants it: a header, name and bytes for each entry, then the central
// directory, then the end record. Sizes and offsets are written in 32 bits and the count in 16, so
// it suits small archives only.
std::string RawArchive(const std::vector<RawEntry>& entries) {
    std::string out, directory;
    // Zip numbers are little-endian, so the lowest byte goes first: 0x800 in two bytes is written
    // as 00 08.
    const auto put = [](std::string& to, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) to += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    for (const RawEntry& entry : entries) {
        // Taken before anything of this entry is appended, since the directory must point at the
        // start of the entry's header.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto packed = static_cast<std::uint32_t>(entry.bytes.size());
        const std::uint32_t size = entry.declaredSize ? entry.declaredSize : packed;
        // The checksum covers the bytes as they are stored, which matches the content only for
        // method 0. The entries marked as deflated are meant to be refused before they are
        // unpacked.
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())));
        // These fields stand in the same order in both headers, so writing them once keeps the two
        // in agreement, a false size included.
        const auto fields = [&](std::string& to) {
            put(to, 20, 2), put(to, entry.flags, 2), put(to, entry.method, 2), put(to, 0, 2),
                put(to, 0x21, 2);
            put(to, crc, 4), put(to, packed, 4), put(to, size, 4), put(to, entry.name.size(), 2),
                put(to, 0, 2);
        };
        put(out, 0x04034b50, 4), fields(out), out += entry.name, out += entry.bytes;
        put(directory, 0x02014b50, 4), put(directory, 20, 2), fields(directory);
        put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 4);
        put(directory, offset, 4), directory += entry.name;
    }
    // The directory's start has to be taken before the directory is appended.
    const auto at = static_cast<std::uint32_t>(out.size());
    const auto count = static_cast<std::uint32_t>(entries.size());
    out += directory;
    put(out, 0x06054b50, 4), put(out, 0, 2), put(out, 0, 2), put(out, count, 2), put(out, count, 2);
    put(out, directory.size(), 4), put(out, at, 4), put(out, 0, 2);
    return out;
}

// The first name has no flag and is not UTF-8, so it is converted from Shift-JIS. The second has
// no flag either, but its bytes are kept as the UTF-8 they already are. The third is flagged.
TEST(ZipArchive, ReadsNamesAsUtf8OrShiftJisByTheirFlag) {
    const std::string sjis = "\x83\x65\x83\x58\x83\x67.osu";  // "テスト.osu" in Shift-JIS
    std::string error;
    const auto archive = play::ZipArchive::OpenBytes(
        RawArchive({{sjis, "a"}, {"\xE6\x9B\xB2.osu", "b"}, {"\xE6\xAD\x8C.osu", "c", 0x800}}), error);
    ASSERT_TRUE(archive) << error;
    std::vector<std::string> names;
    for (const auto& entry : archive->Entries()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.osu", "\xE6\x9B\xB2.osu",
                                               "\xE6\xAD\x8C.osu"}));
    // The listed name of this entry differs from the stored one, and the entry must still be found
    // and read.
    std::string bytes;
    ASSERT_TRUE(archive->Read(archive->Entries()[0], bytes, error)) << error;
    EXPECT_EQ(bytes, "a");

    // With the flag set there is no falling back to Shift-JIS: the same bytes that were read above
    // now make the archive invalid.
    EXPECT_FALSE(play::ZipArchive::OpenBytes(RawArchive({{sjis, "a", 0x800}}), error));
    EXPECT_EQ(error, "not a zip archive: Zip archive inconsistent");
    // 0x81 opens a two-byte Shift-JIS character and 0xFF cannot complete it, so neither reading
    // works.
    EXPECT_FALSE(play::ZipArchive::OpenBytes(RawArchive({{"\x81\xFF.osu", "a"}}), error));
    EXPECT_EQ(error, "an entry whose name is neither UTF-8 nor Shift-JIS");
}

// The sizes are only declared, so the test never handles hundreds of MiB. 300 MiB over 2 MiB of
// data is a ratio of 150, below the limit of 200, which leaves the total of 600 MiB as the reason
// to refuse.
TEST(ZipArchive, RefusesMoreThan512MiBUnpackedBeforeUnpacking) {
    std::string error;
    // Two of 300 MiB, each under the ratio.
    const std::string filler(2 << 20, '\0');
    EXPECT_FALSE(play::ZipArchive::OpenBytes(
        RawArchive({{"part0", filler, 0, 300u << 20, 8}, {"part1", filler, 0, 300u << 20, 8}}), error));
    EXPECT_EQ(error, "more than 512 MiB unpacked");
    // 200 MiB passes the checks, and an entry that unpacks to less than it declares is refused.
    const auto archive =
        play::ZipArchive::OpenBytes(RawArchive({{"part0", filler, 0, 200u << 20, 0}}), error);
    ASSERT_TRUE(archive) << error;
    std::string bytes;
    EXPECT_FALSE(archive->Read(archive->Entries()[0], bytes, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
