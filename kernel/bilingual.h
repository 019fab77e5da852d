#pragma once

#include <atomic>
#include <string_view>

namespace kestrov_kernel {

// True when the UI speaks English, false for Vietnamese. Set at start from the
// language setting or the locale, later only by the settings page; read anywhere.
extern std::atomic<bool> UI_ENGLISH;

// A user-facing text in both languages.
struct TextPair {
  std::string_view vi;
  std::string_view en;

  std::string_view pick() const { return UI_ENGLISH.load(std::memory_order_relaxed) ? en : vi; }
};

// Picks the member of a Vietnamese/English pair for the current UI language.
inline std::string_view tr(std::string_view vi, std::string_view en) {
  return TextPair{vi, en}.pick();
}

}  // namespace kestrov_kernel
