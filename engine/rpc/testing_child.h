#pragma once

// Test helpers: a child process with piped standard input and output, and the scripted fake
// core (testing/fake_core/kestrov) started as an app-server.

#include "engine/rpc/rpc_connection.h"
#include "kernel/testing_dir.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrov_ide_engine::rpc::testing {

// A child whose standard input and output are pipes to us; standard error is inherited unless
// `pipe_stderr` asks for a pipe. The child is killed and reaped when the handle goes away.
class TestChild {
 public:
  TestChild(boost::asio::any_io_executor executor, const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& env = {}, bool pipe_stderr = false);
  ~TestChild();
  TestChild(const TestChild&) = delete;
  TestChild& operator=(const TestChild&) = delete;

  // Blocks until the child has ended; its wait status.
  int wait();

  // Waits without blocking the runtime (through a pidfd); the child's wait status.
  boost::asio::awaitable<int> exited();

  // True while the child has not ended (it is not reaped by this).
  bool running() const;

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
boost::asio::awaitable<std::string> read_to_end(boost::asio::posix::stream_descriptor& from);

// Writes a fake core script (one JSON step per line) as `script.jsonl` in `dir`; its path.
std::string write_fake_core_script(const kestrov_kernel::TempDir& dir,
                                   const std::vector<std::string>& script);

// The fake core started as `kestrov app-server --listen stdio://` with a script of JSON lines,
// and a connection over its pipes.
class FakeCore {
 public:
  FakeCore(boost::asio::any_io_executor executor, const std::vector<std::string>& script,
           RpcConnectionOptions options = {});

  TestChild& child() { return child_; }

  std::shared_ptr<RpcConnection> connection;
  kestrov_kernel::ChannelReceiver<Incoming> incoming;

 private:
  kestrov_kernel::TempDir dir_;
  std::string script_path_;
  TestChild child_;
};

}  // namespace kestrov_ide_engine::rpc::testing
