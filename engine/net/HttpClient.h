#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class HttpClient;
class HttpWorker;

struct HttpResponse {
    /// The whole answer arrived, with a 2xx status.
    bool succeeded = false;
    /// 0 when no answer came.
    long statusCode = 0;
    std::string body;
    /// Why it did not succeed.
    std::string error;
};

using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

/// A POST. The body goes out byte for byte, with no content type.
struct HttpRequest {
    std::string url;
    std::string body;
    /// May be empty. Called and destroyed on the main thread only, so it can hold a `RefPtr` or a `WeakPtr`.
    HttpCallback callback;
};

/// The one shared client. Requests run side by side on its own thread and complete in any order.
/// An answer of more than 4 MB fails the request; no more than that is ever held.
/// Shutting down abandons those in flight without calling back.
class HttpClient {
public:
    static HttpClient* getInstance();

    HttpClient();
    ~HttpClient();

    /// The callback runs once, with a frame's main-thread tasks, never inside this call.
    /// An empty URL fails there without touching the network.
    void send(HttpRequest request);
    /// Requests whose callback has not run yet.
    [[nodiscard]] int getPendingCount() const { return static_cast<int>(m_callbacks->size()); }

    /// Both time-outs hold for every later request, whoever sends it.
    void setTimeoutForConnect(float seconds) { m_connectSeconds = seconds; }
    [[nodiscard]] float getTimeoutForConnect() const { return m_connectSeconds; }
    /// The longest silence of a connected server.
    void setTimeoutForRead(float seconds) { m_readSeconds = seconds; }
    [[nodiscard]] float getTimeoutForRead() const { return m_readSeconds; }

private:
    using Callbacks = std::map<std::uint64_t, HttpCallback>;

    /// A function, safe on any thread, that brings the response to the callback.
    std::function<void(HttpResponse)> expectResponse(HttpCallback callback);

    float m_connectSeconds = 30;
    float m_readSeconds = 60;
    std::uint64_t m_nextId = 0;
    // Shared so that a queued completion can tell whether the client is still there.
    std::shared_ptr<Callbacks> m_callbacks = std::make_shared<Callbacks>();
    std::unique_ptr<HttpWorker> m_worker;
};

} // namespace engine
