#include "engine/records/turn_input.h"

#include <fmt/format.h>

#include "kernel/json_text.h"
#include "kernel/overloaded.h"

namespace kestrov_ide_engine::records {
namespace {

using kestrov_kernel::Json;

Json text_part(const std::string& text) {
  Json part = Json::object();
  part["type"] = "text";
  part["text"] = text;
  part["text_elements"] = Json::array();
  return part;
}

Json named_part(const char* type, const std::string& name, const std::string& path) {
  Json part = Json::object();
  part["type"] = type;
  part["name"] = name;
  part["path"] = path;
  return part;
}

// An empty name or path counts as named, so such a mention is never listed.
bool text_names(const std::string& text, const std::string& needle) {
  return text.find(needle) != std::string::npos;
}

}  // namespace

Json turn_input_item_json(const TurnInputItem& item) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const TurnInputItem::Text& t) { return text_part(t.text); },
          [](const TurnInputItem::Mention& m) { return named_part("mention", m.name, m.path); },
          [](const TurnInputItem::LocalImage& i) {
            Json part = Json::object();
            part["type"] = "localImage";
            part["path"] = i.path;
            return part;
          },
          [](const TurnInputItem::Skill& s) { return named_part("skill", s.name, s.path); },
      },
      item.part);
}

Json build_turn_input(const std::vector<TurnInputItem>& items) {
  Json input = Json::array();
  std::string typed;
  bool first_text = true;
  for (const TurnInputItem& item : items) {
    input.push_back(turn_input_item_json(item));
    if (const auto* text = std::get_if<TurnInputItem::Text>(&item.part)) {
      if (!first_text) typed += '\n';
      typed += text->text;
      first_text = false;
    }
  }

  std::string block;
  for (const TurnInputItem& item : items) {
    const auto* mention = std::get_if<TurnInputItem::Mention>(&item.part);
    if (!mention || text_names(typed, mention->path) || text_names(typed, mention->name)) continue;
    block += block.empty() ? "[Attached files]\n" : "\n";
    block += mention->name == mention->path
                 ? fmt::format("- {}", mention->path)
                 : fmt::format("- {} ({})", mention->name, mention->path);
  }
  if (!block.empty()) input.push_back(text_part(block));
  return input;
}

}  // namespace kestrov_ide_engine::records
