#include "app/workspace/prompt/prompt_message.h"

#include <array>

#include "kernel/text.h"

namespace kestrov_ide::workspace::prompt {

using kestrov_ide_engine::records::TurnInputItem;

bool is_image_path(std::string_view path) {
  static constexpr std::array<std::string_view, 6> IMAGE_EXTENSIONS = {".png", ".jpg",  ".jpeg",
                                                                       ".gif", ".webp", ".bmp"};
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = kestrov_kernel::ascii_lower(path.substr(dot));
  for (std::string_view known : IMAGE_EXTENSIONS)
    if (extension == known) return true;
  return false;
}

std::vector<TurnInputItem> build_prompt_with_context(
    const std::string& text, const std::vector<ComposerAttachment>& attachments) {
  std::vector<TurnInputItem> items;
  if (!text.empty()) items.push_back({TurnInputItem::Text{text}});
  for (const ComposerAttachment& attachment : attachments) {
    const std::string path = attachment.path.string();
    if (is_image_path(path)) {
      items.push_back({TurnInputItem::LocalImage{path}});
    } else {
      items.push_back({TurnInputItem::Mention{attachment.label, path}});
    }
  }
  return items;
}

std::vector<std::string> attachment_labels(const std::vector<ComposerAttachment>& attachments) {
  std::vector<std::string> labels;
  labels.reserve(attachments.size());
  for (const ComposerAttachment& attachment : attachments) {
    const std::string path = attachment.path.string();
    labels.push_back(is_image_path(path) ? path : attachment.label);
  }
  return labels;
}

bool is_blank_prompt(std::string_view text, const std::vector<ComposerAttachment>& attachments) {
  return text.empty() && attachments.empty();
}

}  // namespace kestrov_ide::workspace::prompt
