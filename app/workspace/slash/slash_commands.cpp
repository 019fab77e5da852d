#include "app/workspace/slash/slash_commands.h"

#include <array>

namespace kestrov_ide::workspace::slash {
namespace {

using Words = std::span<const std::string_view>;

constexpr std::array<std::string_view, 1> SIDE_ALIASES{"btw"};
constexpr std::array<std::string_view, 2> AGENTS_ALIASES{"command-center", "agents-center"};
constexpr std::array<std::string_view, 1> MODE_ALIASES{"permissions"};
constexpr std::array<std::string_view, 1> STATUS_ALIASES{"usage"};
constexpr std::array<std::string_view, 1> REWIND_ALIASES{"undo"};
constexpr std::array<std::string_view, 2> SPEAK_ALIASES{"read", "tts"};
constexpr std::array<std::string_view, 2> MIC_ALIASES{"dictate", "voice"};
constexpr std::array<std::string_view, 1> RETRY_ALIASES{"regenerate"};
constexpr std::array<std::string_view, 2> MEMORY_ALIASES{"instructions", "params"};
constexpr std::array<std::string_view, 1> PRESETS_ALIASES{"preset"};
constexpr std::array<std::string_view, 2> EXPORT_MEMORY_ALIASES{"export_memory", "handoff"};
constexpr std::array<std::string_view, 1> SESSIONS_ALIASES{"resume"};
constexpr std::array<std::string_view, 2> REMOTE_CONTROL_ALIASES{"rc", "remote"};
constexpr std::array<std::string_view, 1> SETTINGS_ALIASES{"config"};
constexpr std::array<std::string_view, 1> ACCOUNT_ALIASES{"accounts"};
constexpr std::array<std::string_view, 2> TOPUP_ALIASES{"billing", "wallet"};
constexpr std::array<std::string_view, 1> DASHBOARD_ALIASES{"web"};
constexpr std::array<std::string_view, 1> LOGOUT_ALIASES{"signout"};
constexpr std::array<std::string_view, 1> PWD_ALIASES{"cwd"};
constexpr std::array<std::string_view, 1> COMPUTER_ALIASES{"home"};

// Descriptions are {Vietnamese, English}.
constexpr std::array<SlashCommand, 49> TABLE{{
    {"context",
     {},
     "",
     {"Xem chi tiết ô nhớ ngữ cảnh (lưới 10×10, phân bổ token, MCP, Skills)",
      "Inspect context usage (10×10 grid, token breakdown, MCP & Skills)"}},
    {"recap",
     {},
     "[trọng tâm]",
     {"Tóm tắt nhanh diễn biến phiên hiện tại mà không làm bẩn ngữ cảnh chính",
      "Summarize the current conversation right now without polluting the main thread"}},
    {"side",
     Words{SIDE_ALIASES},
     "<câu hỏi>",
     {"Hỏi nhanh trên nhánh tạm (kể cả khi Agent đang chạy) — không đổi phiên chính",
      "Ask a quick side question on an ephemeral fork (works even while running)"}},
    {"agents",
     Words{AGENTS_ALIASES},
     "",
     {"Mở Agent Command Center — xem tổng quan và chuyển nhanh các phiên Agent",
      "Open the Agent Command Center to view and switch across all Agent sessions"}},
    {"goal",
     {},
     "[mục tiêu|clear]",
     {"Đặt, xem hoặc xoá mục tiêu cho phiên (/goal <mục tiêu> | clear)",
      "Set, view or clear a session goal (/goal <objective> | clear)"}},
    {"compact",
     {},
     "[ghi chú]",
     {"Nén ngữ cảnh hội thoại để giải phóng token", "Compact conversation context to free tokens"}},
    {"review",
     {},
     "[nội dung]",
     {"Review code chưa commit (hoặc /review <nội dung>)",
      "Review uncommitted changes (or /review <focus>)"}},
    {"init",
     {},
     "[ghi chú]",
     {"Tạo hoặc cập nhật file AGENTS.md cho dự án",
      "Create or improve AGENTS.md for this project"}},
    {"new", {}, "", {"Bắt đầu phiên hội thoại mới", "Start a new conversation"}},
    {"clear", {}, "", {"Xoá khung hiện tại và mở phiên mới", "Clear and start a new conversation"}},
    {"model",
     {},
     "[tên model]",
     {"Mở bộ chọn model AI (hoặc /model <tên>)", "Pick AI model (or /model <query>)"}},
    {"effort",
     {},
     "[low|medium|high|xhigh|max]",
     {"Đổi mức suy luận ngay lập tức (low/medium/high/xhigh/max)",
      "Switch reasoning effort live (low/medium/high/xhigh/max)"}},
    {"fast", {}, "[on|off]", {"Bật/tắt chế độ Nhanh ngay lập tức", "Toggle Fast mode live"}},
    {"mode",
     Words{MODE_ALIASES},
     "[ask|plan|auto|full]",
     {"Đổi quyền Agent ngay: ask, plan, auto, full",
      "Switch Agent permissions live: ask, plan, auto, full"}},
    {"plan",
     {},
     "[yêu cầu]",
     {"Chuyển sang chế độ Plan (hoặc /plan <yêu cầu>)", "Switch to Plan mode (or /plan <task>)"}},
    {"status",
     Words{STATUS_ALIASES},
     "",
     {"Xem cấu hình phiên, model, token và số dư",
      "Show session model, mode, context usage & wallet"}},
    {"rewind",
     Words{REWIND_ALIASES},
     "[undo]",
     {"Tua lại trước tin nhắn gần nhất (/rewind undo để hoàn tác)",
      "Rewind to an earlier message (/rewind undo to revert)"}},
    {"rename",
     {},
     "<tên mới>",
     {"Đổi tên phiên hiện tại (/rename <tên mới>)",
      "Rename the current session (/rename <title>)"}},
    {"diff", {}, "", {"Mở bảng Git Diff của dự án", "Open the project Git diff panel"}},
    {"copy",
     {},
     "",
     {"Sao chép câu trả lời gần nhất của AI", "Copy the last AI response to clipboard"}},
    {"speak",
     Words{SPEAK_ALIASES},
     "",
     {"Đọc to câu trả lời gần nhất (hoặc dừng đọc)", "Read the latest reply aloud (or stop)"}},
    {"mic",
     Words{MIC_ALIASES},
     "",
     {"Bắt đầu / dừng nhập liệu bằng micro", "Start or stop voice dictation"}},
    {"retry",
     Words{RETRY_ALIASES},
     "",
     {"Tạo lại câu trả lời gần nhất", "Regenerate the latest reply"}},
    {"share",
     {},
     "",
     {"Tạo hoặc quản lý liên kết chia sẻ hội thoại", "Create or manage a share link"}},
    {"memory",
     Words{MEMORY_ALIASES},
     "",
     {"Mở quản lý Trí nhớ, Chỉ dẫn và Tham số Chat AI",
      "Open Memory, Instructions and Chat AI settings"}},
    {"presets",
     Words{PRESETS_ALIASES},
     "",
     {"Chèn nhanh mẫu câu hỏi (Prompt Presets)", "Insert a saved Prompt Preset"}},
    {"export",
     {},
     "",
     {"Xuất toàn bộ hội thoại sang Markdown", "Export the conversation as Markdown"}},
    {"export-memory",
     Words{EXPORT_MEMORY_ALIASES},
     "[tên file]",
     {"Xuất bộ nhớ phiên ra file MEMORY_*.md để chuyển sang CLI/AI IDE khác",
      "Export session memory to a MEMORY_*.md file for other CLIs & AI IDEs"}},
    {"sessions",
     Words{SESSIONS_ALIASES},
     "",
     {"Tìm và mở lại phiên đã lưu", "Search and open a saved session"}},
    {"archive", {}, "", {"Lưu trữ phiên hiện tại", "Archive the current session"}},
    {"delete", {}, "", {"Xoá phiên hiện tại", "Delete the current session"}},
    {"terminal", {}, "", {"Bật/tắt Terminal ở thanh SplitView", "Toggle the SplitView Terminal"}},
    {"canvas",
     {},
     "",
     {"Bật/tắt KESTROV Canvas / Trình duyệt nhúng", "Toggle KESTROV Canvas / embedded browser"}},
    {"agent", {}, "", {"Chuyển sang lõi KESTROV Agent", "Switch to KESTROV Agent core"}},
    {"harness", {}, "", {"Chuyển sang lõi KESTROV Roverar", "Switch to KESTROV Roverar core"}},
    {"chat", {}, "", {"Chuyển sang chế độ Chat AI", "Switch to Chat AI mode"}},
    {"mcp", {}, "", {"Mở cài đặt MCP Server", "Open MCP server settings"}},
    {"skills", {}, "", {"Mở cài đặt Skills & tiện ích", "Open Skills & extensions settings"}},
    {"remote-control",
     Words{REMOTE_CONTROL_ALIASES},
     "[pair|on|off]",
     {"Điều khiển từ xa (ghép QR, bật/tắt Remote Control)",
      "Remote Control (pair QR, turn on/off)"}},
    {"settings",
     Words{SETTINGS_ALIASES},
     "",
     {"Mở cài đặt KESTROV Ruderuz", "Open KESTROV Ruderuz settings"}},
    {"account",
     Words{ACCOUNT_ALIASES},
     "",
     {"Xem tài khoản & ví KESTROV", "View KESTROV account & wallet"}},
    {"topup",
     Words{TOPUP_ALIASES},
     "",
     {"Mở trang nạp tiền vào ví trên web KESTROV", "Open KESTROV wallet top-up on the web"}},
    {"dashboard",
     Words{DASHBOARD_ALIASES},
     "",
     {"Mở bảng điều khiển KESTROV trên web", "Open KESTROV web dashboard"}},
    {"login", {}, "", {"Đăng nhập tài khoản KESTROV", "Sign in to KESTROV"}},
    {"logout",
     Words{LOGOUT_ALIASES},
     "",
     {"Đăng xuất tài khoản KESTROV hiện tại", "Sign out of current KESTROV account"}},
    {"pwd",
     Words{PWD_ALIASES},
     "",
     {"Hiển thị đường dẫn thư mục dự án hiện tại", "Show current project working directory"}},
    {"computer",
     Words{COMPUTER_ALIASES},
     "",
     {"Chuyển sang «Máy tính này» (~) để Agent làm việc trên máy",
      "Switch to This Computer (~) to work directly on this machine"}},
    {"update",
     {},
     "",
     {"Kiểm tra và cập nhật KESTROV Ruderuz lên bản mới nhất",
      "Check for and install KESTROV Ruderuz updates"}},
    {"help", {}, "", {"Hiển thị danh sách toàn bộ lệnh /", "Show all available slash commands"}},
}};

}  // namespace

const std::span<const SlashCommand> SLASH_COMMANDS{TABLE};

const SlashCommand* find_slash_command(std::string_view word) {
  for (const SlashCommand& command : SLASH_COMMANDS) {
    if (command.name == word) return &command;
    for (std::string_view alias : command.aliases) {
      if (alias == word) return &command;
    }
  }
  return nullptr;
}

std::string_view slash_command_description(std::string_view name) {
  for (const SlashCommand& command : SLASH_COMMANDS) {
    if (command.name == name) return command.description.pick();
  }
  return kestrov_kernel::tr("Lệnh nhanh", "Slash command");
}

}  // namespace kestrov_ide::workspace::slash
