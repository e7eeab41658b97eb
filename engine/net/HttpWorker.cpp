/*
 * Runs all posted requests on one thread through a libcurl multi handle. `post` builds a job on
 * the caller's thread and queues it under the mutex; the loop in `run` moves queued jobs into the
 * multi handle, drives them and gives each finished one's response to its completion. The map of
 * running jobs needs no lock: only the loop touches it until the destructor has joined the thread.
 */
#include "engine/net/HttpWorker.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

#include <algorithm>

namespace engine {
namespace {

// While requests run the thread wakes this often to notice a stall.
constexpr int kBusyPollMilliseconds = 100;
// Costs no delay, since a wake-up from `post` or the destructor ends the sleep early.
constexpr int kIdlePollMilliseconds = 60'000;
// Game-server answers are small; a larger one is a fault or an attack, and is not kept.
constexpr std::int64_t kMaxAnswerBytes = 4 << 20;

} // namespace

// The receiver captures `this`, so a job must stay at one address. It writes to `received` and
// `tooLarge`, which are therefore declared before `transfer` and outlive it.
struct HttpWorker::Job {
    Job(const CurlLibrary& curl, const std::string& url, Transfer::Limits limits, Completion whenDone)
        : completion(std::move(whenDone)), transfer(curl, url, limits, [this](std::string_view bytes) {
              tooLarge = static_cast<std::int64_t>(received.size() + bytes.size()) > kMaxAnswerBytes;
              if (tooLarge)
                  return false;
              // Grown by hand, so the buffer never passes the limit either; an announced size is taken at once.
              const size_t needed = std::max<size_t>(received.size() + bytes.size(), transfer.getAnnouncedSize());
              // Without an announced size the capacity at least doubles. With 3 MB announced, the
              // first bytes reserve all 3 MB; with 10 MB announced, the reserve stops at 4 MB.
              if (needed > received.capacity())
                  received.reserve(std::min(std::max(needed, 2 * received.capacity()), size_t{kMaxAnswerBytes}));
              received += bytes;
              return true;
          }) {}

    [[nodiscard]] HttpResponse response(CURLcode result) {
        // Checked first, because libcurl reports refused bytes as a mere write error.
        if (tooLarge) {
            const std::string error = format("the answer passed %d MB", static_cast<int>(kMaxAnswerBytes >> 20));
            log("HttpClient: request failed: %s", error.c_str());
            return {false, transfer.getStatusCode(), {}, error};
        }
        const std::string error = transfer.describeFailure(result);
        return {error.empty(), transfer.getStatusCode(), std::move(received), error};
    }

    Completion completion;
    std::string received;
    bool tooLarge = false;
    Transfer transfer;
};

HttpWorker::HttpWorker(const CurlLibrary& curl) : m_curl(curl), m_multi(curl.multiInit()) {
    m_thread = std::thread(&HttpWorker::run, this);
}

HttpWorker::~HttpWorker() {
    m_stopping = true;
    m_curl.multiWakeup(m_multi);
    m_thread.join();
    // Each handle leaves the multi handle before its job frees it. The completions are dropped
    // uncalled.
    for (const auto& [handle, job] : m_running)
        m_curl.multiRemoveHandle(m_multi, handle);
    m_running.clear();
    m_queued.clear();
    m_curl.multiCleanup(m_multi);
}

void HttpWorker::post(const std::string& url, std::string body, Transfer::Limits limits, Completion completion) {
    auto job = std::make_unique<Job>(m_curl, url, limits, std::move(completion));
    job->transfer.post(std::move(body));
    const std::lock_guard lock(m_mutex);
    m_queued.push_back(std::move(job));
    m_curl.multiWakeup(m_multi);
}

void HttpWorker::run() {
    while (!m_stopping) {
        startQueuedJobs();
        int remaining = 0;
        m_curl.multiPerform(m_multi, &remaining);
        while (const CURLMsg* message = m_curl.multiInfoRead(m_multi, &remaining))
            finish(message->easy_handle, message->data.result);
        // libcurl remembers a wake-up sent before the poll begins, so a job posted since
        // `startQueuedJobs` does not wait out the idle minute.
        m_curl.multiPoll(m_multi, nullptr, 0, m_running.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds,
                         nullptr);
    }
}

void HttpWorker::startQueuedJobs() {
    const std::lock_guard lock(m_mutex);
    // A job that cannot be added completes right here with `m_mutex` held, so a completion must
    // not call `post`.
    for (std::unique_ptr<Job>& job : m_queued) {
        CURL* handle = job->transfer.handle();
        if (const CURLMcode code = m_curl.multiAddHandle(m_multi, handle); code == CURLM_OK)
            m_running.emplace(handle, std::move(job));
        else
            job->completion({false, 0, {}, m_curl.multiStrerror(code)});
    }
    m_queued.clear();
}

void HttpWorker::finish(CURL* handle, CURLcode result) {
    // This invalidates the message that `run` read, which is why its fields come as copies.
    m_curl.multiRemoveHandle(m_multi, handle);
    const std::unique_ptr<Job> job = std::move(m_running.extract(handle).mapped());
    job->completion(job->response(result));
}

} // namespace engine
