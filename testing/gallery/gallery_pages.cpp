#include "testing/gallery/gallery_page.h"

namespace kestrov_gallery {

std::span<const GalleryPage> gallery_pages() {
  static const GalleryPage pages[] = {
      {"kit", {1720, 900}, kit_page, focus_kit_page_composer},
      {"widgets", {1280, 900}, widgets_page, open_widgets_page_overlays},
      {"icons", {1360, 696}, icons_page},
      {"diff", {1100, 720}, diff_page},
      {"markdown", {800, 980}, markdown_page},
      {"inputs", {1200, 420}, inputs_page},
      {"editor", {1216, 488}, editor_page},
  };
  return pages;
}

}  // namespace kestrov_gallery
