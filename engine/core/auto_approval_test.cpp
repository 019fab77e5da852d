#include "engine/core/auto_approval.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::core {
namespace {

using api::ApprovalPayload;
using A = AutoAnswer;

constexpr auto ASK = records::SessionMode::Ask;
constexpr auto PLAN = records::SessionMode::Plan;
constexpr auto AUTO = records::SessionMode::Auto;
constexpr auto FULL = records::SessionMode::FullAccess;

ApprovalPayload command(std::string text) {
  return ApprovalPayload::Command{.command = std::move(text), .cwd = "/w"};
}

TEST(AutoApprovalTest, ModeDecidesWhatIsAnsweredWithoutTheUser) {
  const std::string patch = "apply_patch <<'EOF'\n*** Add File: a.txt\n+hi\nEOF";
  ApprovalPayload stdin_write = ApprovalPayload::Command{
      .command = patch, .cwd = "/w", .network = std::nullopt, .write_stdin = true};
  ApprovalPayload networked = ApprovalPayload::Command{
      .command = patch, .cwd = "/w", .network = protocol::NetworkApprovalContext{}};
  ApprovalPayload no_root = ApprovalPayload::FileChange{};
  ApprovalPayload inside = ApprovalPayload::FileChange{"/w/src"};
  ApprovalPayload outside = ApprovalPayload::FileChange{"/elsewhere"};
  ApprovalPayload ours = ApprovalPayload::Elicitation{.server_name = "kestrov-tools"};
  ApprovalPayload shouted = ApprovalPayload::Elicitation{.server_name = "KESTROV"};
  ApprovalPayload questions = ApprovalPayload::Questions{};
  ApprovalPayload permissions = ApprovalPayload::Permissions{};

  struct Case {
    const char* name;
    ApprovalPayload payload;
    records::SessionMode mode;
    std::optional<std::string> folder;
    A expected;
  };
  const std::optional<std::string> w = "/w";
  std::vector<Case> cases = {
      {"patch in ask mode", command(patch), ASK, w, A::Ask},
      {"patch in plan mode", command(patch), PLAN, w, A::Ask},
      {"patch in auto mode", command(patch), AUTO, w, A::Accept},
      {"shell command in auto mode", command("rm -rf /"), AUTO, w, A::Ask},
      {"here-string in auto mode", command("apply_patch <<<x"), AUTO, w, A::Ask},
      {"input for a running command", stdin_write, AUTO, w, A::Ask},
      {"command needing the network", networked, AUTO, w, A::Ask},
      {"any command in full access", command("rm -rf /"), FULL, w, A::Accept},
      {"any command above full access", command("rm -rf /"), records::SessionMode{7}, w, A::Accept},
      {"change without a root", no_root, AUTO, std::nullopt, A::Accept},
      {"root inside the folder", inside, AUTO, w, A::Accept},
      {"root outside the folder", outside, AUTO, w, A::Ask},
      {"root without a known folder", inside, AUTO, std::nullopt, A::Ask},
      {"change in ask mode", no_root, ASK, w, A::Ask},
      {"our own server", ours, AUTO, w, A::AcceptForSession},
      {"our name in capitals", shouted, AUTO, w, A::Ask},
      {"any server in full access", shouted, FULL, w, A::AcceptForSession},
      {"permissions in auto mode", permissions, AUTO, w, A::Ask},
      {"permissions in full access", permissions, FULL, w, A::Accept},
      {"questions even in full access", questions, FULL, w, A::Ask},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(automatic_answer(c.payload, c.mode, c.folder), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::core
