#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/json_fwd.h"

// The core's calls of the IDE's own tools: which calls belong to the preview, the immediate
// answers to the two card tools, and the answer form every tool call takes.
namespace kestrov_ide_engine::app_tools {

// True when the call's "tool" is exactly one of the six preview tools.
bool is_preview_tool_call(const kestrov_kernel::Json& params);

// The answer to a `next_step` or `propose_session` call, checked as far as the card needs;
// none for every other tool.
std::optional<kestrov_kernel::Json> answer_card_tool_call(const kestrov_kernel::Json& params);

// {"contentItems": [the text, then one image per URL], "success": flag}.
kestrov_kernel::Json dynamic_tool_call_result(bool success, const std::string& text,
                                              const std::vector<std::string>& image_urls = {});

}  // namespace kestrov_ide_engine::app_tools
