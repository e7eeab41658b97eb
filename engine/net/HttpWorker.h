#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/Transfer.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// The HTTP client's thread: drives all requests in flight at once. Private to this folder.
class HttpWorker {
public:
    /// Called on the worker's thread.
    using Completion = std::function<void(HttpResponse)>;

    explicit HttpWorker(const CurlLibrary& curl);
    /// Returns promptly, dropping what is in flight.
    ~HttpWorker();

    void post(const std::string& url, std::string body, Transfer::Limits limits, Completion completion);

private:
    struct Job;

    void run();
    void startQueuedJobs();
    void finish(CURL* handle, CURLcode result);

    const CurlLibrary& m_curl;
    // Owned, freed through the library.
    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Job>> m_queued;
    std::map<CURL*, std::unique_ptr<Job>> m_running;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace engine
