#pragma once
// A zip archive from outside (an .osz): its files' names and bytes, once the whole archive
// has been checked against what a hostile one could do.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace play {

class ZipArchive {
public:
    struct Entry {
        std::string name;         // UTF-8, '/' between folders, never leaving the archive's folder
        std::uint64_t index = 0;  // the archive's own number for it
        std::uint64_t size = 0;   // unpacked bytes, as declared
    };

    // Opens the archive in the file, or held in `bytes`. None, with `error` saying why, for
    // one that is not a zip, or has more than 1,000 entries, a link, an entry that would land
    // outside its folder, an encrypted entry, more than 512 MiB unpacked, or an entry packed
    // more than 200 times smaller than it unpacks.
    static std::unique_ptr<ZipArchive> OpenFile(const std::filesystem::path& path, std::string& error);
    static std::unique_ptr<ZipArchive> OpenBytes(std::string bytes, std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The files, in archive order; folders and __MACOSX/ left out.
    const std::vector<Entry>& Entries() const { return entries; }
    // The unpacked bytes of one file, refused when they are not what the archive declares.
    bool Read(const Entry& entry, std::string& bytes, std::string& error) const;

private:
    struct Handle;
    ZipArchive(std::unique_ptr<Handle> handle, std::string bytes);
    bool Check(std::string& error);

    std::string bytes;  // the archive, when opened from memory; libzip reads it in place
    std::unique_ptr<Handle> handle;
    std::vector<Entry> entries;
};

}  // namespace play
