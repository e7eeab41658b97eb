#include "engine/storage/ZipReader.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"

#include <unzip.h>

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kChunkBytes = 8192;
// Zips made on Unix keep the file's mode in the high half of the external attributes.
constexpr unsigned kMadeOnUnix = 3;
constexpr unsigned long kTypeMask = 0170000, kRegular = 0100000, kFolder = 0040000;

using File = Handle<std::FILE, std::fclose>;

} // namespace

ZipReader::ZipReader(const std::string& path) : m_zip(unzOpen64(path.c_str())) {
    if (!m_zip)
        logWarningf("ZipReader", "cannot open the archive %s", path.c_str());
}

ZipReader::~ZipReader() {
    if (m_zip)
        unzClose(m_zip);
}

std::optional<ZipReader::Entry> ZipReader::first() {
    m_atEnd = false;
    if (!m_zip)
        return std::nullopt;
    const int result = unzGoToFirstFile(m_zip);
    m_atEnd = result == UNZ_END_OF_LIST_OF_FILE;
    return result == UNZ_OK ? describeCurrent() : std::nullopt;
}

std::optional<ZipReader::Entry> ZipReader::next() {
    if (!m_zip)
        return std::nullopt;
    const int result = unzGoToNextFile(m_zip);
    m_atEnd = result == UNZ_END_OF_LIST_OF_FILE;
    return result == UNZ_OK ? describeCurrent() : std::nullopt;
}

std::optional<ZipReader::Entry> ZipReader::describeCurrent() {
    unz_file_info64 info{};
    char name[kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kMaxNameBytes)
        return std::nullopt;
    Entry entry;
    entry.name.assign(name, info.size_filename);
    entry.isFolder = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
    entry.size = info.uncompressed_size;
    if ((info.version >> 8) == kMadeOnUnix) {
        const unsigned long type = (info.external_fa >> 16) & kTypeMask;
        entry.isRegular = type == 0 || type == (entry.isFolder ? kFolder : kRegular);
    }
    return entry;
}

bool ZipReader::extractCurrent(const std::string& path, std::uint64_t maxBytes) {
    m_extractedBytes = 0;
    if (!m_zip || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return false;
    bool complete = false;
    bool tooLarge = false;
    {
        File file(std::fopen(path.c_str(), "wb"));
        char chunk[kChunkBytes];
        int count = 0;
        bool written = file != nullptr;
        while (written && (count = unzReadCurrentFile(m_zip, chunk, sizeof chunk)) > 0) {
            const auto bytes = static_cast<std::uint64_t>(count);
            tooLarge = bytes > maxBytes - m_extractedBytes;
            written = !tooLarge && std::fwrite(chunk, 1, bytes, file.get()) == bytes;
            m_extractedBytes += written ? bytes : 0;
        }
        // Closing the entry checks the data against its checksum.
        const int closed = unzCloseCurrentFile(m_zip);
        complete = written && count == 0 && closed == UNZ_OK && std::fclose(file.release()) == 0;
    }
    if (!complete) {
        if (tooLarge)
            logWarningf("ZipReader", "%s would pass %llu bytes", path.c_str(),
                        static_cast<unsigned long long>(maxBytes));
        else
            logWarningf("ZipReader", "cannot unpack %s", path.c_str());
        std::remove(path.c_str());
    }
    return complete;
}

} // namespace engine
