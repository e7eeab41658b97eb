/*
 * Builds archives with minizip, either as a file or as bytes read back from a scratch file, and
 * can then rewrite the sizes that their headers claim.
 */
#include "tests/support/ZipMaker.h"

#include "engine/storage/FileUtils.h"

#include <zip.h>

#include <cstdio>

bool ZipMaker::write(const std::string& path, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // The Unix mode belongs in the upper 16 bits: 0120777 is 0xA1FF and is stored as
        // 0xA1FF0000.
        info.external_fa = static_cast<unsigned long>(entry.mode) << 16;
        // Made on Unix, so that the mode counts.
        const int versionMadeBy = entry.mode ? (3 << 8) | 20 : 20;
        // After a failure the remaining entries are skipped, but `zipClose` below still runs and
        // releases the archive.
        ok = ok &&
             zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                     0, versionMadeBy, 0, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string ZipMaker::bytes(const std::vector<Entry>& entries, const std::string& scratchPath) {
    std::remove(scratchPath.c_str());
    if (!write(scratchPath, entries))
        return {};
    return engine::FileUtils::readFile(scratchPath);
}

std::string ZipMaker::claimingSize(std::string archive, std::uint32_t size) {
    // The unpacked size lies 22 bytes into a local header and 24 into a central one, least significant byte first.
    const std::pair<const char*, size_t> headers[] = {{"PK\x03\x04", 22}, {"PK\x01\x02", 24}};
    for (const auto& [signature, offset] : headers) {
        // Goes on behind the 4 signature bytes, so that each header is patched once.
        for (size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4)) {
            // A size of 300 is written as 2C 01 00 00. The bound keeps a header cut short at the
            // end from being written past.
            for (size_t byte = 0; byte < 4 && at + offset + byte < archive.size(); ++byte)
                archive[at + offset + byte] = static_cast<char>((size >> (8 * byte)) & 0xff);
        }
    }
    return archive;
}
