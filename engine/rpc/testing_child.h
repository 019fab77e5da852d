#pragma once

// Test helpers: a child process with piped standard input and output, and the scripted fake
// core (testing/fake_core/kestrov) started as an app-server.

#include "engine/rpc/rpc_connection.h"
#include "kernel/testing_dir.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace kestrov_ide_engine::rpc::testing {

// A child whose standard input and output are pipes to us; standard error is inherited unless
// `pipe_stderr` asks for a pipe. The child is killed and reaped when the handle goes away.
class TestChild {
 public:
  TestChild(boost::asio::any_io_executor executor, const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& env = {}, bool pipe_stderr = false)
      : input(executor), output(executor), error(executor), executor_(executor) {
    int to_child[2];
    int from_child[2];
    int errors[2] = {-1, -1};
    if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0 ||
        (pipe_stderr && ::pipe2(errors, O_CLOEXEC) != 0)) {
      throw std::runtime_error("pipe2 failed");
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    if (pipe_stderr) ::posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry(*e);
      std::string name = entry.substr(0, entry.find('='));
      if (!env.contains(name)) env_text.push_back(std::move(entry));
    }
    for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    // The child starts with the default broken-pipe behaviour even though we ignore it.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    int rc = ::posix_spawn(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    if (pipe_stderr) ::close(errors[1]);
    if (rc != 0) {
      ::close(to_child[1]);
      ::close(from_child[0]);
      if (pipe_stderr) ::close(errors[0]);
      throw std::runtime_error("posix_spawn failed");
    }
    input.assign(to_child[1]);
    output.assign(from_child[0]);
    if (pipe_stderr) error.assign(errors[0]);
  }
  ~TestChild() {
    if (!reaped_) {
      ::kill(pid, SIGKILL);
      wait();
    }
  }
  TestChild(const TestChild&) = delete;
  TestChild& operator=(const TestChild&) = delete;

  // Blocks until the child has ended; its wait status.
  int wait() {
    if (!reaped_) {
      while (::waitpid(pid, &status_, 0) < 0 && errno == EINTR) {
      }
      reaped_ = true;
    }
    return status_;
  }

  // Waits without blocking the runtime (through a pidfd); the child's wait status.
  boost::asio::awaitable<int> exited() {
    if (reaped_) co_return status_;
    // Through syscall(): the libc header declares pidfd_open without C linkage for C++.
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) throw std::runtime_error("pidfd_open failed");
    boost::asio::posix::stream_descriptor pidfd(executor_, fd);
    co_await pidfd.async_wait(boost::asio::posix::stream_descriptor::wait_read,
                              boost::asio::use_awaitable);
    co_return wait();
  }

  // True while the child has not ended (it is not reaped by this).
  bool running() const {
    if (reaped_) return false;
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  }

  pid_t pid = -1;
  // Our ends of the pipes: the child's standard input, output and, when piped, error.
  boost::asio::posix::stream_descriptor input;
  boost::asio::posix::stream_descriptor output;
  boost::asio::posix::stream_descriptor error;

 private:
  boost::asio::any_io_executor executor_;
  bool reaped_ = false;
  int status_ = 0;
};

// Everything a descriptor yields until its end.
inline boost::asio::awaitable<std::string> read_to_end(
    boost::asio::posix::stream_descriptor& from) {
  std::string text;
  std::vector<char> buffer(4096);
  for (;;) {
    auto [ec, n] = co_await from.async_read_some(boost::asio::buffer(buffer),
                                                 boost::asio::as_tuple(boost::asio::use_awaitable));
    text.append(buffer.data(), n);
    if (ec) co_return text;
  }
}

// Writes a fake core script (one JSON step per line) as `script.jsonl` in `dir`; its path.
inline std::string write_fake_core_script(const kestrov_kernel::TempDir& dir,
                                          const std::vector<std::string>& script) {
  std::string path = (dir.path() / "script.jsonl").string();
  std::ofstream file(path);
  for (const std::string& line : script) file << line << '\n';
  return path;
}

// The fake core started as `kestrov app-server --listen stdio://` with a script of JSON lines,
// and a connection over its pipes.
class FakeCore {
 public:
  FakeCore(boost::asio::any_io_executor executor, const std::vector<std::string>& script,
           RpcConnectionOptions options = {})
      : script_path_(write_fake_core_script(dir_, script)),
        child_(executor, {KESTROV_FAKE_CORE, "app-server", "--listen", "stdio://"},
               {{"FAKE_CORE_SCRIPT", script_path_}}) {
    auto opened =
        RpcConnection::create(executor, std::move(child_.input), std::move(child_.output), options);
    connection = std::move(opened.connection);
    incoming = std::move(opened.incoming);
  }

  TestChild& child() { return child_; }

  std::shared_ptr<RpcConnection> connection;
  kestrov_kernel::ChannelReceiver<Incoming> incoming;

 private:
  kestrov_kernel::TempDir dir_;
  std::string script_path_;
  TestChild child_;
};

}  // namespace kestrov_ide_engine::rpc::testing
