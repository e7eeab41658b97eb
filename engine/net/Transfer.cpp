/*
 * Sets up one libcurl easy handle, passes the body it receives to the receiver and decides when a
 * transfer has stalled. Connecting is bounded by libcurl's own time-out; `onConnected` then starts
 * the stall clock that `onProgress` checks. Afterwards `describeFailure` turns the result code and
 * the HTTP status into one message. `post` and `followRedirects` only set options, so they must
 * come before the transfer starts.
 */
#include "engine/net/Transfer.h"

#include "engine/base/Strings.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;

} // namespace

Transfer::Transfer(const CurlLibrary& library, const std::string& url, Limits limits, Receiver receiver)
    : m_limits(limits), m_receiver(std::move(receiver)), m_curl(library), m_handle(library.easyInit()) {
    CURL* curl = handle();
    const auto set = m_curl.easySetopt;
    set(curl, CURLOPT_URL, url.c_str());
    set(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    set(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    set(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    set(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000));
    set(curl, CURLOPT_NOSIGNAL, 1L);
    // Otherwise a time-out or a shutdown still waits for a hanging name lookup.
    set(curl, CURLOPT_QUICK_EXIT, 1L);
    set(curl, CURLOPT_ERRORBUFFER, m_error);
    set(curl, CURLOPT_WRITEFUNCTION, &onData);
    set(curl, CURLOPT_WRITEDATA, this);
    // libcurl's own low-speed check averages over several seconds, which doubles a short limit.
    set(curl, CURLOPT_PREREQFUNCTION, &onConnected);
    set(curl, CURLOPT_PREREQDATA, this);
    set(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    set(curl, CURLOPT_XFERINFODATA, this);
    set(curl, CURLOPT_NOPROGRESS, 0L);
}

// The handle must have left any multi handle by now. It goes before the header list, which it
// still refers to.
Transfer::~Transfer() {
    m_curl.easyCleanup(m_handle);
    m_curl.slistFreeAll(m_headers);
}

void Transfer::post(std::string body) {
    m_body = std::move(body);
    m_curl.easySetopt(handle(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    // libcurl keeps this pointer and copies nothing, so it is taken after the move into `m_body`,
    // which must stay unchanged until the transfer ends.
    m_curl.easySetopt(handle(), CURLOPT_POSTFIELDS, m_body.data());
    // A name without a value keeps libcurl from adding that header.
    for (const char* header : {"Content-Type:", "Accept:", "Expect:"}) {
        // A failed append returns null and leaves the old list intact, so that list is kept.
        if (curl_slist* longer = m_curl.slistAppend(m_headers, header))
            m_headers = longer;
    }
    m_curl.easySetopt(handle(), CURLOPT_HTTPHEADER, m_headers);
}

void Transfer::followRedirects() {
    m_curl.easySetopt(handle(), CURLOPT_FOLLOWLOCATION, 1L);
    m_curl.easySetopt(handle(), CURLOPT_MAXREDIRS, kMaxRedirects);
    m_curl.easySetopt(handle(), CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
}

long Transfer::getStatusCode() const {
    long code = 0;
    m_curl.easyGetinfo(handle(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

std::int64_t Transfer::getAnnouncedSize() const {
    curl_off_t size = 0;
    m_curl.easyGetinfo(handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    // libcurl gives -1 for an unknown size.
    return std::max<curl_off_t>(size, 0);
}

std::string Transfer::describeFailure(CURLcode result) const {
    // Of the callbacks only `onProgress` aborts, so this result means a stall.
    if (result == CURLE_ABORTED_BY_CALLBACK)
        return format("timed out: the transfer stalled for %g s", m_limits.stallSeconds);
    if (result != CURLE_OK)
        return *m_error ? m_error : m_curl.easyStrerror(result);
    // To libcurl a 404 is a completed transfer, so the status decides here.
    return hasSuccessStatus() ? std::string() : format("HTTP status %ld", getStatusCode());
}

size_t Transfer::onData(char* bytes, size_t size, size_t count, void* self) {
    return static_cast<Transfer*>(self)->m_receiver({bytes, size * count}) ? size * count : CURL_WRITEFUNC_ERROR;
}

int Transfer::onConnected(void* self, char*, char*, int, int) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    transfer.m_lastAdvance = std::chrono::steady_clock::now();
    transfer.m_bytesAtLastAdvance = 0;
    return CURL_PREREQFUNC_OK;
}

int Transfer::onProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    if (!transfer.m_lastAdvance)
        return 0;
    const Time now = std::chrono::steady_clock::now();
    // Both directions count, so a long upload is no stall. With 10240 bytes in 10 s: if 10300
    // bytes have moved after 3 s, the clock restarts there, and the total must reach 20540 before
    // more than 10 further seconds pass. A nonzero return aborts the transfer.
    if (received + sent >= transfer.m_bytesAtLastAdvance + transfer.m_limits.minimumBytes) {
        transfer.m_lastAdvance = now;
        transfer.m_bytesAtLastAdvance = received + sent;
    }
    return now - *transfer.m_lastAdvance > std::chrono::duration<float>(transfer.m_limits.stallSeconds);
}

} // namespace engine
