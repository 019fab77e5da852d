#include "app/workspace/entries/entry_labels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::entries {
namespace {

struct LabelPair {
  std::function<std::string()> label;
  std::string_view english;
  std::string_view vietnamese;
};

void expect_both_languages(const std::vector<LabelPair>& cases) {
  for (const LabelPair& c : cases) {
    {
      kestrov_kernel::ScopedUiLanguage english(true);
      EXPECT_EQ(c.label(), c.english);
    }
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(c.label(), c.vietnamese) << c.english;
  }
}

TEST(EntryLabels, RequestAndTurnTexts) {
  expect_both_languages({
      {[] { return turn_failed_text(std::nullopt); }, "This turn failed.", "Lượt này lỗi."},
      {[] { return turn_failed_text("rate limited"); }, "This turn failed: rate limited",
       "Lượt này lỗi: rate limited"},
      {[] { return turn_failed_text("Out of credits"); },
       "This turn failed: Insufficient KESTROV wallet balance. Top up (/topup) to continue.",
       "Lượt này lỗi: Ví KESTROV không đủ số dư. Hãy nạp thêm tiền (/topup) để tiếp tục."},
      {[] { return network_access_label("api.example.com"); }, "Network access to api.example.com",
       "Truy cập mạng tới api.example.com"},
      {[] { return folder_label("/home/an/dự-án"); }, "Folder: /home/an/dự-án",
       "Thư mục: /home/an/dự-án"},
      {[] { return quick_ask_placeholder("web"); }, "Ask the agent in web…",
       "Hỏi agent trong web…"},
      {[] { return quick_ask_placeholder(std::nullopt); }, "Ask KESTROV…", "Hỏi KESTROV…"},
      {[] { return new_session_shortcut_label(); }, "New session", "Phiên mới"},
  });
}

TEST(EntryLabels, SubagentActionsByExactToolName) {
  expect_both_languages({
      {[] { return subagent_action_label("spawn_agent", 0); }, "Sub-agent · Spawned agent",
       "Sub-agent · Mở tác vụ con"},
      {[] { return subagent_action_label("spawnAgent", 1); }, "Sub-agent · Spawned agent",
       "Sub-agent · Mở tác vụ con"},
      {[] { return subagent_action_label("spawn", 3); }, "Sub-agent · Spawned 3 agents",
       "Sub-agent · Mở 3 tác vụ con"},
      {[] { return subagent_action_label("wait_agent", 3); }, "Sub-agent · Waiting for result",
       "Sub-agent · Đợi kết quả"},
      {[] { return subagent_action_label("sendMessage", 1); }, "Sub-agent · Sent instructions",
       "Sub-agent · Gửi chỉ dẫn"},
      {[] { return subagent_action_label("closeAgent", 1); }, "Sub-agent · Closed agent",
       "Sub-agent · Đóng tác vụ con"},
      {[] { return subagent_action_label("send_message", 1); }, "Sub-agent", "Sub-agent"},
      {[] { return subagent_action_label("Spawn", 2); }, "Sub-agent", "Sub-agent"},
  });
}

TEST(EntryLabels, HarmlessExitCodes) {
  expect_both_languages({
      {[] {
         return benign_exit_label({steps::BenignExitKind::NoCommitsYet, 128});
       },
       "no commits yet · exit 128", "chưa có commit · mã 128"},
      {[] {
         return benign_exit_label({steps::BenignExitKind::NoMatches, 1});
       },
       "no matches", "không có kết quả"},
      {[] {
         return benign_exit_label({steps::BenignExitKind::Info, 3});
       },
       "info · exit 3", "thông tin · mã 3"},
      {[] {
         return benign_exit_label({steps::BenignExitKind::NotGitRepo, -1});
       },
       "not a Git repo · exit -1", "chưa có Git · mã -1"},
      {[] {
         return benign_exit_label({static_cast<steps::BenignExitKind>(9), 128});
       },
       "not a Git repo · exit 128", "chưa có Git · mã 128"},
  });
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
