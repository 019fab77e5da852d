#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/testing_dir.h"

namespace kestrov_kernel {

// A tmpfs of a few hundred KiB mounted on a private temporary folder, for tests of what
// happens when the disk is full. Mounting needs privileges; `mounted()` is false (and
// `why_not()` says why) where the test has none.
class SmallFs {
 public:
  explicit SmallFs(const char* size = "512k") {
    std::string options = std::string("size=") + size + ",mode=0700";
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
      mounted_ = true;
    else
      why_not_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
  }
  ~SmallFs() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  SmallFs(const SmallFs&) = delete;
  SmallFs& operator=(const SmallFs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace kestrov_kernel
