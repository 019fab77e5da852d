#pragma once

#include <optional>
#include <string_view>

#include "app/workspace/slash/slash_commands.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The composer card's input column: the picked command's chip in front of the text input,
// and the hint under them that says what Enter does with the command.
namespace kestrov_ide::workspace::composer {

struct InputBlockView {
  // The command shown as a chip; none without one.
  const slash::SlashCommand* picked = nullptr;
  // The composer holds no text but white space.
  bool blank = true;
};

// The column; `input` is the composer's text input, placed to take the rest of its row.
// `clear_chip` is the chip's × button.
toolkit::Div& input_block(const InputBlockView& view, toolkit::AnyElement input,
                          toolkit::ClickHandler clear_chip, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::composer
