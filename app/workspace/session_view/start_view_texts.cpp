#include "app/workspace/session_view/start_view_texts.h"

#include <fmt/format.h>

#include "engine/binary/child_env.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::session_view {

using kestrov_kernel::tr;

std::string folder_display_name(const std::filesystem::path& folder) {
  const std::filesystem::path trimmed =
      folder.has_filename() ? folder.lexically_normal() : folder.parent_path().lexically_normal();
  if (auto home = kestrov_ide_engine::binary::home_folder();
      home && trimmed == std::filesystem::path(*home).lexically_normal())
    return std::string(tr("Máy tính này", "This Computer"));
  if (!trimmed.filename().empty()) return trimmed.filename().string();
  return folder.string();
}

StartViewTexts start_view_texts(kestrov_ide_engine::api::EngineKind kind,
                                const std::optional<std::filesystem::path>& folder) {
  if (kind == kestrov_ide_engine::api::EngineKind::Chat)
    return {std::string(tr("Hỏi KESTROV bất cứ điều gì", "Ask KESTROV anything")),
            std::string(tr("Viết, tóm tắt, lên kế hoạch hay hỏi bất cứ điều gì, bằng tài khoản "
                           "KESTROV của bạn.",
                           "Write, summarize, plan or ask anything, with your KESTROV account."))};
  if (folder)
    return {fmt::format(fmt::runtime(tr("Hôm nay làm gì với {}?", "What shall we do in {}?")),
                        folder_display_name(*folder)),
            std::string(tr("Giao việc cho KESTROV: đọc code, sửa file, chạy lệnh trong dự án này.",
                           "Give KESTROV a task: it reads code, edits files and runs commands in "
                           "this project."))};
  return {std::string(tr("Bắt đầu với KESTROV", "Start with KESTROV")),
          std::string(tr("Chọn thư mục để agent đọc code, sửa file và chạy lệnh trong đó. Có thể "
                         "gõ việc cần làm trước, lúc gửi mới chọn thư mục.",
                         "Pick a folder for the agent to read code, edit files and run commands "
                         "in. You can write the task first and pick the folder when you send."))};
}

}  // namespace kestrov_ide::workspace::session_view
