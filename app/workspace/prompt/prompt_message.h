#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/session_state.h"
#include "engine/records/turn_input.h"

namespace kestrov_ide::workspace::prompt {

// Whether the file is an image the engine can be shown (by its extension, any case).
bool is_image_path(std::string_view path);

// What goes to the engine for a prompt: its text (when not empty), then each attachment, an
// image as the image itself and any other file as a mention of its path.
std::vector<kestrov_ide_engine::records::TurnInputItem> build_prompt_with_context(
    const std::string& text, const std::vector<ComposerAttachment>& attachments);

// What the conversation shows of the attachments: an image's path, any other file's name.
std::vector<std::string> attachment_labels(const std::vector<ComposerAttachment>& attachments);

// A prompt with neither text nor attachments sends nothing.
bool is_blank_prompt(std::string_view text, const std::vector<ComposerAttachment>& attachments);

}  // namespace kestrov_ide::workspace::prompt
