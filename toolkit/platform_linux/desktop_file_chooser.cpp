// File open/save dialogs: the file-chooser portal's request and response over D-Bus,
// zenity or kdialog when no portal runs.
#include <algorithm>
#include <map>

#include "toolkit/platform_linux/bus_thread.h"
#include "toolkit/platform_linux/desktop_requests.h"
#include "toolkit/platform_linux/desktop_services.h"
#include "toolkit/platform_linux/dialog_programs.h"
#include "toolkit/platform_linux/file_uri.h"
#include "toolkit/platform_linux/portal_names.h"

namespace toolkit::platform_linux {

namespace {

// The portal's request path for a token: the caller's unique name without its colon,
// dots made underscores.
std::string request_handle(std::string unique_name, const std::string& token) {
  if (!unique_name.empty() && unique_name.front() == ':') unique_name.erase(0, 1);
  std::replace(unique_name.begin(), unique_name.end(), '.', '_');
  return portal::REQUEST_PATH_PREFIX + unique_name + "/" + token;
}

GVariant* filters_variant(const std::vector<FileFilter>& filters) {
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(sa(us))"));
  for (const auto& filter : filters) {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    // Kind 0: a glob pattern.
    for (const auto& pattern : filter.patterns) {
      g_variant_builder_add(&patterns, "(us)", 0u, pattern.c_str());
    }
    g_variant_builder_add(&list, "(s@a(us))", filter.name.c_str(),
                          g_variant_builder_end(&patterns));
  }
  return g_variant_builder_end(&list);
}

GVariant* dialog_parameters(const FileDialogRequest& request, const std::string& token) {
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
  if (!request.accept_label.empty()) {
    g_variant_builder_add(&options, "{sv}", "accept_label",
                          g_variant_new_string(request.accept_label.c_str()));
  }
  if (!request.save) {
    g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(request.multiple));
    g_variant_builder_add(&options, "{sv}", "directory", g_variant_new_boolean(request.directory));
  } else if (!request.suggested_name.empty()) {
    g_variant_builder_add(&options, "{sv}", "current_name",
                          g_variant_new_string(request.suggested_name.c_str()));
  }
  if (!request.filters.empty()) {
    g_variant_builder_add(&options, "{sv}", "filters", filters_variant(request.filters));
  }
  if (request.start_folder) {
    // A byte string with its terminating zero, as the portal takes paths.
    g_variant_builder_add(&options, "{sv}", "current_folder",
                          g_variant_new_bytestring(request.start_folder->c_str()));
  }
  return g_variant_new("(ss@a{sv})", request.parent_window.c_str(), request.title.c_str(),
                       g_variant_builder_end(&options));
}

// The portal's answer: 0 chosen (the "uris" of the results), 1 cancelled, 2 ended
// otherwise (the dialog was closed).
PathsResult response_result(GVariant* parameters) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
    return std::unexpected(DesktopError{"the file chooser answered in an unknown form"});
  }
  guint32 response = 0;
  GVariant* raw_results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response, &raw_results);
  VariantPtr results(raw_results);
  if (response != 0) return std::nullopt;
  const gchar** uris = nullptr;
  if (!g_variant_lookup(results.get(), "uris", "^a&s", &uris) || !uris) return std::nullopt;
  std::vector<std::filesystem::path> paths;
  for (const gchar** uri = uris; *uri; ++uri) {
    auto path = path_of_file_uri(*uri);
    if (!path) {
      std::string error = "the file chooser gave \"" + std::string(*uri) +
                          "\", which is not a local file; choose a file on this computer";
      g_free(uris);
      return std::unexpected(DesktopError{error});
    }
    paths.push_back(std::move(*path));
  }
  g_free(uris);
  if (paths.empty()) return std::nullopt;
  return paths;
}

struct DialogRun {
  BusThread* bus;
  // The running programs by dialog number, where this one is taken out when it ends.
  std::map<std::uint64_t, GSubprocess*>* running;
  std::uint64_t id;
  GSubprocess* process;
  std::string program;
  std::move_only_function<void(PathsResult)> done;
};

void dialog_program_ended(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<DialogRun> run(static_cast<DialogRun*>(data));
  run->bus->finished();
  run->running->erase(run->id);
  gchar* output = nullptr;
  gchar* errors = nullptr;
  GError* raw_error = nullptr;
  bool ok =
      g_subprocess_communicate_utf8_finish(run->process, result, &output, &errors, &raw_error);
  ErrorPtr error(raw_error);
  PathsResult answer;
  if (!ok) {
    g_subprocess_force_exit(run->process);
    answer = std::unexpected(DesktopError{run->program + " failed: " + error_text(error.get())});
  } else if (!g_subprocess_get_if_exited(run->process)) {
    answer = std::unexpected(DesktopError{run->program + " was stopped before it answered"});
  } else {
    answer = dialog_program_result(run->program, g_subprocess_get_exit_status(run->process),
                                   output ? output : "", errors ? errors : "");
  }
  g_free(output);
  g_free(errors);
  g_object_unref(run->process);
  run->done(std::move(answer));
}

}  // namespace

void DesktopServices::start_file_dialog(std::uint64_t id, FileDialogRequest request,
                                        Done<PathsResult> done) {
  bus_->invoke([this, id, request = std::move(request), done = std::move(done)]() mutable {
    if (!bus_->connection()) return run_dialog_program(id, std::move(request), std::move(done));
    auto token = "kestrov" + std::to_string(id);
    auto handle = request_handle(bus_->unique_name(), token);
    auto parameters = dialog_parameters(request, token);
    auto method = request.save ? "SaveFile" : "OpenFile";
    requests_[id] = std::make_unique<ChooserRequest>(
        ChooserRequest{std::move(request), {}, 0, std::move(done)});
    // Listens before asking, so that no answer can come first.
    watch_response(id, handle);
    bus_->call({portal::BUS_NAME, portal::OBJECT_PATH, portal::FILE_CHOOSER, method, parameters},
               [this, id](VariantPtr reply, const GError* error) {
                 auto found = requests_.find(id);
                 if (found == requests_.end()) return;
                 // Cancelled only when the services end; their end answers every open dialog.
                 if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
                 if (error) {
                   auto request = std::move(found->second);
                   requests_.erase(found);
                   bus_->unsubscribe(request->subscription);
                   if (is_missing_service(error)) {
                     return run_dialog_program(id, std::move(request->request),
                                               std::move(request->done));
                   }
                   return request->done(std::unexpected(
                       DesktopError{"the file chooser could not be shown: " + error_text(error)}));
                 }
                 // Portals before version 0.9 chose the request path themselves.
                 const char* handle = nullptr;
                 g_variant_get(reply.get(), "(&o)", &handle);
                 if (found->second->handle != handle) watch_response(id, handle);
               });
  });
}

void DesktopServices::watch_response(std::uint64_t id, const std::string& handle) {
  auto& request = *requests_.at(id);
  bus_->unsubscribe(request.subscription);
  request.handle = handle;
  request.subscription = bus_->subscribe(
      portal::BUS_NAME, portal::REQUEST, "Response", handle.c_str(),
      [this, id](GVariant* parameters) { finish_request(id, response_result(parameters)); });
}

void DesktopServices::cancel_dialog(std::uint64_t id) {
  bus_->invoke([this, id] {
    if (auto program = dialog_programs_.find(id); program != dialog_programs_.end()) {
      g_subprocess_force_exit(program->second);
      return;
    }
    auto found = requests_.find(id);
    if (found == requests_.end()) return;
    // The dialog goes away; an answer that still comes finds no request.
    bus_->call({portal::BUS_NAME, found->second->handle.c_str(), portal::REQUEST, "Close", nullptr},
               [](VariantPtr, const GError*) {});
    finish_request(id, std::nullopt);
  });
}

void DesktopServices::finish_request(std::uint64_t id, PathsResult result) {
  auto found = requests_.find(id);
  if (found == requests_.end()) return;
  auto request = std::move(found->second);
  requests_.erase(found);
  bus_->unsubscribe(request->subscription);
  request->done(std::move(result));
}

void DesktopServices::run_dialog_program(std::uint64_t id, FileDialogRequest request,
                                         Done<PathsResult> done) {
  for (const auto& program : options_.dialog_programs) {
    auto kind = dialog_program_kind(program);
    gchar* found = kind ? g_find_program_in_path(program.c_str()) : nullptr;
    if (!found) continue;
    auto args = dialog_program_arguments(*kind, found, request);
    g_free(found);
    std::vector<const gchar*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    GError* raw_error = nullptr;
    GSubprocess* process =
        g_subprocess_newv(argv.data(),
                          static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                                        G_SUBPROCESS_FLAGS_STDERR_PIPE),
                          &raw_error);
    if (!process) {
      ErrorPtr error(raw_error);
      return done(std::unexpected(
          DesktopError{program + " could not be started: " + error_text(error.get())}));
    }
    bus_->started();
    g_subprocess_communicate_utf8_async(
        process, nullptr, bus_->cancellable(), dialog_program_ended,
        new DialogRun{bus_.get(), &dialog_programs_, id, process, program, std::move(done)});
    dialog_programs_[id] = process;
    return;
  }
  std::string why = bus_->connection() ? "no file-chooser portal runs" : bus_->connect_error();
  done(std::unexpected(DesktopError{"no file chooser is available (" + why +
                                    ", and neither zenity nor kdialog is installed); install "
                                    "xdg-desktop-portal-gtk or zenity"}));
}

}  // namespace toolkit::platform_linux
