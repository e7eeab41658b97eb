#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// The one resolver of resource names, and the game's access to its writable folder.
/// A relative name is looked up in the search paths in order; an absolute name stands for itself.
/// Instance members belong to the main thread; the static ones work on plain paths from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& folder);
    /// Ends in '/'.
    [[nodiscard]] const std::string& getResourceRoot() const { return m_resourceRoot; }

    /// A relative folder lies under the resource root, which itself is the search path "".
    /// A folder that is already listed moves to its new place.
    void addSearchPath(const std::string& folder, bool front = false);
    void setSearchPaths(std::vector<std::string> folders);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    /// Needed only after files appear in a search path behind this class's back.
    void purgeCachedEntries() { m_resolved.clear(); }

    /// Empty when there is no such file.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    /// The resources' text files (layouts, levels, armatures, property lists, fonts) are small; a hot update could put
    /// a huge one in their place, which is refused rather than held whole.
    static constexpr std::uintmax_t kMaxResourceTextBytes = std::uintmax_t{4} << 20;
    /// A missing or unreadable file reads as empty, and so does one over `kMaxResourceTextBytes`, with a line.
    [[nodiscard]] std::string getStringFromFile(const std::string& name) const;
    [[nodiscard]] std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    void setWritablePath(const std::string& folder);
    /// Ends in '/' and exists. Unless set, the folder of `setDataFolderName` in the user's data folder.
    const std::string& getWritablePath();
    /// Names the program's own folder in the user's data folder ($XDG_DATA_HOME or ~/.local/share). Until it is
    /// named, the program file's name serves. A name that is not one plain folder name is refused with a log line.
    void setDataFolderName(const std::string& name);

    /// Replaces the file in one step: a crash leaves the old or the new content. Creates missing folders.
    bool writeStringToFile(std::string_view content, const std::string& path);
    bool writeDataToFile(const std::vector<std::uint8_t>& content, const std::string& path);
    /// True when the file is gone afterwards.
    bool removeFile(const std::string& path);
    /// With everything in it. True when the folder is gone afterwards.
    bool removeDirectory(const std::string& path);
    /// Moves a file or a folder in one step, replacing an empty folder or a file at `to`. Both must lie on one disk.
    bool renamePath(const std::string& from, const std::string& to);
    /// A copy of a folder and everything in it at `to`, which must not exist yet. Links are not followed.
    bool copyDirectory(const std::string& from, const std::string& to);

    static bool createDirectory(const std::string& path);
    [[nodiscard]] static bool isDirectoryExist(const std::string& path);
    /// The bytes that may still be written on the disk that holds `path`; none when that cannot be told.
    [[nodiscard]] static std::optional<std::uint64_t> availableBytes(const std::string& path);
    /// The names in a folder, sorted; those of folders end in '/'.
    [[nodiscard]] static std::vector<std::string> listFiles(const std::string& path);
    [[nodiscard]] static std::string readFile(const std::string& path);
    /// The name of `sibling` in the folder of `name`: how a sheet or a font finds its picture.
    [[nodiscard]] static std::string siblingOf(const std::string& name, const std::string& sibling);

private:
    std::string m_resourceRoot = "resources/";
    std::string m_writablePath;
    std::string m_dataFolderName;
    bool m_writablePathIsDefault = false;
    std::vector<std::string> m_searchPaths{""};
    mutable std::unordered_map<std::string, std::string> m_resolved;
};

} // namespace engine
