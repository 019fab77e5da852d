#include "app/workspace/entries/error_diagnosis.h"

#include "app/workspace/entries/entry_labels.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

#include "app/kit/btn.h"
#include "engine/conversation/notices.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;

std::string lowered_trim(std::string_view text) {
  return kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(text));
}

// Both texts non-empty and one holding the other, ignoring case and outer white space.
bool texts_overlap(std::string_view a, std::string_view b) {
  const std::string left = lowered_trim(a);
  const std::string right = lowered_trim(b);
  if (left.empty() || right.empty()) return false;
  return left.find(right) != std::string::npos || right.find(left) != std::string::npos;
}

// Through the timeline's own index: the error rows ask on every frame.
std::optional<std::size_t> position_of(const conversation::Timeline& timeline,
                                       std::string_view key) {
  const TimelineEntry* entry = timeline.entry(key);
  if (!entry) return std::nullopt;
  return static_cast<std::size_t>(entry - timeline.entries().data());
}

std::string_view engine_name(EngineKind kind) {
  switch (kind) {
    case EngineKind::Chat:
      return "Chat AI";
    case EngineKind::Core:
      return "Agent";
    case EngineKind::Harness:
      return "Roverar";
  }
  return "Agent";
}

void push_notice_tries(const EntryBody::Notice& notice, std::vector<DiagnosisAttempt>& tries) {
  for (const conversation::NoticeVersion& version : notice.history)
    tries.push_back(DiagnosisAttempt{.level = version.level, .text = version.text});
  tries.push_back(DiagnosisAttempt{.level = notice.level, .text = notice.text});
}

std::optional<std::uint64_t> recorded_time(const conversation::Timeline& timeline,
                                           std::string_view key,
                                           const std::optional<std::string>& turn_id) {
  const auto& stamps = timeline.stamps();
  if (const auto it = stamps.find(key); it != stamps.end()) return it->second;
  if (!turn_id) return std::nullopt;
  const auto& entries = timeline.entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->turn_id != turn_id) continue;
    if (const auto stamp = stamps.find(it->key); stamp != stamps.end()) return stamp->second;
  }
  return std::nullopt;
}

std::string utc_time_text(std::uint64_t seconds) {
  const std::chrono::sys_seconds at{std::chrono::seconds(seconds)};
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", at);
}

}  // namespace

bool is_repeated_turn_failure(const conversation::Timeline& timeline, const TimelineEntry& entry) {
  const auto* end = entry.body.get_if<EntryBody::TurnEnd>();
  if (end == nullptr || end->status != 2) return false;
  const std::optional<std::size_t> at = position_of(timeline, entry.key);
  if (!at || *at == 0) return false;
  const TimelineEntry& previous = timeline.entries()[*at - 1];
  if (previous.turn_id != entry.turn_id) return false;
  const auto* notice = previous.body.get_if<EntryBody::Notice>();
  if (notice == nullptr || notice->level != conversation::NOTICE_ERROR) return false;
  return !end->message || texts_overlap(*end->message, notice->text);
}

bool error_followed_by_turn_failure(const conversation::Timeline& timeline, std::string_view key) {
  const std::optional<std::size_t> at = position_of(timeline, key);
  if (!at || *at + 1 >= timeline.entries().size()) return false;
  return is_repeated_turn_failure(timeline, timeline.entries()[*at + 1]);
}

std::optional<ErrorDiagnosis> collect_error_diagnosis(const EntryContext& ctx,
                                                      std::string_view key) {
  if (!ctx.session_key) return std::nullopt;
  return collect_error_diagnosis(ctx.timeline, *ctx.session_key, ctx.engine_kind, key);
}

std::string error_report_copied_notice() {
  return std::string(
      tr("Đã sao chép báo cáo lỗi vào clipboard.", "Copied the error report to the clipboard."));
}

std::optional<ErrorDiagnosis> collect_error_diagnosis(const conversation::Timeline& timeline,
                                                      std::string_view session_key,
                                                      EngineKind engine, std::string_view key) {
  const std::optional<std::size_t> at = position_of(timeline, key);
  if (!at) return std::nullopt;
  const TimelineEntry& entry = timeline.entries()[*at];
  ErrorDiagnosis diagnosis{.session_key = std::string(session_key),
                           .turn_id = entry.turn_id,
                           .engine = std::string(engine_name(engine))};
  if (const auto* notice = entry.body.get_if<EntryBody::Notice>()) {
    push_notice_tries(*notice, diagnosis.tries);
    diagnosis.reconnected = notice->resolved;
    diagnosis.turn_stopped = error_followed_by_turn_failure(timeline, key);
  } else if (const auto* end = entry.body.get_if<EntryBody::TurnEnd>()) {
    for (std::size_t i = 0; i < *at; ++i) {
      const TimelineEntry& earlier = timeline.entries()[i];
      if (earlier.turn_id != entry.turn_id) continue;
      if (const auto* notice = earlier.body.get_if<EntryBody::Notice>())
        push_notice_tries(*notice, diagnosis.tries);
    }
    const std::string message = end->message ? *end->message : turn_failed_text(std::nullopt);
    if (diagnosis.tries.empty() || message.find(diagnosis.tries.back().text) == std::string::npos)
      diagnosis.tries.push_back(DiagnosisAttempt{.level = 2, .text = message});
    diagnosis.turn_stopped = true;
  } else {
    return std::nullopt;
  }
  diagnosis.time = recorded_time(timeline, key, diagnosis.turn_id);
  return diagnosis;
}

std::string error_report_text(const ErrorDiagnosis& diagnosis) {
  std::string report = fmt::format("{}: {}\n", tr("Phiên", "Session"), diagnosis.session_key);
  if (diagnosis.turn_id) report += fmt::format("{}: {}\n", tr("Lượt", "Turn"), *diagnosis.turn_id);
  report += fmt::format("{}: {}\n", tr("Bộ máy", "Engine"), diagnosis.engine);
  if (diagnosis.time)
    report += fmt::format("{}: {}\n", tr("Thời điểm", "Time"), utc_time_text(*diagnosis.time));
  if (diagnosis.reconnected) report += fmt::format("{}\n", tr("Đã kết nối lại", "Reconnected"));
  if (diagnosis.turn_stopped) report += fmt::format("{}\n", tr("Lượt đã dừng", "The turn stopped"));
  report += fmt::format("{}:\n", tr("Các lần thử", "Tries"));
  for (std::size_t i = 0; i < diagnosis.tries.size(); ++i) {
    const DiagnosisAttempt& attempt = diagnosis.tries[i];
    report += fmt::format("{}. [{}] {}\n", i + 1, attempt.level, attempt.text);
  }
  return report;
}

toolkit::AnyElement render_error_actions(const TimelineEntry& entry, const EntryContext& ctx) {
  auto copy_report = ctx.actions.copy_error_report;
  auto not_available = ctx.actions.not_available;
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(toolkit::px(6))
      .child(kit::Btn::create(fmt::format("diag-copy-{}", entry.key))
                 .icon(widgets::IconName::Copy)
                 .size(kit::BtnSize::Small)
                 .variant(kit::BtnVariant::Ghost)
                 .tooltip(tr("Sao chép lỗi để gửi admin", "Copy the error for the admin"))
                 // The report is gathered at the click, from the timeline as it is then.
                 .on_click([key = entry.key, copy_report](const toolkit::ClickEvent&,
                                                          toolkit::Window&, toolkit::App& app) {
                   if (copy_report) copy_report(key, app);
                 }))
      .child(kit::Btn::create(fmt::format("diag-{}", entry.key))
                 .icon(widgets::svg_icon("stethoscope"))
                 .label(tr("Chẩn đoán", "Diagnose"))
                 .size(kit::BtnSize::Small)
                 .variant(kit::BtnVariant::Ghost)
                 .on_click([not_available](const toolkit::ClickEvent&, toolkit::Window&,
                                           toolkit::App& app) {
                   if (not_available) not_available(app);
                 }));
}

}  // namespace kestrov_ide::workspace::entries
