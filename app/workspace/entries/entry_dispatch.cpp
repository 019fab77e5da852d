#include <type_traits>
#include <variant>

#include "app/workspace/entries/entry_renderers.h"

namespace kestrov_ide::workspace::entries {

namespace {

toolkit::AnyElement render_item(const TimelineEntry& entry, const Item& item, Delivery delivery,
                                const EntryContext& ctx, toolkit::Window& window) {
  return std::visit(
      [&](const auto& kind) -> toolkit::AnyElement {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, Item::User>)
          return render_user_message(entry, kind, delivery, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Agent>)
          return render_agent_message(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Reasoning>)
          return render_reasoning_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Plan>)
          return render_plan_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::StepList>)
          return render_todo_list_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Command>)
          return render_command_execution(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Files>)
          return render_file_change_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::HarnessTool>)
          return render_tool_call(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Tool>)
          return render_mcp_tool_call(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::SubAgent>)
          return render_subagent(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Image>)
          return render_image_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::WebSearch>)
          return render_web_search_entry(entry, kind, ctx, window);
        else if constexpr (std::is_same_v<K, Item::Marker>)
          return render_marker_entry(entry, kind, ctx, window);
        else
          return render_unsupported_entry(entry, kind, ctx, window);
      },
      item.kind);
}

}  // namespace

toolkit::AnyElement render_timeline_entry(const TimelineEntry& entry, Delivery delivery,
                                          const EntryContext& ctx, toolkit::Window& window) {
  return std::visit(
      [&](const auto& body) -> toolkit::AnyElement {
        using B = std::decay_t<decltype(body)>;
        if constexpr (std::is_same_v<B, EntryBody::Item>)
          return render_item(entry, body, delivery, ctx, window);
        else if constexpr (std::is_same_v<B, EntryBody::LocalContext>)
          return render_context_usage_card(entry, body, ctx, window);
        else if constexpr (std::is_same_v<B, EntryBody::Approval>)
          return render_approval_entry(entry, body, ctx, window);
        else if constexpr (std::is_same_v<B, EntryBody::Notice>)
          return render_notice_entry(entry, body, ctx, window);
        else if constexpr (std::is_same_v<B, EntryBody::Note>)
          return render_note_entry(entry, body, ctx, window);
        else
          return render_turn_end_entry(entry, body, ctx, window);
      },
      entry.body.value);
}

}  // namespace kestrov_ide::workspace::entries
