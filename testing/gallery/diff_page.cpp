#include "testing/gallery/gallery_page.h"
#include "toolkit/app/app.h"
#include "widgets/diff/diff_state.h"
#include "widgets/diff/patch.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;

namespace {

constexpr std::string_view REVIEW =
    "diff --git a/src/session.rs b/src/session.rs\n"
    "index 1a2b3c4..5d6e7f8 100644\n"
    "--- a/src/session.rs\n"
    "+++ b/src/session.rs\n"
    "@@ -12,7 +12,9 @@ impl Session {\n"
    "     pub fn resume(&mut self, id: &str) -> Result<(), Error> {\n"
    "         let record = self.store.load(id)?;\n"
    "-        self.turns = record.turns;\n"
    "-        self.title = record.title.clone();\n"
    "+        self.turns = record.turns.into_iter().filter(|t| !t.empty()).collect();\n"
    "+        self.title = record.title;\n"
    "+        self.resumed_at = Some(Instant::now());\n"
    "+        self.dirty = false;\n"
    "         self.notify();\n"
    "         Ok(())\n"
    "     }\n"
    "@@ -40,4 +42,3 @@ impl Session {\n"
    "     fn notify(&self) {\n"
    "-        // TODO: batch these\n"
    "         self.events.send(Event::Changed);\n"
    "     }\n"
    "diff --git a/migrations/004_notes.sql b/migrations/004_notes.sql\n"
    "--- a/migrations/004_notes.sql\n"
    "+++ b/migrations/004_notes.sql\n"
    "@@ -1,4 +1,4 @@\n"
    "--- notes are kept per session\n"
    "+-- notes are kept per session and per file\n"
    " CREATE TABLE notes (\n"
    "   id INTEGER PRIMARY KEY,\n"
    "   path TEXT NOT NULL\n"
    "diff --git a/assets/logo.png b/assets/logo.png\n"
    "index 1111111..2222222 100644\n"
    "Binary files a/assets/logo.png and b/assets/logo.png differ\n";

// The page's diff view, made once per app.
struct DiffPageState {
  Entity<widgets::DiffState> diff;
};

Entity<widgets::DiffState> page_diff(App& app) {
  if (const auto* made = app.try_global<DiffPageState>()) return made->diff;
  auto diff = app.new_entity(widgets::DiffState("gallery-diff"));
  (void)diff.update(app, [](widgets::DiffState& d, Context<widgets::DiffState>&) {
    std::vector<widgets::DiffFile> files;
    if (auto patch = widgets::parse_patch(REVIEW)) {
      for (auto& file : patch->files) files.push_back({file.name(), std::move(file), {}});
    }
    d.set_files(std::move(files));
    d.set_anchors({{"gallery-note", "src/session.rs", widgets::DiffSide::New, 14}});
    d.set_selection(widgets::LinePick{"src/session.rs", widgets::DiffSide::New, 16, 17});
    d.set_kept("assets/logo.png", true);
    d.set_file_header([](const std::string& file, Window&, App& app) -> AnyElement {
      const auto& colors = widgets::theme(app).colors;
      return div()
          .flex()
          .gap(px(6))
          .text_size(px(12))
          .text_color(colors.muted_text)
          .child(file == "assets/logo.png" ? "Kept" : "Keep · Undo");
    });
    d.set_anchor_row([](const ElementId&, Window&, App& app) -> AnyElement {
      const auto& colors = widgets::theme(app).colors;
      return div()
          .margin_x(px(12))
          .margin_y(px(6))
          .padding(px(8))
          .rounded(px(8))
          .border(1)
          .border_color(colors.border)
          .bg(colors.window_background)
          .text_size(px(13))
          .child("You · src/session.rs:14 — empty turns are dropped here; keep the count?");
    });
  });
  app.set_global(DiffPageState{diff});
  return diff;
}

}  // namespace

AnyElement diff_page(Window&, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .child(div()
                 .size_full()
                 .rounded(px(theme.radius_large))
                 .border(1)
                 .border_color(theme.colors.border)
                 .overflow_hidden()
                 .child(view_element(page_diff(app))));
}

}  // namespace kestrov_gallery
