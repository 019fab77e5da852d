#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/result.h"

// Secrets kept in the user's system keyring (the Secret Service over D-Bus), one
// entry per secret, addressed by a service name and a user name: the Chat AI
// sign-in tokens of each account and the Remote Control keys. Nothing here is ever
// written into the data folder or the log.
//
// Every call below blocks on D-Bus round trips to the keyring daemon (and may wait
// for it to start): call them from the blocking pool, never from the UI thread.
namespace kestrov_ide::keychain {

// The service every entry is kept under.
inline constexpr std::string_view SERVICE = "KESTROV Ruderuz";
// The service an older version kept them under; read once and moved.
inline constexpr std::string_view OLDER_SERVICE = "KESTROV IDE";

struct KeyringError {
  std::string text;
};

// One entry (service, user) of the system keyring.
class KeyringEntry {
 public:
  // Checks that the names can address an entry and that the Secret Service can be
  // reached.
  static kestrov_kernel::Result<KeyringEntry, KeyringError> open(std::string_view service,
                                                                 std::string_view user);

  const std::string& service() const { return service_; }
  const std::string& user() const { return user_; }

  // The value; an error when the entry is missing or cannot be read.
  kestrov_kernel::Result<std::string, KeyringError> get_password() const;
  // Creates or replaces the value.
  kestrov_kernel::Result<void, KeyringError> set_password(std::string_view value) const;
  // Removes every item of the entry; a missing entry is no error.
  kestrov_kernel::Result<void, KeyringError> delete_password() const;

 private:
  KeyringEntry(std::string service, std::string user)
      : service_(std::move(service)), user_(std::move(user)) {}

  std::string service_;
  std::string user_;
};

// Opens the entry (SERVICE, user), for writing and deleting; none, with the
// warning "no credential store: …", when it cannot be opened.
std::optional<KeyringEntry> keyring_entry(std::string_view user);

// The value of the user's entry. A value found only under OLDER_SERVICE is copied
// under SERVICE, and the old entry is deleted only once the copy is written, so a
// failed move loses nothing and is tried again on the next read. Logs nothing.
std::optional<std::string> keychain_get_password(std::string_view user);

// Deletes the user's entry under both service names; failures are ignored.
void keychain_delete_password(std::string_view user);

// The Chat AI sign-in of one account.
struct Tokens {
  // Sent as the Bearer credential.
  std::string access;
  std::string refresh;
  // When the access token expires, as the sign-in code computes it.
  std::int64_t expires_at = 0;

  bool operator==(const Tokens&) const = default;

  // Compact JSON, keys in the order access, refresh, expires_at.
  std::string to_json() const;
  // None for anything but an object with the three members of the right types.
  static std::optional<Tokens> from_json(std::string_view text);
};

// The keyring home of one account's Chat AI sign-in.
class ChatTokenStore {
 public:
  explicit ChatTokenStore(std::string user) : user_(std::move(user)) {}

  // The keyring user name: "chat-ai" or "chat-ai:<account>".
  const std::string& user() const { return user_; }

  // A stored value that is not valid tokens JSON counts as no tokens.
  std::optional<Tokens> load() const;
  void save(const Tokens& tokens) const;
  // Removes the sign-in under both service names.
  void delete_tokens() const;

 private:
  std::string user_;
};

// The token store of an account: user name "chat-ai" for "main", else "chat-ai:<name>".
ChatTokenStore chat_keyring_user(std::string_view account);

// Writes the tokens; a failure is logged as a warning and not returned.
void save_chat_tokens(const ChatTokenStore& store, const Tokens& tokens);

// The Remote Control keys: one text (the JSON of the device keys) kept unchanged
// under the user name "remote-keys".
class RemoteKeyStore {
 public:
  std::optional<std::string> load() const;
  void save(std::string_view text) const;
};

inline constexpr std::string_view REMOTE_KEYS_USER = "remote-keys";

// Writes the Remote Control keys; a failure is logged as a warning and not returned.
void save_remote_keys(std::string_view text);

}  // namespace kestrov_ide::keychain
