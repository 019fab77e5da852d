#include "engine/protocol/item_parts.h"

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {

JsonStatus read_json(JsonIn in, ItemStatus& out) {
  auto name =
      kestrov_kernel::read_unit_variant_name(in, kestrov_kernel::UnitValue::NullOrEmptyObject);
  if (!name) return std::unexpected(name.error());
  out = value_named(*name,
                    {{"inProgress", ItemStatus::InProgress},
                     {"completed", ItemStatus::Completed},
                     {"failed", ItemStatus::Failed},
                     {"declined", ItemStatus::Declined}},
                    ItemStatus::Unknown);
  return {};
}

JsonStatus read_json(JsonIn in, WireCommandAction& out) {
  auto tag = kestrov_kernel::read_tag(in, "internally tagged enum WireCommandAction");
  if (!tag) return std::unexpected(tag.error());
  if (*tag == "read") {
    auto& v = out.value.emplace<WireCommandAction::Read>();
    return kestrov_kernel::read_variant_fields(
        in, TYPE_KEY, {"struct variant WireCommandAction::Read"},
        {default_field("command", v.command), default_field("name", v.name),
         default_field("path", v.path)});
  }
  if (*tag == "listFiles") {
    auto& v = out.value.emplace<WireCommandAction::ListFiles>();
    return kestrov_kernel::read_variant_fields(
        in, TYPE_KEY, {"struct variant WireCommandAction::ListFiles"},
        {default_field("command", v.command), optional_field("path", v.path)});
  }
  if (*tag == "search") {
    auto& v = out.value.emplace<WireCommandAction::Search>();
    return kestrov_kernel::read_variant_fields(
        in, TYPE_KEY, {"struct variant WireCommandAction::Search"},
        {default_field("command", v.command), optional_field("query", v.query),
         optional_field("path", v.path)});
  }
  if (*tag == "unknown") {
    auto& v = out.value.emplace<WireCommandAction::Unknown>();
    return kestrov_kernel::read_variant_fields(in, TYPE_KEY,
                                               {"struct variant WireCommandAction::Unknown"},
                                               {default_field("command", v.command)});
  }
  // "other" and every kind this client does not know; their members are skipped.
  out.value.emplace<WireCommandAction::Other>();
  return {};
}

JsonStatus read_json(JsonIn in, PatchChangeKind& out) {
  auto tag = kestrov_kernel::read_tag(in, "internally tagged enum PatchChangeKind");
  if (!tag) return std::unexpected(tag.error());
  if (*tag == "update") {
    auto& v = out.value.emplace<PatchChangeKind::Update>();
    return kestrov_kernel::read_variant_fields(in, TYPE_KEY,
                                               {"struct variant PatchChangeKind::Update"},
                                               {optional_field("move_path", v.move_path)});
  }
  if (*tag == "add") {
    out.value.emplace<PatchChangeKind::Add>();
  } else if (*tag == "delete") {
    out.value.emplace<PatchChangeKind::Delete>();
  } else {
    out.value.emplace<PatchChangeKind::Unknown>();
  }
  return {};
}

JsonStatus read_json(JsonIn in, FileUpdateChange& out) {
  return read_record(in, {"struct FileUpdateChange"},
                     {required_field("path", out.path), required_field("kind", out.kind),
                      default_field("diff", out.diff)});
}

JsonRead<FileUpdateChange> FileUpdateChange::deserialize(Json value) {
  return read_json_value<FileUpdateChange>(std::move(value));
}

}  // namespace kestrov_ide_engine::protocol
