/*
 * Accepts connections on a loopback port and answers one HTTP request on each. The acceptor thread
 * gives every connection a thread of its own, which reads the request, records it, asks the
 * handler for an answer and sends that in two halves. The mutex guards the request list, the
 * handler, the release count and the stop flag, while the connection list belongs to the acceptor
 * until that thread is joined. Held and stalled answers wait on the condition variable for
 * `release` or the destructor.
 */
#include "tests/support/LoopbackServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Set before any thread runs: a developer's proxy must not get the tests' requests.
[[maybe_unused]] const int kProxyBypassed = setenv("no_proxy", "*", 1);

int bindToFreePort() {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in `address` is still 0, so the system picks a free one, which `urlOf` asks for
    // later.
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind to 127.0.0.1");
    return handle;
}

std::string urlOf(int handle, const std::string& path) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

bool receiveMore(int connection, std::string& text) {
    char chunk[16384];
    const ssize_t count = recv(connection, chunk, sizeof chunk, 0);
    if (count > 0)
        text.append(chunk, count);
    return count > 0;
}

std::optional<LoopbackServer::Request> receiveRequest(int connection) {
    std::string text;
    size_t headEnd = 0;
    while ((headEnd = text.find("\r\n\r\n")) == text.npos) {
        if (!receiveMore(connection, text))
            return std::nullopt;
    }
    const size_t pathStart = text.find(' ') + 1;
    // For "POST /a HTTP/1.1" `pathStart` is 5, the method is the first 4 characters and the path
    // the 2 before the next space. The head keeps its last "\r\n"; the body starts with whatever
    // arrived after the blank line.
    LoopbackServer::Request request{text.substr(0, pathStart - 1),
                                    text.substr(pathStart, text.find(' ', pathStart) - pathStart),
                                    text.substr(0, headEnd + 2), text.substr(headEnd + 4)};

    const std::string lengthHeader = "Content-Length: ";
    const size_t lengthAt = request.head.find(lengthHeader);
    const size_t length = lengthAt == text.npos ? 0 : std::stoul(request.head.substr(lengthAt + lengthHeader.size()));
    while (request.body.size() < length) {
        if (!receiveMore(connection, request.body))
            return std::nullopt;
    }
    return request;
}

// A blocking socket takes everything, unless the client has gone.
void sendText(int connection, const std::string& text) {
    send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

} // namespace

std::string LoopbackServer::Request::field(const std::string& name) const {
    // The '&' put in front lets the first pair match like the others and keeps "id" from matching
    // inside "uid". It also makes the position found the one where the name starts in `body`: for
    // "b" in "a=1&b=2" that is 4, and the value starts at 6.
    const size_t pair = ('&' + body).find('&' + name + '=');
    if (pair == body.npos)
        return {};
    const size_t start = pair + name.size() + 1;
    return body.substr(start, body.find('&', start) - start);
}

LoopbackServer::Answer LoopbackServer::Answer::redirect(const std::string& url) {
    Answer answer({}, 302);
    answer.extraHeaders = "Location: " + url + "\r\n";
    return answer;
}

LoopbackServer::LoopbackServer() : m_listener(bindToFreePort()) {
    listen(m_listener, SOMAXCONN);
    m_acceptor = std::thread(&LoopbackServer::acceptConnections, this);
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex, or a waiter could test the flag, miss the notification and then
        // sleep for good.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    shutdown(m_listener, SHUT_RDWR);
    // The shutdown has made `accept4` fail. Only after this join may the loop below walk
    // `m_connections`, which the acceptor fills without a lock.
    m_acceptor.join();
    close(m_listener);
    for (auto& [connection, thread] : m_connections) {
        shutdown(connection, SHUT_RDWR);
        thread.join();
        // Closed only after the join, so the number cannot be reused while its thread still works
        // with it.
        close(connection);
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return urlOf(m_listener, path);
}

std::string LoopbackServer::refusingUrl() {
    // Bound for good but never listening, so no other test can take the port.
    static const int handle = bindToFreePort();
    return urlOf(handle, "/");
}

void LoopbackServer::answerWith(Answer answer) {
    setHandler([canned = std::move(answer)](const Request&) { return canned; });
}

void LoopbackServer::setHandler(Handler handler) {
    const std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void LoopbackServer::release() {
    const std::lock_guard lock(m_mutex);
    // With three requests recorded, indices 0 to 2 may go on; a fourth waits for the next call.
    m_releasedCount = m_requests.size();
    m_changed.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::acceptConnections() {
    for (;;) {
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // An aborted client or a signal does not end the loop; other errors do, among them the one
        // after the destructor's shutdown.
        if (connection < 0 && errno != ECONNABORTED && errno != EINTR)
            return;
        if (connection < 0)
            continue;
        m_connections.emplace_back(connection, [this, connection] {
            serve(connection);
            shutdown(connection, SHUT_RDWR);
        });
    }
}

void LoopbackServer::serve(int connection) {
    using Delivery = Answer::Delivery;
    const std::optional<Request> request = receiveRequest(connection);
    if (!request)
        return;
    std::unique_lock lock(m_mutex);
    const size_t index = m_requests.size();
    m_requests.push_back(*request);
    // The handler runs with the mutex held, which is why a call back into the server would
    // deadlock.
    const Answer answer = m_handler ? m_handler(*request) : Answer();
    lock.unlock();

    if (answer.delivery == Delivery::Held && !waitForRelease(index))
        return;
    const size_t half = answer.body.size() / 2;
    // The full length is announced even when half the body follows, so the client can tell that a
    // cut-off answer is incomplete.
    sendText(connection, "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nConnection: close\r\n" +
                             "Content-Length: " + std::to_string(answer.body.size()) + "\r\n" + answer.extraHeaders +
                             "\r\n" + answer.body.substr(0, half));
    if (answer.delivery == Delivery::CutOff || (answer.delivery == Delivery::Stalled && !waitForRelease(index)))
        return;
    sendText(connection, answer.body.substr(half));
}

bool LoopbackServer::waitForRelease(size_t requestIndex) {
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a `release` that came first still counts.
    m_changed.wait(lock, [&] { return m_stopping || requestIndex < m_releasedCount; });
    return !m_stopping;
}
