// What the buttons under a user's message do: copy, remember in AGENTS.md, edit and resend.
#include <boost/asio/awaitable.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "app/workspace/memory/agents_md.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_kernel::tr;

void Workspace::copy_to_clipboard_with_notice(std::string notice_key, std::string text,
                                              std::string notice, Cx& cx) {
  copy_mark_task_ = copy_with_mark(std::move(notice_key), std::move(text), cx);
  show_notice(0, std::move(notice), cx);
}

std::optional<std::string_view> Workspace::copied_notice_key() const {
  if (!copied_mark_) return std::nullopt;
  return copied_mark_->key;
}

std::optional<std::filesystem::path> Workspace::agents_md_path() const {
  if (!current_folder_) return std::nullopt;
  return *current_folder_ / "AGENTS.md";
}

void Workspace::remember_in_agents_md(std::string text, Cx& cx) {
  const std::optional<std::filesystem::path> path = agents_md_path();
  if (!path) {
    show_notice(0,
                std::string(tr("Mở một dự án để sửa chỉ dẫn và ghi nhớ của nó.",
                               "Open a project to edit its instructions and memory.")),
                cx);
    return;
  }
  remember_task_ = cx.spawn([path = *path, text = std::move(text)](
                                toolkit::WeakEntity<Workspace> self,
                                toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    auto job = acx.background_spawn([path, text] { return memory::remember_in_file(path, text); });
    auto written = co_await job.join();
    // A job that did not run is a window going away.
    if (!written) co_return;
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      if (!*written) {
        ws.show_notice(2, std::move(written->error()), cx);
        return;
      }
      ws.show_notice(0,
                     std::string(tr("Đã thêm vào AGENTS.md, mục Ghi nhớ.",
                                    "Added to AGENTS.md, under Remember.")),
                     cx);
    });
  });
}

void Workspace::start_edit_and_resend(const std::string&, const std::optional<std::string>&,
                                      std::string text, toolkit::Window& window, Cx& cx) {
  if (current_session_)
    if (const SessionState* session = session_state(*current_session_);
        session && session->timeline.running_turn())
      return;
  set_composer_text(text, window, cx);
}

}  // namespace kestrov_ide::workspace
