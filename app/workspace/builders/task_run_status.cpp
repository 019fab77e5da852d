#include "app/workspace/builders/task_run_status.h"

#include <fmt/format.h>

#include "app/kit/chips.h"
#include "kernel/bilingual.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::builders {

using kestrov_kernel::tr;

RunKind run_kind_of(std::string_view status) {
  if (status == "queued") return RunKind::Queued;
  if (status == "running") return RunKind::Running;
  if (status == "succeeded") return RunKind::Done;
  if (status == "failed") return RunKind::Failed;
  return RunKind::Other;
}

kit::Tone run_tone_of(RunKind kind) {
  switch (kind) {
    case RunKind::Queued:
    case RunKind::Running:
      return kit::Tone::Warn;
    case RunKind::Done:
      return kit::Tone::Ok;
    case RunKind::Failed:
      return kit::Tone::Err;
    case RunKind::Other:
      break;
  }
  return kit::Tone::Neutral;
}

namespace {

std::string_view state_word(RunKind kind) {
  switch (kind) {
    case RunKind::Queued:
      return tr("Đang chờ", "Queued");
    case RunKind::Running:
      return tr("Đang chạy", "Running");
    case RunKind::Done:
      return tr("Xong", "Done");
    case RunKind::Failed:
      return tr("Lỗi", "Failed");
    case RunKind::Other:
      break;
  }
  return tr("Bỏ qua", "Skipped");
}

std::optional<std::string_view> skip_reason_text(std::string_view reason) {
  if (reason == "disabled") return tr("tác vụ đang tắt", "tasks off");
  if (reason == "offline") return tr("máy đang tắt", "computer offline");
  if (reason == "overlap") return tr("lần trước chưa xong", "previous run not done");
  if (reason == "cap") return tr("hết hạn mức tháng", "monthly cap reached");
  return std::nullopt;
}

}  // namespace

std::string task_run_status_text(RunKind kind, const std::optional<std::string>& skip_reason) {
  const std::string_view word = state_word(kind);
  if (kind == RunKind::Other && skip_reason) {
    if (auto reason = skip_reason_text(*skip_reason)) return fmt::format("{} ({})", word, *reason);
  }
  return std::string(word);
}

toolkit::Div& catch_up_chip(std::string_view run_id, const toolkit::App& app) {
  return toolkit::div()
      .id(toolkit::ElementId(fmt::format("catch-up-{}", run_id)))
      .flex_none()
      .tooltip(widgets::tooltip_text(
          std::string(tr("Chạy bù một lần vì máy hoặc máy chủ không có mặt đúng giờ.",
                         "Run once later because the computer or the server was away at its "
                         "time."))))
      .child(kit::badge(tr("Chạy bù", "Catch-up"), kit::Tone::Brand, false, app));
}

}  // namespace kestrov_ide::workspace::builders
