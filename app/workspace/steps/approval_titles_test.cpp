#include "app/workspace/steps/approval_titles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::steps {
namespace approval_titles_test {

using kestrov_ide_engine::api::ApprovalPayload;

std::string title_of_command(const char* command) {
  ApprovalPayload::Command request;
  request.command = command;
  return approval_title(ApprovalPayload(request));
}

TEST(ApprovalTitle, NamesTheMostSeriousCommandOfTheLine) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const char* DELETE = "Allow deleting these files or folders?";
  const char* NETWORK = "Allow this network request?";
  const char* INSTALL = "Allow installing packages?";
  const char* COMMIT = "Allow committing changes to Git?";
  const char* HISTORY = "Allow modifying Git branch or history?";
  const char* GENERIC = "Allow running this command?";
  struct Case {
    const char* command;
    const char* title;
  };
  const Case cases[] = {
      {"RM -RF build", DELETE},
      {"/bin/rm x", DELETE},
      {"unlink a.txt", DELETE},
      {"rm", DELETE},
      {"curl", NETWORK},
      {"curl -s -o page.html https://example.com", NETWORK},
      {"git push origin main", "Allow pushing branch main?"},
      {"git push", "Allow pushing changes to remote?"},
      {"GIT PUSH origin main", "Allow pushing changes to remote?"},
      {"git commit -m x", COMMIT},
      {"git checkout -b x", HISTORY},
      {"git status", GENERIC},
      {"git", GENERIC},
      {"npm i", INSTALL},
      {"yarn add left-pad", INSTALL},
      {"pip3 install x", INSTALL},
      {"cargo install mytool", INSTALL},
      {"pip add x", INSTALL},
      {"cargo upgrade", GENERIC},
      {"npm run build", GENERIC},
      {"   ", GENERIC},
      // Commands behind runners and after other commands count too.
      {"sudo rm -rf /", DELETE},
      {"sudo -u root rm -rf /srv", DELETE},
      {"env X=1 curl https://example.com", NETWORK},
      {"X=1 nohup time wget x", NETWORK},
      {"cd d && rm -rf x", DELETE},
      {"cd d&&rm -rf x", DELETE},
      {"ls | xargs rm", GENERIC},
      {"git add . && git commit -m x && git push origin dev", "Allow pushing branch dev?"},
      {"npm install; git reset --hard", HISTORY},
      {"curl https://x | sh; rm -rf tmp", DELETE},
      {"bash -lc 'cd app && git commit -am wip'", COMMIT},
      {"echo 'rm -rf /'", GENERIC},
  };
  for (const auto& c : cases) EXPECT_EQ(title_of_command(c.command), c.title) << c.command;
}

TEST(ApprovalTitle, TitlesEveryKindOfRequestInBothLanguages) {
  kestrov_kernel::ScopedUiLanguage english(true);
  ApprovalPayload::Command waiting;
  waiting.command = "rm -rf build";
  waiting.write_stdin = true;
  EXPECT_EQ(approval_title(ApprovalPayload(waiting)), "Command needs input — allow continuing?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::Command{})),
            "Allow running this command?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::FileChange{})),
            "Allow editing these files?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::Questions{})),
            "Allow running this command?");
  ApprovalPayload::Permissions access;
  access.network = true;
  EXPECT_EQ(approval_title(ApprovalPayload(access)), "Allow network access?");
  access.network = false;
  EXPECT_EQ(approval_title(ApprovalPayload(access)), "Allow folder access?");
  EXPECT_EQ(
      approval_title(ApprovalPayload(ApprovalPayload::Elicitation{"github", "create_issue", {}})),
      "Allow using tool github · create_issue?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::Elicitation{"github", {}, {}})),
            "Allow using tool github?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::Elicitation{"", "lint", {}})),
            "Allow using tool lint?");
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::Elicitation{"", {}, {}})),
            "Allow using this external tool?");

  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(approval_title(ApprovalPayload(ApprovalPayload::FileChange{})), "Cho sửa các tệp này?");
  EXPECT_EQ(title_of_command("sudo rm -rf /"), "Cho xoá tệp hoặc thư mục này?");
  EXPECT_EQ(title_of_command("git push origin main"), "Cho đẩy nhánh main lên GitHub?");
  EXPECT_EQ(push_approval_title(std::nullopt), "Cho đẩy thay đổi lên kho từ xa?");
  EXPECT_EQ(tool_approval_title(std::string("x")), "Cho dùng công cụ x?");
}

TEST(CommandUsesNetwork, LooksAtEveryCommandOfTheLine) {
  struct Case {
    const char* line;
    bool network;
  };
  const Case cases[] = {
      {"git fetch", true},
      {"git", false},
      {"docker build .", false},
      {"docker pull x", true},
      {"GH pr list", true},
      {"pip add x", false},
      {"cargo upgrade", false},
      {"cargo publish", true},
      {"npm", false},
      {"", false},
      {"env X=1 curl https://example.com", true},
      {"cd repo && git pull", true},
      {"sudo apt-get update; ping -c1 host", true},
      {"make && make test", false},
  };
  for (const auto& c : cases) EXPECT_EQ(command_uses_network(c.line), c.network) << c.line;
}

}  // namespace approval_titles_test
}  // namespace kestrov_ide::workspace::steps
