// Feeds any bytes to the zip reader as a package and unpacks every entry under a small limit.

#include "engine/storage/ZipReader.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process and reused for each input. mkdtemp fills in the X's in place, hence
    // the writable array, and gives parallel fuzzers separate folders.
    static const std::string folder = [] {
        char pattern[] = "/tmp/zipfuzz.XXXXXX";
        return std::string(mkdtemp(pattern)) + "/";
    }();
    const std::string archive = folder + "package.zip";
    const std::string entry = folder + "entry";
    if (FILE* file = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    engine::ZipReader zip(archive);
    // One budget of 1048576 bytes for the whole package, reduced by each entry unpacked.
    std::uint64_t left = 1 << 20;
    for (std::optional<engine::ZipReader::Entry> found = zip.first(); found; found = zip.next()) {
        if (!found->isFolder && zip.extractCurrent(entry, left))
            left -= zip.extractedBytes();
        // Turns an overrun of the limit into a crash, which the fuzzer reports.
        if (zip.extractedBytes() > (1u << 20))
            __builtin_trap();
        std::remove(entry.c_str());
    }
    (void)zip.atEnd();
    return 0;
}
