#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/guard_denial.h"

// The refusals of the core's auto-reviewer that the chat area shows as cards, and what the
// user did with each.
namespace kestrov_ide::workspace::guard {

enum class GuardDenialState : std::uint8_t {
  Waiting = 0,
  AllowRequested = 1,
  AllowedOnce = 2,
  Dismissed = 3,
};

struct GuardCard {
  kestrov_ide_engine::records::GuardDenial denial;
  GuardDenialState state = GuardDenialState::Waiting;

  bool operator==(const GuardCard&) const = default;
};

// The refusals kept; the oldest goes first.
inline constexpr std::size_t GUARD_DENIALS_KEPT = 20;
// The cards shown at once.
inline constexpr std::size_t GUARD_CARDS_SHOWN = 2;

// Adds a refusal as waiting unless one with its review id is kept already; the oldest go
// so that at most 20 stay. False when it was kept already.
bool add_guard_denial(std::vector<GuardCard>& cards,
                      kestrov_ide_engine::records::GuardDenial denial);

// The first card of the review; null when none.
GuardCard* find_guard_card(std::vector<GuardCard>& cards, std::string_view review_id);

// The cards of `session_key` still shown (not dismissed), newest first, at most two.
std::vector<const GuardCard*> guard_cards_shown(const std::vector<GuardCard>& cards,
                                                std::string_view session_key);

// "high risk" in English; "Rủi ro cao" in Vietnamese for the four known levels (exact,
// lower-case), any other level as sent.
std::string risk_label(std::string_view level);

}  // namespace kestrov_ide::workspace::guard
