#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"

namespace kestrov_ide::workspace::entries {

// What a prompt was sent with, drawn in its bubble: a row of image tiles
// ("user-img-{key}-{n}") over a row of file badges. A listed image that is gone or is no
// regular file shows as a badge; empty when nothing was attached.
toolkit::AnyElement render_user_attachments(std::string_view key,
                                            const std::vector<std::string>& paths,
                                            const EntryContext& ctx);

}  // namespace kestrov_ide::workspace::entries
