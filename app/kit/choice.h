#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/element/div.h"
#include "toolkit/element/element_id.h"
#include "toolkit/forward.h"

// One option of a segmented choice: a chip on a track the caller draws. The selected one
// is raised (white in light mode), the others are plain text that darkens under the
// pointer. The caller attaches the click listener; labels and ids built at run time may
// be passed too, as the texts are copied into the frame.
//
//   track.child(choice("usage-span", 0, tr("7 ngày", "7 days"), span == 0, cx)
//                   .on_click(pick_span(0)))
namespace kestrov_ide::kit {

// The chip under any element id.
toolkit::Div& choice_item(toolkit::ElementId id, std::string_view label, bool selected,
                          const toolkit::App& app);
// One chip of a row made from one name ("usage-span", 0..2).
toolkit::Div& choice(std::string_view name, std::uint64_t index, std::string_view label,
                     bool selected, const toolkit::App& app);
// A chip named on its own ("task-place-machine").
toolkit::Div& choice_with_id(std::string_view name, std::string_view label, bool selected,
                             const toolkit::App& app);

}  // namespace kestrov_ide::kit
