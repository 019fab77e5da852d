#include "app/workspace/workspace.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "app/kit/app_theme.h"
#include "app/kit/motion.h"
#include "app/workspace/local_stores.h"
#include "app/workspace/model_restore.h"
#include "app/workspace/quit_save.h"
#include "engine/core/core_client.h"
#include "engine/protocol/models.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace {

constexpr std::string_view LOG = "kestrov_ide::workspace";
// How long a size must rest before it is written to state.json.
constexpr auto SIZE_SAVE_DELAY = std::chrono::milliseconds(500);
// The draft of the composer before a session exists.
constexpr std::string_view NEW_SESSION_DRAFT = "__new__";

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;
using widgets::InputOptions;
using widgets::InputState;
using Input = toolkit::Entity<InputState>;

Input new_input(toolkit::App& app, InputOptions options, std::string_view text = {}) {
  return app.new_entity<InputState>(
      [&](toolkit::Context<InputState>&) { return InputState(std::move(options), text); });
}

Input line_input(toolkit::App& app, std::string_view vi, std::string_view en) {
  return new_input(app, InputOptions::single_line(std::string(tr(vi, en))));
}

Input area_input(toolkit::App& app, std::size_t max_rows, std::string_view vi,
                 std::string_view en) {
  InputOptions options = InputOptions::text_area(2, max_rows, std::string(tr(vi, en)));
  options.submit_on_enter = true;
  return new_input(app, std::move(options));
}

std::unique_ptr<LocalStores> init_local_stores(const StartRequest& start) {
  return std::make_unique<LocalStores>(
      start.stores_folder ? open_local_stores_in(*start.stores_folder) : open_local_stores());
}

// Runs `f(Window&)` in the window of the Workspace; nothing once the window is gone.
template <class F>
void in_window(toolkit::WindowId id, toolkit::App& app, F f) {
  (void)app.update_window(toolkit::AnyWindowHandle(id),
                          [&](toolkit::Window& window, toolkit::App&) { f(window); });
}

// A subscription of the Workspace to an input: `on_enter(ws, window, cx)` for every Enter;
// other events are ignored.
toolkit::Subscription on_enter(const Input& input, toolkit::WindowId window,
                               void (Workspace::*action)(toolkit::Window&, Workspace::Cx&),
                               Workspace::Cx& cx) {
  return cx.subscribe(
      input, [window, action](Workspace& ws, const Input&, const widgets::input::Event& event,
                              Workspace::Cx& cx) {
        if (!std::holds_alternative<widgets::input::Enter>(event)) return;
        in_window(window, cx, [&](toolkit::Window& w) { (ws.*action)(w, cx); });
      });
}

// Releases the build's self-update check only outside development builds: the builds made
// by the project's Makefile never offer updates, wherever they were put.
#ifdef KESTROV_DEV_BUILD
constexpr bool OFFERS_UPDATES = false;
#else
constexpr bool OFFERS_UPDATES = true;
#endif

}  // namespace

Workspace::Workspace(CoreHandle core, ChatHandle chat, settings::PersistedUiState ui_state,
                     StartRequest start, toolkit::Window& window, Cx& cx)
    : ui_state_(std::move(ui_state)),
      core_(std::move(core)),
      chat_(std::move(chat)),
      // 1. The inputs, with their placeholders in the current language.
      composer_input_(
          area_input(cx, 12, "Hỏi hoặc giao việc cho KESTROV", "Ask KESTROV or give it a task")),
      device_code_input_(line_input(cx, "Hoặc gõ mã trên trang, ví dụ ABCD-EFGH",
                                    "Or type the code the page shows, e.g. ABCD-EFGH")),
      commit_message_input_(
          line_input(cx, "Nội dung commit (Enter để commit)", "Commit message (Enter to commit)")),
      rename_symbol_input_(new_input(cx, InputOptions::single_line())),
      rename_title_input_(line_input(cx, "Nhập tên mới cho phiên…", "Enter a new session title…")),
      goal_input_(line_input(cx, "Nhập mục tiêu mới cho phiên…", "Enter session goal…")),
      session_message_input_(line_input(cx, "Nhắn cho phiên này…", "Message this session…")),
      local_stores_(init_local_stores(start)),
      session_find_input_(line_input(cx, "Tìm trong phiên… (Enter / Shift+Enter)",
                                     "Find in session… (Enter / Shift+Enter)")),
      turn_filter_input_(line_input(cx, "Lọc tin nhắn để nhảy tới, tách nhánh hoặc hoàn tác…",
                                    "Filter turns to jump, fork, or rewind…")),
      pairing_code_input_(line_input(cx, "Mã ghép (ABCD-EFGH) hoặc liên kết ghép",
                                     "Pairing code (ABCD-EFGH) or pairing link")),
      preview_address_input_(line_input(cx, "Địa chỉ hoặc cổng, ví dụ 3000 (Enter)",
                                        "Address or port, e.g. 3000 (Enter)")),
      project_search_input_(
          line_input(cx, "Tìm trong dự án (Enter)", "Search the project (Enter)")),
      core_path_input_(new_input(cx,
                                 InputOptions::single_line(std::string(
                                     tr("Để trống để tự động dùng bản đi kèm ứng dụng",
                                        "Leave empty to use the bundled kestrov binary"))),
                                 ui_state_.core_path)),
      race_request_input_(
          area_input(cx, 8, "Yêu cầu cho cả hai bên", "The request for both sides")),
      race_test_input_(line_input(
          cx, "Lệnh test chạy trong mỗi worktree khi xong (không bắt buộc), ví dụ cargo test",
          "A test command run in each worktree when done (optional), e.g. cargo test")),
      // 3. The pickers (their subscriptions follow the inputs' below).
      project_finder_picker_{
          .input = line_input(cx, "Tìm dự án hoặc máy…", "Find a project or computer…")},
      model_list_picker_{.input = line_input(cx, "Tìm model theo tên, id hoặc hãng…",
                                             "Search models by name, id or maker…")},
      model_search_picker_{
          .input = line_input(cx, "Tìm model, hãng hoặc lõi…", "Search model, provider or core…")},
      image_viewer_(new_image_viewer_state()),
      window_id_(window.id()),
      focus_handle_(toolkit::Window::focus_handle()),
      window_active_(window.is_active()) {
  build_chat_panel_inputs(cx);

  // 2. The inputs' subscriptions, then the window's observers.
  subscriptions_.push_back(cx.subscribe(
      composer_input_, [window = window_id_](Workspace& ws, const Input& input,
                                             const widgets::input::Event& event, Cx& cx) {
        std::visit(kestrov_kernel::overloaded{
                       [&](const widgets::input::Changed&) {
                         const std::string& text = input.read(cx).text();
                         slash::slash_text_changed(ws.slash_popup_, text);
                         cx.notify();
                       },
                       [&](const widgets::input::Enter&) {
                         in_window(window, cx,
                                   [&](toolkit::Window& w) { ws.submit_composer(w, cx); });
                       },
                       // The input keeps its own caret and composition; the frame redraws it.
                       [&](const widgets::input::Focus&) { cx.notify(); },
                       [&](const widgets::input::Blur&) { cx.notify(); },
                   },
                   event);
      }));
  subscriptions_.push_back(
      on_enter(device_code_input_, window_id_, &Workspace::submit_sign_in_code, cx));
  subscriptions_.push_back(
      on_enter(project_search_input_, window_id_, &Workspace::run_project_search, cx));
  subscriptions_.push_back(cx.subscribe(
      preview_address_input_, [window = window_id_](Workspace& ws, const Input&,
                                                    const widgets::input::Event& event, Cx& cx) {
        if (!std::holds_alternative<widgets::input::Enter>(event)) return;
        ws.canvas_preview_artifact_.reset();
        ws.canvas_preview_pinned_ = false;
        in_window(window, cx,
                  [&](toolkit::Window& w) { ws.open_preview_address(std::nullopt, w, cx); });
      }));
  subscriptions_.push_back(
      on_enter(pairing_code_input_, window_id_, &Workspace::submit_pairing_code, cx));
  subscriptions_.push_back(
      on_enter(rename_symbol_input_, window_id_, &Workspace::submit_symbol_rename, cx));
  subscriptions_.push_back(
      on_enter(rename_title_input_, window_id_, &Workspace::submit_session_rename, cx));
  subscriptions_.push_back(on_enter(goal_input_, window_id_, &Workspace::submit_goal, cx));
  subscriptions_.push_back(
      on_enter(session_message_input_, window_id_, &Workspace::submit_session_message, cx));
  subscriptions_.push_back(
      on_enter(commit_message_input_, window_id_, &Workspace::submit_commit, cx));
  subscriptions_.push_back(on_enter(core_path_input_, window_id_, &Workspace::apply_core_path, cx));

  subscriptions_.push_back(cx.observe_window_bounds(
      window, [](Workspace& ws, toolkit::Window& w, Cx& cx) { ws.watch_window_size(w, cx); }));
  subscriptions_.push_back(cx.observe_window_activation(
      window,
      [](Workspace& ws, toolkit::Window& w, Cx& cx) { ws.window_activation_changed(w, cx); }));
  subscriptions_.push_back(
      cx.observe_window_appearance(window, [](Workspace& ws, toolkit::Window& w, Cx& cx) {
        kit::apply_appearance(w, cx, ws.ui_state_.appearance);
        cx.notify();
      }));

  // 3. Each picker's query: a new text starts at the first row again; Enter chooses.
  subscriptions_.push_back(cx.subscribe(
      project_finder_picker_.input,
      [window = window_id_](Workspace& ws, const Input&, const widgets::input::Event& event,
                            Cx& cx) {
        if (std::holds_alternative<widgets::input::Changed>(event)) {
          ws.project_finder_picker_.highlighted = 0;
          ws.project_finder_picker_.mode = ProjectFinderPicker::FIRST_MODE;
          cx.notify();
        } else if (std::holds_alternative<widgets::input::Enter>(event)) {
          in_window(window, cx, [&](toolkit::Window& w) { ws.choose_project_finder_row(w, cx); });
        }
      }));
  subscriptions_.push_back(cx.subscribe(
      model_list_picker_.input, [window = window_id_](Workspace& ws, const Input&,
                                                      const widgets::input::Event& event, Cx& cx) {
        if (std::holds_alternative<widgets::input::Changed>(event)) {
          ws.model_list_picker_.highlighted = 0;
          ws.model_list_picker_.scroll.scroll_to_item(0);
          cx.notify();
        } else if (std::holds_alternative<widgets::input::Enter>(event)) {
          in_window(window, cx, [&](toolkit::Window& w) { ws.choose_model_list_row(w, cx); });
        }
      }));
  subscriptions_.push_back(cx.subscribe(
      model_search_picker_.input,
      [window = window_id_](Workspace& ws, const Input&, const widgets::input::Event& event,
                            Cx& cx) {
        if (std::holds_alternative<widgets::input::Changed>(event)) {
          ws.model_search_picker_.highlighted = 0;
          ws.model_search_picker_.scroll.scroll_to_item(0);
          cx.notify();
        } else if (std::holds_alternative<widgets::input::Enter>(event)) {
          in_window(window, cx, [&](toolkit::Window& w) { ws.choose_model_search_row(w, cx); });
        }
      }));

  // 4. The account refresh and the core's start.
  spawn_account_refresh(cx);
  start_core_event_listener(cx);
  start_core_task(cx);

  // 5. Quitting writes what the window keeps locally; the program's quit then stops the
  // cores of `core_list_` within its own bound.
  subscriptions_.push_back(cx.on_app_quit([](Workspace& ws, Cx&) -> kestrov_kernel::Task<void> {
    ws.save_state();
    return {};
  }));

  // 6. The language services' events reach the editors through one channel.
  start_language_events(cx);

  // 7. What the window shows of the core before its first event.
  if (core_) core_status_ = core_->status();

  // 8. A folder starts on the core; everything else on Chat AI.
  engine_kind_ = start.folder ? EngineKind::Core : EngineKind::Chat;

  // 9. The model and effort each engine kind used last.
  ModelChoice choice = restore_model_choice(ui_state_);
  chosen_models_ = std::move(choice.models);
  chosen_efforts_ = std::move(choice.efforts);

  // 10. The start request, only with a folder.
  if (start.folder) {
    open_project(*start.folder, window, cx);
    if (start.file) open_start_file(*start.folder, *start.file, window, cx);
    if (ui_state_.terminal_open) open_terminal(window, cx);
    if (start.prompt) send_start_prompt(std::move(*start.prompt), window, cx);
  }

  // 11.
  sync_active_tab(cx);

  // 12. The composer starts with the draft typed before the last quit.
  if (local_stores_->drafts) {
    const auto& drafts = local_stores_->drafts->drafts();
    if (auto it = drafts.find(std::string(NEW_SESSION_DRAFT)); it != drafts.end())
      composer_input_.update(cx, [&](InputState& input, toolkit::Context<InputState>& icx) {
        input.set_text(it->second, icx);
      });
  }

  // The prompts that waited for their sessions when the program last ended wait again.
  restore_send_queue();

  // 13. One session group per remembered project besides the current folder.
  for (const std::string& project : ui_state_.projects) {
    const std::filesystem::path folder(project);
    if (current_folder_ && *current_folder_ == folder) continue;
    bool known = false;
    for (const SessionListState& group : session_groups_) known = known || group.name == project;
    if (!known) session_groups_.push_back(new_session_list_state(folder));
  }

  // 14.
  start_inline_suggest(cx);
  core_running_task_ = ensure_core_running(window, cx);

  // 15.
  start_accounts_task(cx);
  check_chat_account(window, cx);

  // 16.
  if (OFFERS_UPDATES) start_release_check(cx);

  // 17. - 18.
  start_public_config_task(cx);
  start_team_config_task(cx);
  start_next_steps_watcher(cx);

  // 19. The tray's choices, applied one by one.
  start_tray_events(cx);

  // 20.
  build_tray_menu(cx);
}

Workspace::Workspace(Workspace&&) noexcept = default;
Workspace& Workspace::operator=(Workspace&&) noexcept = default;
Workspace::~Workspace() = default;

void Workspace::window_activation_changed(toolkit::Window& window, Cx& cx) {
  window_active_ = window.is_active();
  kit::animations_paused = !window_active_;
  if (window_active_) {
    window.focus(composer_input_.read(cx).focus_handle());
    if (current_session_) forget_session_marks(*current_session_, cx);
  } else if (window.is_focused(composer_input_.read(cx).focus_handle())) {
    window.blur();
  }
  attention_count_ = 0;
  if (!ui_state_.mute_background)
    for (const auto& [key, marked] : attention_marks_) attention_count_ += marked ? 1 : 0;
  cx.notify();
}

void Workspace::watch_window_size(toolkit::Window& window, Cx& cx) {
  const toolkit::Size size = window.size();
  const std::pair<float, float> rounded{std::round(size.width), std::round(size.height)};
  if (ui_state_.window_size == rounded) return;
  ui_state_.window_size = rounded;
  // A newer size replaces the pending save: the file is written once resizing rests.
  window_size_save_ = cx.spawn([](toolkit::WeakEntity<Workspace> self,
                                  toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(SIZE_SAVE_DELAY);
    (void)self.update(acx, [](Workspace& ws, Cx&) { ws.ui_state_.save(); });
  });
}

void Workspace::watch_terminal_height(float height, Cx& cx) {
  if (!(height >= 1)) return;
  const float rounded = std::round(height);
  if (ui_state_.terminal_height == rounded) return;
  ui_state_.terminal_height = rounded;
  terminal_height_save_ = cx.spawn([](toolkit::WeakEntity<Workspace> self,
                                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(SIZE_SAVE_DELAY);
    (void)self.update(acx, [](Workspace& ws, Cx&) { ws.ui_state_.save(); });
  });
}

void Workspace::start_core_task(Cx& cx) {
  core_start_began_ = cx.app().now();
  if (!core_) return;
  // The core starts on its own runtime; the window only asks for it.
  core_->start();
}

kestrov_kernel::Task<void> Workspace::ensure_core_running(toolkit::Window&, Cx& cx) {
  if (!core_) return {};
  return cx.spawn([core = core_](toolkit::WeakEntity<Workspace>,
                                 toolkit::AsyncApp) -> boost::asio::awaitable<void> {
    if (auto running = co_await core->ensure_running(); !running)
      kestrov_kernel::log::warn(LOG, "the local core did not start: {}", running.error().text());
  });
}

namespace {

// Sends the start-up prompt from the composer. What the user typed while the core started
// comes back once the prompt went; a prompt that could not go stays in its place.
void submit_start_prompt(Workspace& ws, const std::string& prompt, toolkit::Window& window,
                         Workspace::Cx& cx) {
  const std::string typed = ws.composer_text(cx);
  ws.set_composer_text(prompt, window, cx);
  ws.submit_composer(window, cx);
  if (!typed.empty() && ws.composer_text(cx).empty()) ws.set_composer_text(typed, window, cx);
}

}  // namespace

void Workspace::send_start_prompt(std::string prompt, toolkit::Window& window, Cx& cx) {
  if (!core_) return;
  start_prompt_task_ = window.spawn(
      cx,
      [core = core_, prompt = std::move(prompt),
       self = cx.weak_entity()](toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
        if (!co_await core->ensure_running()) co_return;
        (void)wcx.update([&](toolkit::Window& w, toolkit::App& app) {
          (void)self.update(app,
                            [&](Workspace& ws, Cx& cx) { submit_start_prompt(ws, prompt, w, cx); });
        });
      });
}

void Workspace::start_language_events(Cx& cx) {
  auto [sender, receiver] = kestrov_kernel::make_channel<LanguageEvent>();
  language_events_ = std::move(sender);
  language_events_consumer_ = cx.spawn([receiver = std::move(receiver)](
                                           toolkit::WeakEntity<Workspace> self,
                                           toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    while (auto event = co_await receiver.recv()) {
      if (!self.update(acx, [&](Workspace& ws, Cx& cx) { ws.apply_language_event(*event, cx); }))
        co_return;
    }
    kestrov_kernel::log::info(LOG, "{} stopped", "language events");
  });
  start_language_event_producers(cx);
}

SessionState* Workspace::session_state(const std::string& key) {
  auto it = sessions_.find(key);
  return it == sessions_.end() ? nullptr : &it->second;
}

std::optional<std::pair<std::string, std::string>> Workspace::last_user_item() {
  SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  if (!session) return std::nullopt;
  const auto& entries = session->timeline.entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const auto* item = it->body.get_if<kestrov_ide_engine::conversation::EntryBody::Item>();
    const auto* user =
        item ? item->get_if<kestrov_ide_engine::timeline::TimelineItem::User>() : nullptr;
    if (user && it->turn_id) return std::pair{*it->turn_id, user->text};
  }
  return std::nullopt;
}

void Workspace::stop_turn(Cx& cx) {
  if (SessionState* session = current_session_ ? session_state(*current_session_) : nullptr) {
    if (const auto& turn = session->timeline.running_turn())
      interrupt_turn(session->timeline.thread_id(), *turn, cx);
  }
  cx.notify();
}

void Workspace::save_state() {
  save_local_state(ui_state_, *local_stores_);
}

}  // namespace kestrov_ide::workspace
