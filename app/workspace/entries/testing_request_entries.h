#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/workspace/entries/testing_entry_context.h"
#include "app/workspace/events/turn_notes.h"
#include "kernel/testing_language.h"

// The entry fixture with the window facts that requests, notices and notes read.
namespace kestrov_ide::workspace::entries::testing {

class RequestEntryTest : public EntryTest {
 protected:
  using Decision = kestrov_ide_engine::protocol::ApprovalDecision;

  EntryContext request_context(toolkit::App& app) const {
    EntryContext ctx = context(app);
    ctx.engine_kind = engine_kind_;
    ctx.session_mode = session_mode_;
    ctx.sign_in = sign_in_;
    ctx.compactions = &compactions_;
    if (!in_session_) ctx.session_key = std::nullopt;
    return ctx;
  }

  void draw_request(std::string key, widgets::ThemeMode mode = widgets::ThemeMode::Light) {
    draw(
        mode,
        [this, key = std::move(key)](toolkit::App& app) -> toolkit::AnyElement {
          const TimelineEntry* entry = timeline_.entry(key);
          if (!entry) return {};
          return toolkit::div().w_full().child(
              render_timeline_entry(*entry, Delivery::None, request_context(app), window()));
        },
        760);
  }

  void push(std::string key, EntryBody body, std::optional<std::string> turn_id = "turn-1") {
    timeline_.push(TimelineEntry{
        .body = std::move(body), .key = std::move(key), .turn_id = std::move(turn_id)});
  }

  // The texts of everything drawn, in order.
  std::string page_text() { return element("page").text; }
  bool shows(const toolkit::ElementId& id) { return window().find_element(id) != nullptr; }

  kestrov_kernel::ScopedUiLanguage english_{true};
  kestrov_ide_engine::api::EngineKind engine_kind_ = kestrov_ide_engine::api::EngineKind::Core;
  kestrov_ide_engine::records::SessionMode session_mode_ =
      kestrov_ide_engine::records::SessionMode::Auto;
  SignInStage sign_in_ = SignInStage::Other;
  std::map<std::string, events::Compaction> compactions_;
  bool in_session_ = true;
};

}  // namespace kestrov_ide::workspace::entries::testing
