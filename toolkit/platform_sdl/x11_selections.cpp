#include "toolkit/platform_sdl/x11_selections.h"

#include <pthread.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace toolkit::sdl {

namespace {

constexpr std::uint32_t WHOLE_PROPERTY = 0x3fffffff;  // in 32-bit units

}  // namespace

std::expected<std::unique_ptr<X11Selections>, SdlError> X11Selections::connect(
    const std::string& display) {
  int screen_number = 0;
  xcb_connection_t* connection =
      xcb_connect(display.empty() ? nullptr : display.c_str(), &screen_number);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    std::string which = display.empty() ? "named by DISPLAY" : display;
    return std::unexpected(SdlError{"cannot connect to the X server " + which +
                                    "; check that it runs and lets this user in"});
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number && screens.rem > 1; ++i) xcb_screen_next(&screens);
  std::uint32_t root = screens.data->root;
  std::uint32_t window = xcb_generate_id(connection);
  std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  auto selections = std::make_unique<X11Selections>(Key{}, connection, root, window);
  selections->transfer_property_ = selections->atom("KESTROV_SELECTION");
  selections->incr_ = selections->atom("INCR");
  selections->stop_ = selections->atom("KESTROV_STOP");
  selections->timestamp_property_ = selections->atom("KESTROV_TIMESTAMP");
  for (const char* name : {"CLIPBOARD", "TARGETS", "TIMESTAMP", "UTF8_STRING"}) {
    selections->atom(name);
  }
  // Pieces stay below what one request can carry.
  std::size_t largest = static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4;
  selections->piece_size_ = std::min(selections->piece_size_, largest - 1024);
  // Other programs ask for our selections at any time; this thread answers them at once,
  // so the UI thread only waits a bounded time for the replies it asked for.
  selections->thread_ = std::thread([raw = selections.get()] {
    ::pthread_setname_np(::pthread_self(), "kestrov-x11sel");
    raw->run();
  });
  return selections;
}

X11Selections::X11Selections(Key, xcb_connection_t* connection, std::uint32_t root,
                             std::uint32_t window)
    : connection_(connection), root_(root), window_(window) {}

X11Selections::~X11Selections() {
  if (thread_.joinable()) {
    // The event thread ends at a message of our own.
    xcb_client_message_event_t stop{};
    stop.response_type = XCB_CLIENT_MESSAGE;
    stop.format = 32;
    stop.window = window_;
    stop.type = stop_;
    xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&stop));
    xcb_flush(connection_);
    thread_.join();
  }
  xcb_destroy_window(connection_, window_);
  xcb_disconnect(connection_);
}

std::uint32_t X11Selections::atom(std::string_view name) {
  std::lock_guard lock(atoms_mutex_);
  if (auto it = atoms_.find(name); it != atoms_.end()) return it->second;
  auto reply = owned_reply(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  std::uint32_t atom = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
  if (atom != XCB_ATOM_NONE) atoms_.emplace(std::string(name), atom);
  return atom;
}

std::string X11Selections::atom_name(std::uint32_t atom) {
  {
    std::lock_guard lock(atoms_mutex_);
    for (const auto& [name, known] : atoms_) {
      if (known == atom) return name;
    }
  }
  auto reply = owned_reply(
      xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
  if (!reply) return {};
  std::string name(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
  std::lock_guard lock(atoms_mutex_);
  atoms_.emplace(name, atom);
  return name;
}

bool X11Selections::own(std::string_view selection, SelectionTargets targets) {
  std::uint32_t selection_atom = atom(selection);
  Owned owned;
  for (auto& [name, bytes] : targets) owned.targets[atom(name)] = std::move(bytes);
  // Owners give the server time they took the selection at (not CurrentTime), so
  // that late requests for an older selection can be told apart.
  owned.time = server_time();
  std::uint32_t time = owned.time;
  {
    std::lock_guard lock(mutex_);
    owned_[selection_atom] = std::move(owned);
  }
  xcb_set_selection_owner(connection_, window_, selection_atom, time);
  return owns(selection);
}

std::uint32_t X11Selections::server_time() {
  std::unique_lock lock(mutex_);
  awaiting_time_ = true;
  time_.reset();
  // An empty append changes nothing but still reports the change with the time.
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, timestamp_property_,
                      XCB_ATOM_INTEGER, 32, 0, nullptr);
  xcb_flush(connection_);
  replied_.wait_for(lock, reply_timeout_, [&] { return time_.has_value(); });
  awaiting_time_ = false;
  return time_.value_or(XCB_CURRENT_TIME);
}

std::uint32_t X11Selections::owner(std::string_view selection) {
  auto reply = owned_reply(xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr));
  return reply ? reply->owner : std::uint32_t{XCB_WINDOW_NONE};
}

bool X11Selections::owns(std::string_view selection) {
  return owner(selection) == window_;
}

std::optional<std::vector<std::string>> X11Selections::targets(std::string_view selection) {
  if (owner(selection) == XCB_WINDOW_NONE) return std::nullopt;
  auto bytes = convert(selection, "TARGETS");
  if (!bytes) return std::nullopt;
  std::vector<std::string> names;
  for (std::uint32_t target : as_atoms(*bytes)) {
    if (auto name = atom_name(target); !name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::optional<Bytes> X11Selections::convert(std::string_view selection, std::string_view target) {
  std::lock_guard one_at_a_time(read_mutex_);
  std::uint32_t selection_atom = atom(selection), target_atom = atom(target);
  std::unique_lock lock(mutex_);
  read_ = Read{selection_atom, target_atom};
  xcb_convert_selection(connection_, window_, selection_atom, target_atom, transfer_property_,
                        XCB_CURRENT_TIME);
  xcb_flush(connection_);
  // Each reply (and each piece of a large one) restarts the wait.
  std::uint64_t seen = 0;
  while (!read_->done) {
    if (!replied_.wait_for(lock, reply_timeout_,
                           [&] { return read_->done || read_->progress != seen; })) {
      break;
    }
    seen = read_->progress;
  }
  Read read = std::move(*read_);
  read_.reset();
  if (!read.done || read.failed) return std::nullopt;
  return std::move(read.data);
}

std::optional<std::string> X11Selections::root_text_property(std::string_view name) {
  auto property = read_property(root_, atom(name));
  if (!property || property->type == XCB_ATOM_NONE || property->format != 8) return std::nullopt;
  return std::string(as_text(property->bytes));
}

std::optional<X11Selections::Property> X11Selections::read_property(std::uint32_t window,
                                                                    std::uint32_t property,
                                                                    bool remove) {
  auto reply = owned_reply(
      xcb_get_property_reply(connection_,
                             xcb_get_property(connection_, remove, window, property,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, WHOLE_PROPERTY),
                             nullptr));
  if (!reply) return std::nullopt;
  auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
  auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
  return Property{reply->type, reply->format, Bytes(data, data + length)};
}

void X11Selections::run() {
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    auto owned = owned_reply(event);
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
        reinterpret_cast<xcb_client_message_event_t*>(event)->type == stop_) {
      return;
    }
    handle_event(event);
  }
  // The connection broke: a waiting read ends now.
  std::lock_guard lock(mutex_);
  if (read_) {
    read_->done = read_->failed = true;
    replied_.notify_all();
  }
}

void X11Selections::handle_event(const void* raw) {
  auto* event = static_cast<const xcb_generic_event_t*>(raw);
  switch (event->response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
      answer_request(raw);
      break;
    case XCB_SELECTION_NOTIFY:
      receive_notify(raw);
      break;
    case XCB_SELECTION_CLEAR: {
      auto* clear = static_cast<const xcb_selection_clear_event_t*>(raw);
      std::lock_guard lock(mutex_);
      owned_.erase(clear->selection);
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      auto* change = static_cast<const xcb_property_notify_event_t*>(raw);
      if (change->state == XCB_PROPERTY_DELETE) {
        continue_send(change->window, change->atom);
      } else if (change->window == window_ && change->atom == timestamp_property_) {
        std::lock_guard lock(mutex_);
        if (awaiting_time_) time_ = change->time;
        replied_.notify_all();
      } else if (change->window == window_ && change->atom == transfer_property_) {
        receive_piece();
      }
      break;
    }
    default:
      break;
  }
}

void X11Selections::answer_request(const void* raw) {
  auto* request = static_cast<const xcb_selection_request_event_t*>(raw);
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request->time;
  notify.requestor = request->requestor;
  notify.selection = request->selection;
  notify.target = request->target;
  // Old clients name no property: the target's name serves.
  std::uint32_t property = request->property != XCB_ATOM_NONE ? request->property : request->target;
  notify.property = XCB_ATOM_NONE;
  auto answer = [&](std::uint32_t type, std::uint8_t format, std::size_t length, const void* data) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, type,
                        format, static_cast<std::uint32_t>(length), data);
    notify.property = property;
  };
  {
    std::lock_guard lock(mutex_);
    auto owned = owned_.find(request->selection);
    if (owned != owned_.end()) {
      if (request->target == atom("TIMESTAMP")) {
        answer(XCB_ATOM_INTEGER, 32, 1, &owned->second.time);
      } else if (request->target == atom("TARGETS")) {
        std::vector<std::uint32_t> offered{atom("TARGETS"), atom("TIMESTAMP")};
        for (const auto& [target, bytes] : owned->second.targets) offered.push_back(target);
        answer(XCB_ATOM_ATOM, 32, offered.size(), offered.data());
      } else if (auto found = owned->second.targets.find(request->target);
                 found != owned->second.targets.end()) {
        const auto& bytes = found->second;
        if (bytes->size() > piece_size_) {
          // Too large for one request: announce the size, then send a piece each time
          // the requestor deletes the last one.
          auto size = static_cast<std::uint32_t>(bytes->size());
          std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
          xcb_change_window_attributes(connection_, request->requestor, XCB_CW_EVENT_MASK, &events);
          answer(incr_, 32, 1, &size);
          std::erase_if(sends_, [&](const Send& send) {
            return send.requestor == request->requestor && send.property == property;
          });
          sends_.push_back({request->requestor, property, request->target, bytes, 0});
        } else {
          answer(request->target, 8, bytes->size(), bytes->data());
        }
      }
    }
  }
  xcb_send_event(connection_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(connection_);
}

void X11Selections::continue_send(std::uint32_t window, std::uint32_t property) {
  std::lock_guard lock(mutex_);
  auto send = std::find_if(sends_.begin(), sends_.end(), [&](const Send& s) {
    return s.requestor == window && s.property == property;
  });
  if (send == sends_.end()) return;
  // The requestor took the last piece; an empty piece ends the transfer.
  std::size_t piece = std::min(piece_size_, send->data->size() - send->offset);
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, send->type, 8,
                      static_cast<std::uint32_t>(piece), send->data->data() + send->offset);
  send->offset += piece;
  if (piece == 0) sends_.erase(send);
  xcb_flush(connection_);
}

void X11Selections::receive_notify(const void* raw) {
  auto* notify = static_cast<const xcb_selection_notify_event_t*>(raw);
  std::lock_guard lock(mutex_);
  if (!read_ || read_->done || notify->requestor != window_ ||
      notify->selection != read_->selection || notify->target != read_->target) {
    return;
  }
  std::optional<Property> taken;
  if (notify->property != XCB_ATOM_NONE) taken = read_property(window_, notify->property, true);
  if (!taken) {
    read_->done = read_->failed = true;
  } else if (taken->type == incr_) {
    // Deleting the size announcement (done by taking it) asks for the first piece.
    read_->pieces = true;
    ++read_->progress;
  } else {
    read_->data = std::move(taken->bytes);
    read_->done = true;
  }
  replied_.notify_all();
}

void X11Selections::receive_piece() {
  std::lock_guard lock(mutex_);
  if (!read_ || !read_->pieces || read_->done) return;
  auto taken = read_property(window_, transfer_property_, true);
  if (!taken) {
    read_->done = read_->failed = true;
  } else if (taken->bytes.empty()) {
    read_->done = true;
  } else {
    read_->data.insert(read_->data.end(), taken->bytes.begin(), taken->bytes.end());
    ++read_->progress;
  }
  replied_.notify_all();
}

}  // namespace toolkit::sdl
