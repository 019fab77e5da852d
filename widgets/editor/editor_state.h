#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/result.h"
#include "toolkit/app/entity.h"
#include "toolkit/app/subscription.h"
#include "toolkit/forward.h"
#include "widgets/editor/completion_source.h"
#include "widgets/editor/editor_diagnostics.h"
#include "widgets/editor/editor_styler.h"
#include "widgets/error.h"
#include "widgets/syntax/language.h"
#include "widgets/text/input_event.h"
#include "widgets/text/input_state.h"

// A code editor's document: its text (in the text engine of the inputs), language,
// read-only state, diagnostics, completions, inline suggestion and the language
// features the program plugs in. Any number of views draw one EditorState, each with
// its own scroll and focus (a preview and the editor tab show the same buffer).
//
//   auto editor = widgets::EditorState::create(
//       app, text, {.language = widgets::syntax::language_for_path(path)});
//   editor.update(app, [&](widgets::EditorState& e, auto& cx) {
//     e.set_completion_source(std::make_shared<MySource>(), cx);
//   });
//   auto view = app.new_entity(widgets::EditorView(editor));
//   div().child(toolkit::view_element(view))
namespace widgets {

// Text longer than this many bytes opens read-only.
inline constexpr std::size_t EDITABLE_BYTES = 2 * 1024 * 1024;

struct EditorOptions {
  // The syntax language (see syntax::language_for_path).
  syntax::Language language = syntax::Language::Text;
  // Read-only whatever its size; a text over EDITABLE_BYTES is read-only anyway.
  bool read_only = false;
};

// Where the editor asks the program to go (the result of go-to-definition).
using GoToCallback = std::function<void(const EditorLocation&, toolkit::App&)>;

// The completion menu while it is open.
struct CompletionMenu {
  std::vector<CompletionItem> items;
  std::size_t selected = 0;
  // The word before the cursor that an accepted item replaces.
  toolkit::TextRange replaces;
};

// Emits input::Changed for every change of the text: the new version and the byte ranges
// edited, in the order they were made (a language server's incremental didChange).
class EditorState : public toolkit::EventEmitter<input::Changed> {
 public:
  using Cx = toolkit::Context<EditorState>;

  EditorState(std::string_view text, EditorOptions options, Cx& cx);
  ~EditorState();
  EditorState(EditorState&&) noexcept;
  EditorState& operator=(EditorState&&) noexcept;
  static toolkit::Entity<EditorState> create(toolkit::App& app, std::string_view text,
                                             EditorOptions options = {});

  // The text engine: selection, caret, undo, clipboard and compositions.
  const toolkit::Entity<InputState>& input() const { return input_; }
  const InputState& input_state(const toolkit::App& app) const { return input_.read(app); }
  const std::string& text(const toolkit::App& app) const { return input_state(app).text(); }
  std::uint64_t version(const toolkit::App& app) const { return input_state(app).version(); }
  InputSnapshot snapshot(const toolkit::App& app) const { return input_state(app).snapshot(); }

  syntax::Language language() const { return language_; }
  // A new language colours the text anew.
  void set_language(syntax::Language language, Cx& cx);
  bool read_only() const { return read_only_; }
  void set_read_only(bool read_only, Cx& cx);
  // How the text is coloured: by its language's grammar (plain when a line is longer
  // than 20,000 bytes) unless the program sets another styler (told of every edit from
  // now on).
  EditorStyler& styler() const { return *styler_; }
  void set_styler(std::unique_ptr<EditorStyler> styler, Cx& cx);

  // Editing from the program --------------------------------------------------------
  // Replaces ranges of the text at version `based_on` as one undo step; refused with an
  // error value when the text changed since, the ranges overlap, or it is read-only.
  kestrov_kernel::Result<void, WidgetError> apply_edits(std::vector<TextReplacement> edits,
                                                        std::uint64_t based_on, Cx& cx);
  // Replaces the whole text computed from version `based_on`, keeping the caret's row and
  // column; refused when the text changed since.
  kestrov_kernel::Result<void, WidgetError> replace_text_keep_cursor(std::string_view text,
                                                                     std::uint64_t based_on,
                                                                     Cx& cx);
  // Replaces the whole text (a reload from disk), also when read-only.
  void set_text(std::string_view text, Cx& cx);
  void place_caret(TextPosition position, Cx& cx);

  // Diagnostics --------------------------------------------------------------------
  // Drops every mark; the marks set from now on belong to text version `version`.
  void reset_diagnostics(std::uint64_t version, Cx& cx);
  // Adds marks computed on text version `version`: refused, and nothing kept, when the
  // marks already belong to a later version. Dropped while diagnostics are off.
  kestrov_kernel::Result<void, WidgetError> set_diagnostics(
      std::uint64_t version, std::vector<EditorDiagnostic> diagnostics, Cx& cx);
  // Off drops the marks and keeps none until it is on again.
  void set_diagnostics_enabled(bool enabled, Cx& cx);
  bool diagnostics_enabled() const { return diagnostics_enabled_; }
  std::uint64_t diagnostics_version() const { return diagnostics_version_; }
  // The marks, placed in the current text: a row past the last row goes to the last, a
  // column past its line's end to that end, and an end before the start to the start.
  std::vector<EditorDiagnostic> diagnostics(const toolkit::App& app) const;

  // Language features ----------------------------------------------------------------
  void set_completion_source(std::shared_ptr<CompletionSource> source, Cx& cx);
  const std::shared_ptr<CompletionSource>& completion_source() const { return completion_; }
  void set_hover_provider(std::shared_ptr<HoverProvider> provider) {
    hover_provider_ = std::move(provider);
  }
  void set_definition_provider(std::shared_ptr<DefinitionProvider> provider) {
    definition_provider_ = std::move(provider);
  }
  void set_go_to(GoToCallback go_to) { go_to_ = std::move(go_to); }
  bool has_hover() const { return hover_provider_ != nullptr; }
  bool has_definition() const { return definition_provider_ != nullptr; }
  // Removes the hover and definition providers and the go-to callback (a stopped server).
  void clear_language_features(Cx& cx);

  // Asks the hover provider about byte `offset` once `delay` passed without another
  // request (the pointer rested there); the answer shows as a card there.
  void request_hover(std::size_t offset, toolkit::Duration delay, Cx& cx);
  const std::optional<std::pair<std::size_t, HoverInfo>>& hover() const { return hover_; }
  // Asks the definition provider about the caret's symbol and goes to its first place.
  void go_to_definition(Cx& cx);

  // Completions and inline suggestions -------------------------------------------------
  // The user changed the text (typed, deleted, pasted): the ghost text goes, the inline
  // suggestion is asked again after the source's quiet time, and `typed`, when it opens
  // completions, asks for them.
  void user_edited(std::string_view typed, Cx& cx);
  // Asks for completions at the caret (Ctrl+Space).
  void request_completions(CompletionContext context, Cx& cx);
  const std::optional<CompletionMenu>& completion_menu() const { return menu_; }
  void select_completion(int delta, Cx& cx);
  // Inserts the selected item over the word before the cursor; false with no menu.
  bool accept_completion(Cx& cx);
  // The ghost text at the caret, while it is current.
  std::optional<InlineSuggestion> ghost_text(const toolkit::App& app) const;
  // Inserts the ghost text at the caret (Tab); false when there is none.
  bool accept_ghost_text(Cx& cx);
  // Closes the menu, the ghost text and the hover card; false when nothing was open.
  bool dismiss(Cx& cx);

  // Answers of the requests, applied when they arrive (for the request tasks).
  void show_ghost_text(InlineSuggestion suggestion, std::uint64_t version, Cx& cx);
  void show_completions(std::vector<CompletionItem> items, toolkit::TextRange replaces, Cx& cx);
  void show_hover(std::size_t offset, std::optional<HoverInfo> info, Cx& cx);
  const GoToCallback& go_to_callback() const { return go_to_; }

 private:
  void input_changed(const input::Changed& changed, Cx& cx);
  void restart_inline_suggestion(Cx& cx);

  toolkit::Entity<InputState> input_;
  toolkit::Subscription input_events_;
  toolkit::Subscription input_notes_;
  syntax::Language language_;
  bool read_only_ = false;
  std::unique_ptr<EditorStyler> styler_;

  std::vector<EditorDiagnostic> diagnostics_;
  std::uint64_t diagnostics_version_ = 0;
  bool diagnostics_enabled_ = true;

  std::shared_ptr<CompletionSource> completion_;
  std::shared_ptr<HoverProvider> hover_provider_;
  std::shared_ptr<DefinitionProvider> definition_provider_;
  GoToCallback go_to_;

  // Requests under way; a new one drops (and so cancels) the one before.
  struct Requests;
  std::unique_ptr<Requests> requests_;

  // The suggestion and the text version it was made for.
  std::optional<InlineSuggestion> ghost_;
  std::uint64_t ghost_version_ = 0;
  std::optional<CompletionMenu> menu_;
  std::optional<std::pair<std::size_t, HoverInfo>> hover_;
};

}  // namespace widgets
