// A session's memory file: written at once from the session the window holds, or after the
// session was loaded from its engine.
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/workspace/memory/memory_export.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_actions.h"
#include "engine/api/engine.h"
#include "engine/protocol/models.h"
#include "engine/records/thread_records.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

using kestrov_ide_engine::timeline::TimelineItem;

std::string nothing_to_export() {
  return std::string(kestrov_kernel::tr("Chưa có nội dung hội thoại để xuất.",
                                        "There is nothing in this conversation to export yet."));
}

std::string export_failed(std::string_view reason) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Không thể xuất file bộ nhớ: {}",
                                                     "Failed to export memory file: {}")),
                     reason);
}

std::string_view mode_label(settings::SessionMode mode) {
  switch (mode) {
    case settings::SessionMode::Ask:
      return "Ask";
    case settings::SessionMode::Plan:
      return "Plan";
    case settings::SessionMode::Auto:
      return "Auto";
    case settings::SessionMode::FullAccess:
      break;
  }
  return "Full";
}

std::optional<std::filesystem::path> export_target(const memory::MemoryExportRequest& request) {
  if (request.asked_folder && !request.asked_folder->empty())
    return std::filesystem::path(*request.asked_folder);
  return request.project_folder;
}

}  // namespace

void Workspace::export_current_session(std::string_view argument, toolkit::Window& window, Cx& cx) {
  if (!current_session_) {
    show_notice(0, nothing_to_export(), cx);
    return;
  }
  const std::string key = *current_session_;
  const auto now = std::chrono::system_clock::now();
  const std::string title = session_title(key).first;
  memory::MemoryExportRequest request{.file_name = memory::memory_file_name(title, argument, now),
                                      .project_folder = current_folder_};
  request.info = {.title = title,
                  .session_id = key,
                  .workspace_folder = current_folder_text(),
                  .effort = current_effort(engine_kind_),
                  .mode = std::string(mode_label(session_mode_))};
  if (const auto* model = current_model(engine_kind_)) request.info.model = model->display_name;
  if (auto goal = goals_.find(key); goal != goals_.end())
    request.info.goal = goal->second.objective;

  if (const SessionState* session = session_state(key);
      session && !session->timeline.entries().empty()) {
    std::vector<TimelineItem> items;
    for (const auto& entry : session->timeline.entries())
      if (const auto* item = entry.body.get_if<kestrov_ide_engine::conversation::EntryBody::Item>())
        items.push_back(*item);
    write_memory_file(items, request, window, cx);
    return;
  }

  // The window never held this session: its engine has it.
  cx.spawn([engine = engine_for(engine_kind_), key, request = std::move(request),
            window = window_id_](toolkit::WeakEntity<Workspace> self,
                                 toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
      auto loaded = co_await engine->load_thread(key, {});
      (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
        (void)toolkit::AnyWindowHandle(window).update(cx, [&](toolkit::Window& w, toolkit::App&) {
          ws.apply_memory_export_result(std::move(loaded), std::move(request), w, cx);
        });
      });
    }).detach();
}

template <>
void Workspace::on_root_action(const kestrov_menu::ExportSessionMemory&, toolkit::Window& window,
                               Cx& cx) {
  export_current_session("", window, cx);
}

void Workspace::apply_memory_export_result(
    std::expected<kestrov_ide_engine::records::LoadedThread, kestrov_ide_engine::api::EngineError>
        loaded,
    memory::MemoryExportRequest request, toolkit::Window& window, Cx& cx) {
  if (!loaded) {
    show_notice(2, export_failed(loaded.error().text()), cx);
    return;
  }
  std::vector<TimelineItem> items;
  for (const auto& turn : loaded->turns)
    for (const auto& [id, item] : turn.items) items.push_back(item);
  write_memory_file(items, request, window, cx);
}

void Workspace::write_memory_file(const std::vector<TimelineItem>& items,
                                  const memory::MemoryExportRequest& request,
                                  toolkit::Window& window, Cx& cx) {
  if (items.empty()) {
    show_notice(0, nothing_to_export(), cx);
    return;
  }
  const std::string document =
      memory::export_session_memory(request.info, items, std::chrono::system_clock::now());
  auto written = memory::write_to_downloads(export_target(request), request.file_name, document);
  if (!written) {
    show_notice(2, export_failed(written.error().code.message()), cx);
    return;
  }
  const std::string path = written->string();
  // The editor may refuse the file with a notice of its own; the export's notice follows.
  open_file(*written, window, cx);
  copy_to_clipboard_with_notice(
      "memory-export", path,
      fmt::format(
          fmt::runtime(kestrov_kernel::tr("Đã xuất bộ nhớ phiên sang {} (đã sao chép đường dẫn).",
                                          "Exported session memory to {} (path copied).")),
          path),
      cx);
}

}  // namespace kestrov_ide::workspace
