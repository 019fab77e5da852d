#include "app/workspace/undo/undo_texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {
namespace undo_texts_test {

class Language {
 public:
  explicit Language(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH.store(saved_); }
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

 private:
  bool saved_;
};

TEST(RewindDoneMessage, EveryCaseInBothLanguages) {
  struct Case {
    std::size_t restored;
    bool conversation;
    std::size_t not_restored;
    std::string en;
    std::string vi;
  };
  const std::vector<Case> cases = {
      {0, true, 0, "Rewound to before “fix it”: conversation restored.",
       "Đã tua lại hội thoại về trước “fix it”."},
      {1, true, 0, "Rewound to before “fix it”: conversation and 1 file restored.",
       "Đã tua lại về trước “fix it”: hội thoại và 1 file."},
      {3, true, 0, "Rewound to before “fix it”: conversation and 3 files restored.",
       "Đã tua lại về trước “fix it”: hội thoại và 3 file."},
      {1, false, 0, "Rewound to before “fix it”: 1 file restored.",
       "Đã khôi phục 1 file về trước “fix it”."},
      {4, false, 0, "Rewound to before “fix it”: 4 files restored.",
       "Đã khôi phục 4 file về trước “fix it”."},
      {0, false, 0, "Rewound to before “fix it”: 0 files restored.",
       "Đã khôi phục 0 file về trước “fix it”."},
      {2, true, 1,
       "Rewound to before “fix it”: conversation and 2 files restored. 1 file could not be "
       "restored and was left as it is.",
       "Đã tua lại về trước “fix it”: hội thoại và 2 file. 1 file không khôi phục được nên được "
       "giữ nguyên."},
      {1, false, 2,
       "Rewound to before “fix it”: 1 file restored. 2 files could not be restored and were left "
       "as they are.",
       "Đã khôi phục 1 file về trước “fix it”. 2 file không khôi phục được nên được giữ nguyên."},
  };
  for (const Case& c : cases) {
    {
      Language english(true);
      EXPECT_EQ(rewind_done_message("fix it", c.restored, c.conversation, c.not_restored), c.en);
    }
    Language vietnamese(false);
    EXPECT_EQ(rewind_done_message("fix it", c.restored, c.conversation, c.not_restored), c.vi);
  }
}

TEST(UndoMessages, CountsInBothLanguages) {
  struct Case {
    std::size_t count;
    std::string undo_rewind_en;
    std::string undo_rewind_vi;
    std::string undid_en;
    std::string undid_vi;
    std::string question_en;
  };
  const std::vector<Case> cases = {
      {0, "Undid the rewind.", "Đã hoàn tác tua lại.", "Undid 0 files.", "Đã hoàn tác 0 file.",
       "Undo the agent's changes to 0 files?"},
      {1, "Undid the rewind. 1 file edited since was left as it is.",
       "Đã hoàn tác tua lại. 1 file đã sửa sau khi tua nên được giữ nguyên.", "Undid 1 file.",
       "Đã hoàn tác 1 file.", "Undo the agent's changes to src/a.rs?"},
      {2, "Undid the rewind. 2 files edited since were left as they are.",
       "Đã hoàn tác tua lại. 2 file đã sửa sau khi tua nên được giữ nguyên.", "Undid 2 files.",
       "Đã hoàn tác 2 file.", "Undo the agent's changes to 2 files?"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> paths(c.count, "src/a.rs");
    {
      Language english(true);
      EXPECT_EQ(undo_rewind_message(c.count), c.undo_rewind_en);
      EXPECT_EQ(undid_files_message(c.count), c.undid_en);
      EXPECT_EQ(undo_changes_question(paths), c.question_en);
    }
    Language vietnamese(false);
    EXPECT_EQ(undo_rewind_message(c.count), c.undo_rewind_vi);
    EXPECT_EQ(undid_files_message(c.count), c.undid_vi);
  }
  Language vietnamese(false);
  EXPECT_EQ(undo_changes_question({"src/a.rs"}), "Hoàn tác thay đổi của agent trong src/a.rs?");
  EXPECT_EQ(undo_changes_question({"a", "b", "c"}), "Hoàn tác thay đổi của agent trong 3 file?");
}

TEST(UndoErrorText, ShowsThePathInsideTheProjectAndTheReasonOfAFailure) {
  const std::optional<std::filesystem::path> folder = "/home/u/proj";
  const UndoError changed{UndoError::ChangedAfterEdit{"/home/u/proj/src/main.rs"}};
  const UndoError renamed{UndoError::Renamed{"/elsewhere/x.txt"}};
  const UndoError failed{UndoError::Failed{"/home/u/proj/a", "/home/u/proj/a: Is a directory"}};
  {
    Language english(true);
    EXPECT_EQ(undo_error_text(changed, folder),
              "Cannot undo: src/main.rs changed after the agent's edit.");
    EXPECT_EQ(undo_error_text(renamed, folder), "Cannot undo: the agent renamed /elsewhere/x.txt.");
    EXPECT_EQ(undo_error_text(failed, folder), "Could not undo: /home/u/proj/a: Is a directory");
    EXPECT_EQ(could_not_rewind("gone"), "Could not rewind: gone");
    EXPECT_EQ(undo_only_where_agent_runs(), "Undo works only on the computer the agent runs on.");
    EXPECT_EQ(wait_for_turn_to_rewind(), "Wait for the agent to finish this turn to rewind.");
    EXPECT_EQ(undo_answer(), "Undo");
    EXPECT_EQ(cancel_answer(), "Cancel");
  }
  Language vietnamese(false);
  EXPECT_EQ(undo_error_text(changed, folder),
            "Không hoàn tác được: src/main.rs đã đổi sau lần sửa của agent.");
  EXPECT_EQ(undo_error_text(renamed, folder),
            "Không hoàn tác được: agent đã đổi tên /elsewhere/x.txt.");
  EXPECT_EQ(undo_error_text(failed, folder), "Không hoàn tác được: /home/u/proj/a: Is a directory");
  EXPECT_EQ(could_not_rewind("gone"), "Không tua lại được: gone");
  EXPECT_EQ(undo_only_where_agent_runs(), "Hoàn tác chỉ làm được trên máy đang chạy agent đó.");
  EXPECT_EQ(wait_for_turn_to_rewind(), "Đợi agent xong lượt này rồi hãy tua lại.");
  EXPECT_EQ(undo_answer(), "Hoàn tác");
  EXPECT_EQ(cancel_answer(), "Hủy");
}

TEST(RewindConfirmationTexts, BothLanguages) {
  {
    Language english(true);
    EXPECT_EQ(rewind_question("fix it"), "Rewind to before “fix it”?");
    EXPECT_EQ(rewind_left_heading(), "Left as they are:");
    EXPECT_EQ(rewind_scope_button(RewindScope::CodeAndConversation),
              "Restore code and conversation");
    EXPECT_EQ(rewind_scope_button(RewindScope::ConversationOnly), "Restore conversation");
    EXPECT_EQ(rewind_scope_button(RewindScope::CodeOnly), "Restore code");
  }
  Language vietnamese(false);
  EXPECT_EQ(rewind_question("fix it"), "Tua lại về trước “fix it”?");
  EXPECT_EQ(rewind_left_heading(), "Giữ nguyên:");
  EXPECT_EQ(rewind_scope_button(RewindScope::CodeAndConversation), "Khôi phục code và hội thoại");
  EXPECT_EQ(rewind_scope_button(RewindScope::ConversationOnly), "Khôi phục hội thoại");
  EXPECT_EQ(rewind_scope_button(RewindScope::CodeOnly), "Khôi phục code");
}

TEST(ShortenRewindLabel, OneLineOfAtMostSixtyCharacters) {
  const std::string sixty(60, 'x');
  const std::string sixty_vi = std::string(59, 'x') + "ệ";
  struct Case {
    std::string text;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"a\n\tb", "a b"},
      {"  fix   the\r\nbuild  ", "fix the build"},
      {"a\u00a0\u3000b", "a b"},  // Unicode spaces count as white space
      {"", ""},
      {sixty, sixty},
      {sixty + "y", std::string(59, 'x') + "…"},
      {sixty_vi, sixty_vi},  // counted in characters, not bytes
      {sixty_vi + "ệ", std::string(59, 'x') + "…"},
      {std::string(59, 'x') + "ệệ", std::string(59, 'x') + "…"},
  };
  for (const Case& c : cases) EXPECT_EQ(shorten_rewind_label(c.text), c.label) << c.text;
}

}  // namespace undo_texts_test
}  // namespace kestrov_ide::workspace
