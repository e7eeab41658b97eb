#pragma once

#include "engine/net/CurlLibrary.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One libcurl exchange under the rules that the HTTP client and the downloader share: http and https only, a
/// verified peer, and an end to every wait. Made only once `CurlLibrary::get` has given the library. Private to this
/// folder.
class Transfer {
public:
    struct Limits {
        float connectSeconds;
        /// Once connected, the transfer fails when fewer than `minimumBytes` move in this time.
        float stallSeconds;
        std::int64_t minimumBytes;
    };

    /// Takes the next bytes of the answer's body; false ends the transfer.
    using Receiver = std::function<bool(std::string_view bytes)>;

    Transfer(const CurlLibrary& curl, const std::string& url, Limits limits, Receiver receiver);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    /// Makes it a POST of exactly these bytes.
    void post(std::string body);
    void followRedirects();

    [[nodiscard]] CURL* handle() const { return m_handle; }
    /// 0 until an answer has begun.
    [[nodiscard]] long getStatusCode() const;
    [[nodiscard]] bool hasSuccessStatus() const { return getStatusCode() / 100 == 2; }
    /// 0 when the server announced none.
    [[nodiscard]] std::int64_t getAnnouncedSize() const;
    /// Why the transfer that libcurl ended with `result` failed; empty for a complete answer with a 2xx status.
    [[nodiscard]] std::string describeFailure(CURLcode result) const;

private:
    using Time = std::chrono::steady_clock::time_point;

    static size_t onData(char* bytes, size_t size, size_t count, void* self);
    static int onConnected(void* self, char*, char*, int, int);
    static int onProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent);

    Limits m_limits;
    Receiver m_receiver;
    std::string m_body;
    std::optional<Time> m_lastAdvance;
    std::int64_t m_bytesAtLastAdvance = 0;
    char m_error[CURL_ERROR_SIZE] = {};
    const CurlLibrary& m_curl;
    // Owned, freed through the library; the handle points into the members above.
    curl_slist* m_headers = nullptr;
    CURL* m_handle = nullptr;
};

} // namespace engine
