#include "app/workspace/banners/banner_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kernel/bilingual.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::banners {
namespace {

using events::RemoteView;
using kestrov_ide_engine::api::CoreFailureKind;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;

class BannerTextsTest : public ::testing::Test {
 protected:
  kestrov_kernel::ScopedUiLanguage english_{true};
};

TEST_F(BannerTextsTest, BannersShowOnlyForTheCoreAndTheirOwnConditions) {
  struct Case {
    const char* name;
    BannerFacts facts;
    BannersShown shown;
  };
  const Case cases[] = {
      {"core, nothing on", {}, {.core = true}},
      {"remote connecting", {.remote = RemoteView::Connecting}, {.remote = true, .core = true}},
      {"remote connected", {.remote = RemoteView::Connected}, {.remote = true, .core = true}},
      {"relay unreachable", {.remote = RemoteView::Errored}, {.remote = true, .core = true}},
      {"remote off", {.remote = RemoteView::Disabled}, {.core = true}},
      {"core not running", {.remote = RemoteView::None}, {.core = true}},
      {"hidden by the user",
       {.remote = RemoteView::Connected, .remote_banner_hidden = true},
       {.core = true}},
      {"driving another computer", {.has_target = true}, {.control = true, .core = true}},
      {"Chat AI",
       {.kind = EngineKind::Chat, .remote = RemoteView::Connected, .has_target = true},
       {}},
      {"Roverar",
       {.kind = EngineKind::Harness, .remote = RemoteView::Connected, .has_target = true},
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(banners_shown(c.facts), c.shown) << c.name;
}

TEST_F(BannerTextsTest, TheRemoteTextCountsDevicesOnceTheyAreListed) {
  EXPECT_EQ(remote_control_status_text(std::nullopt), "Remote Control is on");
  EXPECT_EQ(remote_control_status_text(0), "Remote Control is on · 0 paired devices");
  EXPECT_EQ(remote_control_status_text(3), "Remote Control is on · 3 paired devices");
}

TEST_F(BannerTextsTest, LinkErrorsReadInPlainWords) {
  EXPECT_EQ(remote_link_error_text("control of this computer was revoked"),
            "disconnected: the computer revoked this device");
  EXPECT_EQ(remote_link_error_text("the relay refused the link: status 403 (forbidden)"),
            "disconnected: the relay refused the link (403)");
  EXPECT_EQ(remote_link_error_text("signed out"), "disconnected: signed out of Chat AI");
  EXPECT_EQ(remote_link_error_text("timed out"), "disconnected: timed out");
}

TEST_F(BannerTextsTest, TheControlLineSaysTheFirstThingThatHolds) {
  using remote::RemoteTarget;
  const RemoteTarget up{.name = "Studio", .link_up = true, .online = true};
  struct Case {
    const char* name;
    RemoteTarget target;
    ControlLine line;
  };
  RemoteTarget both = up;
  both.link_error = "signed out";
  both.key_refused = true;
  RemoteTarget refused = up;
  refused.key_refused = true;
  RemoteTarget connecting = up;
  connecting.link_up = false;
  RemoteTarget offline = up;
  offline.online = false;
  RemoteTarget away = up;
  away.away = true;
  RemoteTarget scoped = up;
  scoped.access_scope = "approve";
  RemoteTarget odd_scope = up;
  odd_scope.access_scope = "owner";
  const Case cases[] = {
      {"link error wins over the refused key",
       both,
       {"Controlling Studio · disconnected: signed out of Chat AI", true}},
      {"key refused",
       refused,
       {"Controlling Studio · the computer refused this app's key, pair again", true}},
      {"connecting", connecting, {"Controlling Studio · connecting…", false}},
      {"not online",
       offline,
       {"Controlling Studio · the computer is away, messages wait until it is back", false}},
      {"away",
       away,
       {"Controlling Studio · the computer is away, messages wait until it is back", false}},
      {"scope known", scoped, {"Controlling Studio · can chat and approve", false}},
      {"unknown scope shown as is", odd_scope, {"Controlling Studio · owner", false}},
      {"up, no scope", up, {"Controlling Studio", false}},
  };
  for (const Case& c : cases) EXPECT_EQ(control_banner_line(c.target), c.line) << c.name;
}

TEST_F(BannerTextsTest, TheCoreLineOffersARestartOnlyOnceTheCoreGaveUp) {
  EXPECT_EQ(core_banner_line(CoreStatus::Restarting{.exits = 2}),
            (CoreLine{"The core stopped; restarting (attempt 2)…", false}));
  EXPECT_EQ(core_banner_line(CoreStatus::Failed{CoreFailureKind::Spawn, "no pipes"}),
            (CoreLine{"The core could not run: no pipes", true}));
  EXPECT_EQ(
      core_banner_line(CoreStatus::Failed{CoreFailureKind::Binary, "not found"}),
      (CoreLine{"KESTROV CLI was not found. Install the CLI, then open the app again.", true}));
  for (const CoreStatus& quiet :
       {CoreStatus{CoreStatus::NotRunning{}}, CoreStatus{CoreStatus::Starting{}},
        CoreStatus{CoreStatus::Running{}}})
    EXPECT_EQ(core_banner_line(quiet), std::nullopt);
}

TEST_F(BannerTextsTest, VietnameseTextsFollowTheLanguage) {
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(remote_control_status_text(1), "Điều khiển từ xa đang bật · 1 thiết bị đã ghép");
  EXPECT_EQ(control_banner_line({.name = "Studio"}).text, "Đang điều khiển Studio · đang kết nối…");
}

}  // namespace
}  // namespace kestrov_ide::workspace::banners
