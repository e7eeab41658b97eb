#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP server on 127.0.0.1 that records what it is asked. Until told otherwise it answers 200 with an
/// empty body. It serves from its own threads, so it also answers a blocking download.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        /// The request line and the header lines, as sent.
        std::string head;
        std::string body;

        /// A value of the body's "name=value&..." pairs, not decoded; empty when absent.
        [[nodiscard]] std::string field(const std::string& name) const;
    };

    struct Answer {
        enum class Delivery {
            Whole,
            /// Nothing is sent until `release`.
            Held,
            /// Half the body, then silence until `release`.
            Stalled,
            /// Half the body, then the connection closes.
            CutOff,
        };

        Answer(std::string content = {}, int statusCode = 200, Delivery how = Delivery::Whole)
            : body(std::move(content)), status(statusCode), delivery(how) {}
        static Answer held(std::string content = {}) { return {std::move(content), 200, Delivery::Held}; }
        static Answer redirect(const std::string& url);

        std::string body;
        int status;
        Delivery delivery;
        /// Each line ends in "\r\n".
        std::string extraHeaders;
    };

    /// Runs on the server's threads, one call at a time, and must not call the server.
    using Handler = std::function<Answer(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();

    [[nodiscard]] std::string url(const std::string& path = "/") const;
    /// A URL where every connection is refused.
    [[nodiscard]] static std::string refusingUrl();

    /// The answer to every request from now on.
    void answerWith(std::string body, int status = 200) { answerWith(Answer(std::move(body), status)); }
    void answerWith(Answer answer);
    void setHandler(Handler handler);
    /// Lets the held and stalled answers to the requests recorded so far go on.
    void release();

    /// In the order they arrived.
    [[nodiscard]] std::vector<Request> requests() const;
    [[nodiscard]] int requestCount() const { return static_cast<int>(requests().size()); }

private:
    void acceptConnections();
    void serve(int connection);
    /// False when the server is stopping instead.
    bool waitForRelease(size_t requestIndex);

    int m_listener;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Handler m_handler;
    std::vector<Request> m_requests;
    size_t m_releasedCount = 0;
    bool m_stopping = false;
    std::vector<std::pair<int, std::thread>> m_connections;
    std::thread m_acceptor;
};
