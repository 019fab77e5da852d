#pragma once

#include "app/settings/persisted_ui_state.h"

#include <concepts>
#include <type_traits>

// The fields of the persisted state in the file's key order, for the reader and the
// writer. Internal to the settings module.
namespace kestrov_ide::settings {

// Calls `visit(key, member)` for each field of `state`, in the file's key order.
template <class State, class Visit>
void for_each_state_field(State& state, Visit&& visit) {
  visit("recent", state.recent);
  visit("language", state.language);
  visit("core_path", state.core_path);
  visit("side_width", state.side_width);
  visit("side_hidden", state.side_hidden);
  visit("appearance", state.appearance);
  visit("window_size", state.window_size);
  visit("terminal_height", state.terminal_height);
  visit("terminal_dock", state.terminal_dock);
  visit("right_split_width", state.right_split_width);
  visit("right_stack_terminal_height", state.right_stack_terminal_height);
  visit("terminal_open", state.terminal_open);
  visit("remote_on_start", state.remote_on_start);
  visit("harness_on", state.harness_on);
  visit("remote_paired", state.remote_paired);
  visit("handovers", state.handovers);
  visit("projects", state.projects);
  visit("expanded", state.expanded);
  visit("right_hidden", state.right_hidden);
  visit("mute_background", state.mute_background);
  visit("accounts", state.accounts);
  visit("account", state.account);
  visit("project_accounts", state.project_accounts);
  visit("suggest_on", state.suggest_on);
  visit("suggest_model", state.suggest_model);
  visit("remote_banner_hidden", state.remote_banner_hidden);
  visit("hide_balance", state.hide_balance);
  visit("density", state.density);
  visit("voice_input_model", state.voice_input_model);
  visit("voice_output_model", state.voice_output_model);
  visit("voice_output_voice", state.voice_output_voice);
  visit("voice_output_speed", state.voice_output_speed);
  visit("chat_web_search", state.chat_web_search);
  visit("web_search_source", state.web_search_source);
  visit("chat_temperature", state.chat_temperature);
  visit("chat_top_p", state.chat_top_p);
  visit("chat_max_tokens", state.chat_max_tokens);
  visit("chat_system_prompt", state.chat_system_prompt);
  visit("chat_system_prompt_custom", state.chat_system_prompt_custom);
  visit("prompt_presets", state.prompt_presets);
  visit("sound_cues_enabled", state.sound_cues_enabled);
  visit("session_pins", state.session_pins);
  visit("session_muted", state.session_muted);
  visit("session_unread", state.session_unread);
  visit("session_titles", state.session_titles);
  visit("session_modes", state.session_modes);
  visit("context_window_override", state.context_window_override);
  visit("side_sort", state.side_sort);
  visit("side_projects_first", state.side_projects_first);
  visit("hidden_projects", state.hidden_projects);
  visit("side_recent_first", state.side_recent_first);
  visit("side_hide_empty", state.side_hide_empty);
  visit("workbench_tab", state.workbench_tab);
  visit("file_views", state.file_views);
  visit("glass_off", state.glass_off);
  visit("allow_sleep", state.allow_sleep);
  visit("menu_bar_off", state.menu_bar_off);
  visit("quick_ask_key", state.quick_ask_key);
  visit("keys", state.keys);
  visit("next_prompt_off", state.next_prompt_off);
  visit("welcomed", state.welcomed);
  visit("fast_noticed", state.fast_noticed);
  visit("fast_models", state.fast_models);
  visit("effort_models", state.effort_models);
  visit("last_models", state.last_models);
  visit("session_prefs", state.session_prefs);
  visit("session_prefs_order", state.session_prefs_order);
  visit("reading_size", state.reading_size);
}

// The members of the nested records, in their key order.
template <class Entry, class Visit>
requires std::same_as<std::remove_const_t<Entry>, AccountEntry>
void for_each_record_field(Entry& e, Visit&& visit) {
  visit("id", e.id);
  visit("name", e.name);
  visit("email", e.email);
  visit("balance_amount", e.balance_amount);
  visit("balance_currency", e.balance_currency);
}

template <class Entry, class Visit>
requires std::same_as<std::remove_const_t<Entry>, PromptPreset>
void for_each_record_field(Entry& e, Visit&& visit) {
  visit("id", e.id);
  visit("title", e.title);
  visit("prompt", e.prompt);
}

template <class Entry, class Visit>
requires std::same_as<std::remove_const_t<Entry>, Handover>
void for_each_record_field(Entry& e, Visit&& visit) {
  visit("kind", e.kind);
  visit("session", e.session);
  visit("title", e.title);
}

template <class Entry, class Visit>
requires std::same_as<std::remove_const_t<Entry>, SessionPref>
void for_each_record_field(Entry& e, Visit&& visit) {
  visit("model", e.model);
  visit("effort", e.effort);
  visit("fast", e.fast);
}

}  // namespace kestrov_ide::settings
