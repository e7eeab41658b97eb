#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes small zip archives for the tests: plain and hostile entries alike, since it checks nothing.
class ZipMaker {
public:
    struct Entry {
        std::string name;
        std::string content;
        /// The Unix file mode stored with it; 0 stores none. 0120777 makes a link.
        unsigned mode = 0;
    };

    /// A name ending in "/" is written as a folder. False when the archive could not be written.
    static bool write(const std::string& path, const std::vector<Entry>& entries);
    /// The bytes of such an archive.
    [[nodiscard]] static std::string bytes(const std::vector<Entry>& entries, const std::string& scratchPath);
    /// The archive with every entry's headers claiming `size` unpacked bytes, whatever its data holds.
    [[nodiscard]] static std::string claimingSize(std::string archive, std::uint32_t size);
};
