#include <string_view>

#include "testing/gallery/gallery_page.h"
#include "widgets/markdown/markdown_view.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;

namespace {

constexpr std::string_view ANSWER = R"md(# Release plan

The **parser** reads `tokens` from the *stream* and hands them to the
[checker](docs/checker.md); ~~the old pass~~ is gone.

## Steps

1. Build the tables
2. Stream the answer
   - keep finished blocks
   - [x] parse only the last one
   - [ ] select across blocks

> Raw <b>HTML</b> shows as text, and ![a chart](chart.png) as its alt text.

| Name | Kind | Size |
|:--|:-:|--:|
| `parser.rs` | **source** | 12 KB |
| README.md | notes | 3 KB |
| build | folder | |

```rust
fn handle(event: Event) -> Result<(), Error> {
    let state = load()?;
    state.apply(event)
}
```

---

Ends with a rule above.)md";

}  // namespace

AnyElement markdown_page(Window& window, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .size_full()
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .text_size(px(14))
      .child(div().w(px(720)).child(
          widgets::markdown_view("gallery-markdown", ANSWER)
              .table_actions([&theme](const widgets::MarkdownTable&, Window&, App&) -> AnyElement {
                return div()
                    .flex()
                    .justify_end()
                    .text_size(px(12))
                    .text_color(theme.colors.muted_text)
                    .child("Copy table  Copy TSV");
              })
              .render(window, app)));
}

}  // namespace kestrov_gallery
