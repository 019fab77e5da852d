#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform_linux/desktop_error.h"

namespace toolkit::platform_linux {

// A named group of file name patterns ("Images": "*.png", "*.jpg").
struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;
};

// What the system's file chooser is asked for.
struct OpenDialogOptions {
  // The window the dialog belongs to, as the portal names windows ("x11:1a00004", see
  // SdlWindow::portal_handle); empty for none.
  std::string parent_window;
  std::string title;
  // The text of the accepting button; the chooser's own when empty.
  std::string accept_label;
  // Folders instead of files.
  bool directory = false;
  bool multiple = false;
  std::vector<FileFilter> filters;
  std::optional<std::filesystem::path> start_folder;
};

struct SaveDialogOptions {
  // The window the dialog belongs to, as the portal names windows ("x11:1a00004", see
  // SdlWindow::portal_handle); empty for none.
  std::string parent_window;
  std::string title;
  std::string accept_label;
  std::optional<std::filesystem::path> start_folder;
  std::string suggested_name;
  std::vector<FileFilter> filters;
};

// Both kinds of dialog, as the chooser back ends take them.
struct FileDialogRequest {
  bool save = false;
  std::string parent_window;
  std::string title;
  std::string accept_label;
  bool directory = false;
  bool multiple = false;
  std::vector<FileFilter> filters;
  std::optional<std::filesystem::path> start_folder;
  std::string suggested_name;

  static FileDialogRequest from(const OpenDialogOptions& options);
  static FileDialogRequest from(const SaveDialogOptions& options);
};

// The chosen paths; none when the user cancelled; an error when no chooser could be shown.
using PathsResult = std::expected<std::optional<std::vector<std::filesystem::path>>, DesktopError>;
using PathResult = std::expected<std::optional<std::filesystem::path>, DesktopError>;

}  // namespace toolkit::platform_linux
