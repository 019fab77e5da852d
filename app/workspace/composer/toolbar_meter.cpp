#include "app/workspace/composer/toolbar_meter.h"

#include "toolkit/app/app.h"
#include "toolkit/element/style.h"

namespace kestrov_ide::workspace::composer {

toolkit::Canvas<bool>& composer_toolbar_meter(ComposerToolbarFit fit, ToolbarDensity used,
                                              ToolbarWidthCell cell, toolkit::EntityId workspace) {
  auto measure = [fit = std::move(fit), used, cell = std::move(cell), workspace](
                     toolkit::Bounds bounds, toolkit::Window&, toolkit::App& app) {
    const float previous = *cell;
    *cell = bounds.size.width;
    const bool refit = toolbar_refit(fit, used, previous, bounds.size.width).has_value();
    if (refit) app.notify(workspace);
    return refit;
  };
  return toolkit::canvas(std::move(measure), [](toolkit::Bounds, bool&, toolkit::FrameContext&) {})
      .absolute()
      .inset(toolkit::px(0));
}

}  // namespace kestrov_ide::workspace::composer
