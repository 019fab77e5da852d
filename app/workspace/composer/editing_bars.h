#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/kit/tone.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The slim bars over the composer card while it is in a mode: editing an earlier
// message ("editing-msg-bar") and recording or transcribing speech ("mic-recording-bar").
namespace kestrov_ide::workspace::composer {

// "Editing an earlier message — press Enter to resend", followed by the quoted excerpt
// when there is one.
std::string editing_bar_text(std::string_view excerpt);

// How the voice bar looks for a state of the voice input; none when it does not show.
struct VoiceBarLook {
  kit::Tone tone = kit::Tone::Err;
  bool spinner = false;  // a spinner in place of the live dot
  std::string text;
  bool buttons = false;  // Cancel and Stop, only while recording

  bool operator==(const VoiceBarLook&) const = default;
};
std::optional<VoiceBarLook> voice_bar_look(bool recording, bool transcribing,
                                           std::uint64_t elapsed_seconds);

// The editing bar with its "cancel-edit-msg" button.
toolkit::Div& editing_bar(std::string_view excerpt, toolkit::ClickHandler cancel,
                          const toolkit::App& app);

struct VoiceBarHandlers {
  toolkit::ClickHandler cancel;  // "mic-bar-cancel"
  toolkit::ClickHandler stop;    // "mic-bar-stop"
};
toolkit::Div& voice_bar(const VoiceBarLook& look, VoiceBarHandlers handlers,
                        const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer
