#pragma once

// Test helpers: a small HTTP/1.1 server on a loopback address that answers each request with a
// handler's response and records what it received, and a real tinyproxy started for a test.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace kestrov_ide_engine::cloud::testing {

struct ReceivedRequest {
  std::string method;
  std::string target;  // "/api/v1/agent/title?x=1"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (ASCII case ignored).
  std::optional<std::string> header(std::string_view name) const {
    std::size_t index = header_index(name);
    if (index == std::string::npos) return std::nullopt;
    return headers[index].second;
  }
  // Position of the header among all headers, for order checks; npos when absent.
  std::size_t header_index(std::string_view name) const {
    auto same = [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    };
    for (std::size_t i = 0; i < headers.size(); ++i) {
      const std::string& key = headers[i].first;
      if (std::ranges::equal(key, name, same)) return i;
    }
    return std::string::npos;
  }
};

struct CannedResponse {
  int status = 200;
  std::string body;
  // Never answer: keep the connection open until the server stops.
  bool hang = false;
};

inline int loopback_socket(const std::string& address, std::uint16_t port, bool listen_on) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  int ok = listen_on ? ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr)
                     : ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (ok != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline std::uint16_t local_port(int fd) {
  sockaddr_in addr{};
  socklen_t size = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  return ntohs(addr.sin_port);
}

class TestHttpServer {
 public:
  using Handler = std::function<CannedResponse(const ReceivedRequest&)>;

  explicit TestHttpServer(Handler handler, std::string address = "127.0.0.1")
      : handler_(std::move(handler)), address_(std::move(address)) {
    listen_fd_ = loopback_socket(address_, 0, true);
    if (listen_fd_ < 0 || ::listen(listen_fd_, 16) != 0) throw std::runtime_error("listen failed");
    port_ = local_port(listen_fd_);
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    thread_ = std::thread([this] { run(); });
  }

  ~TestHttpServer() {
    char byte = 1;
    [[maybe_unused]] auto written = ::write(wake_[1], &byte, 1);
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  std::uint16_t port() const { return port_; }
  std::string base_url() const { return "http://" + address_ + ":" + std::to_string(port_); }

  std::vector<ReceivedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Waits until `fd` is readable; false when the server is stopping.
  bool wait_readable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    ::poll(fds, 2, -1);
    return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
  }

  void run() {
    while (wait_readable(listen_fd_)) {
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      auto request = read_request(fd);
      if (!request) {
        ::close(fd);
        continue;
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(*request);
      }
      CannedResponse response = handler_(*request);
      if (response.hang) {
        held_.push_back(fd);
        continue;
      }
      std::string text = "HTTP/1.1 " + std::to_string(response.status) +
                         " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                         std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                         response.body;
      for (std::size_t sent = 0; sent < text.size();) {
        auto n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
  }

  std::optional<ReceivedRequest> read_request(int fd) {
    std::string data;
    std::size_t header_end = std::string::npos;
    std::size_t body_size = 0;
    char buffer[4096];
    for (;;) {
      if (header_end != std::string::npos && data.size() >= header_end + 4 + body_size) break;
      if (!wait_readable(fd)) return std::nullopt;
      auto n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      data.append(buffer, static_cast<std::size_t>(n));
      if (header_end == std::string::npos &&
          (header_end = data.find("\r\n\r\n")) != std::string::npos) {
        ReceivedRequest head = parse_head(data.substr(0, header_end));
        if (auto length = head.header("content-length")) body_size = std::stoul(*length);
      }
    }
    ReceivedRequest request = parse_head(data.substr(0, header_end));
    request.body = data.substr(header_end + 4, body_size);
    return request;
  }

  static ReceivedRequest parse_head(const std::string& head) {
    ReceivedRequest request;
    std::size_t line_end = head.find("\r\n");
    std::string first = head.substr(0, line_end);
    std::size_t space = first.find(' ');
    request.method = first.substr(0, space);
    request.target = first.substr(space + 1, first.rfind(' ') - space - 1);
    while (line_end != std::string::npos) {
      std::size_t start = line_end + 2;
      line_end = head.find("\r\n", start);
      std::string line =
          head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::size_t value = line.find_first_not_of(' ', colon + 1);
      request.headers.emplace_back(line.substr(0, colon),
                                   value == std::string::npos ? "" : line.substr(value));
    }
    return request;
  }

  Handler handler_;
  std::string address_;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// A free TCP port on 127.0.0.1 (nothing listens on it once this returns).
inline std::uint16_t free_port() {
  int fd = loopback_socket("127.0.0.1", 0, true);
  auto port = local_port(fd);
  ::close(fd);
  return port;
}

// A program run for one test with its output discarded; killed and reaped when dropped.
class TestProcess {
 public:
  explicit TestProcess(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~TestProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Waits for the program to end; its exit code, or -1.
  int wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits until something accepts connections on 127.0.0.1:port (a real program starting up);
  // gives up after five seconds.
  static bool wait_for_port(std::uint16_t port) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      int fd = loopback_socket("127.0.0.1", port, false);
      if (fd >= 0) {
        ::close(fd);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

// A tinyproxy on 127.0.0.1 for one test; `available()` is false when tinyproxy is not
// installed or did not come up.
class TinyProxy {
 public:
  explicit TinyProxy(const std::filesystem::path& folder) : port_(free_port()) {
    if (!std::filesystem::exists(PROGRAM)) return;
    std::filesystem::path config = folder / "tinyproxy.conf";
    std::ofstream(config) << "Port " << port_ << "\nListen 127.0.0.1\nTimeout 5\n"
                          << "Allow 127.0.0.1\nMaxClients 8\nLogLevel Warning\n";
    process_.emplace(std::vector<std::string>{PROGRAM, "-d", "-c", config.string()});
    ready_ = process_->started() && TestProcess::wait_for_port(port_);
  }

  bool available() const { return ready_; }
  std::uint16_t port() const { return port_; }

 private:
  static constexpr const char* PROGRAM = "/usr/bin/tinyproxy";
  std::uint16_t port_;
  std::optional<TestProcess> process_;
  bool ready_ = false;
};

// An HTTPS server on 127.0.0.1 whose certificate (made for the test, signed by itself) no
// client trusts; `available()` is false when the openssl program is missing.
class UntrustedTlsServer {
 public:
  explicit UntrustedTlsServer(const std::filesystem::path& folder) : port_(free_port()) {
    if (!std::filesystem::exists(PROGRAM)) return;
    std::string key = (folder / "key.pem").string();
    std::string cert = (folder / "cert.pem").string();
    TestProcess make_cert({PROGRAM, "req", "-x509", "-newkey", "ec", "-pkeyopt",
                           "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert,
                           "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                           "-days", "1"});
    if (make_cert.wait() != 0) return;
    server_.emplace(std::vector<std::string>{PROGRAM, "s_server", "-quiet", "-www", "-accept",
                                             std::to_string(port_), "-cert", cert, "-key", key});
    ready_ = server_->started() && TestProcess::wait_for_port(port_);
  }

  bool available() const { return ready_; }
  std::string base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

 private:
  static constexpr const char* PROGRAM = "/usr/bin/openssl";
  std::uint16_t port_;
  std::optional<TestProcess> server_;
  bool ready_ = false;
};

}  // namespace kestrov_ide_engine::cloud::testing
