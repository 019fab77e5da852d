#include "toolkit/platform_linux/dialog_programs.h"

#include <gtest/gtest.h>

namespace toolkit::platform_linux {
namespace {

using Args = std::vector<std::string>;

TEST(DialogPrograms, ArgumentsShowTheRequestedDialog) {
  const std::vector<FileFilter> images = {{"Images", {"*.png", "*.jpg"}}};
  struct Case {
    const char* name;
    DialogProgram kind;
    FileDialogRequest request;
    Args expected;
  };
  const Case cases[] = {
      {"zenity, several files",
       DialogProgram::Zenity,
       {.title = "Attach files", .multiple = true, .filters = images, .start_folder = "/home/u"},
       {"zenity", "--file-selection", "--title=Attach files", "--multiple", "--separator=\n",
        "--filename=/home/u/", "--file-filter=Images | *.png *.jpg"}},
      {"zenity, a folder",
       DialogProgram::Zenity,
       {.title = "Open folder…", .directory = true},
       {"zenity", "--file-selection", "--title=Open folder…", "--directory"}},
      {"zenity, save",
       DialogProgram::Zenity,
       {.save = true, .start_folder = "/home/u/", .suggested_name = "a b.md"},
       {"zenity", "--file-selection", "--save", "--confirm-overwrite",
        "--filename=/home/u/a b.md"}},
      {"kdialog, several files",
       DialogProgram::Kdialog,
       {.title = "Attach files", .multiple = true, .filters = images},
       {"kdialog", "--title", "Attach files", "--getopenfilename", ".", "*.png *.jpg|Images",
        "--multiple", "--separate-output"}},
      {"kdialog, a folder",
       DialogProgram::Kdialog,
       {.directory = true, .start_folder = "/srv"},
       {"kdialog", "--getexistingdirectory", "/srv/"}},
      {"kdialog, save",
       DialogProgram::Kdialog,
       {.save = true, .start_folder = "/home/u", .suggested_name = "report.md"},
       {"kdialog", "--getsavefilename", "/home/u/report.md"}},
  };
  for (const auto& c : cases) {
    auto program = c.kind == DialogProgram::Zenity ? "zenity" : "kdialog";
    EXPECT_EQ(dialog_program_arguments(c.kind, program, c.request), c.expected) << c.name;
  }
  EXPECT_EQ(dialog_program_kind("/usr/bin/kdialog"), DialogProgram::Kdialog);
  EXPECT_EQ(dialog_program_kind("zenity"), DialogProgram::Zenity);
  EXPECT_EQ(dialog_program_kind("/usr/bin/xdg-open"), std::nullopt);
}

TEST(DialogPrograms, ResultFollowsTheExitStatus) {
  using Paths = std::vector<std::filesystem::path>;
  auto chosen = dialog_program_result("zenity", 0, "/home/u/a b.txt\n/home/u/c.txt\n", "");
  ASSERT_TRUE(chosen && *chosen);
  EXPECT_EQ(**chosen, (Paths{"/home/u/a b.txt", "/home/u/c.txt"}));

  auto cancelled = dialog_program_result("zenity", 1, "", "");
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(*cancelled, std::nullopt);

  auto failed = dialog_program_result("kdialog", 254, "", "cannot connect to X server\n");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text, "kdialog ended with status 254: cannot connect to X server");
}

}  // namespace
}  // namespace toolkit::platform_linux
