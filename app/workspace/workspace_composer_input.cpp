// The composer's text and its input block: the picked command's chip beside the text
// input, and the hint under them.
#include <string>

#include "app/workspace/composer/input_block_view.h"
#include "app/workspace/workspace.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"
#include "widgets/text/text_input.h"

namespace kestrov_ide::workspace {

const std::string& Workspace::composer_text(const Cx& cx) const {
  return composer_input_.read(cx).text();
}

void Workspace::set_composer_text(std::string_view text, toolkit::Window& window, Cx& cx) {
  composer_input_.update(
      cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
        input.end_composition(icx);
        input.set_text(text, icx);
        input.focus(window, icx);
      });
}

toolkit::AnyElement Workspace::render_input_block(const ChatAreaValues& values,
                                                  toolkit::Window& window, Cx& cx) {
  const composer::InputBlockView view{
      .picked = slash_popup_.picked_slash_command,
      .blank = kestrov_kernel::trim_unicode(values.composer_text).empty()};
  toolkit::ClickHandler clear_chip =
      cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window, Cx& cx) {
        (void)ws.clear_picked_slash_command(window, cx);
      });
  return composer::input_block(view, widgets::text_input(composer_input_, window, cx.app()),
                               std::move(clear_chip), cx.app());
}

}  // namespace kestrov_ide::workspace
