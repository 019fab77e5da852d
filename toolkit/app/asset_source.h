#pragma once

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace toolkit {

// The bytes of an asset: borrowed from the program's static data, or owned when
// they had to be made (a rewritten icon).
class AssetBytes {
 public:
  static AssetBytes borrowed(std::string_view bytes) { return AssetBytes(bytes); }
  static AssetBytes owned(std::string bytes) { return AssetBytes(std::move(bytes)); }

  std::string_view view() const {
    if (const auto* owned = std::get_if<std::string>(&bytes_)) return *owned;
    return std::get<std::string_view>(bytes_);
  }
  bool is_owned() const { return std::holds_alternative<std::string>(bytes_); }

 private:
  explicit AssetBytes(std::string_view bytes) : bytes_(bytes) {}
  explicit AssetBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::variant<std::string_view, std::string> bytes_;
};

struct AssetError {
  std::string text;
  friend bool operator==(const AssetError&, const AssetError&) = default;
};

// Where images, icons and fonts come from, by path ("icons/zap.svg").
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The bytes of `path`; nullopt when there is no such asset.
  virtual std::expected<std::optional<AssetBytes>, AssetError> load(
      std::string_view path) const = 0;
  // The paths that begin with `prefix`.
  virtual std::expected<std::vector<std::string>, AssetError> list(
      std::string_view prefix) const = 0;
};

// A source with fixed contents, for tests and small programs. Lists in byte order.
class MemoryAssetSource : public AssetSource {
 public:
  MemoryAssetSource() = default;
  // Borrows `bytes`: they must outlive the source (static data).
  MemoryAssetSource& add(std::string path, std::string_view bytes);

  std::expected<std::optional<AssetBytes>, AssetError> load(std::string_view path) const override;
  std::expected<std::vector<std::string>, AssetError> list(std::string_view prefix) const override;

 private:
  std::map<std::string, std::string_view, std::less<>> files_;
};

}  // namespace toolkit
