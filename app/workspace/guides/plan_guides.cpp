#include "app/workspace/guides/plan_guides.h"

#include <algorithm>
#include <variant>

#include "engine/conversation/timeline.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::guides {

namespace {

using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::timeline::PlanStep;
using kestrov_ide_engine::timeline::TimelineItem;

constexpr std::size_t PREVIEW_CHARS = 80;

void erase_all(std::string& text, std::string_view mark) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.erase(at, mark.size());
}

}  // namespace

std::string first_line_preview(std::string_view text) {
  std::string_view first;
  kestrov_kernel::for_each_line(text, [&](std::string_view line) {
    if (first.empty()) first = kestrov_kernel::trim_unicode(line);
  });
  if (kestrov_kernel::count_chars(first) <= PREVIEW_CHARS) return std::string(first);
  return std::string(
             kestrov_kernel::trim_unicode(kestrov_kernel::first_chars(first, PREVIEW_CHARS))) +
         "…";
}

std::string strip_step_marks(std::string_view text) {
  std::string plain(text);
  erase_all(plain, "**");
  erase_all(plain, "`");
  return plain;
}

bool step_completed(std::uint8_t status) {
  return status != kestrov_ide_engine::timeline::STEP_PENDING &&
         status != kestrov_ide_engine::timeline::STEP_IN_PROGRESS;
}

std::size_t completed_steps(const std::vector<PlanStep>& steps) {
  return static_cast<std::size_t>(std::ranges::count_if(
      steps, [](const PlanStep& step) { return step_completed(step.status); }));
}

std::vector<PlanStep> latest_plan_steps(
    const kestrov_ide_engine::conversation::Timeline& timeline) {
  const auto& entries = timeline.entries();
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const auto* item = entry->body.get_if<EntryBody::Item>();
    if (!item) continue;
    if (const auto* list = std::get_if<TimelineItem::StepList>(&item->kind)) return list->steps;
  }
  return {};
}

bool waits_for_user(const kestrov_ide_engine::conversation::Timeline& timeline) {
  return std::ranges::any_of(timeline.entries(), [](const auto& entry) {
    const auto* approval = entry.body.template get_if<EntryBody::Approval>();
    return approval && std::holds_alternative<ApprovalState::Pending>(approval->state.value);
  });
}

bool plan_strip_shown(const PlanStripFacts& facts) {
  if (!facts.has_session || facts.chat_engine || facts.steps < 2) return false;
  return facts.done < facts.steps || facts.running || facts.waits_for_user;
}

}  // namespace kestrov_ide::workspace::guides
