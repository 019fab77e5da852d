#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "toolkit/element/element.h"
#include "toolkit/forward.h"

namespace kestrov_ide_engine::conversation {
class Timeline;
}

// The two ways through a long conversation, floating over its right edge: the chapters
// list, a card of the session's prompts, and the turn rail, one mark per prompt.
namespace kestrov_ide::workspace::guides {

struct SessionGuideView {
  // The timeline of the current session; none when no session is open.
  const kestrov_ide_engine::conversation::Timeline* timeline = nullptr;
  bool chapters_open = false;
  bool start_view = false;
  // The (row, entry) pairs of the prompt rows of the timeline list, and its top row in view.
  std::span<const std::pair<std::size_t, std::size_t>> prompt_rows;
  std::size_t top_row = 0;
  // Scrolls the conversation to the prompt at an entry index, with that entry's key.
  std::function<void(std::size_t, const std::string&, toolkit::App&)> jump;
};

// The chapters list while it is switched on, else the turn rail; nothing below three
// prompts, over the start view or without an open session.
std::optional<toolkit::AnyElement> render_session_guide(const SessionGuideView& view,
                                                        const toolkit::App& app);

}  // namespace kestrov_ide::workspace::guides
