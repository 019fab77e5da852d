#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/bilingual.h"
#include "toolkit/scene/display_list.h"

// The entry fixture for the rows of tool work: entries added by key, the sessions the
// sub-agent rows asked to open, and the icons painted.
namespace kestrov_ide::workspace::entries::testing {

class WorkRowTest : public EntryTest {
 protected:
  WorkRowTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {
    actions_.open_session = [this](const std::string& key, toolkit::Window&, toolkit::App&) {
      opened_sessions_.push_back(key);
    };
  }
  ~WorkRowTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  // `settled`: the entry's turn has ended.
  void add(std::string key, Item item, bool settled = false) {
    timeline_.push(TimelineEntry{.body = EntryBody(std::move(item)),
                                 .key = std::move(key),
                                 .turn_id = "turn-1",
                                 .settled = settled});
  }
  void replace(const std::string& key, Item item, bool settled) {
    TimelineEntry* entry = timeline_.entry_mut(key);
    entry->body = EntryBody(std::move(item));
    entry->settled = settled;
  }

  // The icons painted, by file name ("circle-x"); the spinner reads "spinner".
  std::vector<std::string> icons() {
    std::vector<std::string> names;
    for (const toolkit::SvgItem* svg : all<toolkit::SvgItem>()) {
      std::string name = svg->path;
      if (name.starts_with("icons/")) name.erase(0, 6);
      if (name.ends_with(".svg")) name.resize(name.size() - 4);
      names.push_back(name.starts_with("loader") ? "spinner" : name);
    }
    return names;
  }
  const toolkit::SvgItem* icon(std::string_view name) {
    for (const toolkit::SvgItem* svg : all<toolkit::SvgItem>())
      if (svg->path == "icons/" + std::string(name) + ".svg") return svg;
    return nullptr;
  }
  bool has(const std::string& id) { return window().find_element(toolkit::ElementId(id)); }

  std::vector<std::string> opened_sessions_;
  bool english_;
};

}  // namespace kestrov_ide::workspace::entries::testing
