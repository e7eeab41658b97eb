/*
 * Finds out at start-up whether the server has a resource package for this build, has it
 * downloaded, and keeps the outcome as one status number that others poll.
 * `getAssetsUpdateURLInfo` starts the chain: it compares the stored channel and version with the
 * running ones, then `sendRequest` asks, `examineAnswer` reads the reply and starts the download,
 * and the downloader reports back through the `on...` callbacks. The key-value store carries the
 * channel, the version and the id of the installed package from one run to the next.
 */
#include "services/assets/AssetsDownloadView.h"

#include "data/GlobalData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/actions/Instant.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "services/assets/AssetsDownload.h"
#include "services/server/RequestForms.h"

using namespace engine;

namespace {

// The id of the last installed package. It goes out with each request and stands at 1 while no
// package is installed.
constexpr const char* kIdKey = "LAST_REMOTEASSETS_ID";
constexpr const char* kChannelKey = "LAST_CHANNEL_ID";
constexpr const char* kVersionKey = "LAST_VERSION";

std::string folderPath() {
    return AssetsDownloadView::adjustPath(FileUtils::getInstance()->getWritablePath() + AssetsDownloadView::kFolder);
}

} // namespace

AssetsDownloadView* AssetsDownloadView::create() {
    return createObject<AssetsDownloadView>();
}

AssetsDownloadView::~AssetsDownloadView() = default;

bool AssetsDownloadView::init() {
    if (!initWithColor({0, 0, 0, 0}))
        return false;
    listenToTouches(false);
    listenToKeys();
    return true;
}

// A number outside the list counts as still under way, so a new final status has to be added here
// or the poller would go on waiting.
bool AssetsDownloadView::isFinal(int status) {
    switch (status) {
    case kNoAnswer:
    case kNoUpdate:
    case kBadAnswer:
    case kStateTrue:
    case kDownloadFailed:
    case kUnpackFailed:
    case kInstalled:
        return true;
    default:
        return false;
    }
}

// An empty path stays empty, because a lone "/" would name the root of the disk. "a" becomes "a/",
// and "a/" stays as it is.
std::string AssetsDownloadView::adjustPath(const std::string& path) {
    return path.empty() || path.back() == '/' ? path : path + '/';
}

void AssetsDownloadView::getAssetsUpdateURLInfo() {
    m_status = kAsking;
    const std::string folder = folderPath();
    GlobalData* data = GlobalData::getInstance();
    const std::string channel = data->getSDKChannelID();
    const std::string version = data->host.m_version;
    KeyValueStore* store = KeyValueStore::getInstance();
    float delay = 0;
    if (channel != store->getStringForKey(kChannelKey, kNoChannel) ||
        version != store->getStringForKey(kVersionKey, kNoVersion)) {
        // A package made for another build of the game could break this one.
        FileUtils::getInstance()->removeDirectory(folder);
        // Stored only after the folder is removed: if the game ends in between, the next start
        // still sees the old values and removes the folder again. The id goes back to 1 because
        // the package it named is gone.
        store->setStringForKey(kChannelKey, channel);
        store->setStringForKey(kVersionKey, version);
        store->setIntegerForKey(kIdKey, 1);
        store->flush();
        delay = kChangedDelay;
    } else {
        // Before the search path is added, so that the path leads to the install that was put
        // back.
        AssetsDownload::recoverInterruptedInstall(folder);
        FileUtils::getInstance()->addSearchPath(folder + AssetsDownload::kResourcesFolder, true);
    }
    // The lambda holds copies of both texts, since the locals are gone by the time the action
    // runs.
    runAction(delayedCall(delay, [this, channel, version] { sendRequest(channel, version); }));
}

void AssetsDownloadView::sendRequest(const std::string& channel, const std::string& version) {
    const int id = KeyValueStore::getInstance()->getIntegerForKey(kIdKey, 1);
    const std::string body = RequestForms::plainBody("heat_update", channel, version, id);
    log("XXXXXXXXXXX HttpRequest");
    HttpClient::getInstance()->setTimeoutForRead(kReadTimeout);
    // The answer can arrive after this layer is gone. The weak pointer is then null and the answer
    // is dropped.
    const WeakPtr<AssetsDownloadView> self(this);
    GlobalData::getInstance()->HttpSend(
        body,
        [self](HttpClient* client, HttpResponse* response) {
            if (AssetsDownloadView* view = self.get())
                view->onHttpGetAssetsUpdateInfoCompleted(client, response);
        },
        kConnectTimeout);
    // Neither the server's address, which may carry credentials, nor the clock and signature, which would make two
    // runs of one game differ.
    log("?%s", body.substr(0, body.find("&timestamp=")).c_str());
}

void AssetsDownloadView::onHttpGetAssetsUpdateInfoCompleted(HttpClient*, HttpResponse* response) {
    log("XXXXXXXXXXX onHttpGetAssetsUpdateInfoCompleted");
    if (!response || !response->succeeded) {
        log("XXXXXXXXXXX !response->isSucceed()");
        m_status = kNoAnswer;
        return;
    }
    m_status = kExamining;
    examineAnswer(response->body);
}

void AssetsDownloadView::examineAnswer(const std::string& body) {
    const JsonDocument answer(body);
    if (!answer.isParsed() || !answer.root().isObject()) {
        log("ask assets url HasParseError !!");
        m_status = kBadAnswer;
        return;
    }
    const JsonValue resourceId = answer["resource_id"];
    const JsonValue state = answer["state"];
    // A `resource_id` of null counts as no package, just like a missing one.
    if (resourceId.exists() && !resourceId.isNull()) {
        log("XXXXXXXXXXX !docAskURL[resource_id].IsNull()");
        const std::optional<int> id = resourceId.as<int>();
        const std::optional<std::string> url = answer["head_url"].as<std::string>();
        if (!id || !url || url->empty()) {
            log("XXXXXXXXXXX the package needs an integer resource_id and a text head_url");
            m_status = kBadAnswer;
            return;
        }
        // Set before the download starts, because `onUpdateSuccess` stores this id while
        // `downloadAssetsPackage` is still running. The status comes first for the same reason:
        // set afterwards, it would overwrite the outcome.
        m_resourceId = *id;
        m_packageUrl = *url;
        m_status = kDownloading;
        const std::string target = folderPath();
        log("XXXXXXXXXXX %s", target.c_str());
        m_downloader = AssetsDownload::create(m_packageUrl, target);
        m_downloader->setPackageName(AssetsDownload::kPackageFileName);
        m_downloader->setDelegate(this);
        m_downloader->downloadAssetsPackage();
    } else if (!state.exists()) {
        // Nothing to wait for: the start-up screen would otherwise wait for ever.
        log("XXXXXXXXXXX the answer names neither a package nor a state");
        m_status = kNoUpdate;
        return;
    }
    if (state.exists()) {
        // A state that is no boolean reads as false and so means no update.
        if (state.as<bool>().value_or(false)) {
            m_status = kStateTrue;
        } else {
            log("XXXXXXXXXXX No resource updates");
            m_status = kNoUpdate;
        }
    }
}

void AssetsDownloadView::onDownloadProgress(double total, double done) {
    if (m_owner)
        m_owner->OnUpdateAssetsProgress(total, done);
}

void AssetsDownloadView::onDownloadError() {
    m_status = kDownloadFailed;
}

void AssetsDownloadView::onDecompressError() {
    m_status = kUnpackFailed;
}

void AssetsDownloadView::onUpdateSuccess() {
    KeyValueStore* store = KeyValueStore::getInstance();
    // Only a finished install changes the stored id. After a failed download the next start asks
    // with the old one and can be offered the package again.
    store->setIntegerForKey(kIdKey, m_resourceId);
    store->flush();
    // Last, so that whoever sees `kInstalled` can count on the id being stored.
    m_status = kInstalled;
}
