#pragma once

#include <map>
#include <optional>
#include <string>

#include "toolkit/input/clipboard.h"
#include "toolkit/platform_sdl/x11_selections.h"

namespace toolkit::sdl {

// The forms an item is offered in to other programs (target name → bytes): its text
// as UTF-8, each picture under its MIME type, copied files as text/uri-list and in
// the file managers' x-special/gnome-copied-files form (and as lines of paths when
// the item has no text of its own). Names offering the same bytes share them.
SelectionTargets clipboard_targets(const ClipboardItem& item);

// Puts the item on the X clipboard; whether our window became its owner.
bool write_x11_clipboard(X11Selections& selections, const ClipboardItem& item);

// The X clipboard's item: a picture (the first image form offered, PNG preferred),
// copied files, and the text (left out when files were copied: a file manager's
// text is the same files written as paths). Nothing when the clipboard is empty or
// its owner does not answer in time.
std::optional<ClipboardItem> read_x11_clipboard(X11Selections& selections);

}  // namespace toolkit::sdl
