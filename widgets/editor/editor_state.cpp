#include "widgets/editor/editor_state.h"

#include <algorithm>

#include "kernel/async/task.h"
#include "toolkit/app/app.h"
#include "widgets/text/text_units.h"

namespace widgets {

using toolkit::App;
using toolkit::AsyncApp;
using toolkit::WeakEntity;

struct EditorState::Requests {
  std::optional<kestrov_kernel::Task<void>> inline_suggestion;
  std::optional<kestrov_kernel::Task<void>> completions;
  std::optional<kestrov_kernel::Task<void>> hover;
  std::optional<kestrov_kernel::Task<void>> definition;
};

namespace {

// A text with a longer line is drawn plain: the grammar would parse that whole line again
// on every keystroke in it (a minified file is one line of megabytes).
constexpr std::size_t LONGEST_STYLED_LINE = 20'000;

std::unique_ptr<EditorStyler> styler_for(syntax::Language language, const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > LONGEST_STYLED_LINE) return plain_styler();
    start = end + 1;
  }
  return syntax_styler(language, text);
}

InputOptions editor_input(bool read_only) {
  InputOptions options = InputOptions::text_area(1, 1);
  options.mono = true;
  options.read_only = read_only;
  return options;
}

// Identifier bytes: ASCII letters, digits, '_' and any byte of a non-ASCII character.
bool identifier_byte(char c) {
  auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || std::isalnum(b) || c == '_';
}

// What a request saw of the editor when it was made.
struct Seen {
  std::string text;
  std::size_t cursor = 0;
  std::uint64_t version = 0;
};

Seen seen(const InputState& input) {
  return {input.text(), input.cursor(), input.version()};
}

bool still(const InputState& input, const Seen& was) {
  return input.version() == was.version && input.cursor() == was.cursor;
}

boost::asio::awaitable<void> ask_inline(WeakEntity<EditorState> self, AsyncApp app,
                                        std::shared_ptr<CompletionSource> source) {
  co_await app.timer(source->inline_debounce());
  auto now = self.update(app, [&](EditorState& e, EditorState::Cx& cx) {
    const InputState& input = e.input_state(cx);
    return input.selection().empty() ? std::optional(seen(input)) : std::nullopt;
  });
  if (!now || !*now) co_return;
  Seen was = std::move(**now);
  auto suggestion = co_await source->inline_suggestion(was.text, was.cursor);
  if (!suggestion || suggestion->text.empty()) co_return;
  (void)self.update(app, [&](EditorState& e, EditorState::Cx& cx) {
    if (!still(e.input_state(cx), was)) return;
    e.show_ghost_text(std::move(*suggestion), was.version, cx);
  });
}

boost::asio::awaitable<void> ask_completions(WeakEntity<EditorState> self, AsyncApp app,
                                             std::shared_ptr<CompletionSource> source, Seen was,
                                             CompletionContext context,
                                             toolkit::TextRange replaces) {
  CompletionList list = co_await source->completions(was.text, was.cursor, std::move(context));
  if (!list.items.empty()) list.items = co_await source->resolve_completions(std::move(list.items));
  (void)self.update(app, [&](EditorState& e, EditorState::Cx& cx) {
    if (!still(e.input_state(cx), was)) return;
    e.show_completions(std::move(list.items), replaces, cx);
  });
}

boost::asio::awaitable<void> ask_hover(WeakEntity<EditorState> self, AsyncApp app,
                                       std::shared_ptr<HoverProvider> provider, Seen was,
                                       std::size_t offset, toolkit::Duration delay) {
  if (delay.count() > 0) co_await app.timer(delay);
  auto info = co_await provider->hover(was.text, offset);
  (void)self.update(app, [&](EditorState& e, EditorState::Cx& cx) {
    if (e.input_state(cx).version() != was.version) return;
    e.show_hover(offset, std::move(info), cx);
  });
}

boost::asio::awaitable<void> ask_definition(WeakEntity<EditorState> self, AsyncApp app,
                                            std::shared_ptr<DefinitionProvider> provider,
                                            Seen was) {
  auto places = co_await provider->definition(was.text, was.cursor);
  if (places.empty()) co_return;
  GoToCallback go_to;
  (void)self.update(app, [&](EditorState& e, EditorState::Cx&) { go_to = e.go_to_callback(); });
  if (!go_to) co_return;
  (void)app.update([&](App& a) { go_to(places.front(), a); });
}

}  // namespace

EditorState::EditorState(std::string_view text, EditorOptions options, Cx& cx)
    : input_(cx.app().new_entity(
          InputState(editor_input(options.read_only || text.size() > EDITABLE_BYTES), text))),
      language_(options.language),
      read_only_(options.read_only || text.size() > EDITABLE_BYTES),
      requests_(std::make_unique<Requests>()) {
  styler_ = styler_for(language_, input_.read(cx).text());
  input_events_ = cx.subscribe<input::Event>(
      input_, [](EditorState& e, toolkit::Entity<InputState>, const input::Event& event, Cx& cx) {
        if (const auto* changed = std::get_if<input::Changed>(&event))
          e.input_changed(*changed, cx);
      });
  // Caret moves and selections redraw the views too.
  input_notes_ =
      cx.observe(input_, [](EditorState&, toolkit::Entity<InputState>, Cx& cx) { cx.notify(); });
}

EditorState::~EditorState() = default;
EditorState::EditorState(EditorState&&) noexcept = default;
EditorState& EditorState::operator=(EditorState&&) noexcept = default;

toolkit::Entity<EditorState> EditorState::create(App& app, std::string_view text,
                                                 EditorOptions options) {
  return app.new_entity<EditorState>(
      [&](Cx& cx) { return EditorState(text, std::move(options), cx); });
}

void EditorState::set_styler(std::unique_ptr<EditorStyler> styler, Cx& cx) {
  styler_ = styler ? std::move(styler) : plain_styler();
  cx.notify();
}

void EditorState::set_language(syntax::Language language, Cx& cx) {
  language_ = language;
  styler_ = styler_for(language_, text(cx));
  cx.notify();
}

void EditorState::set_read_only(bool read_only, Cx& cx) {
  read_only_ = read_only;
  input_.update(cx, [&](InputState& s, InputState::Cx& icx) { s.set_read_only(read_only, icx); });
  if (read_only) {
    requests_->inline_suggestion.reset();
    ghost_.reset();
    menu_.reset();
  }
  cx.notify();
}

void EditorState::input_changed(const input::Changed& changed, Cx& cx) {
  styler_->edited(changed.changes, text(cx));
  cx.emit(changed);
  cx.notify();
}

// Editing from the program ------------------------------------------------------------

kestrov_kernel::Result<void, WidgetError> EditorState::apply_edits(
    std::vector<TextReplacement> edits, std::uint64_t based_on, Cx& cx) {
  return input_.update(cx, [&](InputState& s, InputState::Cx& icx) {
    return s.apply_edits(std::move(edits), based_on, icx);
  });
}

kestrov_kernel::Result<void, WidgetError> EditorState::replace_text_keep_cursor(
    std::string_view text, std::uint64_t based_on, Cx& cx) {
  if (read_only_) return std::unexpected(WidgetError::read_only());
  return input_.update(cx, [&](InputState& s, InputState::Cx& icx) {
    return s.replace_text_keep_cursor(text, based_on, icx);
  });
}

void EditorState::set_text(std::string_view text, Cx& cx) {
  input_.update(cx, [&](InputState& s, InputState::Cx& icx) { s.set_text(text, icx); });
}

void EditorState::place_caret(TextPosition position, Cx& cx) {
  input_.update(cx, [&](InputState& s, InputState::Cx& icx) { s.place_caret(position, icx); });
}

// Diagnostics ---------------------------------------------------------------------------

void EditorState::reset_diagnostics(std::uint64_t version, Cx& cx) {
  diagnostics_.clear();
  diagnostics_version_ = version;
  cx.notify();
}

kestrov_kernel::Result<void, WidgetError> EditorState::set_diagnostics(
    std::uint64_t version, std::vector<EditorDiagnostic> diagnostics, Cx& cx) {
  if (!diagnostics_enabled_) return {};
  if (version < diagnostics_version_) return std::unexpected(WidgetError::stale_edit());
  diagnostics_ = std::move(diagnostics);
  diagnostics_version_ = version;
  cx.notify();
  return {};
}

void EditorState::set_diagnostics_enabled(bool enabled, Cx& cx) {
  diagnostics_enabled_ = enabled;
  if (!enabled) diagnostics_.clear();
  cx.notify();
}

std::vector<EditorDiagnostic> EditorState::diagnostics(const App& app) const {
  const InputState& input = input_state(app);
  const std::string_view text = input.text();
  auto place = [&](TextPosition at) {
    at.row = std::min<std::uint32_t>(at.row, static_cast<std::uint32_t>(input.line_count() - 1));
    auto [start, end] = input.line_range(at.row);
    auto chars = static_cast<std::uint32_t>(count_chars(text.substr(start, end - start)));
    at.column = std::min(at.column, chars);
    return at;
  };
  std::vector<EditorDiagnostic> out;
  out.reserve(diagnostics_.size());
  for (EditorDiagnostic d : diagnostics_) {
    d.start = place(d.start);
    d.end = place(d.end);
    if (std::pair(d.end.row, d.end.column) < std::pair(d.start.row, d.start.column)) {
      d.end = d.start;
    }
    out.push_back(std::move(d));
  }
  return out;
}

// Language features ---------------------------------------------------------------------

void EditorState::set_completion_source(std::shared_ptr<CompletionSource> source, Cx& cx) {
  completion_ = std::move(source);
  requests_->inline_suggestion.reset();
  requests_->completions.reset();
  ghost_.reset();
  menu_.reset();
  cx.notify();
}

void EditorState::clear_language_features(Cx& cx) {
  hover_provider_.reset();
  definition_provider_.reset();
  go_to_ = nullptr;
  requests_->hover.reset();
  requests_->definition.reset();
  hover_.reset();
  cx.notify();
}

void EditorState::request_hover(std::size_t offset, toolkit::Duration delay, Cx& cx) {
  if (hover_ && hover_->first == offset) return;
  requests_->hover.reset();
  if (!hover_provider_) return;
  requests_->hover = cx.spawn([provider = hover_provider_, was = seen(input_state(cx)), offset,
                               delay](WeakEntity<EditorState> self, AsyncApp app) {
    return ask_hover(std::move(self), std::move(app), provider, was, offset, delay);
  });
}

void EditorState::show_hover(std::size_t offset, std::optional<HoverInfo> info, Cx& cx) {
  if (info && !info->text.empty()) {
    hover_.emplace(offset, std::move(*info));
  } else {
    hover_.reset();
  }
  cx.notify();
}

void EditorState::go_to_definition(Cx& cx) {
  requests_->definition.reset();
  if (!definition_provider_) return;
  requests_->definition = cx.spawn([provider = definition_provider_, was = seen(input_state(cx))](
                                       WeakEntity<EditorState> self, AsyncApp app) {
    return ask_definition(std::move(self), std::move(app), provider, was);
  });
}

// Completions and inline suggestions ----------------------------------------------------

void EditorState::user_edited(std::string_view typed, Cx& cx) {
  hover_.reset();
  restart_inline_suggestion(cx);
  if (!completion_ || read_only_) {
    menu_.reset();
    return;
  }
  const InputState& input = input_state(cx);
  const bool word = !typed.empty() && std::all_of(typed.begin(), typed.end(), identifier_byte);
  if (!typed.empty() && completion_->is_trigger(input.text(), input.cursor(), typed)) {
    request_completions({CompletionTrigger::Character, std::string(typed)}, cx);
  } else if (menu_ && word) {
    request_completions({CompletionTrigger::Invoked, {}}, cx);
  } else {
    requests_->completions.reset();
    menu_.reset();
  }
  cx.notify();
}

void EditorState::restart_inline_suggestion(Cx& cx) {
  requests_->inline_suggestion.reset();
  ghost_.reset();
  if (!completion_ || read_only_) return;
  requests_->inline_suggestion =
      cx.spawn([source = completion_](WeakEntity<EditorState> self, AsyncApp app) {
        return ask_inline(std::move(self), std::move(app), source);
      });
}

void EditorState::show_ghost_text(InlineSuggestion suggestion, std::uint64_t version, Cx& cx) {
  ghost_ = std::move(suggestion);
  ghost_version_ = version;
  cx.notify();
}

void EditorState::request_completions(CompletionContext context, Cx& cx) {
  requests_->completions.reset();
  if (!completion_ || read_only_) return;
  const InputState& input = input_state(cx);
  const std::string& text = input.text();
  std::size_t start = input.cursor();
  while (start > 0 && identifier_byte(text[start - 1])) --start;
  requests_->completions =
      cx.spawn([source = completion_, was = seen(input), context = std::move(context),
                replaces = toolkit::TextRange{start, input.cursor()}](WeakEntity<EditorState> self,
                                                                      AsyncApp app) {
        return ask_completions(std::move(self), std::move(app), source, was, context, replaces);
      });
}

void EditorState::show_completions(std::vector<CompletionItem> items, toolkit::TextRange replaces,
                                   Cx& cx) {
  if (items.empty()) {
    menu_.reset();
  } else {
    menu_ = CompletionMenu{std::move(items), 0, replaces};
  }
  cx.notify();
}

void EditorState::select_completion(int delta, Cx& cx) {
  if (!menu_) return;
  const auto count = static_cast<long>(menu_->items.size());
  long at = (static_cast<long>(menu_->selected) + delta) % count;
  menu_->selected = static_cast<std::size_t>(at < 0 ? at + count : at);
  cx.notify();
}

bool EditorState::accept_completion(Cx& cx) {
  if (!menu_) return false;
  CompletionMenu menu = std::move(*menu_);
  menu_.reset();
  const CompletionItem& item = menu.items[menu.selected];
  std::string insert = item.insert_text.empty() ? item.label : item.insert_text;
  const std::uint64_t version = this->version(cx);
  // The caret, at the end of the word, follows to the end of what replaced it. Only a
  // read-only text refuses, and no menu opens in one.
  (void)apply_edits({{menu.replaces, insert}}, version, cx);
  cx.notify();
  return true;
}

std::optional<InlineSuggestion> EditorState::ghost_text(const App& app) const {
  const InputState& input = input_state(app);
  if (!ghost_ || ghost_version_ != input.version() || ghost_->offset != input.cursor() ||
      !input.selection().empty() || input.marked_range()) {
    return std::nullopt;
  }
  return ghost_;
}

bool EditorState::accept_ghost_text(Cx& cx) {
  auto ghost = ghost_text(cx);
  if (!ghost || read_only_) return false;
  ghost_.reset();
  input_.update(cx,
                [&](InputState& s, InputState::Cx& icx) { s.insert_at_cursor(ghost->text, icx); });
  restart_inline_suggestion(cx);
  cx.notify();
  return true;
}

bool EditorState::dismiss(Cx& cx) {
  bool open = menu_ || ghost_text(cx) || hover_;
  requests_->completions.reset();
  requests_->inline_suggestion.reset();
  requests_->hover.reset();
  menu_.reset();
  ghost_.reset();
  hover_.reset();
  if (open) cx.notify();
  return open;
}

}  // namespace widgets
