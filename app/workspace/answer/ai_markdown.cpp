#include "app/workspace/answer/ai_markdown.h"

#include "kernel/text.h"
#include "toolkit/element/div.h"
#include "widgets/markdown/markdown_style.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::answer {

namespace {

namespace kk = kestrov_kernel;

std::string_view trim(std::string_view text) {
  return kk::trim_unicode(text);
}

// "[text](target)" at the start of `rest`: the length taken and the text; none otherwise.
std::optional<std::pair<std::size_t, std::string_view>> link_at(std::string_view rest) {
  if (!rest.starts_with('[')) return std::nullopt;
  const std::size_t close = rest.find("](");
  if (close == std::string_view::npos || rest.substr(1, close - 1).find(']') != rest.npos)
    return std::nullopt;
  const std::size_t end = rest.find(')', close + 2);
  if (end == std::string_view::npos) return std::nullopt;
  return std::pair{end + 1, rest.substr(1, close - 1)};
}

}  // namespace

toolkit::AnyElement ai_markdown_view(toolkit::ElementId id, std::string_view text,
                                     std::optional<toolkit::Hsla> color, float text_size,
                                     toolkit::App& app, toolkit::Window& window,
                                     widgets::LinkClickHandler on_link) {
  widgets::MarkdownStyle style = widgets::MarkdownStyle::defaults(widgets::theme(app));
  style.text_size = text_size;
  widgets::MarkdownView view = widgets::markdown_view(std::move(id), text);
  view.style(std::move(style));
  if (on_link) view.on_link(std::move(on_link));
  toolkit::AnyElement body = view.render(window, app);
  toolkit::Div& box =
      toolkit::div().w_full().min_w(toolkit::px(0)).text_size(toolkit::px(text_size));
  if (color) box.text_color(*color);
  return box.child(std::move(body));
}

std::string strip_inline_markdown(std::string_view line) {
  std::string_view rest = trim(line);
  while (rest.starts_with('#')) rest.remove_prefix(1);
  rest = trim(rest);
  for (std::string_view mark : {"- ", "* ", "+ ", "> "}) {
    if (rest.starts_with(mark)) {
      rest = trim(rest.substr(mark.size()));
      break;
    }
  }
  std::string plain;
  while (!rest.empty()) {
    if (rest.starts_with("**") || rest.starts_with("__") || rest.starts_with("~~")) {
      rest.remove_prefix(2);
    } else if (auto link = link_at(rest)) {
      plain += link->second;
      rest.remove_prefix(link->first);
    } else {
      plain += rest.front();
      rest.remove_prefix(1);
    }
  }
  // One space for every run of white space.
  std::string out;
  bool in_space = false;
  for (std::size_t at = 0; at < plain.size();) {
    const std::size_t start = at;
    const char32_t c = kk::decode_utf8(plain, at);
    if (kk::is_unicode_whitespace(c)) {
      in_space = true;
      continue;
    }
    if (in_space && !out.empty()) out += ' ';
    in_space = false;
    out.append(plain, start, at - start);
  }
  return out;
}

}  // namespace kestrov_ide::workspace::answer
