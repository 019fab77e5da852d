#include "app/workspace/sessions/session_operation_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::sessions {
namespace {

struct SessionTextCase {
  std::function<std::string()> text;
  std::string english;
  std::string vietnamese;
};

TEST(SessionOperationTexts, EveryNoticeInBothLanguages) {
  const std::vector<SessionTextCase> cases = {
      {[] { return archived_session_notice("Fix {} tests"); }, "Archived session “Fix {} tests”.",
       "Đã lưu trữ phiên «Fix {} tests»."},
      {[] { return renamed_session_notice("Plan"); }, "Renamed session to “Plan”.",
       "Đã đổi tên phiên thành «Plan»."},
      {[] { return duplicated_session_notice(); }, "Duplicated session.", "Đã nhân bản phiên mới."},
      {[] { return session_load_failed_notice("thread t1 already has an active writer"); },
       "This session is open in another KESTROV window (CLI or VS Code).",
       "Phiên này đang mở ở một cửa sổ KESTROV khác (CLI hoặc VS Code)."},
      {[] { return session_load_failed_notice("no such thread"); },
       "Could not open the session: no such thread", "Không mở được phiên: no such thread"},
      // An error the user can act on is worded as what to do.
      {[] { return session_load_failed_notice("Not Signed In"); },
       "Could not open the session: KESTROV sign-in is required. Click Sign in, then retry your "
       "request.",
       "Không mở được phiên: Bạn chưa đăng nhập KESTROV. Hãy bấm «Đăng nhập KESTROV» rồi thử gửi "
       "lại."},
  };
  for (const SessionTextCase& c : cases) {
    {
      kestrov_kernel::ScopedUiLanguage english(true);
      EXPECT_EQ(c.text(), c.english);
    }
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(c.text(), c.vietnamese) << c.english;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::sessions
