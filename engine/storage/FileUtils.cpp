/*
 * Finds and reads resources, and writes, moves, copies and lists files, reporting failure through
 * return values. A relative resource name is tried under the root in each search path, and a hit
 * is remembered in `m_resolved`; changes to root, search paths or files made here therefore purge
 * that memory. The operations that change files take their paths as given, without a search. The
 * writable folder is settled at its first use unless the program sets one.
 */
#include "engine/storage/FileUtils.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {
namespace {

using File = Handle<std::FILE, std::fclose>;

std::string asFolder(const std::string& path) {
    std::error_code ignored;
    // The result is absolute, normalised and ends in a slash, so a name can be appended directly:
    // "a/../b" under "/home" becomes "/home/b/". An empty path means the current folder.
    return (fs::absolute(path.empty() ? "." : path, ignored) / "").lexically_normal().string();
}

bool isRegularFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::string userDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return dataHome;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share";
}

std::string programName() {
    std::error_code ignored;
    // On Linux this link leads to the running executable; if it cannot be read, the name is empty
    // and the fixed one below serves.
    const std::string name = fs::read_symlink("/proc/self/exe", ignored).filename().string();
    return name.empty() ? "engine" : name;
}

bool writeDurably(std::string_view content, const std::string& path) {
    const File file(std::fopen(path.c_str(), "wb"));
    // `fwrite` returns 0 for an item of size 0, so empty content has to skip it. The order
    // matters: `fflush` empties the stdio buffer into the kernel, and only then can `fsync` bring
    // it to the disk.
    return file && (content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    return Singleton<FileUtils>::get();
}

void FileUtils::setResourceRoot(const std::string& folder) {
    m_resourceRoot = asFolder(folder);
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
    std::vector<std::string> folders = m_searchPaths;
    // Taken out first, so a folder already listed moves to its new place instead of standing there
    // twice.
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    folders.insert(front ? folders.begin() : folders.end(), folder);
    setSearchPaths(std::move(folders));
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    m_searchPaths = std::move(folders);
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    // An absolute name passes by both the search paths and the memory.
    if (fs::path(name).is_absolute())
        return isRegularFile(name) ? name : std::string();
    // Only hits are stored, so a file that appears later is still found. A stored path is not
    // checked again until a purge.
    if (const auto known = m_resolved.find(name); known != m_resolved.end())
        return known->second;
    // The first folder that holds the file wins, so an earlier one overrides a later one.
    for (const std::string& folder : m_searchPaths) {
        // Joining with an absolute folder drops the root.
        const fs::path candidate = (fs::path(m_resourceRoot) / folder / name).lexically_normal();
        if (isRegularFile(candidate))
            return m_resolved[name] = candidate.string();
    }
    return {};
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    std::error_code error;
    // For a name that was not found the path is empty and `file_size` fails, so control falls
    // through to `readFile`, which gives an empty string too. Callers cannot tell a missing file
    // from an empty one.
    if (const std::uintmax_t size = fs::file_size(path, error); !error && size > kMaxResourceTextBytes) {
        logWarningf("FileUtils", "%s is larger than 4 MB and is read as empty", name.c_str());
        return {};
    }
    return readFile(path);
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    // Goes through the text reader, so the same size limit holds for binary data.
    const std::string content = getStringFromFile(name);
    return {content.begin(), content.end()};
}

void FileUtils::setWritablePath(const std::string& folder) {
    m_writablePath = asFolder(folder);
    m_writablePathIsDefault = false;
    createDirectory(m_writablePath);
}

const std::string& FileUtils::getWritablePath() {
    if (m_writablePath.empty()) {
        setWritablePath(userDataFolder() + "/" + (m_dataFolderName.empty() ? programName() : m_dataFolderName));
        // Must follow the call above, which clears the flag as for a folder chosen by the program.
        m_writablePathIsDefault = true;
    }
    return m_writablePath;
}

void FileUtils::setDataFolderName(const std::string& name) {
    // The name has to be a single folder below the user's data folder; a slash or dots would point
    // elsewhere.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        logWarningf("FileUtils", "refused the data folder name \"%s\"", name.c_str());
        return;
    }
    m_dataFolderName = name;
    // A default taken before the program named its folder gives way to the named one.
    if (m_writablePathIsDefault)
        m_writablePath.clear();
}

bool FileUtils::writeStringToFile(std::string_view content, const std::string& path) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    // The content goes to a draft beside the target, which is then renamed over it. A reader thus
    // meets the old content or the new, never half of it, and a failed write leaves the old file
    // alone. The draft shares the target's folder because a rename cannot cross file systems.
    const std::string draft = path + ".tmp";
    if (!writeDurably(content, draft) || std::rename(draft.c_str(), path.c_str()) != 0) {
        logWarningf("FileUtils", "cannot write %s", path.c_str());
        std::remove(draft.c_str());
        return false;
    }
    // The new file may now win over one remembered from a later search path.
    purgeCachedEntries();
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& content, const std::string& path) {
    return writeStringToFile({reinterpret_cast<const char*>(content.data()), content.size()}, path);
}

bool FileUtils::removeFile(const std::string& path) {
    purgeCachedEntries();
    std::error_code error;
    // A path that does not exist is no error, so removing it twice returns true both times.
    fs::remove(path, error);
    return !error;
}

bool FileUtils::removeDirectory(const std::string& path) {
    purgeCachedEntries();
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

bool FileUtils::renamePath(const std::string& from, const std::string& to) {
    purgeCachedEntries();
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        logWarningf("FileUtils", "cannot move %s to %s: %s", from.c_str(), to.c_str(), error.message().c_str());
    return !error;
}

bool FileUtils::copyDirectory(const std::string& from, const std::string& to) {
    purgeCachedEntries();
    std::error_code error;
    // An existing target is refused, so a copy never merges into a folder.
    if (fs::exists(to, error) || !fs::is_directory(from, error)) {
        logWarningf("FileUtils", "cannot copy the folder %s to %s", from.c_str(), to.c_str());
        return false;
    }
    // Links are copied as links, so one that points to a parent folder cannot send the copy round
    // in circles.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error)
        logWarningf("FileUtils", "cannot copy the folder %s: %s", from.c_str(), error.message().c_str());
    return !error;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    // Judged by the outcome, because `create_directories` also returns false when the folder was
    // there already.
    if (isDirectoryExist(path))
        return true;
    logWarningf("FileUtils", "cannot create the folder %s", path.c_str());
    return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::optional<std::uint64_t> FileUtils::availableBytes(const std::string& path) {
    std::error_code failed;
    const fs::space_info space = fs::space(path, failed);
    // The library marks an unknown value with -1, which as an unsigned number would pass for
    // immense space.
    if (failed || space.available == static_cast<std::uintmax_t>(-1))
        return std::nullopt;
    return space.available;
}

std::vector<std::string> FileUtils::listFiles(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // The forms with an error code do not throw: a folder that cannot be opened gives an empty
    // list, and an error midway ends the loop with the names so far. Folders get a trailing slash,
    // as in "maps/".
    for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string() + (isDirectoryExist(entry->path()) ? "/" : ""));
    // The order of a directory's entries is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::readFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    std::string content;
    char chunk[16384];
    // Reads until nothing more comes instead of trusting a size, so files that report none can be
    // read too.
    while (const size_t count = std::fread(chunk, 1, sizeof chunk, file.get()))
        content.append(chunk, count);
    // A count of 0 means the end or an error; after an error the partial content is dropped.
    return std::ferror(file.get()) ? std::string() : content;
}

std::string FileUtils::siblingOf(const std::string& name, const std::string& sibling) {
    // "ui/menu.fnt" with "menu.png" gives "ui/menu.png"; a name without a folder gives the sibling
    // alone, and an absolute sibling replaces the folder.
    return (fs::path(name).parent_path() / sibling).string();
}

} // namespace engine
