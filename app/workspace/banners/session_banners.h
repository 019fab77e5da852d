#pragma once

#include <string_view>

#include "app/workspace/banners/banner_texts.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The one-line banners over the session page: Remote Control of this computer is on
// ("remote-banner"), this app drives another computer ("control-banner"), the local core
// restarts or could not run. Each is a row in a light wash of its tone.
namespace kestrov_ide::workspace::banners {

struct RemoteBannerHandlers {
  // Pressing the text: the Remote Control page.
  toolkit::MouseHandler open_page;
  toolkit::ClickHandler turn_off;  // "remote-banner-off"
  toolkit::ClickHandler hide;      // "remote-banner-hide"
};
toolkit::Div& remote_banner(std::string_view text, RemoteBannerHandlers handlers,
                            const toolkit::App& app);

// With "control-exit", which leaves the other computer.
toolkit::Div& control_banner(const ControlLine& line, toolkit::ClickHandler leave,
                             const toolkit::App& app);

// With "core-restart" when the line offers a restart.
toolkit::Div& core_banner(const CoreLine& line, toolkit::ClickHandler restart,
                          const toolkit::App& app);

}  // namespace kestrov_ide::workspace::banners
