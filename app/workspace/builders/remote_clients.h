#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What this device tells and keeps about the computers and clients of a remote link.
namespace kestrov_ide::workspace::builders {

// A computer or client on the account: its kind word ("go", "vscode", "cli", "ide", …)
// and the name it gave itself.
struct ClientRecord {
  std::string kind;
  std::string name;
};

// The label the pages show for a client: its product name for the known kinds (compared
// exactly), else its own name.
std::string client_kind_label(const ClientRecord& client);

// The stored keys of the remote link, each standard base64 of 32 bytes.
struct DeviceKeys {
  std::string device_key;
  // Computer id → the key pinned when it was paired.
  std::map<std::string, std::string> pinned_keys;
};

using LinkKey = std::array<std::uint8_t, 32>;

struct PairedKeys {
  LinkKey device_key;
  LinkKey computer_key;
};

// This device's key and the key pinned for `computer_id`, decoded; none when the computer
// was never paired or either key is not base64 of exactly 32 bytes.
std::optional<PairedKeys> paired_computer_keys(const DeviceKeys& keys,
                                               const std::string& computer_id);

// This computer as it describes itself when pairing.
struct ComputerDescription {
  std::string name;
  std::string app_version;
};

// What a pairing request sends about this computer: its name, its platform, its version.
struct PairingDevice {
  std::string name;
  std::string platform;
  std::string app_version;
};

PairingDevice pairing_device_record(const ComputerDescription& computer);

}  // namespace kestrov_ide::workspace::builders
