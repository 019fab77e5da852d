#pragma once

// Names of the desktop's D-Bus services.
namespace toolkit::platform_linux::portal {

inline constexpr const char* kBusName = "org.freedesktop.portal.Desktop";
inline constexpr const char* kObjectPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kSettings = "org.freedesktop.portal.Settings";
inline constexpr const char* kOpenUri = "org.freedesktop.portal.OpenURI";
inline constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
inline constexpr const char* kRequest = "org.freedesktop.portal.Request";
inline constexpr const char* kRequestPathPrefix = "/org/freedesktop/portal/desktop/request/";

inline constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
inline constexpr const char* kColorSchemeKey = "color-scheme";

inline constexpr const char* kNotificationsName = "org.freedesktop.Notifications";
inline constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";

inline constexpr const char* kFileManagerName = "org.freedesktop.FileManager1";
inline constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";

}  // namespace toolkit::platform_linux::portal
