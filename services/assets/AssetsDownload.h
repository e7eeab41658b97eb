#pragma once

#include "engine/base/Ref.h"
#include "engine/net/Downloader.h"

#include <cstddef>
#include <cstdint>
#include <string>

class AssetsDownloadView;

/// Downloads one resource package and installs it. The package is unpacked into a staging copy of the installed
/// "Resources" folder, and only a complete unpacking is swapped in, so a broken, cut-off or hostile package leaves the
/// old install whole and writes nothing outside the storage folder. A package that names a file twice or would unpack
/// to more than the limit is refused before anything of it is written.
class AssetsDownload : public engine::Ref {
public:
    static constexpr const char* ASSETS_PACKAGE_DOWNLOAD_ID = "@assetsPackage";
    /// The name the package is saved under, whatever its URL says: a name taken from the server could point anywhere.
    static constexpr const char* kPackageFileName = "assetsPackage.zip";
    static constexpr const char* kResourcesFolder = "Resources";

    /// Seconds a package may stall before its download fails. Tests shorten it.
    static inline float s_stallSeconds = 10;
    /// The most a package may unpack to, also when the disk has room for more. Tests lower it.
    static constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{256} << 20;
    static inline std::uint64_t s_maxUnpackedBytes = kMaxUnpackedBytes;
    /// Far above the game's whole resources (about 1,400 files), far below what a disk's file table minds.
    static constexpr std::size_t kMaxEntries = 20000;
    /// What a package's download may hold beyond what it may unpack to.
    static constexpr std::uint64_t kPackageHeadroom = std::uint64_t{1} << 20;
    /// What a package must leave free on the disk, for the saved game and everything else.
    static constexpr std::uint64_t kFreeSpaceMargin = std::uint64_t{64} << 20;

    static AssetsDownload* create(const std::string& packageUrl, const std::string& storagePath);

    void setStoragePath(const std::string& path);
    [[nodiscard]] const std::string& getStoragePath() const { return m_storagePath; }
    void setPackageName(const std::string& name) { m_packageName = name; }
    void setDelegate(AssetsDownloadView* delegate) { m_delegate = delegate; }

    /// Blocks until the package is downloaded and, on success, unpacked; the delegate hears the outcome first.
    void downloadAssetsPackage();
    void decompressDownloadedZip();
    /// Unpacks every entry below the zip's own folder. False, with a log line, at the first refused or damaged entry.
    bool decompress(const std::string& zipPath);
    /// Unpacks into `folder`, which ends in "/".
    static bool decompressInto(const std::string& zipPath, const std::string& folder);
    /// `s_maxUnpackedBytes`, or less when the disk of `folder` has less room than that beyond the margin.
    [[nodiscard]] static std::uint64_t unpackLimit(const std::string& folder);

    /// Whether an entry name stays inside the folder it is unpacked into.
    [[nodiscard]] static bool isSafeEntryName(const std::string& name);
    /// The path up to, not including, its last separator; the whole path when it has none.
    [[nodiscard]] static std::string basename(const std::string& path);
    /// A launch after a crash in the middle of a swap puts the old install back; a leftover staging folder goes.
    static void recoverInterruptedInstall(const std::string& storagePath);

private:
    friend class engine::Creation;
    AssetsDownload() = default;

    void onProgress(double total, double done);
    void onError(const engine::Downloader::Error& error);
    void onSuccess();
    /// Swaps the complete staging copy in for the installed folder.
    bool install(const std::string& staging);

    AssetsDownloadView* m_delegate = nullptr;
    std::string m_packageUrl;
    std::string m_storagePath;
    std::string m_packageName;
    engine::Downloader m_downloader;
};
