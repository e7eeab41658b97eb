/*
 * Downloads a URL into a draft beside the target and renames it once the transfer is complete, so
 * a partial download never appears under the target's name. `fetch` blocks and returns an error
 * text, empty on success, which `downloadSync` turns into one call of the success or the error
 * callback, if set.
 */
#include "engine/net/Downloader.h"

#include "engine/base/Handle.h"
#include "engine/net/Transfer.h"

#include <cstdio>
#include <string>

namespace engine {

void Downloader::downloadSync(const std::string& url, const std::string& path, const std::string& id) {
    const std::string draft = path + ".download";
    std::string error = fetch(url, draft, id);
    if (error.empty() && std::rename(draft.c_str(), path.c_str()) != 0)
        error = "cannot write " + path;

    if (error.empty()) {
        if (m_onSuccess)
            m_onSuccess(url, path, id);
        return;
    }
    // Reached after a failed rename too; where no draft was made, the call merely fails.
    std::remove(draft.c_str());
    if (m_onError)
        m_onError({error, url, id});
}

std::string Downloader::fetch(const std::string& url, const std::string& path, const std::string& id) const {
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl)
        return CurlLibrary::kMissing;
    Handle<std::FILE, std::fclose> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return "cannot write " + path;

    double done = 0;
    std::uint64_t written = 0;
    bool tooLarge = false;
    Transfer transfer(*curl, url, {m_connectSeconds, m_lowSpeedSeconds, m_lowSpeedBytes}, [&](std::string_view bytes) {
        // An error page is no progress.
        if (!transfer.hasSuccessStatus())
            return true;
        // Counted before writing, so the piece that passes the limit is not written: with a limit
        // of 1000, 900 bytes and then 200 stop at 1100. A limit of 0 means none.
        written += bytes.size();
        if (m_maxBytes > 0 && written > m_maxBytes) {
            tooLarge = true;
            return false;
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return false;
        done += static_cast<double>(bytes.size());
        if (m_onProgress)
            m_onProgress(static_cast<double>(transfer.getAnnouncedSize()), done, url, id);
        return true;
    });
    transfer.followRedirects();
    const CURLcode result = curl->easyPerform(transfer.handle());
    // Tested first, as refusing the bytes also makes the transfer itself fail, with a less telling
    // error.
    if (tooLarge)
        return "the download is larger than " + std::to_string(m_maxBytes) + " bytes";
    const std::string error = transfer.describeFailure(result);
    // Buffered bytes may fail to reach the disk only on closing, so that result counts too.
    // `release` keeps the handle from closing the file twice.
    return error.empty() && std::fclose(file.release()) != 0 ? "cannot write " + path : error;
}

} // namespace engine
