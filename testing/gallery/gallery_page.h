#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "toolkit/elements.h"

namespace kestrov_gallery {

// One page of the gallery: every component of one kind, drawn in a window of `size`.
struct GalleryPage {
  std::string_view name;
  toolkit::Size size;
  std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)> build;
  // Run once the first frame is drawn: opens the menus, popovers and prompts the page
  // shows open.
  std::function<void(toolkit::Window&, toolkit::App&)> prepare = {};
};

// The pages in the order the gallery writes them.
std::span<const GalleryPage> gallery_pages();

// The builders of each page, one file each.
toolkit::AnyElement kit_page(toolkit::Window& window, toolkit::App& app);
// Focuses the kit page's composer so its shot shows the focus ring.
void focus_kit_page_composer(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement widgets_page(toolkit::Window& window, toolkit::App& app);
void open_widgets_page_overlays(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement icons_page(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement diff_page(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement markdown_page(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement inputs_page(toolkit::Window& window, toolkit::App& app);
toolkit::AnyElement editor_page(toolkit::Window& window, toolkit::App& app);

}  // namespace kestrov_gallery
