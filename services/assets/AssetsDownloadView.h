#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace engine {
class HttpClient;
struct HttpResponse;
} // namespace engine

class AssetsDownload;

/// Who watches a package download: the start-up screen, which turns it into the first tenth of its bar.
class AssetsProgressOwner {
public:
    virtual ~AssetsProgressOwner() = default;
    /// In bytes; `total` is 0 or less when the server does not tell.
    virtual void OnUpdateAssetsProgress(double total, double done) = 0;
};

/// Asks the game server whether a newer resource package exists for this channel and version, and has it
/// installed. An invisible layer, so it lives and dies with the start-up screen that polls its status.
class AssetsDownloadView : public engine::LayerColor {
public:
    enum Status {
        kCreated = 0,
        kAsking = 1,
        kNoAnswer = 2,
        kExamining = 3,
        kNoUpdate = 4,
        kBadAnswer = 5,
        kStateTrue = 6,
        kDownloading = 7,
        kDownloadFailed = 8,
        kUnpacking = 9,
        kUnpackFailed = 10,
        kInstalled = 11,
    };

    static constexpr const char* kFolder = "RemoteAssets";
    /// Unknown keys mean a first start: they differ from every real channel and version.
    static constexpr const char* kNoChannel = "null channelID";
    static constexpr const char* kNoVersion = "null lastVersion";
    /// After a channel or version change the old package is gone and the request waits this long.
    static constexpr float kChangedDelay = 1.0f;
    static constexpr float kReadTimeout = 5;
    static constexpr int kConnectTimeout = 3;

    static AssetsDownloadView* create();
    ~AssetsDownloadView() override;

    bool init() override;

    void getAssetsUpdateURLInfo();
    void onHttpGetAssetsUpdateInfoCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // What the package download reports.
    void onDownloadProgress(double total, double done);
    void onDownloadError();
    void onDecompressError();
    void onUpdateSuccess();

    /// Whether the start-up screen may go on: every outcome but those still under way.
    [[nodiscard]] static bool isFinal(int status);
    [[nodiscard]] int getStatus() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    [[nodiscard]] int getResourceId() const { return m_resourceId; }
    void setOwner(AssetsProgressOwner* owner) { m_owner = owner; }

    /// The text with a "/" at its end, unless it is empty or has one.
    [[nodiscard]] static std::string adjustPath(const std::string& path);

private:
    void sendRequest(const std::string& channel, const std::string& version);
    /// Reads the answer: a package to install and the "state" member. Gives the final status it leads to.
    void examineAnswer(const std::string& body);

    int m_status = kCreated;
    int m_resourceId = 1;
    std::string m_packageUrl;
    engine::RefPtr<AssetsDownload> m_downloader;
    AssetsProgressOwner* m_owner = nullptr;
};
