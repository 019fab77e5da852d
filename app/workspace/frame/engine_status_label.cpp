#include "app/workspace/frame/engine_status_label.h"

#include <fmt/format.h>

#include <string_view>

#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::frame {

namespace {

using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;
using kit::Tone;

EngineStatusLabel label(std::string detail, Tone tone, bool busy) {
  EngineStatusLabel made;
  const auto cut = detail.find(": ");
  made.text = cut == std::string::npos ? detail : detail.substr(0, cut);
  made.detail = std::move(detail);
  made.tone = tone;
  made.busy = busy;
  return made;
}

EngineStatusLabel core_label(const CoreStatus& core) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const CoreStatus::NotRunning&) {
            return label(std::string(tr("Lõi đang dừng", "Core stopped")), Tone::Neutral, false);
          },
          [](const CoreStatus::Starting&) {
            return label(std::string(tr("Đang khởi động lõi…", "Starting the core…")), Tone::Warn,
                         true);
          },
          [](const CoreStatus::Running&) {
            return label(std::string(tr("Lõi sẵn sàng", "Core ready")), Tone::Ok, false);
          },
          [](const CoreStatus::Restarting& restarting) {
            return label(fmt::format(fmt::runtime(tr("Lõi dừng bất ngờ, đang chạy lại (lần {})…",
                                                     "The core stopped; restarting (attempt {})…")),
                                     restarting.exits),
                         Tone::Warn, true);
          },
          [](const CoreStatus::Failed& failed) {
            return label(fmt::format(fmt::runtime(tr("Lõi không chạy được: {}",
                                                     "The core could not run: {}")),
                                     failed.message),
                         Tone::Err, false);
          },
      },
      core.value);
}

EngineStatusLabel harness_label(HarnessStart harness) {
  switch (harness) {
    case HarnessStart::NotStarted:
      return label(
          std::string(tr("Roverar chạy khi bạn gửi tin", "Roverar starts with your message")),
          Tone::Neutral, false);
    case HarnessStart::Ready:
      return label(std::string(tr("Roverar sẵn sàng", "Roverar ready")), Tone::Ok, false);
    case HarnessStart::Failed:
      return label(std::string(tr("Roverar không khởi động được", "Roverar could not start")),
                   Tone::Err, false);
    case HarnessStart::Starting:
      break;
  }
  return label(std::string(tr("Đang khởi động Roverar…", "Starting Roverar…")), Tone::Warn, true);
}

EngineStatusLabel chat_label(const EngineStatusInputs& inputs) {
  if (inputs.chat_checking)
    return label(std::string(tr("Đang kiểm tra đăng nhập…", "Checking sign-in…")), Tone::Warn,
                 true);
  if (inputs.chat_signed_in)
    return label(std::string(tr("Chat AI đã đăng nhập", "Chat AI signed in")), Tone::Ok,
                 inputs.chat_browser_wait);
  return label(std::string(tr("Chat AI chưa đăng nhập", "Chat AI signed out")), Tone::Neutral,
               inputs.chat_browser_wait);
}

}  // namespace

EngineStatusLabel engine_status_label(const EngineStatusInputs& inputs) {
  switch (inputs.kind) {
    case EngineKind::Chat:
      return chat_label(inputs);
    case EngineKind::Harness:
      return harness_label(inputs.harness);
    case EngineKind::Core:
      break;
  }
  return core_label(inputs.core);
}

}  // namespace kestrov_ide::workspace::frame
