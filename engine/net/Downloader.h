#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Fetches one http or https URL into a file, blocking its caller. Callbacks run on the calling thread before
/// `downloadSync` returns: progress any number of times, then either success or error.
class Downloader {
public:
    struct Error {
        std::string message;
        std::string url;
        std::string id;
    };

    /// In bytes; `total` is 0 when the server does not tell.
    using ProgressCallback =
        std::function<void(double total, double done, const std::string& url, const std::string& id)>;
    using SuccessCallback = std::function<void(const std::string& url, const std::string& path, const std::string& id)>;
    using ErrorCallback = std::function<void(const Error& error)>;

    void setProgressCallback(ProgressCallback callback) { m_onProgress = std::move(callback); }
    void setSuccessCallback(SuccessCallback callback) { m_onSuccess = std::move(callback); }
    void setErrorCallback(ErrorCallback callback) { m_onError = std::move(callback); }

    void setConnectionTimeout(float seconds) { m_connectSeconds = seconds; }
    /// A transfer that moves fewer than `bytes` in `seconds` fails instead of freezing the game.
    void setLowSpeedLimit(std::int64_t bytes, float seconds) {
        m_lowSpeedBytes = bytes;
        m_lowSpeedSeconds = seconds;
    }

    /// A download that would pass `bytes` fails as it reaches them, so an endless answer cannot fill the disk.
    /// 0, the default, sets no limit.
    void setMaxBytes(std::uint64_t bytes) { m_maxBytes = bytes; }

    /// The file appears, or is replaced, only once it is complete. Its folder must exist.
    void downloadSync(const std::string& url, const std::string& path, const std::string& id = {});

private:
    /// Why it failed; empty on success.
    [[nodiscard]] std::string fetch(const std::string& url, const std::string& path, const std::string& id) const;

    ProgressCallback m_onProgress;
    SuccessCallback m_onSuccess;
    ErrorCallback m_onError;
    float m_connectSeconds = 30;
    std::int64_t m_lowSpeedBytes = 10 * 1024;
    float m_lowSpeedSeconds = 10;
    std::uint64_t m_maxBytes = 0;
};

} // namespace engine
