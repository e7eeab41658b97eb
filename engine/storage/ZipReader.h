#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Reads a zip archive entry by entry, closing it whatever happens. It only reads: it never decides where an entry
/// may be written, so a caller that unpacks must check each name itself.
class ZipReader {
public:
    struct Entry {
        /// As stored: '/' or '\\' may separate its parts, and nothing about it has been checked.
        std::string name;
        bool isFolder = false;
        /// False for a link, a device or anything else that is neither a plain file nor a folder.
        bool isRegular = true;
        std::uint64_t size = 0;
    };

    explicit ZipReader(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// False for a missing, truncated or damaged archive.
    [[nodiscard]] bool isOpen() const { return m_zip != nullptr; }

    /// Each moves to an entry and describes it; none past the last entry or on a damaged one.
    [[nodiscard]] std::optional<Entry> first();
    [[nodiscard]] std::optional<Entry> next();
    /// Whether `next` ran out of entries rather than failing.
    [[nodiscard]] bool atEnd() const { return m_atEnd; }

    /// Writes the entry `first` or `next` reached to `path`, which it creates or replaces. False, with the file
    /// removed, when the data is cut short, fails its checksum or would pass `maxBytes`: what the entry inflates to
    /// is counted as it is written, whatever its header claims, and writing stops at the limit.
    bool extractCurrent(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);
    /// What the last `extractCurrent` wrote before it ended, kept or not.
    [[nodiscard]] std::uint64_t extractedBytes() const { return m_extractedBytes; }

    /// Longer names are refused as damage.
    static constexpr size_t kMaxNameBytes = 512;

private:
    [[nodiscard]] std::optional<Entry> describeCurrent();

    void* m_zip = nullptr;
    bool m_atEnd = false;
    std::uint64_t m_extractedBytes = 0;
};

} // namespace engine
