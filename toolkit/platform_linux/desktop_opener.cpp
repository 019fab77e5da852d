// Opening URLs and files and revealing paths: the open-URI portal and the file
// manager over D-Bus, the opener program when they do not run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "toolkit/platform_linux/bus_thread.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_linux/file_uri.h"
#include "toolkit/platform_linux/portal_names.h"
#include "toolkit/platform_linux/url_policy.h"

namespace toolkit::platform_linux {

namespace {

GVariant* no_options() {
  return g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
}

std::expected<std::filesystem::path, DesktopError> absolute_path(
    const std::filesystem::path& path) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(path, error);
  if (error || path.empty()) {
    return std::unexpected(
        DesktopError{"\"" + path.string() + "\" is not a path that can be opened"});
  }
  return absolute.lexically_normal();
}

}  // namespace

void DesktopServices::start_open_url(std::string url, Done<OpenResult> done) {
  if (auto allowed = check_openable_url(url); !allowed) {
    done(std::unexpected(allowed.error()));
    return;
  }
  if (url_scheme(url) == "file") {
    auto path = path_of_file_uri(url);
    if (!path) return done(std::unexpected(DesktopError{"\"" + url + "\" is not a local file"}));
    start_open_with_system(std::move(*path), std::move(done));
    return;
  }
  bus_->invoke([this, url = std::move(url), done = std::move(done)]() mutable {
    bus_->call({portal::BUS_NAME, portal::OBJECT_PATH, portal::OPEN_URI, "OpenURI",
                g_variant_new("(ss@a{sv})", "", url.c_str(), no_options())},
               [this, url, done = std::move(done)](VariantPtr, const GError* error) mutable {
                 if (!error) return done({});
                 if (is_missing_service(error)) return done(run_opener(url));
                 done(std::unexpected(
                     DesktopError{"the desktop did not open " + url + ": " + error_text(error)}));
               });
  });
}

void DesktopServices::start_open_with_system(std::filesystem::path path, Done<OpenResult> done) {
  auto absolute = absolute_path(path);
  if (!absolute) return done(std::unexpected(absolute.error()));
  bus_->invoke([this, path = std::move(*absolute), done = std::move(done)]() mutable {
    // The portal takes the file itself, not its name.
    int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
      return done(std::unexpected(
          DesktopError{"cannot open " + path.string() + ": " + std::strerror(errno)}));
    }
    bus_->call_with_fd(
        {portal::BUS_NAME, portal::OBJECT_PATH, portal::OPEN_URI, "OpenFile",
         g_variant_new("(sh@a{sv})", "", 0, no_options())},
        fd, [this, path, done = std::move(done)](VariantPtr, const GError* error) mutable {
          if (!error) return done({});
          if (is_missing_service(error)) return done(run_opener(path.string()));
          done(std::unexpected(DesktopError{"the desktop did not open " + path.string() + ": " +
                                            error_text(error)}));
        });
    ::close(fd);
  });
}

void DesktopServices::start_reveal_path(std::filesystem::path path, Done<OpenResult> done) {
  auto absolute = absolute_path(path);
  if (!absolute) return done(std::unexpected(absolute.error()));
  bus_->invoke([this, path = std::move(*absolute), done = std::move(done)]() mutable {
    auto uri = file_uri(path.native());
    const char* uris[] = {uri.c_str(), nullptr};
    bus_->call({portal::FILE_MANAGER_NAME, portal::FILE_MANAGER_PATH, portal::FILE_MANAGER_NAME,
                "ShowItems", g_variant_new("(^ass)", uris, "")},
               [this, path, done = std::move(done)](VariantPtr, const GError* error) mutable {
                 if (!error) return done({});
                 // Without a file manager on the bus the folder is opened instead.
                 start_open_with_system(path.parent_path(), std::move(done));
               });
  });
}

OpenResult DesktopServices::run_opener(const std::string& target) const {
  // An argument vector, never a shell line; the target is an absolute path or an
  // address with a checked scheme, so it cannot be taken for an option.
  std::vector<gchar*> argv = {const_cast<gchar*>(options_.opener.c_str()),
                              const_cast<gchar*>(target.c_str()), nullptr};
  GError* raw_error = nullptr;
  // Without DO_NOT_REAP the child is reaped by GLib and never left a zombie.
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                     &raw_error)) {
    ErrorPtr error(raw_error);
    return std::unexpected(DesktopError{"no desktop portal answers and " + options_.opener +
                                        " could not be started (" + error_text(error.get()) +
                                        "); install xdg-utils or xdg-desktop-portal"});
  }
  return {};
}

}  // namespace toolkit::platform_linux
