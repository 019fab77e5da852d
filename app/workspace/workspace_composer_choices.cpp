// What the composer's chips and buttons change: the agent mode, the account, the engine and
// place of a new session, the start branch of its worktree, and pasted pictures.

#include <boost/asio/awaitable.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "app/workspace/agent_mode.h"
#include "app/workspace/composer/action_buttons.h"
#include "app/workspace/git/git_refs.h"
#include "app/workspace/git_jobs/git_jobs.h"
#include "app/workspace/workspace.h"
#include "engine/core/upload_limits.h"
#include "engine/records/upload_limits.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "toolkit/app/app.h"
#include "toolkit/window/platform.h"
#include "toolkit/window/window.h"
#include "widgets/prompt/prompt.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;

constexpr std::string_view COMPOSER_LOG = "kestrov_ide::composer";
constexpr auto MODEL_REFRESH_SPACING = std::chrono::seconds(120);

// The file name a pasted picture is kept under: its content id and its format's extension.
std::string pasted_image_name(const toolkit::ClipboardImage& image) {
  std::string_view mime = toolkit::mime_type(image.format);
  std::string_view ext = mime.substr(mime.find('/') + 1);
  if (ext == "svg+xml") ext = "svg";
  return fmt::format("pasted-{:016x}.{}", image.id, ext);
}

}  // namespace

bool Workspace::session_has_messages() const {
  if (current_session_) {
    if (auto it = sessions_.find(*current_session_);
        it != sessions_.end() && !it->second.timeline.entries().empty())
      return true;
    return std::ranges::any_of(session_list_, [&](const kestrov_ide::sessions::SessionSummary& s) {
      return s.id == *current_session_;
    });
  }
  const tabs::SessionTab* tab = session_tabs_.active();
  return tab && session_tabs_.bound_key(tab->id).has_value();
}

bool Workspace::current_turn_stopped() const {
  if (!current_session_) return false;
  auto it = sessions_.find(*current_session_);
  if (it == sessions_.end() || it->second.timeline.running_turn()) return false;
  const auto& entries = it->second.timeline.entries();
  if (entries.empty()) return false;
  const auto* end =
      entries.back().body.get_if<kestrov_ide_engine::conversation::EntryBody::TurnEnd>();
  return end && end->status == 1;
}

void Workspace::continue_stopped_turn(toolkit::Window& window, Cx& cx) {
  if (current_session_) {
    if (const SessionState* session = session_state(*current_session_);
        session && session->timeline.running_turn())
      return;
  }
  const std::string text(composer::continue_stopped_turn_text());
  composer_input_.update(
      cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
        input.set_text(text, icx);
      });
  submit_composer(window, cx);
}

void Workspace::confirm_full_access(settings::SessionMode mode, toolkit::Window& window, Cx& cx) {
  if (!needs_full_access_confirmation(mode, session_mode_)) {
    set_session_mode(mode, cx);
    return;
  }
  const FullAccessPrompt texts = full_access_prompt();
  auto answer = widgets::prompt(window, {widgets::PromptLevel::Warning,
                                         std::string(texts.title),
                                         std::string(texts.detail),
                                         {std::string(texts.turn_on), std::string(texts.cancel)}});
  if (!answer) {
    kestrov_kernel::log::warn(COMPOSER_LOG, "the Full Access question did not open: {}",
                              answer.error().text);
    return;
  }
  window
      .spawn(cx,
             [answer = std::move(*answer), self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               if (co_await answer.wait() != std::optional<std::size_t>(0)) co_return;
               (void)self.update(wcx, [](Workspace& ws, Cx& cx) {
                 ws.set_session_mode(settings::SessionMode::FullAccess, cx);
               });
             })
      .detach();
}

void Workspace::set_session_mode(settings::SessionMode mode, Cx& cx) {
  session_mode_ = mode;
  if (current_session_) {
    settings::remember_session_mode(ui_state_, *current_session_, mode);
    ui_state_.save();
  }
  apply_model_to_session(std::nullopt, std::nullopt, std::nullopt, mode, cx);
  cx.notify();
}

void Workspace::choose_session_account(const std::string& id, Cx& cx) {
  // The folder is bound to the account only once the window runs under it: a refused
  // switch must not leave the folder pointing at an account the user could not reach.
  const bool active = id == ui_state_.account || switch_account(id, cx);
  if (!active) return;
  if (auto folder = current_folder_text()) {
    ui_state_.project_accounts[*folder] = id;
    ui_state_.save();
  }
  cx.notify();
}

bool Workspace::switch_account(const std::string& id, Cx& cx) {
  if (id == ui_state_.account) return true;
  if (const std::size_t busy = running_turns(); busy > 0) {
    show_notice(
        1,
        fmt::format(fmt::runtime(tr("{} lõi đang bận; hãy đổi tài khoản khi có một lõi xong",
                                    "{} cores are busy; switch accounts once one is done")),
                    busy),
        cx);
    return false;
  }
  // Moving the window to another account's data folder comes with the accounts' own part.
  show_not_available_yet(cx);
  return false;
}

void Workspace::toggle_harness(EngineKind kind, bool both, Cx& cx) {
  if (kind == EngineKind::Core && !both) {
    both_cores_ = false;
    switch_engine(EngineKind::Core, cx);
    cx.notify();
    return;
  }
  show_not_available_yet(cx);
}

void Workspace::choose_run_place(desk::RunPlace place, Cx& cx) {
  new_session_place_ = desk::stored_place_after_choice(place);
  // The session runs here; another computer is reached as the remote banner reaches it.
  if (desk::choice_opens_remote_control(place)) open_remote_control_page(cx);
  sync_worktree_inputs(cx);
  cx.notify();
}

void Workspace::choose_worktree_base(std::string branch, Cx& cx) {
  worktree_base_branch_ = std::move(branch);
  cx.notify();
}

void Workspace::refresh_models_if_stale(EngineKind kind, Cx& cx) {
  if (auto loading = models_loading_.find(kind);
      loading != models_loading_.end() && loading->second)
    return;
  const toolkit::Instant now = cx.app().now();
  if (auto asked = models_refresh_asked_.find(kind);
      asked != models_refresh_asked_.end() && now - asked->second < MODEL_REFRESH_SPACING)
    return;
  models_refresh_asked_[kind] = now;
  load_models(kind, cx).detach();
}

void Workspace::paste_clipboard_image(bool notice, Cx& cx) {
  std::optional<toolkit::ClipboardItem> item = cx.app().platform().read_clipboard();
  std::vector<toolkit::ClipboardImage> images =
      item ? item->images() : std::vector<toolkit::ClipboardImage>{};
  if (images.empty()) {
    if (notice)
      show_notice(0,
                  std::string(tr("Chưa có hình ảnh nào trong bộ nhớ tạm.",
                                 "No image found on the clipboard.")),
                  cx);
    return;
  }
  const auto data = kestrov_kernel::ide_data_dir();
  if (!data) return;
  const std::filesystem::path folder = *data / "pasted";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::vector<std::filesystem::path> kept;
  for (const toolkit::ClipboardImage& image : images) {
    const std::filesystem::path path = folder / pasted_image_name(image);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.bytes.data()),
              static_cast<std::streamsize>(image.bytes.size()));
    out.close();
    if (!out) {
      show_notice(2,
                  fmt::format(fmt::runtime(tr("Không lưu được ảnh đã dán: {}",
                                              "Could not keep the pasted image: {}")),
                              path.string()),
                  cx);
      continue;
    }
    kept.push_back(path);
  }
  attach_paths(kept, cx);
}

void Workspace::prompt_attach_files(Cx& cx) {
  toolkit::PathPrompt prompt{.title = std::string(tr("Đính kèm file từ máy…", "Attach files…")),
                             .directories = false,
                             .multiple = true};
  // The chooser may answer from another thread: the answer comes back as a task on the UI
  // thread, and goes nowhere once the Workspace is gone.
  cx.app().platform().prompt_for_paths(
      std::move(prompt), [app = cx.app().to_async(), self = cx.weak_entity()](
                             std::optional<std::vector<std::filesystem::path>> paths) {
        if (!paths) return;
        app.spawn([self, paths = std::move(*paths)](
                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
             (void)self.update(acx, [&](Workspace& ws, Cx& cx) { ws.attach_paths(paths, cx); });
             co_return;
           })
            .detach();
      });
}

void Workspace::attach_dropped_paths(const std::vector<std::string>& paths, toolkit::Window&,
                                     Cx& cx) {
  attach_paths(std::vector<std::filesystem::path>(paths.begin(), paths.end()), cx);
}

bool Workspace::composer_remote_link() const {
  return remote_link_up_ || remote_target_.has_value();
}

void Workspace::attach_paths(const std::vector<std::filesystem::path>& paths, Cx& cx) {
  const auto receiver = engine_kind_ == EngineKind::Chat
                            ? kestrov_ide_engine::core::AttachmentReceiver::ChatAi
                            : kestrov_ide_engine::core::AttachmentReceiver::Core;
  for (const std::filesystem::path& path : paths) {
    std::vector<std::filesystem::path> attached;
    for (const ComposerAttachment& a : attachments_) attached.push_back(a.path);
    if (std::ranges::find(attached, path) != attached.end()) continue;
    auto allowed = kestrov_ide_engine::core::check_attachment_limits(
        path, attached, kestrov_ide_engine::records::AgentUploadLimits{}, receiver);
    if (!allowed) {
      show_notice(1, allowed.error().text, cx);
      continue;
    }
    attachments_.push_back({path.filename().string(), path});
  }
  cx.notify();
}

void Workspace::sync_worktree_inputs(Cx& cx) {
  if (current_folder_ != repo_folder_) {
    repo_folder_ = current_folder_;
    repo_root_.reset();
    repo_branch_.reset();
    repo_facts_task_ = {};
    if (current_folder_) {
      repo_facts_task_ = cx.spawn(
          [folder = *current_folder_](toolkit::WeakEntity<Workspace> self,
                                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
            auto job = acx.background_spawn([folder] { return git_jobs::git_state_job(folder); });
            auto state = co_await job.join();
            if (!state) co_return;
            (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
              // Outside a repository nothing changes, and an idle window draws nothing.
              if (ws.repo_folder_ != folder || !*state) return;
              ws.repo_root_ = (*state)->root;
              ws.repo_branch_ = (*state)->status.branch;
              ws.sync_worktree_inputs(cx);
              cx.notify();
            });
          });
    }
  }
  if (repo_root_ && (!worktree_setup_ || worktree_setup_->root != *repo_root_))
    worktree_setup_ = composer::worktree_setup_preview(*repo_root_);
  if (new_session_place_ == desk::RunPlace::NewWorktree && repo_root_ &&
      repo_branches_root_ != repo_root_) {
    repo_branches_root_ = repo_root_;
    repo_branches_task_ =
        cx.spawn([root = *repo_root_](toolkit::WeakEntity<Workspace> self,
                                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
          // A failed listing offers no branches; the strip still shows its base.
          auto job = acx.background_spawn([root] {
            auto names = git::git_list_branches(root);
            return names ? std::move(*names) : std::vector<std::string>{};
          });
          auto names = co_await job.join();
          if (!names) co_return;
          (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
            if (ws.repo_branches_root_ != root) return;
            ws.repo_branches_ = std::move(*names);
            cx.notify();
          });
        });
  }
}

}  // namespace kestrov_ide::workspace
