/*
 * Takes POST requests, hands them to a worker thread made for the first one that passes the
 * checks, and brings each outcome back as a main-thread task. The callbacks wait in a map here
 * under an id. Only that id, the client's address and a weak pointer to the map travel with a
 * response.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Singleton.h"
#include "engine/core/MainThread.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpWorker.h"

namespace engine {

HttpClient* HttpClient::getInstance() {
    return Singleton<HttpClient>::get();
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    auto complete = expectResponse(std::move(request.callback));
    if (request.url.empty()) {
        complete({false, 0, {}, "no server URL is set"});
        return;
    }
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl) {
        complete({false, 0, {}, CurlLibrary::kMissing});
        return;
    }
    if (!m_worker)
        m_worker = std::make_unique<HttpWorker>(*curl);
    // A minimum of 1 byte makes `m_readSeconds` the longest silence allowed.
    m_worker->post(request.url, std::move(request.body), {m_connectSeconds, m_readSeconds, 1}, std::move(complete));
}

std::function<void(HttpResponse)> HttpClient::expectResponse(HttpCallback callback) {
    const std::uint64_t id = m_nextId++;
    m_callbacks->emplace(id, std::move(callback));
    return [this, id, weakCallbacks = std::weak_ptr(m_callbacks)](HttpResponse result) {
        runOnMainThread([this, id, weakCallbacks, response = std::move(result)]() mutable {
            const auto callbacks = weakCallbacks.lock();
            if (!callbacks)
                return;
            // Taken out before the call, so the callback no longer counts as pending and may
            // itself send a request.
            if (const auto entry = callbacks->extract(id); entry.mapped())
                entry.mapped()(this, &response);
        });
    };
}

} // namespace engine
