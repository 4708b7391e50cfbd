/*
 * Gives client tests a real socket peer without an outside network. Serve reads a request up to
 * its blank line, copies the matching route, answers and closes the connection. The atomic stop_
 * ends the polling, waiting and sending loops, while mutex_ guards the routes so they can be added
 * as requests run.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the download tests: one thread accepts, one thread
// per connection answers from a route table. Routes can delay their answer (checking for
// shutdown every few milliseconds) and leave out Content-Length.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

class LocalHttpServer {
 public:
  // Tests fill this positionally and leave off the tail: {500, "text/plain", "server broke"} has
  // no delay and sends its length. Reordering the fields would break them.
  struct Route {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    int delayMs = 0;
    // When false, the client learns where the body ends from the connection closing.
    bool sendLength = true;
  };

  LocalHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so parallel
    // runs do not collide.
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~LocalHttpServer() {
    // The flag goes first so the loops can end. The acceptor is joined before the connections
    // because it is what appends to them, and the socket closes once no thread polls it.
    stop_ = true;
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(listen_);
  }

  void Add(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }
  int Requests() const { return requests_; }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit bounds how long a stop request can go unnoticed.
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buf[2048];
    // The blank line may arrive split over several reads, so the search covers everything gathered
    // so far.
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    // The path lies between the first two spaces: in "GET /icon.png HTTP/1.1" start is 4, the next
    // space is at 13, and nine characters are taken.
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Route route{404, "text/plain", "not found", 0, true};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The route is copied so the lock is released before any delay or sending.
      if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    for (int waited = 0; waited < route.delayMs && !stop_; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string head = "HTTP/1.0 " + std::to_string(route.status) + " X\r\nContent-Type: " + route.contentType + "\r\n";
    if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    SendAll(fd, head);
    SendAll(fd, route.body);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size() && !stop_) {
      // send may take only part of the data. MSG_NOSIGNAL turns a peer that hung up into an error
      // return instead of a signal that would end the test process.
      const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched only by the acceptor until it has joined
};

}  // namespace eng::test
