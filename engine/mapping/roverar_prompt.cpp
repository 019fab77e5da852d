#include "engine/mapping/roverar_prompt.h"

#include <fmt/format.h>

#include <filesystem>

#include "kernel/base64.h"
#include "kernel/fs.h"
#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::Json;

bool keeps_as_is(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/' || c == ' ';
}

std::string absolute_path(std::string_view path) {
  std::filesystem::path given{std::string(path)};
  if (given.is_absolute()) return given.string();
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(given, error);
  return error ? given.string() : absolute.string();
}

}  // namespace

std::string file_uri(std::string_view path) {
  std::string uri = "file://";
  for (unsigned char c : absolute_path(path)) {
    if (keeps_as_is(c))
      uri.push_back(static_cast<char>(c));
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri;
}

std::string_view image_mime_type(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  std::size_t dot = name.find_last_of('.');
  if (name == ".." || dot == std::string_view::npos) return "image/png";
  std::string extension = kestrov_kernel::ascii_lower(name.substr(dot + 1));
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "gif") return "image/gif";
  if (extension == "webp") return "image/webp";
  return "image/png";
}

std::expected<std::vector<Json>, kestrov_kernel::FileError> build_prompt_blocks(
    const std::vector<records::TurnInputItem>& items) {
  std::vector<Json> blocks;
  blocks.reserve(items.size());
  for (const records::TurnInputItem& item : items) {
    Json block = Json::object();
    if (const auto* text = std::get_if<records::TurnInputItem::Text>(&item.part)) {
      block["type"] = "text";
      block["text"] = text->text;
    } else if (const auto* file = std::get_if<records::TurnInputItem::Mention>(&item.part)) {
      block["type"] = "resource_link";
      block["uri"] = file_uri(file->path);
      block["name"] = file->name;
    } else if (const auto* image = std::get_if<records::TurnInputItem::LocalImage>(&item.part)) {
      auto bytes = kestrov_kernel::read_file(image->path);
      if (!bytes) return std::unexpected(std::move(bytes.error()));
      block["type"] = "image";
      block["mimeType"] = image_mime_type(image->path);
      block["data"] = kestrov_kernel::base64_encode(*bytes);
    } else {
      const auto& skill = std::get<records::TurnInputItem::Skill>(item.part);
      block["type"] = "text";
      block["text"] = fmt::format("Use the skill {} ({}).", skill.name, skill.path);
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace kestrov_ide_engine::mapping
