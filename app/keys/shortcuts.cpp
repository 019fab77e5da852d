#include "app/keys/shortcuts.h"

#include "app/actions/actions.h"

namespace kestrov_ide {

namespace {

template <toolkit::Action A>
toolkit::BoxedAction make() {
  return A{};
}

}  // namespace

std::vector<ShortcutSpec> default_shortcuts() {
  using namespace kestrov_reading;
  using namespace workbench_files;
  return {
      {"palette", {"Bảng lệnh", "Command palette"}, "secondary-k", &make<TogglePalette>, 0},
      {"sessions", {"Tìm phiên", "Find a session"}, "secondary-shift-k", &make<SearchSessions>, 0},
      {"new-session", {"Phiên mới", "New session"}, "secondary-n", &make<NewSession>, 0},
      {"inbox", {"Cần bạn", "Needs you"}, "secondary-i", &make<ShowInbox>, 0},
      {"board", {"Bảng phiên", "Session board"}, "secondary-shift-d", &make<ShowBoard>, 0},
      {"shortcuts", {"Bảng phím tắt", "Shortcut sheet"}, "secondary-/", &make<ShowShortcuts>, 0},
      {"settings", {"Cài đặt", "Settings"}, "secondary-,", &make<ShowSettings>, 0},
      {"open-folder", {"Mở thư mục", "Open a folder"}, "secondary-o", &make<OpenFolder>, 0},
      {"side",
       {"Ẩn/hiện cột phiên", "Show or hide the session list"},
       "secondary-shift-b",
       &make<ToggleSide>,
       0},
      {"text-bigger", {"Chữ to hơn", "Bigger text"}, "secondary-=", &make<ReadingBigger>, 0},
      {"text-smaller", {"Chữ nhỏ hơn", "Smaller text"}, "secondary--", &make<ReadingSmaller>, 0},
      {"text-reset",
       {"Cỡ chữ mặc định", "Default text size"},
       "secondary-0",
       &make<ReadingReset>,
       0},
      {"send", {"Gửi", "Send"}, "enter", nullptr, 1},
      {"newline", {"Xuống dòng", "New line"}, "shift-enter", nullptr, 1},
      {"send-anywhere",
       {"Gửi từ bất cứ đâu", "Send from anywhere"},
       "secondary-enter",
       &make<Send>,
       1},
      {"stop", {"Dừng lượt đang chạy", "Stop the running turn"}, "secondary-.", &make<StopTurn>, 1},
      {"focus",
       {"Về ô soạn câu hỏi", "Go to the composer"},
       "secondary-l",
       &make<FocusComposer>,
       1},
      {"find", {"Tìm trong phiên", "Find in the session"}, "secondary-f", &make<FindInSession>, 1},
      {"jump",
       {"Nhảy tới tin nhắn", "Jump to a message"},
       "secondary-shift-j",
       &make<JumpToMessage>,
       1},
      {"take-suggestion", {"Dùng câu gợi ý", "Take the suggestion"}, "tab", nullptr, 1},
      {"workbench",
       {"Ẩn/hiện Workbench", "Show or hide the workbench"},
       "secondary-b",
       &make<ToggleRight>,
       2},
      {"terminal", {"Terminal", "Terminal"}, "secondary-j", &make<ToggleTerminal>, 2},
      {"search",
       {"Tìm trong dự án", "Search the project"},
       "secondary-shift-f",
       &make<SearchProject>,
       2},
      {"quick-open", {"Mở nhanh file", "Quick open"}, "secondary-p", &make<QuickOpen>, 2},
      {"split", {"Chia đôi editor", "Split the editor"}, "secondary-\\", &make<ToggleSplit>, 2},
      {"save", {"Lưu file", "Save the file"}, "secondary-s", &make<SaveFile>, 2},
      {"new-tab", {"Tab phiên mới", "New session tab"}, "secondary-t", &make<NewTab>, 2},
      {"reopen-tab",
       {"Mở lại tab vừa đóng", "Reopen closed tab"},
       "secondary-shift-t",
       &make<ReopenTab>,
       2},
      {"next-tab", {"Tab tiếp theo", "Next session tab"}, "secondary-shift-]", &make<NextTab>, 2},
      {"prev-tab",
       {"Tab trước đó", "Previous session tab"},
       "secondary-shift-[",
       &make<PrevTab>,
       2},
      {"close-tab", {"Đóng thẻ", "Close the tab"}, "secondary-w", &make<CloseTab>, 2},
      {"bench-wide",
       {"Phóng to bảng file", "Maximize the file panel"},
       "secondary-shift-m",
       &make<BenchWide>,
       2},
      {"bench-split",
       {"Hai file cạnh nhau", "Two files side by side"},
       "secondary-alt-\\",
       &make<BenchSplit>,
       2},
      {"hunk-next", {"Đoạn sửa sau", "Next change"}, "j", nullptr, 3},
      {"hunk-back", {"Đoạn sửa trước", "Previous change"}, "k", nullptr, 3},
      {"comment", {"Ghi chú vào dòng", "Comment on the line"}, "c", nullptr, 3},
      {"send-notes",
       {"Gửi ghi chú cho agent", "Send the notes to the agent"},
       "secondary-enter",
       nullptr,
       3},
      {"answer", {"Chọn đáp án", "Pick an answer"}, "1–4", nullptr, 4},
      {"next", {"Câu tiếp", "Next question"}, "enter", nullptr, 4},
      {"skip", {"Bỏ qua", "Skip"}, "escape", nullptr, 4},
  };
}

}  // namespace kestrov_ide
