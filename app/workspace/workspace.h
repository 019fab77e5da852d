#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/sessions/session_index.h"
#include "app/settings/persisted_ui_state.h"
#include "app/settings/session_modes.h"
#include "app/workspace/approvals/rule_sources.h"
#include "app/workspace/chat_area_values.h"
#include "app/workspace/composer/composer_modes.h"
#include "app/workspace/composer/context_quotes.h"
#include "app/workspace/composer/toolbar_fit.h"
#include "app/workspace/composer/worktree_preview.h"
#include "app/workspace/desk/guard/guard_denials.h"
#include "app/workspace/desk/mentions/mention_state.h"
#include "app/workspace/desk/places.h"
#include "app/workspace/editor_files/open_file.h"
#include "app/workspace/entries/entry_context.h"
#include "app/workspace/events/auth_sync.h"
#include "app/workspace/events/remote_view.h"
#include "app/workspace/events/turn_notes.h"
#include "app/workspace/files_bench/files_bench.h"
#include "app/workspace/frame/engine_status_label.h"
#include "app/workspace/frame/workbench_fit.h"
#include "app/workspace/frame/workbench_tab.h"
#include "app/workspace/git/git_status.h"
#include "app/workspace/git_jobs/change_jobs.h"
#include "app/workspace/git_jobs/git_jobs.h"
#include "app/workspace/guides/view_toggles.h"
#include "app/workspace/memory/memory_export.h"
#include "app/workspace/palettes/palette_item.h"

#include "app/workspace/overlays/jump_list.h"
#include "app/workspace/overlays/overlay_stack.h"
#include "app/workspace/pickers.h"
#include "app/workspace/prompt/handover_prompt.h"
#include "app/workspace/prompt/run_gate.h"
#include "app/workspace/prompt/send_queue.h"
#include "app/workspace/prompt/send_request.h"
#include "app/workspace/remote/pairing_offer.h"
#include "app/workspace/remote/remote_control_records.h"
#include "app/workspace/remote/remote_log.h"
#include "app/workspace/remote/remote_target.h"
#include "app/workspace/session_state.h"
#include "app/workspace/sessions/session_list_merge.h"
#include "app/workspace/sessions/sync_throttle.h"
#include "app/workspace/sessions/synced_sessions.h"
#include "app/workspace/sign_in/gateway_sign_in.h"
#include "app/workspace/slash/slash_popup.h"
#include "app/workspace/subagents/subagent_rows.h"
#include "app/workspace/tabs/session_tabs.h"
#include "app/workspace/timeline_list/list_sync.h"
#include "app/workspace/undo/rewind_files.h"
#include "app/workspace/undo/undo_plan.h"
#include "app/workspace/view_states.h"
#include "app/workspace/window_actions/action_rules.h"
#include "engine/api/core_status.h"
#include "engine/api/engine_error.h"
#include "engine/api/engine_event.h"
#include "engine/api/engine_kind.h"
#include "engine/timeline/goal_and_plan.h"
#include "kernel/async/channel.h"
#include "kernel/async/task.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/async/clock.h"
#include "toolkit/element/element.h"
#include "toolkit/element/list_state.h"
#include "toolkit/forward.h"
#include "toolkit/input/focus_handle.h"
#include "toolkit/window/window_options.h"
#include "widgets/text/input_state.h"

namespace kestrov_ide_engine::core {
class CoreClient;
}
namespace kestrov_ide_engine::chat_ai {
class ChatClient;
}
namespace kestrov_ide_engine::protocol {
struct ModelRecord;
}
namespace kestrov_ide_engine::api {
class Engine;
}
namespace kestrov_ide_engine::records {
enum class SessionMode : std::uint8_t;
struct LoadedThread;
}  // namespace kestrov_ide_engine::records
namespace toolkit {
class Div;
}
namespace widgets {
class DiffState;
}

namespace kestrov_ide::search {
struct SearchResult;
}

namespace kestrov_ide::workspace {

struct LocalStores;
namespace frame {
struct PerfOverlayState;
}
namespace timeline_list {
struct RowRenderState;
}

// The window's one notice: a kind (0 information, 1 warning, 2 error) and a text in the
// UI language. A new notice replaces the one before.
struct Notice {
  std::uint8_t kind = 0;
  std::string text;
  bool operator==(const Notice&) const = default;
};

// What the program was asked to open at start.
struct StartRequest {
  // The project folder to open; without it the window starts on a Chat AI session.
  std::optional<std::filesystem::path> folder;
  // A file of that folder to show in the editor.
  std::optional<std::filesystem::path> file;
  // A prompt sent once the local core is ready.
  std::optional<std::string> prompt;
  std::optional<std::filesystem::path> plugin_folder;
  bool plugin_hot = false;
  // Where the local stores live; none: the data folder.
  std::optional<std::filesystem::path> stores_folder;
};

// A core the quit waits for: the account it runs for and its client.
struct CoreRecord {
  std::string account;
  std::shared_ptr<kestrov_ide_engine::core::CoreClient> client;
};

// What a language server reported for an open file. Its producers and the editor side
// come with the language services.
struct LanguageEvent {
  std::filesystem::path path;
};

// A choice of the tray menu, delivered to the main window in the order it was made.
struct TrayEvent {
  struct Show {};
  struct NewSession {};
  // Opens the quick-ask window when none is open, else closes it.
  struct ToggleVovozUra {};
  // A folder of the tray's list: an index into `Workspace::tray_entries_`.
  struct OpenEntry {
    std::size_t index = 0;
  };
  struct Quit {};
  std::variant<Show, NewSession, ToggleVovozUra, OpenEntry, Quit> value;
};

// The state of the main window: everything it shows is read from here, and every user
// action and background result changes it, always on the UI thread. Built once when the
// window opens (`Workspace::Workspace`), drawn every frame (`render`). Background tasks hold
// it weakly and drop their result once it is gone.
class Workspace {
 public:
  using Cx = toolkit::Context<Workspace>;
  using CoreHandle = std::shared_ptr<kestrov_ide_engine::core::CoreClient>;
  using ChatHandle = std::shared_ptr<kestrov_ide_engine::chat_ai::ChatClient>;

  // Builds the window's state in its fixed order: inputs, their subscriptions and the
  // window observers, the pickers, the core start, the quit hook, the engine kind and
  // model choice from the persisted state, the start request, the new-session draft, the
  // project groups and the long-lived tasks. Either client may be absent.
  Workspace(CoreHandle core, ChatHandle chat, settings::PersistedUiState ui_state,
            StartRequest start, toolkit::Window& window, Cx& cx);
  Workspace(Workspace&&) noexcept;
  Workspace& operator=(Workspace&&) noexcept;
  ~Workspace();

  // The root view of the main window (workspace_render.cpp).
  toolkit::AnyElement render(toolkit::Window& window, Cx& cx);
  // What the root view does with each action of RootViewActions, whatever inside the window
  // has the focus; `render` registers one handler per action. An action whose part of the
  // window has not come yet does nothing (workspace_actions.h).
  template <class A>
  void on_root_action(const A& action, toolkit::Window& window, Cx& cx);

  // Frame and layout (workspace_layout.cpp) ------------------------------------------------
  // What the layout rule reads of the window's state now.
  frame::WorkbenchView workbench_view() const;
  // Whether the workbench shows in a window `window_width` wide, and the chat's width.
  frame::WorkbenchFit workbench_fits_beside_chat(float window_width) const;
  // The workbench's show/hide toggle: folds it when shown (for good beside the chat, for
  // now over a narrow window), else shows it, floating where it does not fit. Redraws.
  void toggle_workbench(toolkit::Window& window, Cx& cx);
  // The title bar's workbench button: the same toggle.
  void fit_workbench_to_window(toolkit::Window& window, Cx& cx);
  // Shows the workbench at `tab` and does the tab's opening step; never hides it.
  void open_workbench_tab(frame::WorkbenchTab tab, toolkit::Window& window, Cx& cx);
  // Folds the workbench when it shows `tab` already (the terminal's tab only focuses the
  // terminal then); otherwise opens it at `tab`.
  void toggle_workbench_tab(frame::WorkbenchTab tab, toolkit::Window& window, Cx& cx);
  // After a page change: forgets a fold of the workbench (saving) and forces it open over
  // the chat when the window is too narrow for it. Redraws.
  void recheck_chat_width(toolkit::Window& window, Cx& cx);
  // Makes `tab` the workbench's tab, storing it in state.json when it changed (the
  // overview is never stored).
  void set_workbench_tab(frame::WorkbenchTab tab);
  // A tab's own opening step (refresh git, focus the search box, open the terminal...);
  // each tab's part gives it its body.
  void prepare_workbench_tab(frame::WorkbenchTab tab, toolkit::Window& window, Cx& cx);
  // Settles what the desk centre shows before a frame is built.
  void prepare_desk(toolkit::Window& window, Cx& cx);
  // The number of sessions with a turn running.
  std::size_t running_turns() const;
  // Puts up the window's notice, replacing the one before, and redraws. It goes by itself
  // after the theme's notice time.
  void show_notice(std::uint8_t kind, std::string text, Cx& cx);
  // Opens or closes the performance overlay; its sampling runs only while it is open.
  void set_perf_overlay_open(bool open, toolkit::Window& window, Cx& cx);

  // Small operations of the window ---------------------------------------------------------
  // Starts a task that waits until the local core runs (nothing without a core).
  kestrov_kernel::Task<void> ensure_core_running(toolkit::Window& window, Cx& cx);
  // Starts the core start task and notes when it began.
  void start_core_task(Cx& cx);
  // The window's size, rounded, goes into `ui_state` when it changed; the state is saved
  // once the size has rested for half a second.
  void watch_window_size(toolkit::Window& window, Cx& cx);
  // The same for the terminal panel's height (values below 1 are ignored).
  void watch_terminal_height(float height, Cx& cx);
  // The session under `key`, or null.
  SessionState* session_state(const std::string& key);
  // The newest message of the user in the shown session that belongs to a turn: that
  // turn's id and the message's text. Nothing without a shown session or such a message.
  std::optional<std::pair<std::string, std::string>> last_user_item();
  // Stops the turn that runs in the shown session (nothing when none runs), then redraws.
  void stop_turn(Cx& cx);
  // Writes what the window keeps locally (the quit hook's first step).
  void save_state();
  // The window became active or inactive: animations run only while it is active, the
  // composer takes the focus back, and the sessions waiting for the user are counted
  // (none while background sessions are muted).
  void window_activation_changed(toolkit::Window& window, Cx& cx);
  // Puts the start request's prompt into the composer and submits it once the local core
  // is ready; nothing when the window closes first.
  void send_start_prompt(std::string prompt, toolkit::Window& window, Cx& cx);
  // The channels of language events and tray events and their consumers.
  void start_language_events(Cx& cx);
  void start_tray_events(Cx& cx);

  // Operations whose bodies come with their own parts of the window. Until then each is a
  // named step that does nothing, so construction and the inputs already call them in
  // their places.
  void build_chat_panel_inputs(Cx& cx);
  void spawn_account_refresh(Cx& cx);
  void start_language_event_producers(Cx& cx);
  void apply_language_event(const LanguageEvent& event, Cx& cx);
  void open_project(const std::filesystem::path& folder, toolkit::Window& window, Cx& cx);
  void open_file(const std::filesystem::path& file, toolkit::Window& window, Cx& cx);
  void open_terminal(toolkit::Window& window, Cx& cx);
  void sync_active_tab(Cx& cx);
  void start_inline_suggest(Cx& cx);
  void start_accounts_task(Cx& cx);
  void check_chat_account(toolkit::Window& window, Cx& cx);
  void start_release_check(Cx& cx);
  void start_public_config_task(Cx& cx);
  void start_team_config_task(Cx& cx);
  void start_next_steps_watcher(Cx& cx);
  void start_tray_event_producers(Cx& cx);
  void build_tray_menu(Cx& cx);
  void forget_session_marks(const std::string& key, Cx& cx);
  void submit_composer(toolkit::Window& window, Cx& cx);
  // What every control whose work is not built yet does: says so, in the info notice.
  void show_not_available_yet(Cx& cx);
  void submit_sign_in_code(toolkit::Window& window, Cx& cx);
  void submit_pairing_code(toolkit::Window& window, Cx& cx);
  void submit_symbol_rename(toolkit::Window& window, Cx& cx);
  void submit_session_rename(toolkit::Window& window, Cx& cx);
  void submit_goal(toolkit::Window& window, Cx& cx);
  void submit_session_message(toolkit::Window& window, Cx& cx);
  void submit_commit(toolkit::Window& window, Cx& cx);
  void apply_core_path(toolkit::Window& window, Cx& cx);
  void choose_model_search_row(toolkit::Window& window, Cx& cx);
  void choose_model_list_row(toolkit::Window& window, Cx& cx);
  void choose_project_finder_row(toolkit::Window& window, Cx& cx);
  void start_new_session(toolkit::Window& window, Cx& cx);
  void open_side_session(const std::string& key, toolkit::Window& window, Cx& cx);
  // Asks the engine of the session's kind to interrupt a turn.
  void interrupt_turn(const std::string& thread_id, const std::string& turn_id, Cx& cx);

  // Persisted state ------------------------------------------------------------------------
  // The live copy of state.json; every settings change saves it.
  settings::PersistedUiState ui_state_;

  // Engines ---------------------------------------------------------------------------------
  CoreHandle core_;
  ChatHandle chat_;
  kestrov_ide_engine::api::EngineKind engine_kind_ = kestrov_ide_engine::api::EngineKind::Chat;
  // The local core's status when the window opened; its watchers keep it current.
  std::optional<kestrov_ide_engine::api::CoreStatus> core_status_;
  // Every core of this window; an account switch waits while one of them is busy.
  std::vector<CoreRecord> core_list_;
  bool chat_signed_in_ = false;
  bool account_check_running_ = false;

  // Text inputs, in the order they are made ------------------------------------------------------
  toolkit::Entity<widgets::InputState> composer_input_;
  toolkit::Entity<widgets::InputState> device_code_input_;
  toolkit::Entity<widgets::InputState> commit_message_input_;
  toolkit::Entity<widgets::InputState> rename_symbol_input_;
  toolkit::Entity<widgets::InputState> rename_title_input_;
  toolkit::Entity<widgets::InputState> goal_input_;
  toolkit::Entity<widgets::InputState> session_message_input_;
  // Local stores: desktop.db, search.db and the draft journal, with the drafts read from it;
  // opened with the two inputs that search the shown session.
  std::unique_ptr<LocalStores> local_stores_;
  toolkit::Entity<widgets::InputState> session_find_input_;
  toolkit::Entity<widgets::InputState> turn_filter_input_;
  toolkit::Entity<widgets::InputState> pairing_code_input_;
  toolkit::Entity<widgets::InputState> preview_address_input_;
  toolkit::Entity<widgets::InputState> project_search_input_;
  toolkit::Entity<widgets::InputState> core_path_input_;
  toolkit::Entity<widgets::InputState> race_request_input_;
  toolkit::Entity<widgets::InputState> race_test_input_;

  // Model choice -----------------------------------------------------------------------------
  std::map<kestrov_ide_engine::api::EngineKind,
           std::vector<kestrov_ide_engine::protocol::ModelRecord>>
      model_catalogues_;
  std::map<kestrov_ide_engine::api::EngineKind, bool> models_loading_;
  std::map<kestrov_ide_engine::api::EngineKind, toolkit::Instant> models_loaded_at_;
  std::map<kestrov_ide_engine::api::EngineKind, std::string> chosen_models_;
  std::map<kestrov_ide_engine::api::EngineKind, std::string> chosen_efforts_;

  // Sessions --------------------------------------------------------------------------------
  std::map<std::string, SessionState> sessions_;
  std::optional<std::string> current_session_;
  std::optional<std::filesystem::path> current_folder_;
  std::optional<std::string> pending_session_;
  bool sessions_loading_ = false;
  std::uint8_t retry_flag_ = 0;
  // One group per project folder of the session list, beside the current folder's.
  std::vector<SessionListState> session_groups_;
  // Sessions that wait for the user's attention, and how many of them do.
  std::map<std::string, bool> attention_marks_;
  std::size_t attention_count_ = 0;

  // Composer ---------------------------------------------------------------------------------
  std::vector<ComposerAttachment> attachments_;

  // Pickers --------------------------------------------------------------------------------------
  ProjectFinderPicker project_finder_picker_;
  ModelListPicker model_list_picker_;
  ModelSearchPicker model_search_picker_;

  // Preview and viewers ------------------------------------------------------------------------
  std::optional<std::string> canvas_preview_artifact_;
  bool canvas_preview_pinned_ = false;
  ImageViewerState image_viewer_;

  // Window ----------------------------------------------------------------------------------------
  toolkit::WindowId window_id_;
  toolkit::FocusHandle focus_handle_;
  bool window_active_ = false;

  // Frame --------------------------------------------------------------------------------------
  // The desk centre: its page (0 the session), a full page covering it (0 none), whether
  // the page shows beside the session, and the file shown in the editor.
  std::uint8_t desk_page_ = 0;
  std::uint8_t desk_overlay_ = 0;
  bool desk_split_ = false;
  std::optional<std::size_t> centre_file_;
  frame::WorkbenchTab current_workbench_tab_ = frame::stored_workbench_tab(ui_state_.workbench_tab);
  // Opened by the user where it does not fit: the workbench floats over the chat. Never
  // stored; a frame at which it fits clears it.
  bool workbench_forced_ = false;
  float last_window_width_ = 0;
  bool terminal_shown_ = false;
  bool preview_docked_ = false;
  frame::HarnessStart harness_start_ = frame::HarnessStart::NotStarted;
  // Waiting for the user to finish the Chat AI sign-in in the browser.
  bool chat_browser_wait_ = false;
  std::optional<Notice> notice_;
  kestrov_kernel::Task<void> notice_expiry_;
  // Made when the performance overlay first opens.
  std::shared_ptr<frame::PerfOverlayState> perf_overlay_;
  kestrov_kernel::Task<void> perf_overlay_task_;

  // Subscriptions and tasks
  // ------------------------------------------------------------------------ The inputs', pickers'
  // and window's subscriptions and the quit hook; they end with the Workspace.
  std::vector<toolkit::Subscription> subscriptions_;
  kestrov_kernel::Task<void> core_start_task_;
  std::optional<toolkit::Instant> core_start_began_;
  kestrov_kernel::Task<void> core_running_task_;
  kestrov_kernel::Task<void> window_size_save_;
  kestrov_kernel::Task<void> terminal_height_save_;
  kestrov_kernel::Task<void> start_prompt_task_;
  kestrov_kernel::ChannelSender<LanguageEvent> language_events_;
  kestrov_kernel::Task<void> language_events_consumer_;
  kestrov_kernel::ChannelSender<TrayEvent> tray_events_;
  kestrov_kernel::Task<void> tray_events_consumer_;
  // Model catalogues and switching (workspace_models.cpp) ---------------------------------
  // A kind's catalogue as its engine answered, with what asked for it.
  struct ModelCatalogueResult {
    kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
    std::string account;
    std::uint64_t load = 0;  // which `load_models` call asked
    std::expected<std::vector<kestrov_ide_engine::protocol::ModelRecord>,
                  kestrov_ide_engine::api::EngineError>
        models;
  };
  // The user's answer to the model switch question: 0 apply now, 1 stop the turn and
  // switch, 2 cancel; none when the question closed unanswered.
  struct ModelSwitchAnswer {
    kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
    std::string model_id;
    std::string model_name;
    std::optional<std::size_t> answer;
  };
  // The model `kind` uses now: the chosen one, else the default, else the first listed.
  const kestrov_ide_engine::protocol::ModelRecord* current_model(
      kestrov_ide_engine::api::EngineKind kind) const;
  // Reloads the catalogue of `kind` in the background; the pickers show it loading.
  kestrov_kernel::Task<void> load_models(kestrov_ide_engine::api::EngineKind kind, Cx& cx);
  // Stores a loaded catalogue; retries the local core's when it came back empty.
  void apply_model_catalogue(ModelCatalogueResult result, Cx& cx);
  // The delayed reload of the core's catalogue: nothing when the account changed, the
  // catalogue arrived or a load runs.
  void retry_core_models(const std::string& account, Cx& cx);
  // The model list's reload button.
  void retry_model_load(Cx& cx);
  // Sends a model, effort, Fast or mode change to the shown local core session.
  void apply_model_to_session(std::optional<std::string> model, std::optional<std::string> effort,
                              std::optional<bool> fast,
                              std::optional<kestrov_ide_engine::records::SessionMode> mode, Cx& cx);
  // Switches the active kind's model, asking first when the shown session runs a turn.
  void confirm_model_switch(const std::string& model_id, toolkit::Window& window, Cx& cx);
  void apply_model_switch_answer(ModelSwitchAnswer answer, Cx& cx);
  // Chooses `model_id` for `kind`, keeps an effort the model offers, remembers both and
  // hands them to the running session.
  void switch_model(kestrov_ide_engine::api::EngineKind kind, const std::string& model_id, Cx& cx);
  // Chooses the effort or the Fast tier of the active kind's model.
  void choose_effort(const std::string& effort, Cx& cx);
  void choose_fast(bool fast, Cx& cx);
  // The engine that lists and applies the models of `kind`; null when none runs.
  std::shared_ptr<kestrov_ide_engine::api::Engine> model_engine(
      kestrov_ide_engine::api::EngineKind kind);
  // Restarts the local core once its catalogue stayed empty.
  void refresh_core_for_models(Cx& cx);
  // The newest `load_models` call of each kind: an older answer must not clear the
  // loading mark of a newer load.
  std::map<kestrov_ide_engine::api::EngineKind, std::uint64_t> model_loads_;
  std::uint64_t model_load_counter_ = 0;
  kestrov_kernel::Task<void> model_retry_task_;
  kestrov_kernel::Task<void> model_switch_task_;
  kestrov_kernel::Task<void> core_refresh_task_;

  // Undo and rewind of the agent's work (workspace_undo.cpp, workspace_rewind.cpp) --------
  // Takes back the agent's changes picked in the diff review, after the user confirms.
  void undo_agent_edit(std::vector<ChangeId> selection, toolkit::Window& window, Cx& cx);
  // Asks the core what rewinding the shown session to before `turn_id` would change; the
  // answer waits in `pending_rewind_` for the user's choice of scope.
  void request_rewind(std::string turn_id, std::string label, toolkit::Window& window, Cx& cx);
  // Carries out `pending_rewind_` in `scope` (0 code and conversation, 1 conversation only,
  // 2 code only).
  void perform_rewind(std::uint8_t scope, toolkit::Window& window, Cx& cx);
  // Takes back the newest rewind of `undo_stack_`.
  void undo_last_rewind(toolkit::Window& window, Cx& cx);
  // A new prompt ends every offer to rewind or to undo a rewind.
  void forget_rewind_state();
  // The texts of the files open in editors, which count over the files on disk.
  std::vector<OpenFileText> open_file_texts(const toolkit::App& app) const;
  // Whether the agent of session `key` runs on another computer.
  bool session_runs_elsewhere(const std::string& key) const;
  // Brings the file tree and the git state up to date after files were written back.
  void reload_file_tree(Cx& cx);
  void refresh_git_state(Cx& cx);

  std::vector<RewindRecord> undo_stack_;
  std::optional<PendingRewind> pending_rewind_;
  // A rewind, its preview or its undo runs: no second one starts.
  bool rewind_running_ = false;
  std::set<ChangeId> undone_changes_;

  // Engine events (workspace_events.cpp, workspace_core_events.cpp) -------------------------
  // The one place an engine event changes the window: side bookkeeping first, then the
  // session's timeline, the next queued prompt and the view that follows the stream.
  // Takes the event by value and drops it on return.
  void handle_engine_event(kestrov_ide_engine::api::EngineEvent event, Cx& cx);
  // The coalesced follow-up of streamed text, 32 ms after the first delta of a burst: keeps
  // the shown timeline at its end when the reader is there, then redraws.
  void follow_engine_event(Cx& cx);
  // Follows the local core client's events until the account listeners take over.
  void start_core_event_listener(Cx& cx);
  // A new state of the local core; the ready follow-ups run once per change into Running,
  // and the turns of a core that went away end as interrupted.
  void apply_core_status(const kestrov_ide_engine::api::CoreStatus& status, Cx& cx);
  // Work that waits for the core to be ready (sessions, models, sign-in state); the parts
  // that do it add their steps here.
  void run_core_ready_steps(Cx& cx);
  // After events of the core were lost: asks the core how each running turn of its
  // sessions stands, and ends those that ended (workspace_missed_events.cpp).
  void recheck_turns_after_missed_events(Cx& cx);
  void apply_rechecked_turn(const std::string& key, const std::string& turn,
                            const kestrov_ide_engine::records::LoadedThread& loaded, Cx& cx);
  // Every place that holds a session id follows the engine's new id for it.
  void rekey_thread(const std::string& old_id, const std::string& new_id, Cx& cx);
  // Ends every turn the lost core was running as interrupted, with a notice.
  void end_turns_of_lost_core(Cx& cx);
  // Counts every event that changed a timeline: the timeline list rebuilds its rows when
  // it moves.
  std::uint64_t timeline_generation_ = 0;
  // The shown session's timeline list.
  toolkit::ListState timeline_list_;
  // The second timeline, bound to one session, while it is open.
  std::optional<std::string> secondary_session_;
  toolkit::ListState secondary_list_;
  // A streamed event came while the shown list was near its end.
  bool stick_to_bottom_ = false;
  bool follow_pending_ = false;
  kestrov_kernel::Task<void> follow_timer_;
  // Sessions whose running turn the local core reported started.
  std::set<std::string> core_turn_sessions_;
  // Times the ready follow-ups ran.
  std::uint32_t core_ready_runs_ = 0;
  events::AuthSync auth_sync_;
  // Cache misses, model switches and compaction savings, per thread.
  std::map<std::string, events::TurnNotes> turn_notes_;
  // Stage one of the handler: the turn notes an event adds to.
  void note_turn_event(const kestrov_ide_engine::api::EngineEvent& event);
  // The goal of each thread, and the thread whose goal the session header edits.
  std::map<std::string, kestrov_ide_engine::timeline::ThreadGoal> goals_;
  std::optional<std::string> goal_edit_session_;
  // What the remote-control panel shows: the state of Remote Control of this computer.
  events::RemoteView remote_view_ = events::RemoteView::None;
  kestrov_kernel::Task<void> core_event_listener_;

  // Engines of the kinds (workspace_engines.cpp) -----------------------------------------------
  // The engine that serves `kind` now: the Chat AI client for chat, the local core for the
  // core and for the harness while no Roverar client runs. A kind whose client is absent
  // gets an engine whose operations fail with their name. Never null; the handle keeps its
  // client alive, so background tasks may own it.
  std::shared_ptr<kestrov_ide_engine::api::Engine> engine_for(
      kestrov_ide_engine::api::EngineKind kind) const;

  // Session titles (workspace_session_title.cpp) -----------------------------------------------
  // The sessions of the current folder and engine, in display order.
  std::vector<kestrov_ide::sessions::SessionSummary> session_list_;
  // The title to show for session `id`: its list entry's, else the one its conversation
  // recorded, else "New Session"; with the label shown beside it, if any.
  std::pair<std::string, std::optional<std::string>> session_title(const std::string& id) const;

  // Session lists and bookkeeping (workspace_sessions.cpp, workspace_session_tasks.cpp,
  // workspace_session_events.cpp) ---------------------------------------------------------
  // Reloads `session_list_` for the active kind and folder in the background. A full refresh
  // shows the cached list first while the list is empty, marks the list loading and may start
  // the core's session sync; a `load_more` refresh asks only for the page after the stored
  // cursor and reads no cache. Without a folder (core, Roverar) or a Chat AI sign-in nothing is
  // asked.
  void refresh_sessions(bool load_more, Cx& cx);
  // What a list load was asked for, to tell a late page from a current one.
  sessions::SessionListContext session_list_context() const;
  // Applies one page (or the failure) of a load asked for under `request`; a page the window
  // has moved away from is dropped. A first page replaces the list and is cached under
  // `cache_key`.
  void apply_session_page(sessions::PageResult result, const sessions::SessionListContext& request,
                          const std::optional<std::string>& cache_key, bool next_page, Cx& cx);
  // The background load of one page from `engine` (workspace_session_tasks.cpp).
  void load_session_page(std::shared_ptr<kestrov_ide_engine::api::Engine> engine,
                         kestrov_ide_engine::records::ThreadListRequest request,
                         sessions::SessionListContext context, std::optional<std::string> cache_key,
                         Cx& cx);
  // Starts the core's synced-session listing when the 30 s spacing allows it.
  void start_session_sync(Cx& cx);
  // The synced sessions the core listed; any failure empties them.
  void apply_synced_sessions(kestrov_kernel::Result<std::vector<sessions::SyncedSession>,
                                                    kestrov_ide_engine::api::EngineError>
                                 result,
                             Cx& cx);
  // Brings a synced session of the account to this computer through the core's command line.
  void download_synced_session(const std::string& id, Cx& cx);
  void finish_session_download(
      const std::string& id,
      kestrov_kernel::Result<void, kestrov_ide_engine::api::EngineError> result, Cx& cx);
  // Makes `kind` the active kind: its sessions replace the other kind's, and its catalogue
  // loads when it has none yet. Nothing when `kind` is active already.
  void reset_session_view(kestrov_ide_engine::api::EngineKind kind, Cx& cx);
  // What the core's becoming ready starts of the session list and the models.
  void refresh_after_core_ready(Cx& cx);
  // The current project folder as text; none without one.
  std::optional<std::string> current_folder_text() const;
  // Gives session `thread_id` a title wherever the window lists it.
  void apply_session_title(const std::string& thread_id, const std::string& title, Cx& cx);
  // The session bookkeeping an engine event asks for: the list entries of started, renamed,
  // re-keyed and (in)active sessions and the kind of each session.
  void note_session_event(const kestrov_ide_engine::api::EngineEvent& event, Cx& cx);

  // Where the next page of `session_list_` starts, and why the last load failed.
  std::optional<std::string> session_list_cursor_;
  std::optional<std::string> session_list_error_;
  // Sessions started in this window that the engine's list may not show yet.
  std::set<std::string> fresh_session_ids_;
  // The engine kind of each session the window heard of.
  std::map<std::string, kestrov_ide_engine::api::EngineKind> session_kinds_;
  // Listed sessions whose engine reports them at work.
  std::set<std::string> active_sessions_;
  // The account's sessions kept in sync across computers, and the spacing of their listing.
  std::vector<sessions::SyncedSession> synced_sessions_;
  sessions::SessionSyncThrottle session_sync_;

  // Approvals and turn stops (workspace_approvals.cpp, workspace_interrupt.cpp) -------------
  // Answers a request of the engine that waited for the user, whichever surface the answer
  // came from: records where a lasting rule came from, marks the session's timeline entry
  // answered and sends the decision to the engine of the session in the background. A
  // delivery that fails shows an error notice.
  void answer_approval(const kestrov_ide_engine::api::ApprovalRequest& approval,
                       kestrov_ide_engine::protocol::ApprovalDecision decision, Cx& cx);
  // Approves with the first decision the engine offers that neither refuses nor denies;
  // nothing when every offer refuses.
  void approve_pending_approval(const kestrov_ide_engine::api::ApprovalRequest& approval, Cx& cx);
  // Accepts every approval of session `key` still waiting for the user, as full access
  // does. Questions still wait for their answers.
  void accept_waiting_approvals(const std::string& key, Cx& cx);
  // An answer that did not reach the engine: the error notice.
  void report_approval_failure(const kestrov_ide_engine::api::EngineError& error, Cx& cx);
  // The engine kind that serves session `key`.
  kestrov_ide_engine::api::EngineKind session_engine_kind(const std::string& key) const;
  // Where each lasting rule came from; after each new rule, what rule_sources.json holds.
  approvals::RuleSources rule_sources_;

  // Sending prompts (workspace_prompt.cpp, workspace_prompt_send.cpp,
  // workspace_prompt_models.cpp, workspace_engine_switch.cpp) ---------------------------------
  // A session a send started, as the engine answered.
  struct StartedSession {
    kestrov_ide::sessions::SessionSummary summary;
    std::uint64_t tab = 0;
    std::optional<std::string> command;
    std::string prompt;
    std::vector<std::string> attachments;
    std::optional<std::string> folder;
    tabs::SendPrefs choice;
    // The session of another engine this one carries on.
    std::optional<settings::Handover> origin;
  };
  // The one road by which a prompt leaves the window: checks that it may go, empties the
  // composer, shows the prompt, queues it behind a busy session or starts its send task.
  // Without `display_text` the conversation shows the text. True when the prompt left the
  // composer (sent or queued).
  bool send_prompt(std::string text, std::optional<std::string> command,
                   std::optional<std::string> display_text, toolkit::Window& window, Cx& cx);
  // Queues a prompt of a busy session; it goes at once when the session is free.
  void enqueue_prompt(prompt::QueuedPrompt queued, Cx& cx);
  // Sends the session's oldest queued prompt when the session is free.
  void send_next_queued(const std::string& key, Cx& cx);
  // Shows a prompt and starts its send: to session `prompt.session_key`, or to a new
  // session when that is empty.
  // `typed_text` is what a failed send gives back to the composer.
  void dispatch_prompt(prompt::QueuedPrompt queued, Cx& cx, std::string typed_text);
  // What the shown session did, for a hand-over to another engine.
  std::vector<prompt::ActivityItem> current_session_activity() const;
  // The background send of one prompt: starts the thread of a new session, waits for a run
  // slot, sends the turn and hands each outcome back to the window.
  kestrov_kernel::Task<void> run_prompt_send(prompt::SendRequest request, Cx& cx);
  // One attempt of a send to take a run slot; redraws when it must wait.
  bool admit_session_run(const std::string& key, Cx& cx);
  // The engine started the thread of a new session: it moves from its waiting key to the
  // thread id, and its tab and the session lists follow.
  void adopt_started_session(StartedSession started, Cx& cx);
  // The thread of a new session did not start: the prompt goes back to its tab.
  void fail_thread_start(std::uint64_t tab, std::vector<ComposerAttachment> attachments,
                         kestrov_ide_engine::api::EngineError error, std::string text, Cx& cx);
  // A turn was not sent: the run slot and the in-flight mark are freed, the prompt returns.
  void fail_prompt_send(const std::string& key, const std::string& marker,
                        std::optional<std::string> local_entry,
                        std::vector<ComposerAttachment> attachments,
                        kestrov_ide_engine::api::EngineError error, std::string text, Cx& cx);
  // Removes the prompt's entry from its session, gives the text and the attachments back to
  // the composer where it holds none, and reports the error.
  void return_failed_prompt(kestrov_ide_engine::api::EngineError error, std::string text,
                            std::vector<ComposerAttachment> attachments,
                            std::optional<std::pair<std::string, std::string>> entry, Cx& cx);
  // A send ended, sent or not: its session no longer waits for a slot.
  void forget_waiting_send(const std::string& key);
  // The session's turn ended: it is free, its slot too, and its next queued prompt goes.
  void end_session_turn(const std::string& key, Cx& cx);
  // The model settings of `kind` (workspace_prompt_models.cpp): the shown session's stored
  // preference when it runs on `kind`, else the kind's choice, else what was used last.
  const settings::SessionPref* kind_preference(kestrov_ide_engine::api::EngineKind kind) const;
  std::optional<std::string> current_model_id(kestrov_ide_engine::api::EngineKind kind) const;
  // A valid effort word; none when the model's default applies.
  std::optional<std::string> current_effort(kestrov_ide_engine::api::EngineKind kind) const;
  // The effort sent: the current one, else the model's default.
  std::optional<std::string> effective_effort(kestrov_ide_engine::api::EngineKind kind) const;
  // 1 with the Fast tier, else 0.
  std::uint8_t current_model_option(kestrov_ide_engine::api::EngineKind kind) const;
  // The triple a send stores for its session or tab.
  tabs::SendPrefs send_model_choice(kestrov_ide_engine::api::EngineKind kind) const;
  // A new draft tab of `kind` starts with the model the kind used last.
  void restore_engine_model(std::uint64_t tab, kestrov_ide_engine::api::EngineKind kind);
  // A draft tab shown again gives `kind` its stored model and effort.
  void tab_model_choice(std::uint64_t tab, kestrov_ide_engine::api::EngineKind kind);
  // Makes `kind` the active engine, showing its group's tab or a new draft tab
  // (workspace_engine_switch.cpp).
  void switch_engine(kestrov_ide_engine::api::EngineKind kind, Cx& cx);

  tabs::SessionTabs session_tabs_;
  prompt::SessionRuns session_runs_;
  prompt::SendQueue send_queue_;
  // Set by a send that moves a session to another engine; its send task takes it.
  std::optional<settings::Handover> pending_handover_;

  // Sub-agent rows of the session header (workspace_subagents.cpp) ---------------------------
  // Adds or updates the rows of session `key` that `call` addresses and remembers `key` as
  // the parent of each thread it names. Does not redraw.
  void record_subagent(const std::string& key, const subagents::SubagentCall& call, Cx& cx);
  // Whether the current session has a sub-agent still running.
  bool has_running_subagents() const;
  // Runs the once-a-second redraw while the current session has a turn or a sub-agent at
  // work, and stops it otherwise.
  void sync_subagent_poll(Cx& cx);
  // One step of the redraw loop: false, the loop cleared, once there is nothing to refresh.
  bool subagent_poll_tick(Cx& cx);
  // What an engine event changes in the rows: the followed threads' activity, turn ends and
  // tokens, and the collaboration calls of their parents.
  void note_subagent_event(const kestrov_ide_engine::api::EngineEvent& event, Cx& cx);
  // The rows of a re-keyed session move with it, and their threads point at the new key.
  void rekey_subagent_rows(const std::string& old_id, const std::string& new_id);
  // The rows of each session, in order of first appearance.
  std::map<std::string, std::vector<subagents::SubagentRow>> subagent_rows_;
  // The session whose call named each followed thread.
  std::map<std::string, std::string> subagent_parents_;
  // The running redraw loop, when one runs.
  kestrov_kernel::Task<void> subagent_poll_;

  // Sign-in of the local core, Remote Control and small background work
  // (workspace_sign_in.cpp, workspace_remote_control.cpp, workspace_refresh.cpp) ---------------
  // An answer of the local core to one request.
  using CoreAnswer = std::expected<kestrov_kernel::Json, kestrov_ide_engine::api::EngineError>;
  using CoreAnswerStep = std::function<void(Workspace&, CoreAnswer, Cx&)>;
  // Sends one request to the local core and hands the answer, unchanged, to `done` on the UI
  // thread; nothing runs once the Workspace is gone. Dropping the task abandons the request.
  kestrov_kernel::Task<void> request_core(std::string method, kestrov_kernel::Json params,
                                          CoreAnswerStep done, Cx& cx);
  // The local core's own sign-in: starts its login (the core opens the browser), reads its
  // status and account (one read at a time), or abandons a login under way.
  void start_gateway_sign_in(Cx& cx);
  void poll_gateway_sign_in(Cx& cx);
  void cancel_gateway_sign_in(Cx& cx);
  // Result steps of those tasks; `account` is the account they started for, and a result of
  // another account than the active one changes nothing.
  void fail_gateway_sign_in(const kestrov_ide_engine::api::EngineError& error, Cx& cx);
  void reset_core_account_state(const std::string& account, Cx& cx);
  void apply_core_account_state(sign_in::GatewaySignIn state, const std::string& account, Cx& cx);
  void mark_core_signed_out(const std::string& account, Cx& cx);
  void mark_core_signed_in(kestrov_ide_engine::records::AccountSummary record,
                           const std::string& account, Cx& cx);
  // The core's report of how its login went.
  void apply_sign_in_status(const kestrov_ide_engine::api::EngineEvent::SignInStatus& status,
                            Cx& cx);
  // A notice or a failed turn whose text asks for sign-in marks the core's sign-in required.
  void note_sign_in_error(const std::optional<std::string>& thread_id, std::string_view text,
                          Cx& cx);
  void account_steps_after_turn(const kestrov_ide_engine::api::EngineEvent::TurnCompleted& ended,
                                Cx& cx);
  // Reads the account 500 ms after a turn, and once more 2 s later while the wallet's
  // balance has not moved yet.
  void refresh_account_after_turn(Cx& cx);
  // Opens a sign-in address a core sent in the browser when it is https, or http to this
  // computer; any other address only shows an error notice.
  void open_sign_in_address(const std::string& address, Cx& cx);
  // The ready follow-ups of the sign-in and of Remote Control.
  void read_sign_in_and_remote_control_when_ready(Cx& cx);
  sign_in::GatewaySignIn gateway_sign_in_;
  // A status read is shown as under way.
  bool gateway_checking_ = false;
  // A status read runs; a second one does not start.
  bool gateway_poll_running_ = false;
  // The status read and the account read after a turn end with the window.
  kestrov_kernel::Task<void> gateway_poll_task_;
  kestrov_kernel::Task<void> account_refresh_task_;

  // Remote Control of this computer.
  // Switches it on or off (for this run of the core) and remembers the wish.
  void set_remote_control(bool on, Cx& cx);
  void on_remote_status_read(CoreAnswer answer, Cx& cx);
  void on_remote_control_toggled(CoreAnswer answer, Cx& cx);
  void on_remote_clients_listed(CoreAnswer answer, Cx& cx);
  void on_remote_client_revoked(const std::string& display_name, CoreAnswer answer, Cx& cx);
  // Unpairs one client; nothing while no environment is known.
  void revoke_remote_client(const remote::RemoteClient& client, Cx& cx);
  // A new state from the core: logged when it changed; Connected lists the clients, and Off
  // or Unknown ends any pairing.
  void set_remote_state(events::RemoteView state, std::optional<std::string> environment_id,
                        Cx& cx);
  void log_remote_event(std::string message);
  // Lists the paired clients; nothing while no environment is known.
  void refresh_remote_clients(Cx& cx);
  // Ends the pairing offer and its task.
  void reset_remote_pairing();
  // The core went away: the panel shows nothing and its status read is abandoned.
  void forget_remote_control_link(Cx& cx);
  bool remote_control_on_ = false;
  bool remote_request_pending_ = false;
  std::optional<std::string> remote_environment_id_;
  std::vector<remote::RemoteClient> remote_clients_;
  remote::RemoteLog remote_log_;
  std::optional<remote::PairingOffer> pairing_offer_;
  bool pairing_in_progress_ = false;
  kestrov_kernel::Task<void> pairing_task_;
  kestrov_kernel::Task<void> remote_status_task_;

  // Small background work.
  // Makes the local core run; changes nothing here.
  kestrov_kernel::Task<void> spawn_core_refresh(Cx& cx);
  // Ends the link to another computer and forgets its sessions and its core's models; false
  // when no link was up.
  bool end_remote_link();
  // The account's computers; none while not signed in.
  std::optional<kestrov_kernel::Task<void>> refresh_remote_computers(Cx& cx);
  // Copies `text` and shows the "copied" mark on `key` for 2 s.
  kestrov_kernel::Task<void> copy_with_mark(std::string key, std::string text, Cx& cx);
  // Redraws the window after changes on disk, while a file is open in the editor.
  void schedule_window_refresh(Cx& cx);
  struct CopiedMark {
    std::string key;
    toolkit::Instant at;
    bool operator==(const CopiedMark&) const = default;
  };
  std::optional<CopiedMark> copied_mark_;
  // Whether the link to another computer is up; its record comes with the remote engine.
  bool remote_link_up_ = false;
  // Sessions that live on the other computer's engine.
  std::set<std::string> remote_sessions_;

  // The session page and its chat area (workspace_session_view.cpp, workspace_chat_area.cpp,
  // workspace_sign_in_page.cpp) ----------------------------------------------------------------
  // The desk centre's session page: the sign-in or onboarding page while the active engine
  // cannot be used, else banners, header, plan strip, conversation and chat area.
  toolkit::AnyElement render_session_view(toolkit::Window& window, Cx& cx);
  // What the page works out once a frame for the sections of the chat area.
  ChatAreaValues chat_area_values(toolkit::App& app) const;
  // The conversation or, for a session without one, the start view; the jump to the newest
  // message over it.
  toolkit::AnyElement render_conversation_body(toolkit::Window& window, Cx& cx);
  // True when the centre has no open session to show.
  bool shows_start_view() const;
  toolkit::AnyElement render_session_start_view(toolkit::Window& window, Cx& cx);
  toolkit::AnyElement render_session_hud(toolkit::Window& window, Cx& cx);
  toolkit::AnyElement render_timeline_list(toolkit::Window& window, Cx& cx);
  toolkit::AnyElement render_sign_in_page(toolkit::Window& window, Cx& cx);
  toolkit::AnyElement render_chat_area(const ChatAreaValues& values, toolkit::Window& window,
                                       Cx& cx);
  // The composer card in its frame: attachments, the input block and the toolbar.
  toolkit::AnyElement render_composer_card(const ChatAreaValues& values, toolkit::Window& window,
                                           Cx& cx);
  // The chip of attachment `index`, with its remove button.
  toolkit::AnyElement render_composer_attachment(std::size_t index, toolkit::Window& window,
                                                 Cx& cx);
  // Interrupts the shown session's running turn; nothing when none runs.
  void stop_current_turn(toolkit::Window& window, Cx& cx);
  // Files dropped on the session page join the composer's attachments.
  void attach_dropped_paths(const std::vector<std::string>& paths, toolkit::Window& window, Cx& cx);
  // Sections of the chat area: the cards above the composer (workspace_guard_cards.cpp,
  // workspace_goal_bar.cpp, workspace_snippets.cpp, workspace_queue_bar.cpp,
  // workspace_rewind_card.cpp), its toolbar, the worktree strip and the hint line under it
  // (workspace_composer_toolbar.cpp, workspace_worktree_strip.cpp); empty while they do not
  // apply.
  toolkit::AnyElement render_guard_cards(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_goal_bar(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_snippets_strip(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_queue_bar(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_rewind_section(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_composer_toolbar(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_worktree_strip(const ChatAreaValues&, toolkit::Window&, Cx&);
  toolkit::AnyElement render_composer_hint(const ChatAreaValues&, toolkit::Window&, Cx&);
  // Session page banners, plan strip, ask panel, editing bars and the Roverar page
  // (workspace_banners.cpp, workspace_plan_strip.cpp, workspace_editing_bars.cpp,
  // workspace_harness_onboarding.cpp) ---------------------------------------------------------
  // The banners that hold, stacked in their order (Remote Control on, another computer
  // driven, the local core down); empty when none does.
  toolkit::AnyElement render_session_banners(toolkit::Window& window, Cx& cx);
  // The plan strip of the current session; empty when it does not show.
  toolkit::AnyElement render_plan_strip(toolkit::Window& window, Cx& cx);
  // The answer another core gave about the current session; empty until the cores view
  // keeps ask records.
  toolkit::AnyElement render_ask_panel(toolkit::Window& window, Cx& cx);
  // The editing bar, then the voice recording bar, each while its mode is on; empty when
  // neither is.
  toolkit::AnyElement render_editing_bars(const ChatAreaValues& values, toolkit::Window& window,
                                          Cx& cx);
  // The page shown in place of the session page until the Roverar can be used.
  toolkit::AnyElement render_harness_onboarding(toolkit::Window& window, Cx& cx);
  // The Roverar's own section of that page: its versions, start state and switch.
  toolkit::AnyElement render_harness_banner(toolkit::Window& window, Cx& cx);
  // The steps of the newest plan of session `key`; empty when the session is not open or
  // has no plan.
  std::vector<kestrov_ide_engine::timeline::PlanStep> session_plan_steps(
      const std::string& key) const;
  // Whether the plan strip heads the session page now.
  bool plan_strip_shown() const;
  // The remote banner's text: the Remote Control page, with the paired devices refreshed.
  void open_remote_control_page(Cx& cx);
  // Hides the remote banner for good (remembered in state.json).
  void hide_remote_banner();
  // Stops driving the other computer and forgets what belonged to it: its sessions, the
  // current session, the composer's attachments and the core's models. False when no
  // computer was driven.
  bool leave_remote_computer();
  // The other computer in this app's control, while there is one.
  std::optional<remote::RemoteTarget> remote_target_;
  // The paired devices were listed at least once since Remote Control went on.
  bool remote_clients_listed_ = false;
  guides::ViewToggles view_toggles_;
  // An earlier message being edited in the composer.
  std::optional<composer::MessageEdit> message_edit_;
  // The composer's voice input records, and a stopped recording is being transcribed.
  std::optional<composer::VoiceRecording> voice_recording_;
  bool voice_transcribing_ = false;

  // Composer popups, input block and keys (workspace_slash_popup.cpp,
  // workspace_mention_popup.cpp, workspace_mentions.cpp, workspace_composer_input.cpp,
  // workspace_composer_keys.cpp) ------------------------------------------------------------
  // The slash-command popup above the composer card; empty while it lists nothing.
  toolkit::AnyElement render_slash_popup(const ChatAreaValues& values, toolkit::Window& window,
                                         Cx& cx);
  // The @-mention popup under the slash popup; empty while no mention is typed.
  toolkit::AnyElement render_mention_popup(const ChatAreaValues& values, toolkit::Window& window,
                                           Cx& cx);
  // The card's input column: the picked command's chip beside the text input, and the hint
  // that says what Enter does with the command.
  toolkit::AnyElement render_input_block(const ChatAreaValues& values, toolkit::Window& window,
                                         Cx& cx);
  // The composer area's two key listeners: the popups' and the chip's keys, then the double
  // Escape that rewinds.
  void attach_composer_keys(toolkit::Div& composer_area, toolkit::Window& window, Cx& cx);
  // Once a frame before the desk is drawn: the mention query, the file search or folder
  // listing and the skills follow the composer text.
  void sync_desk_inputs(toolkit::Window& window, Cx& cx);

  // The composer's text now.
  const std::string& composer_text(const Cx& cx) const;
  // Replaces the composer's text; the input keeps the focus.
  void set_composer_text(std::string_view text, toolkit::Window& window, Cx& cx);
  // Whether the session's mentions come from the local core on this computer.
  bool mentions_from_local_core() const;

  // The slash popup's rows for the composer text now.
  slash::SlashPopupRows slash_popup_rows(const Cx& cx) const;
  // The enabled skills the slash popup may list, in the core's order.
  std::vector<desk::SkillEntry> slash_skill_entries() const;
  // ↑ / ↓ over the popup's rows; false without rows.
  bool slash_popup_move(int delta, Cx& cx);
  // Tab / Enter: picks the highlighted command or inserts the highlighted skill; false
  // without rows.
  bool slash_popup_accept(toolkit::Window& window, Cx& cx);
  // Escape: hides the popup for this very text; false without rows.
  bool dismiss_slash_popup(Cx& cx);
  // The command becomes the chip; the typed slash word goes.
  void pick_slash_command(const slash::SlashCommand& command, toolkit::Window& window, Cx& cx);
  // Drops the chip, the text unchanged; false when none was picked.
  bool clear_picked_slash_command(toolkit::Window& window, Cx& cx);
  // The pointer over a row highlights it.
  void select_slash_row(std::size_t row, Cx& cx);
  // Empties the composer and attaches the skill once.
  void insert_skill_mention(const desk::SkillEntry& skill, toolkit::Window& window, Cx& cx);

  // The mention popup's rows; empty while it is closed.
  std::vector<desk::MentionCandidate> mention_candidates(const Cx& cx) const;
  bool move_mention_selection(int step, Cx& cx);
  bool accept_mention_selection(toolkit::Window& window, Cx& cx);
  bool dismiss_mention_popup(Cx& cx);
  // Writes the row into the composer text and attaches what it names.
  void pick_mention(const desk::MentionCandidate& row, toolkit::Window& window, Cx& cx);
  // The pointer over a row highlights it.
  void select_mention_row(std::size_t row, Cx& cx);

  // The first key listener: true when a popup or the chip took the key.
  bool composer_key_down(const toolkit::Keystroke& keystroke, toolkit::Window& window, Cx& cx);
  // The second one, for the keys the first left: two quick Escapes on an empty composer.
  void composer_escape_watch(const toolkit::Keystroke& keystroke, toolkit::Window& window, Cx& cx);
  // Asks to rewind the shown session to before its last message of the user.
  void rewind_last_message(toolkit::Window& window, Cx& cx);
  // Tab on a composer with nothing to accept: takes the suggested next prompt. No prompt is
  // suggested yet, so it takes nothing.
  bool accept_prompt_suggestion(Cx& cx);

  slash::SlashPopupState slash_popup_;
  desk::MentionState mentions_;
  // When a lone Escape went down on an empty composer.
  std::optional<toolkit::Instant> last_escape_at_;
  kestrov_kernel::Task<void> mention_search_task_;
  kestrov_kernel::Task<void> mention_listing_task_;
  kestrov_kernel::Task<void> mention_skills_task_;

  // Cards above the composer and the send queue (workspace_guard_cards.cpp,
  // workspace_goal_bar.cpp, workspace_snippets.cpp, workspace_queue_bar.cpp,
  // workspace_rewind_card.cpp; their sections are declared above) -------------------------------
  // Actions the core's auto-reviewer refused, oldest first (at most 20).
  std::vector<guard::GuardCard> guard_denials_;
  // A refusal from the core: kept once per review.
  void note_guard_denial(kestrov_ide_engine::records::GuardDenial denial, Cx& cx);
  // The card's close button: the refusal is no longer shown. Nothing is sent.
  void dismiss_guard_denial(const std::string& review_id, Cx& cx);
  // The card's skip: dismissed, and the agent of the shown session is told to find another way.
  void guard_ask_another_way(const std::string& review_id, toolkit::Window& window, Cx& cx);
  // Asks the local core to let the refused action run once.
  void approve_guard_denial(const std::string& review_id, toolkit::Window& window, Cx& cx);
  // The core's answer to that: allowed (and the agent asked to retry when the session is
  // shown and idle), or back to waiting with an error notice.
  void on_guard_approval_done(const std::string& review_id,
                              std::optional<kestrov_ide_engine::api::EngineError> error,
                              toolkit::Window& window, Cx& cx);
  // Sends `text` as a prompt of the shown session while the composer's draft and
  // attachments stay where they are.
  void send_text_prompt(std::string text, toolkit::Window& window, Cx& cx);

  // The goal bar: pause or resume, edit the objective in place, clear.
  void toggle_goal_pause(const std::string& key, kestrov_ide_engine::timeline::GoalStatus shown,
                         Cx& cx);
  void begin_goal_edit(const std::string& key, Cx& cx);
  void save_goal_edit(Cx& cx);
  void cancel_goal_edit(Cx& cx);
  void clear_goal(const std::string& key, Cx& cx);
  // Sends a goal change of the user to the local core; a refusal shows an error notice.
  void send_goal_update(const std::string& key, std::optional<std::string> objective,
                        std::optional<bool> paused, Cx& cx);

  // Context quotes attached to the next prompt, and the number the next one takes.
  std::vector<composer::ContextQuote> context_quotes_;
  std::uint64_t context_quote_counter_ = 0;
  // Attaches a quote under the next number.
  void add_context_quote(composer::ContextQuote quote, Cx& cx);
  // Removes every quote numbered `number`.
  void remove_context_quote(std::uint64_t number, Cx& cx);
  // The quotes' block in front of `text`.
  std::string with_context_quotes(std::string text) const;

  // The send queue's durable copy: the row of the prompt at list position `position`, the
  // removal of a prompt's row, the rows of one session, and the queue read back at start.
  void store_queued_row(std::size_t position);
  void drop_queued_row(std::uint64_t number);
  void store_session_queue_rows(const std::string& key);
  void restore_send_queue();
  // The queue bar's buttons.
  void move_queued_prompt(std::uint64_t number, int step, Cx& cx);
  void remove_queued_prompt(std::uint64_t number, Cx& cx);
  void steer_queued_prompt(std::uint64_t number, Cx& cx);
  // A steer that did not reach the turn: the prompt waits again, first of its session.
  void return_failed_steer(prompt::QueuedPrompt steered, const std::string& local_entry,
                           const kestrov_ide_engine::api::EngineError& error, Cx& cx);

  // The rewind card's cancel: the pending rewind is dropped.
  void cancel_pending_rewind(Cx& cx);
  // Composer toolbar, its chips, the hint line and the worktree strip
  // (workspace_composer_toolbar.cpp, workspace_composer_chips.cpp,
  // workspace_composer_choices.cpp, workspace_worktree_strip.cpp) ----------------------------
  // Whether the composer belongs to a conversation that exists already.
  bool session_has_messages() const;
  // The turn of the current session ended by Stop, and nothing came after it.
  bool current_turn_stopped() const;
  // Sends "Continue where you left off." after a stopped turn; nothing while a turn runs.
  void continue_stopped_turn(toolkit::Window& window, Cx& cx);
  // The agent mode: Full Access asks first, and only "Turn on" switches to it.
  void confirm_full_access(settings::SessionMode mode, toolkit::Window& window, Cx& cx);
  // Makes `mode` current, remembers it for the session and hands it to a live thread.
  void set_session_mode(settings::SessionMode mode, Cx& cx);
  // The account of a new session: the folder remembers it only once the switch is done.
  void choose_session_account(const std::string& id, Cx& cx);
  // True when the account is active now; refused while cores are busy.
  bool switch_account(const std::string& id, Cx& cx);
  // The engine menu's choice: the core alone switches here; the Roverar and both cores
  // come with the Roverar's own part.
  void toggle_harness(kestrov_ide_engine::api::EngineKind kind, bool both, Cx& cx);
  // Where the next new session runs; another computer opens Remote Control instead.
  void choose_run_place(desk::RunPlace place, Cx& cx);
  // The branch a new worktree starts from.
  void choose_worktree_base(std::string branch, Cx& cx);
  // Reloads the model list of `kind` once its last reload was asked 120 s ago or more.
  void refresh_models_if_stale(kestrov_ide_engine::api::EngineKind kind, Cx& cx);
  // Adds the clipboard's pictures to the attachments within the upload limits; with
  // `notice`, says so when there is none.
  void paste_clipboard_image(bool notice, Cx& cx);
  // Asks for files in the desktop's chooser and attaches the chosen ones.
  void prompt_attach_files(Cx& cx);
  // Attaches each path not attached yet that the engine may take within the upload limits;
  // a refused one leaves its reason in the notice and the others still attach.
  void attach_paths(const std::vector<std::filesystem::path>& paths, Cx& cx);
  // A link to another computer is up, or this app drives one.
  bool composer_remote_link() const;
  // Brings the repository facts of the project folder, the worktree preview and the branch
  // list up to date; the reads run off the UI thread, and only when the folder changed.
  void sync_worktree_inputs(Cx& cx);

  // The toolbar's density of this frame and the width its meter measured last. Before the
  // first measurement the toolbar counts as wide: a composer that has room then draws no
  // second frame, a narrow one folds one frame later.
  composer::ToolbarDensity composer_density_;
  std::shared_ptr<float> toolbar_width_ = std::make_shared<float>(UNMEASURED_TOOLBAR_WIDTH);
  static constexpr float UNMEASURED_TOOLBAR_WIDTH = 100'000;
  // The agent mode of the current core session.
  settings::SessionMode session_mode_ = settings::DEFAULT_SESSION_MODE;
  bool both_cores_ = false;
  desk::RunPlace new_session_place_ = desk::RunPlace::ThisFolder;
  bool worktree_in_progress_ = false;
  std::optional<std::string> worktree_base_branch_;
  // The project folder's repository: its root and current branch, read for `repo_folder_`.
  std::optional<std::filesystem::path> repo_folder_;
  std::optional<std::filesystem::path> repo_root_;
  std::optional<std::string> repo_branch_;
  std::optional<composer::WorktreeSetupPreview> worktree_setup_;
  // The local branches of the root listed last (`repo_branches_root_`).
  std::vector<std::string> repo_branches_;
  std::optional<std::filesystem::path> repo_branches_root_;
  std::map<kestrov_ide_engine::api::EngineKind, toolkit::Instant> models_refresh_asked_;
  kestrov_kernel::Task<void> repo_facts_task_;
  kestrov_kernel::Task<void> repo_branches_task_;

  // Conversation timeline (workspace_timeline_list.cpp, workspace_status_line.cpp) -----------
  // The line under a running turn: what the agent does now, its spinner and time.
  toolkit::AnyElement render_status_line(const SessionState& session, toolkit::Window& window,
                                         Cx& cx);
  // Parts of entries the user opened, or closed where they start open, by key; one set for
  // every entry and card.
  std::set<std::string, std::less<>> expanded_keys_;

  // Time stamps (workspace_stamps.cpp) ------------------------------------------------------
  // Starts the timer that redraws relative times every 30 s, once; the timeline list calls it
  // on every render.
  void ensure_stamp_refresh(Cx& cx);
  // One tick of that timer: a redraw when the current session shows time stamps.
  void stamp_refresh_tick(Cx& cx);
  kestrov_kernel::Task<void> stamp_refresh_task_;

  // Timeline list and small view callbacks (workspace_timeline_list.cpp,
  // workspace_timeline_rows.cpp, workspace_view_callbacks.cpp) -------------------------------
  // The session whose conversation the desk draws: the current session, else the session
  // started from the active draft tab; none when neither is open.
  std::optional<std::string> shown_session_state() const;
  // Hands the plan to the agent: auto mode and "Implement the plan." sent from the composer;
  // nothing while the current session runs a turn.
  void implement_plan(toolkit::Window& window, Cx& cx);
  // Keeps the desk on `previous` for 400 ms after a switch while the new session loads.
  void start_session_handoff(std::string previous, Cx& cx);
  // The session left by the last switch, until its hand-off time runs out.
  std::optional<std::string> handoff_session_;
  kestrov_kernel::Task<void> handoff_task_;
  // A code editor's link to another file: true when `path` lies inside `folder` and was
  // opened (at `position` when given) in the Workspace, which may be gone by then.
  using FileLinkOpener = std::function<bool(const std::filesystem::path& path,
                                            std::optional<widgets::TextPosition> position,
                                            toolkit::Window& window, toolkit::App& app)>;
  static FileLinkOpener update_with_resolved_path(std::filesystem::path folder,
                                                  toolkit::WeakEntity<Workspace> self);
  // An action of a plugin's surface; "entity released" once the Workspace is gone.
  static kestrov_kernel::Result<void, std::string> update_with_event_strings(
      toolkit::WeakEntity<Workspace> self, std::string plugin, std::string action,
      std::optional<std::string> argument, toolkit::App& app);
  // Shows session `key` with the engine that serves it (the active one when unknown),
  // loading it first when it is not open.
  void open_session(const std::string& key, Cx& cx);
  // Runs a plugin's action; plugins come later.
  void run_plugin_action(const std::string& plugin, const std::string& action,
                         const std::optional<std::string>& argument, Cx& cx);
  // The end of a diff review's reload: its task is done.
  void finish_review_reload(Cx& cx);
  std::optional<kestrov_kernel::Task<void>> review_reload_task_;
  // The list's row callback: row `row` of `state` in the reading column.
  toolkit::AnyElement timeline_row_frame(const timeline_list::RowRenderState& state,
                                         std::size_t row, toolkit::Window& window, Cx& cx);
  // The content of row `row`; empty when it cannot be drawn.
  toolkit::AnyElement render_timeline_row(const timeline_list::RowRenderState& state,
                                          std::size_t row, toolkit::Window& window, Cx& cx);
  // Scrolls the timeline to the user's message at `entry_index` (key `entry_key`), showing
  // earlier entries first when it is not in the list yet.
  void scroll_timeline_to_item(std::size_t entry_index, const std::string& entry_key, Cx& cx);
  // What the buttons of timeline entries do, built once a frame.
  entries::EntryActions timeline_entry_actions(Cx& cx);
  // Puts `text` on the clipboard, shows `notice` as information and marks `notice_key`
  // (such as "user:{key}") as just copied for a moment.
  void copy_to_clipboard_with_notice(std::string notice_key, std::string text, std::string notice,
                                     Cx& cx);
  // The key of the copy made last while its mark lasts.
  std::optional<std::string_view> copied_notice_key() const;
  kestrov_kernel::Task<void> copy_mark_task_;
  // The AGENTS.md of the open project; none without a project.
  std::optional<std::filesystem::path> agents_md_path() const;
  // Adds `text` to the project's AGENTS.md under Remember, off the UI thread, and says how
  // it went.
  void remember_in_agents_md(std::string text, Cx& cx);
  kestrov_kernel::Task<void> remember_task_;
  // Puts the text of the user's message `key` back into the composer to be edited and sent
  // again; nothing while the current session runs a turn.
  void start_edit_and_resend(const std::string& key, const std::optional<std::string>& turn_id,
                             std::string text, toolkit::Window& window, Cx& cx);
  // Copies the error report of the notice or turn end `key` of the shown session, gathered
  // from its timeline now.
  void copy_error_report(const std::string& key, Cx& cx);
  // Opens an http(s) address or an existing local file with the desktop; anything else
  // shows why it was not opened.
  void open_entry_target(std::string target, Cx& cx);
  // How many of the newest entries of session `key` the list shows.
  std::size_t timeline_window(const std::string& key) const;
  timeline_list::TimelineListState timeline_list_state_;
  // Per open session: how many of its newest entries the list shows (absent: the first
  // window); each click of the show-earlier button adds a step.
  std::map<std::string, std::size_t> timeline_windows_;
  // The (row, entry) pairs of the user-message rows of the last build.
  std::vector<std::pair<std::size_t, std::size_t>> user_row_map_;
  // A user message the next build scrolls to.
  std::optional<std::string> pending_scroll_key_;
  // Closes the quick-ask window `previous`; false when there was none or the user had
  // closed it already.
  static bool close_previous_quick_ask(std::optional<toolkit::WindowId> previous,
                                       toolkit::App& app);
  // The quick-ask window opened last, while it may still be open.
  std::optional<toolkit::WindowId> quick_ask_window_;

  // Session status line (workspace_status_line.cpp) ----------------------------------------
  // The model a session runs on and what the catalogue says of it.
  struct SessionModelInfo {
    std::optional<std::string> model_id;
    // A copy of the catalogue's record of the model.
    std::shared_ptr<const kestrov_ide_engine::protocol::ModelRecord> metadata;
  };
  // The current model of the active engine, for the shown session only; nothing for any
  // other session or without a model.
  SessionModelInfo session_model_info(std::string_view session_key) const;

  // Command palette, quick open, branch switcher, project search and preview addresses
  // (workspace_palettes.cpp, workspace_project_search.cpp, workspace_preview_addresses.cpp) --
  // Opens `groups` in the command palette, dismissing an open one first, and redraws.
  void open_command_palette(palettes::PaletteGroups groups, palettes::PaletteTexts texts,
                            toolkit::Window& window, Cx& cx);
  // The window's commands in the palette; a second press closes it.
  void palette_commands(toolkit::Window& window, Cx& cx);
  // Quick open: the project's first 20,000 files, gathered off the UI thread. Nothing
  // without a project folder.
  void open_file_palette(toolkit::Window& window, Cx& cx);
  // The local branches but the current one, listed off the UI thread; a failed listing
  // shows git's error. Nothing without a repository.
  void open_branch_palette(toolkit::Window& window, Cx& cx);
  // Carries out the item at `at` of palette `palette`; nothing when that palette is no
  // longer open. Closes it either way.
  void confirm_palette_item(std::uint64_t palette, palettes::PalettePosition at,
                            toolkit::Window& window, Cx& cx);
  // Closes the open palette (Escape), giving the focus back to the window.
  void dismiss_palette(toolkit::Window& window, Cx& cx);
  // The open palette, drawn over the window; empty when none is open.
  toolkit::AnyElement render_palette(toolkit::Window& window, Cx& cx);
  struct OpenPalette {
    std::uint64_t identity = 0;
    palettes::PaletteTexts texts;
    palettes::PaletteGroups groups;
    std::shared_ptr<widgets::PaletteState> state;
  };
  std::optional<OpenPalette> open_palette_;
  // Counts palette openings and requests: a list that arrives after a newer one was asked
  // for is dropped.
  std::uint64_t palette_serial_ = 0;
  kestrov_kernel::Task<void> palette_task_;

  // Searches the project for the search input's text with the chosen options; a new search
  // (an empty one too) ends the one running.
  void run_project_search(toolkit::Window& window, Cx& cx);
  // The Search tab's toggles: flip the option and search again.
  void toggle_search_match_case(toolkit::Window& window, Cx& cx);
  void toggle_search_regex(toolkit::Window& window, Cx& cx);
  // The hits of a search, or why it could not run.
  using ProjectSearchOutcome =
      std::variant<std::shared_ptr<const search::SearchResult>, std::string>;
  // A search that no newer one replaced ended: stores its outcome and redraws.
  void on_project_search_done(ProjectSearchOutcome outcome, Cx& cx);
  bool search_match_case_ = false;
  bool search_regex_ = false;
  bool searching_ = false;
  std::optional<ProjectSearchOutcome> search_results_;
  // Raised when a newer search replaces the running one.
  std::shared_ptr<std::atomic<bool>> search_cancel_ = std::make_shared<std::atomic<bool>>(false);
  kestrov_kernel::Task<void> project_search_task_;

  // The local addresses to offer the docked preview, at most 6, newest first; rebuilt at
  // most every 1.5 s for the same session and timeline.
  std::vector<std::string> preview_candidates(Cx& cx);
  // Opens `address`, or what the address field holds made into an address, in the browser
  // and leaves it in the field; nothing when the field holds no address.
  void open_preview_address(std::optional<std::string> address, toolkit::Window& window, Cx& cx);
  struct PreviewCandidateCache {
    std::vector<std::string> addresses;
    std::optional<std::string> session;
    std::size_t revision = 0;
    toolkit::Instant built{};
  };
  std::optional<PreviewCandidateCache> preview_candidate_cache_;

  // Editor files (workspace_editor_files.cpp) -----------------------------------------------
  // `open_file` (declared with the window's steps) opens a file in an editor as the centre
  // file: an open file is only activated, a document kind goes to the workbench, and
  // unreadable, too large and binary files are refused with a notice.
  // `open_file`, then the caret goes to `position` (row and column from zero).
  void open_file_at(const std::filesystem::path& path,
                    std::optional<widgets::TextPosition> position, toolkit::Window& window, Cx& cx);
  // The start request's file, taken inside `folder`; a path that leaves it is refused.
  void open_start_file(const std::filesystem::path& folder, const std::filesystem::path& file,
                       toolkit::Window& window, Cx& cx);
  // The first open file whose path equals `path` (as text or component by component).
  std::optional<std::size_t> find_open_file(const std::filesystem::path& path) const;
  // An editor's text changed: its language server hears of it after a 150 ms pause, and
  // the file's unsaved mark follows the text.
  void editor_text_changed(const std::filesystem::path& path, Cx& cx);
  // The pause after the last change ended: the document gets the editor's text.
  void on_editor_sync_due(const std::filesystem::path& path, Cx& cx);
  // Writes the editor's text to the file; false (with an error notice when the write
  // failed) when nothing was written. Read-only files are never written.
  bool save_open_file(std::size_t index, Cx& cx);
  // Closes a file tab, asking "Save" / "Don't save" / "Cancel" first when it is unsaved.
  void close_editor_tab(std::size_t index, toolkit::Window& window, Cx& cx);
  // The answer to the close prompt (0 save, 1 don't save, 2 cancel) for the file at `path`.
  void on_close_tab_answer(const std::filesystem::path& path, std::size_t answer, Cx& cx);
  // Removes an open file without asking and picks the next centre file.
  void remove_open_file(std::size_t index, Cx& cx);
  // On the next turn of the window: re-reads every open file; unsaved editors keep their
  // text and get the changed-on-disk mark.
  void reload_open_files(Cx& cx);
  void reload_open_files_now(Cx& cx);
  // A document kind goes to the workbench's files page.
  void show_in_workbench_preview(const std::filesystem::path& path, toolkit::Window& window,
                                 Cx& cx);
  void forget_workbench_file(const std::filesystem::path& path);
  std::vector<editor_files::OpenFile> open_files_;
  // The files open in the workbench's files page.
  std::vector<std::filesystem::path> workbench_files_;

  // Git jobs and git actions (workspace_git_jobs.cpp, workspace_git_actions.cpp) ------------
  using GitJobDone = std::function<void(Workspace&, git_jobs::GitJobResult, Cx&)>;
  // Runs `job` in the repository's top-level folder on the background executor and hands
  // its result to `done` on the UI thread; nothing runs once the Workspace is gone. One job
  // at a time: without a repository nothing starts, and while another job runs the request
  // is refused with a notice. True when the job started.
  bool run_git_job(git_jobs::GitJob job, GitJobDone done, Cx& cx);
  // Result steps of the git jobs. Each clears `git_busy_`, shows a failure as the error
  // notice, runs its own success step and brings the git state and the file tree up to date.
  void on_git_done(git_jobs::GitJobResult result, Cx& cx);
  void on_git_done_reload_panel(git_jobs::GitJobResult result, Cx& cx);
  void on_commit_done(git_jobs::GitJobResult result, Cx& cx);
  void on_worktree_created(git_jobs::GitJobResult result, std::string message,
                           std::filesystem::path folder, Cx& cx);
  void on_branch_created(git_jobs::GitJobResult result, std::string message, Cx& cx);
  void on_commit_pushed(git_jobs::GitJobResult result, Cx& cx);
  void on_review_commit_done(git_jobs::GitJobResult result, std::size_t files, bool pushed, Cx& cx);
  void on_review_git_done(git_jobs::GitJobResult result, Cx& cx);
  // The frame those steps share: `finish_git_result` clears the flag and reports a failure
  // (true on success); `refresh_after_git_job` refreshes every view git may have changed.
  bool finish_git_result(const git_jobs::GitJobResult& result, Cx& cx);
  void refresh_after_git_job(Cx& cx);
  // Commits the message of the commit box, staging every change first when nothing is
  // staged; a blank message does nothing, and the box is emptied only when the commit starts.
  void commit_changes(Cx& cx);
  void switch_branch(std::string branch, Cx& cx);
  // Stages (`stage`) or unstages one changed file.
  void toggle_staged(std::string path, bool stage, Cx& cx);
  // A worktree on a new branch in a sibling folder of the repository, opened in a new window.
  void create_agent_worktree(Cx& cx);
  void push_branch(Cx& cx);
  void pull_branch(Cx& cx);
  void stash_changes(Cx& cx);
  void pop_stash(Cx& cx);
  // Asks before `branch` is deleted; only "Delete branch" goes on to `delete_branch`.
  void confirm_delete_branch(std::string branch, toolkit::Window& window, Cx& cx);
  void delete_branch(std::string branch, Cx& cx);
  // Another window of this program on `folder`; a failure to start it shows an error notice.
  void open_new_window(const std::filesystem::path& folder, Cx& cx);
  // The project's repository as the git state refresh read it last: its top-level folder,
  // where every git job runs, and its status. Absent outside a repository.
  std::optional<std::filesystem::path> git_root_;
  std::optional<git::GitStatus> repo_status_;
  // A git job runs; the git buttons show it and further jobs are refused.
  bool git_busy_ = false;
  // The program a new window runs; none: this program's own executable.
  std::optional<std::filesystem::path> new_window_program_;

  // Session operations, session loads and the local core's life
  // (workspace_session_operations.cpp, workspace_session_load.cpp, workspace_core_life.cpp) ---
  // An engine's answer that carries no value.
  using EngineDone = std::expected<void, kestrov_ide_engine::api::EngineError>;
  using ThreadAnswer = std::expected<kestrov_ide_engine::records::LoadedThread,
                                     kestrov_ide_engine::api::EngineError>;
  // Archives session `key` on the engine of `kind` in the background; on success the window
  // forgets it everywhere but in `sessions_`.
  void archive_session_on_core(const std::string& key, kestrov_ide_engine::api::EngineKind kind,
                               Cx& cx);
  void on_session_archived(EngineDone result, const std::string& key, const std::string& title,
                           kestrov_ide_engine::api::EngineKind kind, Cx& cx);
  // Renames session `key` on the engine of `kind`; a blank title changes nothing.
  void rename_session_on_engine(const std::string& key, kestrov_ide_engine::api::EngineKind kind,
                                std::string title, Cx& cx);
  void on_rename_done(EngineDone result, const std::string& key, const std::string& title, Cx& cx);
  // Forks session `key` on the local core into `folder` (none: the core's choice) with the
  // session's model and the current mode's permissions; the copy becomes the current session.
  void duplicate_session(const std::string& key, std::optional<std::string> folder, Cx& cx);
  void on_session_duplicated(ThreadAnswer result, const std::string& source_key, Cx& cx);
  // Copies the model, effort and Fast choice of session `from` to session `to` and saves.
  void copy_session_prefs(const std::string& from, const std::string& to);
  // Makes `key` of `kind` the current session, with its stored mode, and loads its thread
  // from the engine when the window holds none yet.
  void load_session(const std::string& key, kestrov_ide_engine::api::EngineKind kind, Cx& cx);
  void on_session_loaded(ThreadAnswer result, const std::string& key, Cx& cx);
  // Sessions whose thread load runs.
  std::set<std::string> loading_sessions_;
  // Sessions this window keeps in step with their engine.
  std::set<std::string> tracked_sessions_;
  // The core's life: each task awaits the core client and drops the outcome.
  void restart_core(Cx& cx);
  void stop_core(Cx& cx);

  // Tray events and memory export (workspace_tray.cpp, workspace_memory_export.cpp) -------
  // One choice of the tray menu, applied in the main window.
  void handle_tray_event(const TrayEvent& event, toolkit::Window& window, Cx& cx);
  // The texts behind the tray's folder entries, in menu order.
  std::vector<std::string> tray_entries_;
  // Writes the current session's memory file; `argument` is the file name asked for (may
  // be empty). Loads the session from its engine first when the window holds none of it.
  void export_current_session(std::string_view argument, toolkit::Window& window, Cx& cx);
  // Finishes an export whose session had to be loaded.
  void apply_memory_export_result(
      std::expected<kestrov_ide_engine::records::LoadedThread, kestrov_ide_engine::api::EngineError>
          loaded,
      memory::MemoryExportRequest request, toolkit::Window& window, Cx& cx);
  // Writes the document of `items`, puts its path on the clipboard and opens it.
  void write_memory_file(const std::vector<kestrov_ide_engine::timeline::TimelineItem>& items,
                         const memory::MemoryExportRequest& request, toolkit::Window& window,
                         Cx& cx);

  // Git state and file diffs (workspace_git_state.cpp) ---------------------------------------
  // `refresh_git_state` (declared with the undo) reads the picture below again in the
  // background; this applies what it read for `folder`: nothing unless `folder` is still the
  // project folder; no state clears the picture and leaves the git tab for the files. Redraws.
  void on_git_state_loaded(const std::filesystem::path& folder,
                           std::optional<git_jobs::GitState> state, Cx& cx);
  // Loads the diff of one changed file (its staged side when `staged`) in the background;
  // nothing outside a repository.
  void show_file_diff(git::GitStatusEntry entry, bool staged, Cx& cx);
  // Shows a loaded diff on the diff page, or git's failure as the error notice. A diff with
  // nothing to show changes nothing. Redraws.
  void on_file_diff_loaded(kestrov_kernel::Result<std::string, git::GitError> diff,
                           git_jobs::FileDiffSubject subject, Cx& cx);
  // The repository's worktrees (with `git_root_` and `repo_status_`): empty outside a
  // repository.
  std::vector<git::WorktreeEntry> worktrees_;
  // The diff page's view, made with the first diff shown, and the file it shows.
  std::optional<toolkit::Entity<widgets::DiffState>> diff_view_;
  std::optional<git_jobs::FileDiffSubject> diff_subject_;
  // The git reads under way. None cancels another; they are held only so that they end
  // with the window.
  std::vector<kestrov_kernel::Task<void>> git_reads_;

  // Window actions, the Escape cascade and the click listeners of the frame, sidebar, tabs,
  // session header, terminal and settings page (workspace_actions_*.cpp,
  // workspace_escape.cpp, workspace_clicks_*.cpp) -------------------------------------------
  // Shows desk page `page` (0 the session) in the centre; the editor file shown there goes.
  void show_desk_page(std::uint8_t page, Cx& cx);
  // Stores the appearance ("dark", "light"; empty follows the desktop), saves and repaints.
  void set_appearance(std::string appearance, toolkit::Window& window, Cx& cx);
  // The tab at strip position `index`, or one `step` (±1) from the current tab, wrapping.
  void select_tab_at(std::size_t index, toolkit::Window& window, Cx& cx);
  void step_tab(int step, toolkit::Window& window, Cx& cx);
  // Cycles the active engine: Chat AI, the core, the Roverar while it runs here.
  void cycle_engine(Cx& cx);
  // The finder, its query focused and its first row selected.
  void open_finder(Cx& cx);
  // The find bar of the session page, its input focused.
  void open_find_in_session(toolkit::Window& window, Cx& cx);
  // The list of the shown session's messages of the user, its filter focused.
  void open_jump_list(toolkit::Window& window, Cx& cx);
  // Stores a new reading text size (none: the default), saves and redraws; nothing when
  // it is the stored one already.
  void set_reading_size(std::optional<std::uint8_t> size, Cx& cx);
  // The files bench's tabs the bench can show (open in an editor or with a preview).
  std::vector<std::filesystem::path> bench_files() const;
  // Whether the bench can show `path`: the editor files and previews wire it.
  bool bench_file_shown(const std::filesystem::path& path) const;
  // Escape: closes the topmost open sheet, popup or mode, or folds the workbench floating
  // over a narrow window; false when nothing changed.
  bool dismiss_overlay(toolkit::Window& window, Cx& cx);
  // The newest overlay that Escape may close, with what it stands for; false without one.
  bool close_newest_overlay(toolkit::Window& window, Cx& cx);
  // Leaves the files bench's wide mode while the workbench shows its files; false else.
  bool exit_files_wide_mode(Cx& cx);
  // Folds the workbench that floats over a chat too narrow for it; false else.
  bool fold_workbench_overlay(toolkit::Window& window, Cx& cx);
  // Gives the keyboard focus to the composer's text.
  void focus_composer(toolkit::Window& window, Cx& cx);

  // Bodies of the click listeners; the pages that draw the elements attach them.
  // "nav-agent": the session page.
  void show_session_view(Cx& cx);
  // "tab-file": the open editor file `index` in the centre.
  void show_centre_file(std::size_t index, Cx& cx);
  // A project header of the sidebar: focuses that project, or clears the focus.
  void toggle_project_focus(const std::string& path, Cx& cx);
  // "synced-toggle": opens or closes the synced sessions of the account.
  void toggle_synced_sessions(Cx& cx);
  // A synced session's row: says so and brings it to this computer.
  void fetch_synced_session(const std::string& id, Cx& cx);
  // "hud-back-parent": back to the session the shown one was opened from.
  void open_previous_session(toolkit::Window& window, Cx& cx);
  // The hand-over origin chip: the engine `kind` (255 none) and its session.
  void open_origin_session(std::uint8_t kind, const std::string& session, toolkit::Window& window,
                           Cx& cx);
  // "hud-chat-title": the sidebar shows, sorted by project, with `project` expanded.
  void reveal_in_sidebar(const std::filesystem::path& project, Cx& cx);
  // "tabs-activity-pill": the next session that waits for the user.
  void open_next_waiting_session(const std::vector<window_actions::AttentionEntry>& entries,
                                 toolkit::Window& window, Cx& cx);
  // "agents-center-row": closes the agents centre and opens the row's session.
  void open_agents_centre_row(kestrov_ide_engine::api::EngineKind kind, const std::string& session,
                              toolkit::Window& window, Cx& cx);
  // "lang-vi", "lang-en": the UI language, at once for every later text and the menus.
  void set_ui_language(std::string_view code, Cx& cx);
  // "density-comfortable", "density-compact".
  void set_density(std::string_view density, Cx& cx);
  // "dialog-sign-in-later": the sign-in dialog is put off.
  void put_off_sign_in(Cx& cx);
  // "terminal-ask-agent": puts a prompt about terminal text into the composer, after what
  // it holds, and focuses it.
  void put_prompt_in_composer(std::string_view prompt, toolkit::Window& window, Cx& cx);

  overlays::OverlayStack overlay_stack_;
  std::vector<overlays::JumpRow> jump_rows_;
  bool jump_list_open_ = false;
  bool find_in_session_open_ = false;
  bool inbox_open_ = false;
  bool shortcuts_sheet_open_ = false;
  bool agents_centre_open_ = false;
  // The finder: open, its query input asking for the focus at the next frame, its row.
  bool finder_open_ = false;
  bool finder_focus_request_ = false;
  std::size_t finder_selected_row_ = 0;
  std::optional<std::string> side_focused_project_;
  bool synced_sessions_open_ = false;
  // The sessions the session header came from, newest last.
  std::vector<std::string> session_back_list_;
  bool sign_in_put_off_ = false;
  files_bench::FilesBench files_bench_;
};

}  // namespace kestrov_ide::workspace
