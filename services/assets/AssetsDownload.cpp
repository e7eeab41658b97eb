/*
 * Downloads a zip package, checks it, unpacks it beside the installed resources and swaps the
 * result in. create wires up the downloader, downloadAssetsPackage starts the transfer, and
 * onSuccess leads through decompress and install to the delegate's final call. The installed
 * folder itself is changed only by renames, once the whole package has been unpacked in the
 * staging folder. A stop between those renames leaves the old install under another name, and
 * recoverInterruptedInstall puts it back.
 */
#include "services/assets/AssetsDownload.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ZipReader.h"
#include "services/assets/AssetsDownloadView.h"
#include "services/server/AnswerExcerpt.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

namespace {

constexpr float kConnectSeconds = 3;
// Below this a package counts as stalled.
constexpr std::int64_t kMinimumBytes = 1;
// Both folders lie in the storage folder beside the installed resources, so install can rename
// them instead of copying.
constexpr const char* kStagingFolder = "Staging/";
constexpr const char* kOldFolder = "Resources.old";

std::string withSlash(std::string path) {
    // An empty path stays empty; with a slash added it would mean the root folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

/// The parts of a name between its separators, empty ones included.
std::vector<std::string> partsOf(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    // `start` may equal the size, so a trailing separator yields a last empty part: "a/b/" gives
    // "a", "b" and "". After the last part `start` is one past the size, which ends the loop.
    while (start <= name.size()) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(), isSeparator);
        const size_t stop = static_cast<size_t>(end - name.begin());
        parts.push_back(name.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

/// The path an entry lands on, relative to the folder: a\.\b/ and a//b land where a/b does.
std::string landingOf(const std::string& name) {
    std::string landing;
    for (const std::string& part : partsOf(name)) {
        if (!part.empty() && part != ".")
            landing += (landing.empty() ? "" : "/") + part;
    }
    return landing;
}

/// Checks every entry before any is written: each must stay inside the folder, be a plain file or folder and land
/// where no other does, and all of them together may hold `limit` bytes at most, as their headers claim them. Their
/// number is bounded too: a package of endless empty files would fill the disk's file table instead.
bool isAcceptable(engine::ZipReader& zip, const std::string& zipPath, std::uint64_t limit) {
    std::set<std::string> landings;
    std::uint64_t claimed = 0;
    for (std::optional<ZipReader::Entry> entry = zip.first(); entry; entry = zip.next()) {
        // Duplicates are refused below, so the size of the set is the number of entries accepted
        // so far. Exactly kMaxEntries of them pass, and one more is refused.
        if (landings.size() == AssetsDownload::kMaxEntries) {
            logWarningf("Assets", "refused the package: it holds more than %zu entries", AssetsDownload::kMaxEntries);
            return false;
        }
        const std::string name = answerExcerpt(entry->name);
        if (!AssetsDownload::isSafeEntryName(entry->name) || !entry->isRegular) {
            logWarningf("Assets", "refused the package entry \"%s\"", name.c_str());
            return false;
        }
        // A folder "a/" and a file "a" both land on "a", so that pair is refused as well.
        if (!landings.insert(landingOf(entry->name)).second) {
            logWarningf("Assets", "refused the package: it holds \"%s\" twice", name.c_str());
            return false;
        }
        // `claimed` never exceeds `limit`, so this subtraction cannot wrap, while adding the size
        // first could overflow. With a limit of 100 and 70 claimed, an entry of 30 passes and one
        // of 31 does not.
        if (entry->size > limit - claimed) {
            logWarningf("Assets", "refused the package: its entries hold more than %llu bytes",
                        static_cast<unsigned long long>(limit));
            return false;
        }
        claimed += entry->size;
    }
    // The loop also ends when the zip cannot be read any further; atEnd tells a complete pass from
    // one that broke off.
    if (!zip.atEnd())
        logWarningf("Assets", "the package %s is damaged", zipPath.c_str());
    return zip.atEnd();
}

} // namespace

AssetsDownload* AssetsDownload::create(const std::string& packageUrl, const std::string& storagePath) {
    AssetsDownload* download = createObject<AssetsDownload>();
    download->m_packageUrl = packageUrl;
    download->setStoragePath(storagePath);
    download->m_downloader.setConnectionTimeout(kConnectSeconds);
    download->m_downloader.setLowSpeedLimit(kMinimumBytes, s_stallSeconds);
    // The callbacks hold a plain pointer, which does not keep the object alive; the downloader
    // that receives them is a member of that same object.
    download->m_downloader.setProgressCallback([download](double total, double done, const std::string&,
                                                          const std::string&) { download->onProgress(total, done); });
    download->m_downloader.setErrorCallback([download](const Downloader::Error& error) { download->onError(error); });
    download->m_downloader.setSuccessCallback(
        [download](const std::string&, const std::string&, const std::string&) { download->onSuccess(); });
    return download;
}

// The slash added here lets the other methods append file and folder names directly.
void AssetsDownload::setStoragePath(const std::string& path) {
    m_storagePath = withSlash(path);
    FileUtils::createDirectory(m_storagePath);
}

// The size limit is worked out anew for each download, because the free space may have changed
// since the last one. It has to be set before the transfer starts.
void AssetsDownload::downloadAssetsPackage() {
    // A package cannot be much larger than what it unpacks to: a megabyte covers the zip's own headers.
    m_downloader.setMaxBytes(unpackLimit(m_storagePath) + kPackageHeadroom);
    m_downloader.downloadSync(m_packageUrl, m_storagePath + m_packageName, ASSETS_PACKAGE_DOWNLOAD_ID);
}

void AssetsDownload::onProgress(double total, double done) {
    log("xxxxxxxx onProgress");
    // The delegate may be null; the package is then downloaded and installed without any report.
    if (m_delegate)
        m_delegate->onDownloadProgress(total, done);
}

void AssetsDownload::onError(const Downloader::Error& error) {
    log("xxxxxxxx onError %s", error.message.c_str());
    if (m_delegate)
        m_delegate->onDownloadError();
}

void AssetsDownload::onSuccess() {
    log("xxxxxxxx onSuccess");
    // The status changes first, because decompressDownloadedZip returns only when the unpacking
    // and the swap are over.
    if (m_delegate)
        m_delegate->setStatus(AssetsDownloadView::kUnpacking);
    decompressDownloadedZip();
}

void AssetsDownload::decompressDownloadedZip() {
    log("xxxxxxxx decompressDownloadedZip");
    FileUtils* files = FileUtils::getInstance();
    const std::string zip = m_storagePath + m_packageName;
    const std::string staging = m_storagePath + kStagingFolder;
    // install runs only if the whole package was unpacked. The staging folder and the zip are
    // removed in either case, before the delegate hears of the result.
    const bool installed = decompress(zip) && install(staging);
    files->removeDirectory(staging);
    files->removeFile(zip);
    if (!installed) {
        log("xxxxxxxx  Unable to decompress file %s ", zip.c_str());
        if (m_delegate)
            m_delegate->onDecompressError();
        return;
    }
    files->addSearchPath(m_storagePath + kResourcesFolder, true);
    if (m_delegate)
        m_delegate->onUpdateSuccess();
}

bool AssetsDownload::decompress(const std::string& zipPath) {
    // Searches from the back for the last separator. base() points just behind it, so `folder`
    // keeps its slash: "/data/p.zip" gives "/data/". A path without a separator is refused.
    const auto separator = std::find_if(zipPath.rbegin(), zipPath.rend(), isSeparator);
    if (separator == zipPath.rend())
        return false;
    // A package may carry only what changed, so it is unpacked over a copy of what is installed.
    FileUtils* files = FileUtils::getInstance();
    const std::string folder(zipPath.begin(), separator.base());
    const std::string staging = folder + kStagingFolder;
    // Files left by an earlier attempt would otherwise end up in the new install.
    files->removeDirectory(staging);
    const std::string installed = folder + kResourcesFolder;
    const bool staged =
        FileUtils::isDirectoryExist(installed)
            ? FileUtils::createDirectory(staging) && files->copyDirectory(installed, staging + kResourcesFolder)
            : FileUtils::createDirectory(staging + kResourcesFolder);
    // Entries unpack relative to the staging folder, yet install moves only kResourcesFolder out
    // of it. Whatever a package places elsewhere is deleted with the staging folder.
    return staged && decompressInto(zipPath, staging);
}

bool AssetsDownload::decompressInto(const std::string& zipPath, const std::string& folder) {
    ZipReader zip(zipPath);
    if (!zip.isOpen())
        return false;
    // Measured after decompress has copied the installed files, so the space taken by that copy is
    // already accounted for.
    const std::uint64_t limit = unpackLimit(folder);
    if (!isAcceptable(zip, zipPath, limit))
        return false;
    // The headers may lie: what is written is counted as well.
    std::uint64_t written = 0;
    for (std::optional<ZipReader::Entry> entry = zip.first(); entry; entry = zip.next()) {
        std::string name = entry->name;
        // The checks treated a backslash as a separator, so it has to become one here too:
        // "a\b.txt" is written as b.txt in the folder a.
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::string path = folder + name;
        if (entry->isFolder) {
            if (!FileUtils::createDirectory(path.substr(0, path.size() - 1)))
                return false;
            continue;
        }
        // Not every packer lists a file's folders before it.
        if (!FileUtils::createDirectory(path.substr(0, path.rfind('/'))) || !zip.extractCurrent(path, limit - written))
            return false;
        // Each file may use only what the earlier ones left: with a limit of 100 and 60 written,
        // the next extractCurrent gets 40.
        written += zip.extractedBytes();
    }
    if (!zip.atEnd()) {
        logWarningf("Assets", "the package %s is damaged", zipPath.c_str());
        return false;
    }
    return true;
}

std::uint64_t AssetsDownload::unpackLimit(const std::string& folder) {
    const std::optional<std::uint64_t> available = FileUtils::availableBytes(folder);
    if (!available)
        return s_maxUnpackedBytes;
    // At or below the margin the limit is 0, because the unsigned subtraction would otherwise wrap
    // to a huge number. If the free space is unknown, the fixed maximum above applies alone.
    return std::min(s_maxUnpackedBytes, *available > kFreeSpaceMargin ? *available - kFreeSpaceMargin : 0);
}

// Moves the current install aside, then renames the staged folder into its place. If the second
// rename fails, the first is reversed, so that the game keeps its previous resources.
bool AssetsDownload::install(const std::string& staging) {
    FileUtils* files = FileUtils::getInstance();
    const std::string installed = m_storagePath + kResourcesFolder;
    const std::string old = m_storagePath + kOldFolder;
    files->removeDirectory(old);
    const bool hadInstall = FileUtils::isDirectoryExist(installed);
    if (hadInstall && !files->renamePath(installed, old))
        return false;
    if (!files->renamePath(staging + kResourcesFolder, installed)) {
        if (hadInstall)
            files->renamePath(old, installed);
        return false;
    }
    // Deleted only now, since until the new install was in place this was the copy to go back to.
    files->removeDirectory(old);
    return true;
}

// Must not run during an update, because it deletes the staging folder and the install set aside.
void AssetsDownload::recoverInterruptedInstall(const std::string& storagePath) {
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = withSlash(storagePath);
    const std::string installed = folder + kResourcesFolder;
    const std::string old = folder + kOldFolder;
    // No installed folder but an old one is the state between the two renames of install. If both
    // exist, the new install was already in place and the old one is a mere leftover.
    if (!FileUtils::isDirectoryExist(installed) && FileUtils::isDirectoryExist(old)) {
        log("Assets: putting back the install that an interrupted update left aside");
        files->renamePath(old, installed);
    }
    files->removeDirectory(old);
    files->removeDirectory(folder + kStagingFolder);
}

// Refuses a leading separator, a colon as in "C:", and any part that is exactly "..": "a/../b"
// fails while "a..b" passes. A null character is refused because C functions would end the name
// there.
bool AssetsDownload::isSafeEntryName(const std::string& name) {
    if (name.empty() || isSeparator(name.front()) || name.find(':') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    const std::vector<std::string> parts = partsOf(name);
    return std::find(parts.begin(), parts.end(), "..") == parts.end();
}

// Returns what stands before the last separator, not the file's name: "a/b.zip" gives "a" and
// "/b.zip" gives an empty text. Without a separator the path comes back unchanged.
std::string AssetsDownload::basename(const std::string& path) {
    const auto separator = std::find_if(path.rbegin(), path.rend(), isSeparator);
    return separator == path.rend() ? path : std::string(path.begin(), separator.base() - 1);
}
