/*
 * Tests a folder in three steps, each returning its reason at once on failure: the folder exists
 * or can be made, a new file can be created, and a store.db already there opens for writing.
 */
#include "app/SavedGameCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

std::optional<std::string> whyNothingCanBeSaved(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder))
        return "cannot create the folder" + (error ? ": " + error.message() : std::string());

    const std::string probe = (fs::path(folder) / ".write-test").string();
    const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return std::string("cannot create files there: ") + std::strerror(errno);
    ::close(file);
    ::unlink(probe.c_str());

    const std::string store = (fs::path(folder) / "store.db").string();
    if (::access(store.c_str(), F_OK) == 0) {
        // Without O_CREAT or O_TRUNC the saved data stays as it is. A missing store.db is no
        // failure, since the probe showed that files can be created.
        const int existing = ::open(store.c_str(), O_RDWR | O_CLOEXEC);
        if (existing < 0)
            return std::string("cannot write store.db: ") + std::strerror(errno);
        ::close(existing);
    }
    return std::nullopt;
}
