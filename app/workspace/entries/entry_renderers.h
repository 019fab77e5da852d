#pragma once

#include <cstdint>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"

// One renderer per kind of timeline entry, and the dispatch over them. Each returns the
// entry's element, or an empty element when the entry is not shown; none adds spacing
// around it (the list and the cards do), and every element id inside is built from the
// entry's key.
namespace kestrov_ide::workspace::entries {

using Item = kestrov_ide_engine::timeline::TimelineItem;
using conversation::EntryBody;
using conversation::TimelineEntry;

// How far a user's message got: drawn under the message.
enum class Delivery : std::uint8_t { Sending = 0, Sent = 1, Read = 2, None = 255 };

// Hands the entry to the renderer of its kind.
toolkit::AnyElement render_timeline_entry(const TimelineEntry& entry, Delivery delivery,
                                          const EntryContext& ctx, toolkit::Window& window);

// Messages (user_message.cpp, agent_message.cpp, reasoning_entry.cpp, plan_entry.cpp).
toolkit::AnyElement render_user_message(const TimelineEntry& entry, const Item::User& item,
                                        Delivery delivery, const EntryContext& ctx,
                                        toolkit::Window& window);
toolkit::AnyElement render_agent_message(const TimelineEntry& entry, const Item::Agent& item,
                                         const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_reasoning_entry(const TimelineEntry& entry, const Item::Reasoning& item,
                                           const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_plan_entry(const TimelineEntry& entry, const Item::Plan& item,
                                      const EntryContext& ctx, toolkit::Window& window);

// Tool work (command_row.cpp, tool_call_row.cpp, mcp_tool_row.cpp, subagent_row.cpp).
toolkit::AnyElement render_command_execution(const TimelineEntry& entry, const Item::Command& item,
                                             const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_tool_call(const TimelineEntry& entry, const Item::HarnessTool& item,
                                     const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_mcp_tool_call(const TimelineEntry& entry, const Item::Tool& item,
                                         const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_subagent(const TimelineEntry& entry, const Item::SubAgent& item,
                                    const EntryContext& ctx, toolkit::Window& window);

// Files, task steps and images (file_change_entry.cpp, task_steps_entry.cpp,
// image_entry.cpp).
toolkit::AnyElement render_todo_list_entry(const TimelineEntry& entry, const Item::StepList& item,
                                           const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_file_change_entry(const TimelineEntry& entry, const Item::Files& item,
                                             const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_image_entry(const TimelineEntry& entry, const Item::Image& item,
                                       const EntryContext& ctx, toolkit::Window& window);

// One-line entries, requests, notices, notes and turn ends (request_entries.cpp,
// approval_entry.cpp, notice_entry.cpp, note_entry.cpp, turn_end_entry.cpp).
toolkit::AnyElement render_web_search_entry(const TimelineEntry& entry, const Item::WebSearch& item,
                                            const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_marker_entry(const TimelineEntry& entry, const Item::Marker& item,
                                        const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_unsupported_entry(const TimelineEntry& entry, const Item::Unknown& item,
                                             const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_context_usage_card(const TimelineEntry& entry,
                                              const EntryBody::LocalContext& usage,
                                              const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_approval_entry(const TimelineEntry& entry,
                                          const EntryBody::Approval& approval,
                                          const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_notice_entry(const TimelineEntry& entry, const EntryBody::Notice& notice,
                                        const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_note_entry(const TimelineEntry& entry, const EntryBody::Note& note,
                                      const EntryContext& ctx, toolkit::Window& window);
toolkit::AnyElement render_turn_end_entry(const TimelineEntry& entry,
                                          const EntryBody::TurnEnd& turn_end,
                                          const EntryContext& ctx, toolkit::Window& window);

}  // namespace kestrov_ide::workspace::entries
