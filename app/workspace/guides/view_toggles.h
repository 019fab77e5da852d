#pragma once

// Switches of the session page's guides, one for all sessions: switching sessions keeps
// them as they are.
namespace kestrov_ide::workspace::guides {

struct ViewToggles {
  // The plan strip shows every step under its head.
  bool plan_expanded = false;
  // The chapters list shows in place of the turn rail.
  bool chapters_open = false;

  bool operator==(const ViewToggles&) const = default;
};

}  // namespace kestrov_ide::workspace::guides
