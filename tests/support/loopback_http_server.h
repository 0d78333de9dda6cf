// A small HTTP server on 127.0.0.1 for tests: each path answers as its handler writes, however badly.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Listens on a free loopback port with one acceptor thread, and gives each accepted connection a
// thread of its own. That thread reads the request head, looks its path up in the handler map,
// lets the handler write through an Exchange and then closes the socket. One pipe ends the waits:
// the destructor writes a byte that no thread reads, so the pipe stays readable for all who poll
// it. The handler map has no lock, which is why it must be filled before requests arrive.
class LoopbackHttpServer {
  public:
    // One accepted connection. A handler writes raw bytes and may hold the connection open until the
    // server stops, which is how a server that never answers or stalls half way is played.
    class Exchange {
      public:
        Exchange(int fd, int stopFd, std::string path) : fd_(fd), stopFd_(stopFd), path_(std::move(path)) {}
        const std::string& path() const { return path_; }
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // client that has hung up into a false result instead of a SIGPIPE that would end
                // the test program.
                ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0)
                    return false;
                bytes.remove_prefix(static_cast<size_t>(n));
            }
            return true;
        }
        // Blocks until the server stops or the client hangs up.
        void Hold() {
            pollfd fds[2] = {{stopFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
            char sink[256];
            while (::poll(fds, 2, -1) > 0) {
                if (fds[0].revents)
                    return;
                // Bytes the client still sends are read and dropped; left unread, they would make
                // poll return at once every time. A result of 0 means the client closed, a
                // negative one an error.
                if (fds[1].revents && ::recv(fd_, sink, sizeof sink, 0) <= 0)
                    return;
            }
        }

      private:
        int fd_;
        int stopFd_;
        std::string path_;
    };
    using Handler = std::function<void(Exchange&)>;

    LoopbackHttpServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port; getsockname reads back which one it chose.
        addr.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listenFd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (::pipe(stopPipe_) != 0)
            stopPipe_[0] = stopPipe_[1] = -1;
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackHttpServer() {
        if (::write(stopPipe_[1], "x", 1) != 1)
            ::shutdown(listenFd_, SHUT_RDWR);
        // The acceptor goes first because it appends to connections_; only after it has ended can
        // the vector be walked here.
        acceptor_.join();
        for (auto& t : connections_)
            t.join();
        ::close(listenFd_);
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Set the handlers before the first request.
    void On(std::string path, Handler handler) { handlers_[std::move(path)] = std::move(handler); }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int port() const { return port_; }
    int requests() const { return requests_.load(); }

    // Each extra header must bring its own "\r\n", because the blank line that ends the head
    // follows directly.
    static std::string Answer(int status, std::string_view body, std::string_view extraHeaders = {},
                              std::string_view type = "application/json") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + std::string(type) +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               std::string(extraHeaders) + "\r\n" + std::string(body);
    }
    // The body is captured by value, so it lives as long as the handler does.
    static Handler Reply(int status, std::string body) {
        return [status, body](Exchange& ex) { ex.Send(Answer(status, body)); };
    }
    static Handler RedirectTo(std::string location) {
        return [location](Exchange& ex) { ex.Send(Answer(302, "", "Location: " + location + "\r\n")); };
    }

    // A port on which nothing listens: bound, then closed again.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    void AcceptLoop() {
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        while (::poll(fds, 2, -1) > 0) {
            // The stop pipe is looked at first, so a connection waiting at the same moment is not
            // taken any more.
            if (fds[0].revents)
                return;
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0)
                continue;
            // Threads that have finished stay in the vector until the destructor joins them.
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        std::string head;
        char buf[4096];
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {fd, POLLIN, 0}};
        // Reads until the blank line after the headers, a hang-up or the stop byte. A request body
        // is not waited for.
        while (head.find("\r\n\r\n") == std::string::npos && ::poll(fds, 2, -1) > 0 && !fds[0].revents) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            head.append(buf, static_cast<size_t>(n));
        }
        // Counted before the handler runs, so a test sees a request that is still being held. A
        // connection that closed without a full head counts too.
        ++requests_;
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which leaves "/a". A query
        // string stays part of the path and must be in the handler's key.
        size_t start = head.find(' ') + 1;
        std::string path = head.substr(start, head.find(' ', start) - start);
        Exchange ex(fd, stopPipe_[0], path);
        auto it = handlers_.find(path);
        if (it != handlers_.end())
            it->second(ex);
        else
            ex.Send(Answer(404, "", {}, "text/plain"));
        ::close(fd);
    }

    int listenFd_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::map<std::string, Handler> handlers_;
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor touches it until it has ended
};
