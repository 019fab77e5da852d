#include "app/workspace/composer/composer_keys.h"

#include "toolkit/input/keystroke.h"

namespace kestrov_ide::workspace::composer {

bool route_composer_key(const toolkit::Keystroke& keystroke, const ComposerKeySteps& steps) {
  const toolkit::Modifiers& held = keystroke.modifiers;
  if (held.control || held.alt || held.platform) return false;
  const std::string& key = keystroke.key;
  if (key == "up" || key == "down") {
    const int step = key == "up" ? -1 : 1;
    return steps.move_mention(step) || steps.move_slash(step);
  }
  if (key == "tab") {
    return steps.accept_mention() || steps.accept_slash() ||
           (!held.shift && steps.accept_suggestion());
  }
  if (key == "enter" && !held.shift) return steps.accept_mention() || steps.accept_slash();
  if (key == "escape")
    return steps.dismiss_mention() || steps.dismiss_slash() || steps.remove_chip();
  if (key == "backspace") return steps.remove_chip();
  return false;
}

bool completes_double_escape(std::optional<toolkit::Instant>& last_escape_at, std::string_view key,
                             bool composer_empty, toolkit::Instant now) {
  if (key != "escape" || !composer_empty) {
    last_escape_at.reset();
    return false;
  }
  if (last_escape_at && now - *last_escape_at < DOUBLE_ESCAPE_WINDOW) {
    last_escape_at.reset();
    return true;
  }
  last_escape_at = now;
  return false;
}

}  // namespace kestrov_ide::workspace::composer
