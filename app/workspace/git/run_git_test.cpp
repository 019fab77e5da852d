#include "app/workspace/git/run_git.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "app/workspace/git/testing_repo.h"
#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::git {
namespace {

// Sets the UI language for one test and puts the old one back.
class Language {
 public:
  explicit Language(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH.store(saved_); }

 private:
  bool saved_;
};

TEST(RunGit, OutputComesWholeWithItsTrailingNewline) {
  TestRepo repo;
  EXPECT_EQ(run_git(repo.root(), {"rev-parse", "--is-inside-work-tree"}), "true\n");
  // Success with nothing written is an empty text, not an error.
  EXPECT_EQ(run_git(repo.root(), {"status", "--porcelain"}), "");
}

TEST(RunGit, AFailureCarriesGitsOwnWordsTrimmed) {
  kestrov_kernel::TempDir plain;
  auto outside = run_git(plain.path(), {"status"});
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error().kind, GitError::Kind::Failed);
  EXPECT_TRUE(outside.error().message.starts_with("fatal: not a git repository"))
      << outside.error().message;
  EXPECT_FALSE(outside.error().message.ends_with('\n'));
}

TEST(RunGit, ExitCodeOneIsASuccessOnlyWhereTheCallerAcceptsIt) {
  TestRepo repo;
  repo.write("a.txt", "one\n");
  repo.write("b.txt", "two\n");
  std::vector<std::string> differ{"diff", "--no-index", "--", "a.txt", "b.txt"};

  auto accepted = run_git(repo.root(), differ, {0, 1});
  ASSERT_TRUE(accepted) << accepted.error().message;
  EXPECT_TRUE(accepted->ends_with("-one\n+two\n")) << *accepted;

  // The diff went to standard output only, so that output, trimmed, is the message.
  auto refused = run_git(repo.root(), differ, {0});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().message.starts_with("diff --git a/a.txt b/b.txt"));
  EXPECT_TRUE(refused.error().message.ends_with("+two"));
}

TEST(RunGit, GitNeverPromptsNorTakesOptionalLocks) {
  TestRepo repo;
  // An alias starting with "!" runs a command with git's environment.
  EXPECT_EQ(run_git(repo.root(),
                    {"-c", "alias.vars=!printenv GIT_TERMINAL_PROMPT GIT_OPTIONAL_LOCKS", "vars"}),
            "0\n0\n");
}

// An HTTP server on 127.0.0.1 that answers every request with "401 Unauthorized", until the
// test ends.
class AuthWall {
 public:
  AuthWall() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no listening socket";
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~AuthWall() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/repo.git"; }

 private:
  void serve() {
    while (!stop_) {
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      char request[4096];
      (void)::recv(client, request, sizeof request, 0);
      std::string_view answer =
          "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
          "Content-Length: 0\r\nConnection: close\r\n\r\n";
      (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(RunGit, ARemoteAskingForCredentialsFailsInsteadOfPrompting) {
  TestRepo repo;
  kestrov_kernel::ScopedEnv no_helpers({{"GIT_ASKPASS", nullptr},
                                        {"SSH_ASKPASS", nullptr},
                                        {"http_proxy", nullptr},
                                        {"HTTP_PROXY", nullptr},
                                        {"all_proxy", nullptr},
                                        {"ALL_PROXY", nullptr}});
  AuthWall server;
  auto listed = run_git(repo.root(), {"ls-remote", server.url()});
  ASSERT_FALSE(listed);
  EXPECT_NE(listed.error().message.find("terminal prompts disabled"), std::string::npos)
      << listed.error().message;
}

TEST(RunGit, InvalidUtf8BecomesReplacementCharacters) {
  TestRepo repo;
  repo.write("bytes.txt", "ok \xff\xfe end\n");
  std::string blob = repo.git({"hash-object", "-w", "bytes.txt"});
  blob.pop_back();
  EXPECT_EQ(run_git(repo.root(), {"cat-file", "blob", blob}), "ok \uFFFD\uFFFD end\n");
}

TEST(RunGit, PathsWithSpacesAndAccentsAreSingleArguments) {
  TestRepo repo("dự án; echo x");
  repo.write("tệp có dấu cách.txt", "xin chào\n");
  repo.git({"add", "--", "tệp có dấu cách.txt"});
  EXPECT_EQ(run_git(repo.root(), {"-c", "core.quotePath=false", "ls-files"}),
            "tệp có dấu cách.txt\n");
}

TEST(RunGit, AMissingOrUnstartableGitIsReportedNotThrown) {
  kestrov_kernel::TempDir bin;
  kestrov_kernel::ScopedEnv empty_path({{"PATH", bin.path().c_str()}});
  Language english(true);

  auto missing = run_git(bin.path(), {"status"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), GitError::not_installed());
  EXPECT_EQ(missing.error().display_text(), "git is not installed");
  EXPECT_EQ(git_failure_notice(missing.error()), "Git failed: git is not installed");

  // A "git" that may not be run: the system's reason, as a failure.
  std::ofstream(bin.path() / "git") << "#!/bin/sh\n";
  ::chmod((bin.path() / "git").c_str(), 0644);
  auto refused = run_git(bin.path(), {"status"});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, GitError::Kind::Failed);
  EXPECT_EQ(refused.error().message, std::make_error_code(std::errc::permission_denied).message());
}

TEST(RunGit, NoticesExistInBothLanguages) {
  GitError failed = GitError::failed("fatal: bad revision 'x'");
  {
    Language vietnamese(false);
    EXPECT_EQ(git_failure_notice(failed), "Git báo lỗi: fatal: bad revision 'x'");
    EXPECT_EQ(git_failure_notice(GitError::not_installed()), "Git báo lỗi: chưa cài git");
  }
  Language english(true);
  EXPECT_EQ(git_failure_notice(failed), "Git failed: fatal: bad revision 'x'");
}

}  // namespace
}  // namespace kestrov_ide::workspace::git
