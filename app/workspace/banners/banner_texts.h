#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/workspace/events/remote_view.h"
#include "app/workspace/remote/remote_target.h"
#include "engine/api/core_status.h"
#include "engine/api/engine_kind.h"

// What the banners over the session page say, in the UI language, and when each shows.
namespace kestrov_ide::workspace::banners {

// "Remote Control is on · 3 paired devices", or without the count while the paired
// devices are not listed yet.
std::string remote_control_status_text(std::optional<std::size_t> paired);
// "disconnected: …" around a friendly form of the link's error.
std::string remote_link_error_text(std::string_view error);
// What the other computer lets this app do, by its scope code; an unknown code as is.
std::string access_scope_label(std::string_view scope);

// The line of the banner shown while this app drives another computer.
struct ControlLine {
  std::string text;
  bool warning = false;  // the link dropped or the key was refused

  bool operator==(const ControlLine&) const = default;
};
ControlLine control_banner_line(const remote::RemoteTarget& target);

// The line of the banner shown while the local core restarts or could not run, and
// whether it offers a restart (only once the core gave up).
struct CoreLine {
  std::string text;
  bool can_restart = false;

  bool operator==(const CoreLine&) const = default;
};
// None while the core neither restarts nor failed.
std::optional<CoreLine> core_banner_line(const kestrov_ide_engine::api::CoreStatus& status);

// Which banners head the session page. All of them are about the local core and its
// links, so none shows while another engine kind is active.
struct BannerFacts {
  kestrov_ide_engine::api::EngineKind kind = kestrov_ide_engine::api::EngineKind::Core;
  events::RemoteView remote = events::RemoteView::None;
  bool remote_banner_hidden = false;
  bool has_target = false;
};
struct BannersShown {
  bool remote = false;
  bool control = false;
  bool core = false;  // still only while `core_banner_line` gives a line

  bool operator==(const BannersShown&) const = default;
};
BannersShown banners_shown(const BannerFacts& facts);

}  // namespace kestrov_ide::workspace::banners
