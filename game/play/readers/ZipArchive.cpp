/*
 * Opens a zip archive through libzip, from a path or from bytes in memory, and vets its entries
 * before the caller gets an object. Both open functions fill the Handle and then run Check, which
 * walks the archive once, decodes the names, applies the limits and fills the entry list. A
 * refusal gives back null with the reason in error. Read later unpacks one entry by its index and
 * holds it to the size that Check could only take as declared.
 */
#include "game/play/readers/ZipArchive.h"

#include <iconv.h>
#include <sys/stat.h>
#include <zip.h>

#include <string_view>

#include "game/play/readers/ReaderLimits.h"

namespace play {

// Owns the libzip archive and keeps libzip's types out of the header. zip_discard closes without
// writing anything back.
struct ZipArchive::Handle {
    zip_t* archive = nullptr;
    ~Handle() {
        if (archive) zip_discard(archive);
    }
};

namespace {

// The lead byte tells how many continuation bytes must follow, and each of those must have 10 as
// its top bits. For E3 81 82 the lead gives more = 2, both followers shift down to 2, and at moves
// on by 3.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        std::size_t more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c < 0xE0)
            more = 1;
        else if (c >= 0xE0 && c < 0xF0)
            more = 2;
        else if (c >= 0xF0 && c < 0xF5)
            more = 3;
        else
            return false;
        // A character needs more + 1 bytes, so a name cut off in mid-character fails here, before
        // text[at + i] could run past the end.
        if (text.size() - at <= more) return false;
        for (std::size_t i = 1; i <= more; ++i)
            if ((static_cast<unsigned char>(text[at + i]) >> 6) != 2) return false;
        at += more + 1;
    }
    return true;
}

// Names written by Japanese Windows without the UTF-8 flag.
bool FromShiftJis(std::string_view text, std::string& out) {
    iconv_t convert = iconv_open("UTF-8", "CP932");
    // iconv_open reports failure as -1 cast to its handle type, not as null.
    if (convert == reinterpret_cast<iconv_t>(-1)) return false;
    std::string input(text);
    // Three bytes for each input byte are enough: a one-byte katakana of CP932 becomes three bytes
    // in UTF-8, and a two-byte character needs fewer than six.
    out.assign(text.size() * 3 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* outAt = out.data();
    std::size_t outLeft = out.size();
    // iconv stops with -1 at an invalid or cut-off sequence, so success means that the whole name
    // was converted.
    const bool done =
        iconv(convert, &in, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(convert);
    // outLeft has shrunk by what was written; this cuts off the unused NUL padding.
    out.resize(out.size() - outLeft);
    return done;
}

// Whether the name, once its '\' are '/', stays inside the folder it is unpacked into.
bool StaysInside(std::string& name) {
    // This changes the caller's string, so the name that Check stores has forward slashes too.
    // Without it "..\a" would count as one segment and pass the test for "..".
    for (char& c : name)
        if (c == '\\') c = '/';
    // Refuses absolute paths and drive prefixes such as "C:".
    if (name.empty() || name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return false;
    std::string_view rest = name;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        // Whole segments are compared: "a/../b" is refused at its second one, while "a..b/c"
        // passes. Without a slash left, substr takes all of the rest.
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, std::string bytes)
    : bytes(std::move(bytes)), handle(std::move(handle)) {}

// Defined where Handle is complete, as unique_ptr needs that to delete it. Members are destroyed
// in reverse order of declaration, so the archive is discarded before the bytes it reads in place.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& path, std::string& error) {
    int code = 0;
    auto handle = std::make_unique<Handle>();
    handle->archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!handle->archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = std::string("not a zip archive: ") + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ZipArchive> archive(new ZipArchive(std::move(handle), {}));
    if (!archive->Check(error)) return nullptr;
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::string bytes, std::string& error) {
    // The bytes move into the object before libzip is given their address: moving a short string
    // later would leave that pointer behind.
    std::unique_ptr<ZipArchive> archive(new ZipArchive(std::make_unique<Handle>(), std::move(bytes)));
    zip_error_t reason;
    zip_error_init(&reason);
    // The 0 tells libzip not to free the buffer, which stays the object's own.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &reason);
    if (source) archive->handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &reason);
    if (!archive->handle->archive) {
        error = std::string("not a zip archive: ") + zip_error_strerror(&reason);
        // Only a successful zip_open_from_source takes over the source; after a failure it must be
        // freed here.
        if (source) zip_source_free(source);
        zip_error_fini(&reason);
        return nullptr;
    }
    zip_error_fini(&reason);
    if (!archive->Check(error)) return nullptr;
    return archive;
}

bool ZipArchive::Check(std::string& error) {
    zip_t* archive = handle->archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits::MaxZipEntries) {
        error = "more than 1,000 entries";
        return false;
    }
    std::uint64_t unpacked = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* rawName = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        if (!rawName) {
            error = "an entry without a name";
            return false;
        }
        std::string name = rawName;
        // Without the UTF-8 flag libzip's strict reading converts from CP437, so a name that
        // reads the same both ways is ASCII or flagged UTF-8.
        const char* strictName = zip_get_name(archive, i, ZIP_FL_ENC_STRICT);
        // An unflagged raw byte 0x82, for example, comes back from the strict reading as the two
        // UTF-8 bytes of "é", so the names differ.
        const bool flaggedUtf8 = strictName && name == strictName;
        // libzip refuses a flagged name that is not UTF-8 when it opens the archive.
        if (!flaggedUtf8 && !IsUtf8(name)) {
            std::string decoded;
            if (!FromShiftJis(name, decoded)) {
                error = "an entry whose name is neither UTF-8 nor Shift-JIS";
                return false;
            }
            name = decoded;
        }
        // Taken before StaysInside changes the slashes, so that the message shows the name as the
        // archive has it, cut to 200 bytes.
        const std::string shown = name.substr(0, 200);
        if (!StaysInside(name)) {
            error = "an entry that would land outside the song's folder: \"" + shown + "\"";
            return false;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For an entry made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF,
        // whose type bits 0xA000 mean a symbolic link.
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK) {
            error = "a link: \"" + shown + "\"";
            return false;
        }
        zip_stat_t stat;
        // The valid bits say which fields libzip filled in; the limits below need both sizes.
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
            !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            error = "an entry whose size is unknown: \"" + shown + "\"";
            return false;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            error = "an encrypted entry: \"" + shown + "\"";
            return false;
        }
        unpacked += stat.size;
        if (unpacked > limits::MaxZipUnpackedBytes) {
            error = "more than 512 MiB unpacked";
            return false;
        }
        // Multiplying instead of dividing copes with a packed size of 0: the right side is then 0,
        // and an entry that claims content is refused.
        if (stat.size > 0 &&
            static_cast<double>(stat.size) > limits::MaxZipRatio * static_cast<double>(stat.comp_size)) {
            error = "an entry packed more than 200 times smaller than it unpacks: \"" + shown + "\"";
            return false;
        }
        // Skipped only after the checks, so a bad folder or __MACOSX/ entry still refuses the
        // whole archive.
        if (name.ends_with("/") || name.starts_with("__MACOSX/")) continue;
        entries.push_back({name, i, stat.size});
    }
    return true;
}

bool ZipArchive::Read(const Entry& entry, std::string& out, std::string& error) const {
    // Opened by index, since the stored name may have been decoded or had its slashes changed and
    // need not match the archive's own.
    zip_file_t* file = zip_fopen_index(handle->archive, entry.index, 0);
    if (!file) {
        error = "\"" + entry.name + "\" cannot be unpacked: " + zip_strerror(handle->archive);
        return false;
    }
    // One byte more than declared tells an entry that lies about its size.
    out.assign(entry.size + 1, '\0');
    std::uint64_t got = 0;
    // zip_fread may return less than asked, and 0 at the end. With 10 bytes declared the buffer
    // holds 11: a longer entry fills all 11 and a shorter one stops below 10, so both fail the
    // comparison after the loop.
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
        if (n < 0) {
            error = "\"" + entry.name + "\" is damaged: " + zip_file_strerror(file);
            zip_fclose(file);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    zip_fclose(file);
    if (got != entry.size) {
        error = "\"" + entry.name + "\" does not unpack to the size it declares";
        return false;
    }
    out.resize(got);
    return true;
}

}  // namespace play
