#pragma once

// Names of the desktop's D-Bus services.
namespace toolkit::platform_linux::portal {

inline constexpr const char* BUS_NAME = "org.freedesktop.portal.Desktop";
inline constexpr const char* OBJECT_PATH = "/org/freedesktop/portal/desktop";
inline constexpr const char* SETTINGS = "org.freedesktop.portal.Settings";
inline constexpr const char* OPEN_URI = "org.freedesktop.portal.OpenURI";
inline constexpr const char* FILE_CHOOSER = "org.freedesktop.portal.FileChooser";
inline constexpr const char* REQUEST = "org.freedesktop.portal.Request";
inline constexpr const char* REQUEST_PATH_PREFIX = "/org/freedesktop/portal/desktop/request/";

inline constexpr const char* APPEARANCE_NAMESPACE = "org.freedesktop.appearance";
inline constexpr const char* COLOR_SCHEME_KEY = "color-scheme";

inline constexpr const char* NOTIFICATIONS_NAME = "org.freedesktop.Notifications";
inline constexpr const char* NOTIFICATIONS_PATH = "/org/freedesktop/Notifications";

inline constexpr const char* FILE_MANAGER_NAME = "org.freedesktop.FileManager1";
inline constexpr const char* FILE_MANAGER_PATH = "/org/freedesktop/FileManager1";

}  // namespace toolkit::platform_linux::portal
