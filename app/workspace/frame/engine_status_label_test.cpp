#include "app/workspace/frame/engine_status_label.h"

#include <gtest/gtest.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::frame {
namespace {

using kestrov_ide_engine::api::CoreFailureKind;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;
using kit::Tone;

struct Case {
  const char* what;
  EngineStatusInputs inputs;
  const char* en;
  const char* vi;
  Tone tone;
  bool busy;
};

EngineStatusInputs core(CoreStatus status) {
  return {.kind = EngineKind::Core, .core = std::move(status)};
}
EngineStatusInputs harness(HarnessStart start) {
  return {.kind = EngineKind::Harness, .harness = start};
}
EngineStatusInputs chat(bool checking, bool signed_in, bool browser_wait) {
  return {.kind = EngineKind::Chat,
          .chat_checking = checking,
          .chat_signed_in = signed_in,
          .chat_browser_wait = browser_wait};
}

TEST(EngineStatusLabelTest, EachEngineStateHasItsWordsToneAndSpinner) {
  const Case cases[] = {
      {"core stopped", core(CoreStatus::NotRunning{}), "Core stopped", "Lõi đang dừng",
       Tone::Neutral, false},
      {"core starting", core(CoreStatus::Starting{}), "Starting the core…", "Đang khởi động lõi…",
       Tone::Warn, true},
      {"core ready", core(CoreStatus::Running{}), "Core ready", "Lõi sẵn sàng", Tone::Ok, false},
      {"core restarting", core(CoreStatus::Restarting{.exits = 2}),
       "The core stopped; restarting (attempt 2)…", "Lõi dừng bất ngờ, đang chạy lại (lần 2)…",
       Tone::Warn, true},
      {"core failed: the reason stays out of the bar",
       core(CoreStatus::Failed{CoreFailureKind::Binary, "no kestrov on PATH"}),
       "The core could not run", "Lõi không chạy được", Tone::Err, false},
      {"Roverar not started", harness(HarnessStart::NotStarted), "Roverar starts with your message",
       "Roverar chạy khi bạn gửi tin", Tone::Neutral, false},
      {"Roverar starting", harness(HarnessStart::Starting), "Starting Roverar…",
       "Đang khởi động Roverar…", Tone::Warn, true},
      {"Roverar ready", harness(HarnessStart::Ready), "Roverar ready", "Roverar sẵn sàng", Tone::Ok,
       false},
      {"Roverar failed", harness(HarnessStart::Failed), "Roverar could not start",
       "Roverar không khởi động được", Tone::Err, false},
      {"Chat AI checking", chat(true, true, false), "Checking sign-in…", "Đang kiểm tra đăng nhập…",
       Tone::Warn, true},
      {"Chat AI signed in", chat(false, true, false), "Chat AI signed in", "Chat AI đã đăng nhập",
       Tone::Ok, false},
      {"Chat AI signed out", chat(false, false, false), "Chat AI signed out",
       "Chat AI chưa đăng nhập", Tone::Neutral, false},
      {"Chat AI signed out, browser open", chat(false, false, true), "Chat AI signed out",
       "Chat AI chưa đăng nhập", Tone::Neutral, true},
  };
  const bool saved = kestrov_kernel::UI_ENGLISH.load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool english : {true, false}) {
      kestrov_kernel::UI_ENGLISH = english;
      const EngineStatusLabel label = engine_status_label(c.inputs);
      EXPECT_EQ(label.text, english ? c.en : c.vi);
      EXPECT_EQ(label.tone, c.tone);
      EXPECT_EQ(label.busy, c.busy);
    }
  }
  kestrov_kernel::UI_ENGLISH = saved;
}

TEST(EngineStatusLabelTest, TheFullTextIsKeptForTheTooltip) {
  const bool saved = kestrov_kernel::UI_ENGLISH.exchange(true);
  const EngineStatusLabel failed =
      engine_status_label(core(CoreStatus::Failed{CoreFailureKind::Spawn, "exec: denied"}));
  EXPECT_EQ(failed.text, "The core could not run");
  EXPECT_EQ(failed.detail, "The core could not run: exec: denied") << "cut at the first \": \"";
  const EngineStatusLabel ready = engine_status_label(core(CoreStatus::Running{}));
  EXPECT_EQ(ready.detail, ready.text);
  kestrov_kernel::UI_ENGLISH = saved;
}

}  // namespace
}  // namespace kestrov_ide::workspace::frame
