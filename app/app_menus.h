#pragma once

#include <vector>

#include "toolkit/app/menu.h"
#include "toolkit/forward.h"

// The application's menus: seven for the menu bar and a short dock menu. Every item names an
// action, so choosing it does what its key binding does.
namespace kestrov_ide {

// In the UI language at the time of the call.
std::vector<toolkit::Menu> application_menus();
std::vector<toolkit::MenuItem> dock_menu_items();

// Hands both to the toolkit; start-up calls it once.
void app_menus(toolkit::App& app);

}  // namespace kestrov_ide
