#include "app/keychain.h"

#include <libsecret/secret.h>

#include <memory>

#include <fmt/format.h>

#include "kernel/json_record.h"
#include "kernel/json_text.h"
#include "kernel/log.h"

namespace kestrov_ide::keychain {
namespace {

constexpr std::string_view LOG_TARGET = "kestrov_ide::keychain";

// Entries are found by their two attributes alone, whatever schema name the
// program that wrote them used.
const SecretSchema* schema() {
  static const SecretSchema SCHEMA = {
      "org.kestrov.Ruderuz.Secret",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &SCHEMA;
}

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

KeyringError error_of(GError* raw, std::string_view fallback) {
  ErrorPtr error(raw);
  if (error && error->message) return KeyringError{error->message};
  return KeyringError{std::string(fallback)};
}

// Attribute values travel as D-Bus strings, which must be UTF-8.
kestrov_kernel::Result<void, KeyringError> check_names(const std::string& service,
                                                       const std::string& user) {
  if (!g_utf8_validate(service.data(), static_cast<gssize>(service.size()), nullptr) ||
      !g_utf8_validate(user.data(), static_cast<gssize>(user.size()), nullptr))
    return std::unexpected(KeyringError{"the keyring entry name is not valid UTF-8"});
  return {};
}

}  // namespace

kestrov_kernel::Result<KeyringEntry, KeyringError> KeyringEntry::open(std::string_view service,
                                                                      std::string_view user) {
  KeyringEntry entry{std::string(service), std::string(user)};
  if (auto ok = check_names(entry.service_, entry.user_); !ok) return std::unexpected(ok.error());
  GError* error = nullptr;
  SecretService* connection = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (connection == nullptr)
    return std::unexpected(error_of(error, "the Secret Service cannot be reached"));
  g_object_unref(connection);
  return entry;
}

kestrov_kernel::Result<std::string, KeyringError> KeyringEntry::get_password() const {
  GError* error = nullptr;
  gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "service", service_.c_str(),
                                             "username", user_.c_str(), nullptr);
  if (error != nullptr) {
    if (value != nullptr) secret_password_free(value);
    return std::unexpected(error_of(error, ""));
  }
  if (value == nullptr)
    return std::unexpected(
        KeyringError{fmt::format("no keyring entry for {} under {}", user_, service_)});
  std::string text(value);
  secret_password_free(value);
  return text;
}

kestrov_kernel::Result<void, KeyringError> KeyringEntry::set_password(
    std::string_view value_view) const {
  // The keyring takes the value as a C string.
  if (value_view.find('\0') != std::string_view::npos)
    return std::unexpected(KeyringError{"the value holds a NUL byte"});
  std::string value(value_view);
  std::string label = fmt::format("{} ({})", service_, user_);
  GError* error = nullptr;
  gboolean stored = secret_password_store_sync(
      schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error, "service",
      service_.c_str(), "username", user_.c_str(), nullptr);
  if (!stored || error != nullptr)
    return std::unexpected(error_of(error, "the keyring refused the value"));
  return {};
}

kestrov_kernel::Result<void, KeyringError> KeyringEntry::delete_password() const {
  GError* error = nullptr;
  // False without an error only says that nothing matched.
  secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "username",
                             user_.c_str(), nullptr);
  if (error != nullptr) return std::unexpected(error_of(error, ""));
  return {};
}

std::optional<KeyringEntry> keyring_entry(std::string_view user) {
  auto entry = KeyringEntry::open(SERVICE, user);
  if (!entry) {
    kestrov_kernel::log::warn(LOG_TARGET, "no credential store: {}", entry.error().text);
    return std::nullopt;
  }
  return std::move(*entry);
}

std::optional<std::string> keychain_get_password(std::string_view user) {
  if (auto entry = KeyringEntry::open(SERVICE, user)) {
    if (auto value = entry->get_password()) return std::move(*value);
  }
  auto older = KeyringEntry::open(OLDER_SERVICE, user);
  if (!older) return std::nullopt;
  auto value = older->get_password();
  if (!value) return std::nullopt;
  // The old entry goes only once the copy is safely written.
  auto entry = KeyringEntry::open(SERVICE, user);
  if (entry && entry->set_password(*value)) (void)older->delete_password();
  return std::move(*value);
}

void keychain_delete_password(std::string_view user) {
  if (auto entry = keyring_entry(user)) (void)entry->delete_password();
  if (auto older = KeyringEntry::open(OLDER_SERVICE, user)) (void)older->delete_password();
}

std::string Tokens::to_json() const {
  kestrov_kernel::Json object = kestrov_kernel::Json::object();
  object["access"] = access;
  object["refresh"] = refresh;
  object["expires_at"] = expires_at;
  return object.dump(-1, ' ', false, kestrov_kernel::Json::error_handler_t::replace);
}

std::optional<Tokens> Tokens::from_json(std::string_view text) {
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc || doc->repeated_key_at("") != nullptr) return std::nullopt;
  Tokens tokens;
  auto read = kestrov_kernel::read_named_record(
      kestrov_kernel::JsonIn(doc->value), "",
      {kestrov_kernel::required_field("access", tokens.access),
       kestrov_kernel::required_field("refresh", tokens.refresh),
       kestrov_kernel::required_field("expires_at", tokens.expires_at)});
  if (!read) return std::nullopt;
  return tokens;
}

std::optional<Tokens> ChatTokenStore::load() const {
  auto text = keychain_get_password(user_);
  if (!text) return std::nullopt;
  return Tokens::from_json(*text);
}

void ChatTokenStore::save(const Tokens& tokens) const {
  save_chat_tokens(*this, tokens);
}

void ChatTokenStore::delete_tokens() const {
  keychain_delete_password(user_);
}

ChatTokenStore chat_keyring_user(std::string_view account) {
  if (account == "main") return ChatTokenStore("chat-ai");
  return ChatTokenStore(fmt::format("{}:{}", "chat-ai", account));
}

void save_chat_tokens(const ChatTokenStore& store, const Tokens& tokens) {
  auto entry = keyring_entry(store.user());
  if (!entry) return;
  if (auto saved = entry->set_password(tokens.to_json()); !saved)
    kestrov_kernel::log::warn(LOG_TARGET, "could not keep the Chat AI sign-in: {}",
                              saved.error().text);
}

std::optional<std::string> RemoteKeyStore::load() const {
  return keychain_get_password(REMOTE_KEYS_USER);
}

void RemoteKeyStore::save(std::string_view text) const {
  save_remote_keys(text);
}

void save_remote_keys(std::string_view text) {
  auto entry = KeyringEntry::open(SERVICE, REMOTE_KEYS_USER);
  if (!entry) return;
  if (auto saved = entry->set_password(text); !saved)
    kestrov_kernel::log::warn(LOG_TARGET, "could not keep the Remote Control keys: {}",
                              saved.error().text);
}

}  // namespace kestrov_ide::keychain
