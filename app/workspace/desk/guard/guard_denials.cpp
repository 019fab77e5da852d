#include "app/workspace/desk/guard/guard_denials.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::guard {

bool add_guard_denial(std::vector<GuardCard>& cards,
                      kestrov_ide_engine::records::GuardDenial denial) {
  if (find_guard_card(cards, denial.review_id)) return false;
  if (cards.size() >= GUARD_DENIALS_KEPT)
    cards.erase(cards.begin(),
                cards.begin() + static_cast<std::ptrdiff_t>(cards.size() - GUARD_DENIALS_KEPT + 1));
  cards.push_back(GuardCard{.denial = std::move(denial), .state = GuardDenialState::Waiting});
  return true;
}

GuardCard* find_guard_card(std::vector<GuardCard>& cards, std::string_view review_id) {
  auto it = std::find_if(cards.begin(), cards.end(),
                         [&](const GuardCard& card) { return card.denial.review_id == review_id; });
  return it == cards.end() ? nullptr : &*it;
}

std::vector<const GuardCard*> guard_cards_shown(const std::vector<GuardCard>& cards,
                                                std::string_view session_key) {
  std::vector<const GuardCard*> shown;
  for (auto it = cards.rbegin(); it != cards.rend() && shown.size() < GUARD_CARDS_SHOWN; ++it)
    if (it->denial.thread_id == session_key && it->state != GuardDenialState::Dismissed)
      shown.push_back(&*it);
  return shown;
}

std::string risk_label(std::string_view level) {
  if (kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed))
    return fmt::format("{} risk", level);
  std::string_view word = level;
  if (level == "low") word = "thấp";
  if (level == "medium") word = "vừa";
  if (level == "high") word = "cao";
  if (level == "critical") word = "rất cao";
  return fmt::format("Rủi ro {}", word);
}

}  // namespace kestrov_ide::workspace::guard
