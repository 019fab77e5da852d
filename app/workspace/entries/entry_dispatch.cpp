#include <variant>

#include "app/workspace/entries/entry_renderers.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::entries {

namespace {

toolkit::AnyElement render_item(const TimelineEntry& entry, const Item& item, Delivery delivery,
                                const EntryContext& ctx, toolkit::Window& window) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const Item::User& kind) {
            return render_user_message(entry, kind, delivery, ctx, window);
          },
          [&](const Item::Agent& kind) { return render_agent_message(entry, kind, ctx, window); },
          [&](const Item::Reasoning& kind) {
            return render_reasoning_entry(entry, kind, ctx, window);
          },
          [&](const Item::Plan& kind) { return render_plan_entry(entry, kind, ctx, window); },
          [&](const Item::StepList& kind) {
            return render_todo_list_entry(entry, kind, ctx, window);
          },
          [&](const Item::Command& kind) {
            return render_command_execution(entry, kind, ctx, window);
          },
          [&](const Item::Files& kind) {
            return render_file_change_entry(entry, kind, ctx, window);
          },
          [&](const Item::HarnessTool& kind) { return render_tool_call(entry, kind, ctx, window); },
          [&](const Item::Tool& kind) { return render_mcp_tool_call(entry, kind, ctx, window); },
          [&](const Item::SubAgent& kind) { return render_subagent(entry, kind, ctx, window); },
          [&](const Item::Image& kind) { return render_image_entry(entry, kind, ctx, window); },
          [&](const Item::WebSearch& kind) {
            return render_web_search_entry(entry, kind, ctx, window);
          },
          [&](const Item::Marker& kind) { return render_marker_entry(entry, kind, ctx, window); },
          [&](const Item::Unknown& kind) {
            return render_unsupported_entry(entry, kind, ctx, window);
          },
      },
      item.kind);
}

}  // namespace

toolkit::AnyElement render_timeline_entry(const TimelineEntry& entry, Delivery delivery,
                                          const EntryContext& ctx, toolkit::Window& window) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const EntryBody::Item& item) {
            return render_item(entry, item, delivery, ctx, window);
          },
          [&](const EntryBody::LocalContext& usage) {
            return render_context_usage_card(entry, usage, ctx, window);
          },
          [&](const EntryBody::Approval& approval) {
            return render_approval_entry(entry, approval, ctx, window);
          },
          [&](const EntryBody::Notice& notice) {
            return render_notice_entry(entry, notice, ctx, window);
          },
          [&](const EntryBody::Note& note) { return render_note_entry(entry, note, ctx, window); },
          [&](const EntryBody::TurnEnd& turn_end) {
            return render_turn_end_entry(entry, turn_end, ctx, window);
          },
      },
      entry.body.value);
}

}  // namespace kestrov_ide::workspace::entries
