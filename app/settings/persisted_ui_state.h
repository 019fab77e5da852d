#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/api/engine_kind.h"
#include "kernel/result.h"

// The window's settings and remembered choices that survive a restart, kept as
// state.json in the data folder.
namespace kestrov_ide::settings {

// A known account on this computer.
struct AccountEntry {
  std::string id;  // "main", or "a" and a number from 2 on
  std::string name;
  std::string email;
  std::optional<double> balance_amount;
  std::optional<std::string> balance_currency;

  bool operator==(const AccountEntry&) const = default;
};

// A saved prompt of the composer.
struct PromptPreset {
  std::string id;
  std::string title;
  std::string prompt;

  bool operator==(const PromptPreset&) const = default;
};

struct Handover {
  std::string kind;
  std::string session;
  std::string title;

  bool operator==(const Handover&) const = default;
};

// The model, effort and fast-mode choice remembered for one session; none means
// nothing chosen.
struct SessionPref {
  std::optional<std::string> model;
  std::optional<std::string> effort;
  std::optional<bool> fast;

  bool operator==(const SessionPref&) const = default;
};

// A reading error of state.json. Callers only test for it; the message helps a
// person who edits the file by hand.
struct StateError {
  std::string message;
};

using StringMap = std::map<std::string, std::string>;
using FlagMap = std::map<std::string, bool>;
using StringList = std::vector<std::string>;

// Default construction gives the default record. The members are in the file's key
// order; the writer emits them in this order.
struct PersistedUiState {
  StringList recent;
  std::string language;  // "en", "vi"; anything else: the system locale decides
  std::string core_path;
  std::optional<float> side_width;
  bool side_hidden = false;
  std::string appearance;
  std::optional<std::pair<float, float>> window_size;  // width, height
  std::optional<float> terminal_height;
  std::string terminal_dock;
  std::optional<float> right_split_width;
  std::optional<float> right_stack_terminal_height;
  bool terminal_open = false;
  bool remote_on_start = false;
  bool harness_on = false;
  StringMap remote_paired;
  std::map<std::string, Handover> handovers;
  StringList projects;
  StringList expanded;
  bool right_hidden = true;
  bool mute_background = false;
  std::vector<AccountEntry> accounts;
  std::string account;
  StringMap project_accounts;
  bool suggest_on = false;
  std::string suggest_model;
  bool remote_banner_hidden = false;
  bool hide_balance = false;
  std::string density;
  std::string voice_input_model;
  std::string voice_output_model;
  std::string voice_output_voice;
  std::optional<double> voice_output_speed;
  bool chat_web_search = true;
  std::string web_search_source;
  std::optional<double> chat_temperature;
  std::optional<double> chat_top_p;
  std::optional<std::uint32_t> chat_max_tokens;
  std::string chat_system_prompt;
  bool chat_system_prompt_custom = false;
  std::vector<PromptPreset> prompt_presets;
  bool sound_cues_enabled = false;
  StringList session_pins;
  StringList session_muted;
  StringList session_unread;
  StringMap session_titles;
  StringMap session_modes;
  std::optional<std::int64_t> context_window_override;
  std::string side_sort = "project";
  bool side_projects_first = true;
  StringList hidden_projects;
  bool side_recent_first = false;
  bool side_hide_empty = false;
  std::string workbench_tab;
  FlagMap file_views;
  bool glass_off = false;
  bool allow_sleep = false;
  bool menu_bar_off = false;
  std::string quick_ask_key;
  StringMap keys;  // shortcut id -> keystroke text
  bool next_prompt_off = false;
  bool welcomed = false;
  bool fast_noticed = false;
  FlagMap fast_models;
  StringMap effort_models;
  StringMap last_models;
  std::map<std::string, SessionPref> session_prefs;
  StringList session_prefs_order;  // least recently updated first
  std::optional<std::uint8_t> reading_size;

  bool operator==(const PersistedUiState&) const = default;

  // Reads a whole document; any error anywhere rejects all of it.
  static kestrov_kernel::Result<PersistedUiState, StateError> from_json(std::string_view text);
  // The file's JSON form: keys in member order, maps sorted, non-finite numbers null.
  nlohmann::ordered_json to_json() const;

  // The record of state.json, or the default one when it is missing or unreadable.
  static PersistedUiState load();
  // Makes sure there is an account, that `account` names one, and that every project
  // has a known account.
  void ensure_main_entry();
  // An account id not used yet: "a2", "a3", ...
  std::string next_account_id() const;

  // Hands a copy of the record to the process saver (state_saver.h); it is written
  // once saves pause for 250 ms. Without a process saver it is written at once.
  void save() const;

  // Remembers a session's choices (normalised; none at all forgets the session) and
  // keeps at most 300 sessions, dropping the least recently updated.
  void update_session_prefs(const std::string& key, SessionPref pref);
  // Moves a session's entry to a new key; false when there is nothing to move.
  bool move_session_prefs(const std::string& from, const std::string& to);
  void remove_session_prefs(const std::string& key);
  // The stored choices of a real session key, or nullptr.
  const SessionPref* session_prefs_for(const std::string& key) const;

  // The model last used with an engine kind ("chat", "core", "harness" of `last_models`).
  std::optional<std::string> last_model_for_mode(kestrov_ide_engine::api::EngineKind kind) const;
  // The effort word remembered for a model.
  std::optional<std::string> effort_for_model(const std::string& model) const;
};

// Whether a key names a real session: not empty, not the local-context pseudo-session,
// not a session whose thread is still starting.
bool is_real_session_key(std::string_view key);

}  // namespace kestrov_ide::settings
