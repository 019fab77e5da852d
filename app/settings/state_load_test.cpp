#include "app/settings/state_load.h"

#include <gtest/gtest.h>

#include "app/settings/state_saver.h"
#include "app/settings/unreadable_state.h"
#include "kernel/bilingual.h"
#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::settings {
namespace {

namespace fs = std::filesystem;
namespace log = kestrov_kernel::log;
using kestrov_kernel::ScopedEnv;
using kestrov_kernel::TempDir;

// A data folder of its own (KESTROV_HOME/ide) for one test.
class DataFolder {
 public:
  DataFolder() : env_({{"KESTROV_HOME", home_.path().c_str()}}) { fs::create_directories(dir()); }
  fs::path dir() const { return home_.path() / "ide"; }
  fs::path state_file() const { return dir() / "state.json"; }
  void write_state(std::string_view text) const {
    ASSERT_TRUE(kestrov_kernel::write_file_atomic(state_file(), text).has_value());
  }
  std::string read_state() const {
    return kestrov_kernel::read_file(state_file()).value_or("<none>");
  }
  std::vector<fs::path> kept_copies() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir()))
      if (entry.path().filename().string().starts_with("state.json.unreadable-"))
        out.push_back(entry.path());
    return out;
  }

 private:
  TempDir home_;
  ScopedEnv env_;
};

TEST(StateLoad, MissingFileGivesDefaultsAndTheMainAccount) {
  DataFolder data;
  PersistedUiState s = PersistedUiState::load();
  EXPECT_EQ(s, PersistedUiState{});
  s.ensure_main_entry();
  ASSERT_EQ(s.accounts.size(), 1u);
  EXPECT_EQ(s.accounts[0], AccountEntry{.id = "main"});
  EXPECT_EQ(s.account, "main");
}

TEST(StateLoad, ProjectsFirstIsForcedOnWithItsGrouping) {
  DataFolder data;
  data.write_state(R"({"side_projects_first": false, "side_sort": "", "welcomed": true})");
  PersistedUiState s = PersistedUiState::load();
  EXPECT_TRUE(s.side_projects_first);
  EXPECT_EQ(s.side_sort, "project");
  EXPECT_TRUE(s.welcomed);

  data.write_state(R"({"side_sort": ""})");
  EXPECT_EQ(PersistedUiState::load().side_sort, "");
}

TEST(StateLoad, UnreadableFileGivesDefaultsAndStaysOnDisk) {
  const char* cases[] = {"{\"recent\": [", R"({"language": null, "welcomed": true})",
                         "\xEF\xBB\xBF{\"welcomed\": true}", "{\"recent\": [\"\xC3\"]}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    DataFolder data;
    data.write_state(text);
    log::Capture capture;
    EXPECT_EQ(PersistedUiState::load(), PersistedUiState{});
    EXPECT_EQ(data.read_state(), text);
    EXPECT_TRUE(capture.records().empty());
  }
}

// The load keeps its silent defaults, but the first save does not destroy the old
// projects, accounts and shortcuts: their bytes are kept beside the new file.
TEST(StateLoad, FirstSaveKeepsACopyOfAnUnreadableFile) {
  DataFolder data;
  const std::string broken = R"({"projects": ["/p/one"], "keys": {"a": "ctrl-a"},)";
  data.write_state(broken);
  PersistedUiState s = PersistedUiState::load();
  s.welcomed = true;

  log::Capture capture;
  s.save();
  flush_state_save();
  EXPECT_EQ(data.read_state(), state_file_text(s));
  auto copies = data.kept_copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(kestrov_kernel::read_file(copies[0]).value_or(""), broken);
  EXPECT_EQ(capture.count(log::Level::Warn, copies[0].string()), 1u);

  // Only once: later saves replace the file the program wrote itself.
  s.save();
  flush_state_save();
  EXPECT_EQ(data.kept_copies().size(), 1u);
}

TEST(StateLoad, ReadableOrMissingFilesAreReplacedWithoutACopy) {
  for (bool present : {false, true}) {
    DataFolder data;
    if (present) data.write_state(R"({"welcomed": true})");
    PersistedUiState s = PersistedUiState::load();
    s.save();
    flush_state_save();
    EXPECT_EQ(data.read_state(), state_file_text(s));
    EXPECT_TRUE(data.kept_copies().empty());
  }
}

TEST(StateLoad, AFolderInTheFilesPlaceCountsAsUnreadableAndIsLeftAlone) {
  DataFolder data;
  // It can neither be read nor copied nor replaced: the save reports one failure.
  fs::create_directories(data.state_file() / "inner");
  EXPECT_EQ(PersistedUiState::load(), PersistedUiState{});
  EXPECT_TRUE(state_file_needs_keeping(data.state_file()));
  log::Capture capture;
  PersistedUiState{}.save();
  flush_state_save();
  EXPECT_EQ(capture.count(log::Level::Warn, "could not save the IDE state: "), 1u);
  EXPECT_TRUE(fs::is_directory(data.state_file() / "inner"));
}

TEST(KeepStateFileCopy, NeverReplacesAnEarlierCopy) {
  TempDir dir;
  const fs::path file = dir.path() / "state.json";
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(file, "new").has_value());
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(dir.path() / "state.json.unreadable-42", "old")
                  .has_value());
  auto kept = keep_state_file_copy(file, 42);
  ASSERT_TRUE(kept.has_value()) << kept.error().text;
  EXPECT_EQ(kept->filename(), "state.json.unreadable-42-1");
  EXPECT_EQ(kestrov_kernel::read_file(*kept).value_or(""), "new");
  EXPECT_EQ(kestrov_kernel::read_file(dir.path() / "state.json.unreadable-42").value_or(""), "old");
  EXPECT_FALSE(keep_state_file_copy(dir.path() / "missing.json", 42).has_value());
}

TEST(EnsureMainEntry, PutsAccountsAndProjectsInOrder) {
  PersistedUiState only_a2;
  only_a2.accounts = {AccountEntry{.id = "a2"}};
  only_a2.account = "main";
  only_a2.ensure_main_entry();
  EXPECT_EQ(only_a2.account, "a2");
  EXPECT_EQ(only_a2.accounts.size(), 1u);

  PersistedUiState s;
  s.accounts = {AccountEntry{.id = "main"}, AccountEntry{.id = "a2"}};
  s.account = "a2";
  s.projects = {"P", "Q"};
  s.project_accounts = {{"P", "a9"}, {"R", "a9"}};
  s.ensure_main_entry();
  EXPECT_EQ(s.account, "a2");
  EXPECT_EQ(s.project_accounts, (StringMap{{"P", "main"}, {"Q", "main"}, {"R", "a9"}}));
}

TEST(NextAccountId, TakesTheFirstFreeNumberFromTwo) {
  struct Case {
    std::vector<std::string> ids;
    std::string next;
  } cases[] = {{{}, "a2"},
               {{"main"}, "a2"},
               {{"main", "a2", "a4"}, "a3"},
               {{"a2", "a3"}, "a4"},
               {{"a1"}, "a2"}};
  for (const Case& c : cases) {
    PersistedUiState s;
    for (const auto& id : c.ids) s.accounts.push_back(AccountEntry{.id = id});
    EXPECT_EQ(s.next_account_id(), c.next);
  }
}

TEST(SystemLocale, TakesTheFirstUsableVariable) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    std::string locale;
    bool english;  // with `language` empty
  } cases[] = {
      {nullptr, "", "C", "", false},
      {"POSIX", nullptr, "en_US.UTF-8", "en_US.UTF-8", true},
      {"C.UTF-8", nullptr, "en_US.UTF-8", "C.UTF-8", false},
      {"\xFF", "vi_VN", "en_US.UTF-8", "vi_VN", false},
      {nullptr, nullptr, "en_GB", "en_GB", true},
      {nullptr, nullptr, nullptr, "", false},
  };
  for (const Case& c : cases) {
    ScopedEnv env({{"LC_ALL", c.lc_all}, {"LC_MESSAGES", c.lc_messages}, {"LANG", c.lang}});
    EXPECT_EQ(system_locale(), c.locale);
    EXPECT_EQ(starts_in_english(PersistedUiState{}), c.english) << c.locale;
  }
}

TEST(LocaleIsEnglish, LooksAtTheTrimmedLowerCaseStart) {
  EXPECT_TRUE(locale_is_english(" EN_gb "));
  EXPECT_TRUE(
      locale_is_english("\xE2\x80\x83"
                        "en"));  // em space
  EXPECT_TRUE(locale_is_english("English"));
  EXPECT_FALSE(locale_is_english("e"));
  EXPECT_FALSE(locale_is_english("vi_VN"));
  EXPECT_FALSE(locale_is_english(""));
}

TEST(StartLanguage, TheSettingWinsOnlyWhenExactlyEnOrVi) {
  struct Case {
    const char* language;
    const char* lang;
    bool english;
  } cases[] = {
      {"vi", "en_US.UTF-8", false}, {"EN", "vi_VN", false}, {"en", "vi_VN", true},
      {"", "en_US.UTF-8", true},    {"vie", "en_US", true},
  };
  for (const Case& c : cases) {
    ScopedEnv env({{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}});
    PersistedUiState s;
    s.language = c.language;
    EXPECT_EQ(starts_in_english(s), c.english) << c.language << " " << c.lang;
  }
}

TEST(StartLanguage, StartUpSetsTheFlagAndTheMainAccount) {
  const bool before = kestrov_kernel::UI_ENGLISH.load();
  DataFolder data;
  ScopedEnv env({{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "vi_VN"}});
  data.write_state(R"({"language": "en"})");
  PersistedUiState s = load_state_at_start();
  EXPECT_TRUE(kestrov_kernel::UI_ENGLISH.load());
  EXPECT_EQ(s.account, "main");
  data.write_state(R"({"language": "xx"})");
  load_state_at_start();
  EXPECT_FALSE(kestrov_kernel::UI_ENGLISH.load());
  kestrov_kernel::UI_ENGLISH.store(before);
}

}  // namespace
}  // namespace kestrov_ide::settings
