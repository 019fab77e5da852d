#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/builders/chat_option.h"
#include "app/workspace/builders/file_url.h"
#include "app/workspace/builders/filter_items.h"
#include "app/workspace/builders/remote_clients.h"
#include "app/workspace/builders/usage_summary.h"
#include "app/workspace/builders/wildcard_match.h"
#include "kernel/base64.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::builders {
namespace {

using kestrov_kernel::ScopedUiLanguage;

TEST(UsageSummaryText, ShowsOnlyTheFiguresThatAreKnown) {
  ScopedUiLanguage english(true);
  EXPECT_EQ(usage_summary_text("Usage", {"12.3K", "800", std::nullopt, std::nullopt, 0}),
            "Usage\nIn 12.3K · out 800");
  EXPECT_EQ(usage_summary_text("Usage", {"1K", "2K", 0, "12,500 ₫", 3}),
            "Usage\nIn 1K · out 2K\nCache hits 0%\nThis session ≈ 12,500 ₫\nCompacted 3 times");
}

TEST(UsageSummaryText, CompactionLineCountsInEachLanguage) {
  struct Case {
    bool english;
    std::uint64_t count;
    const char* last_line;
  };
  for (const Case& c : {Case{true, 1, "Compacted 1 time"}, Case{true, 2, "Compacted 2 times"},
                        Case{false, 1, "Đã nén 1 lần"}, Case{false, 5, "Đã nén 5 lần"}}) {
    ScopedUiLanguage language(c.english);
    const std::string text =
        usage_summary_text("T", {"1", "2", std::nullopt, std::nullopt, c.count});
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.last_line);
  }
  ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(usage_summary_text("T", {"1", "2", 40, "5 ₫", 0}),
            "T\nVào 1 · ra 2\nTrúng cache 40%\nPhiên này ≈ 5 ₫");
}

TEST(WildcardMatch, MatchesTheWholeTextByCharacters) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  for (const Case& c : {
           Case{"*", "", true}, Case{"?", "", false}, Case{"", "", true}, Case{"", "a", false},
           Case{"a*b", "ab", true}, Case{"a*b", "axxb", true}, Case{"a*b", "abx", false},
           Case{"*.rs", "main.rs", true}, Case{"*.rs", "main.rs.bak", false},
           Case{"*.RS", "main.rs", false},  // case counts
           Case{"?.txt", "é.txt", true},    // one character, two bytes
           Case{"??.txt", "é.txt", false}, Case{"a*b*c", "a-b-b-c", true},
           Case{"a*b*c", "a-b-b-", false}, Case{"**a**", "bab", true},
           Case{"[ab]", "a", false},  // no classes
           Case{"\\*", "*", false},   // no escapes
       }) {
    EXPECT_EQ(wildcard_match(c.pattern, c.text), c.matches)
        << "pattern " << c.pattern << ", text " << c.text;
  }
}

TEST(WildcardMatch, ManyStarsOverALongMissStayQuick) {
  // A backtracking matcher takes exponential time here.
  EXPECT_FALSE(wildcard_match("*a*a*a*a*a*a*a*a*a*a*b", std::string(2000, 'a')));
}

TEST(FileUrlToPath, TakesLocalAbsolutePathsAndDecodesEscapes) {
  struct Case {
    const char* url;
    std::optional<std::string> path;
  };
  for (const Case& c : {
           Case{"file:///home/me/a.txt", "/home/me/a.txt"},
           Case{"file://localhost/home/me/a.txt", "/home/me/a.txt"}, Case{"file://", std::nullopt},
           Case{"file://localhost", std::nullopt}, Case{"file://example.com/a", std::nullopt},
           Case{"FILE:///a", std::nullopt}, Case{"https:///a", std::nullopt},
           Case{"file://a/b", std::nullopt}, Case{"file:///my%20notes/b%2fc", "/my notes/b/c"},
           Case{"file:///%e1%BA%A1", "/ạ"},  // either case of hex digits
           Case{"file:///50%", "/50%"}, Case{"file:///50%2", "/50%2"},
           Case{"file:///a%zzb", "/a%zzb"},
           Case{"file:///bad%FF", std::nullopt},  // not UTF-8 once decoded
           Case{"file:///%C3", std::nullopt},
           Case{"file:///etc/passwd%00.png", std::nullopt},  // would open /etc/passwd
       }) {
    const auto path = file_url_to_path(c.url);
    if (c.path) {
      ASSERT_TRUE(path) << c.url;
      EXPECT_EQ(path->string(), *c.path) << c.url;
    } else {
      EXPECT_FALSE(path) << c.url << " gave " << path->string();
    }
  }
}

TEST(ClientKindLabel, NamesTheKnownKindsExactlyAndElseTheClientsOwnName) {
  struct Case {
    const char* kind;
    const char* label;
  };
  for (const Case& c : {Case{"go", "KESTROV Go"}, Case{"vscode", "VS Code"}, Case{"cli", "CLI"},
                        Case{"ide", "Ruderuz"}, Case{"Go", "Studio PC"}, Case{"go ", "Studio PC"},
                        Case{"", "Studio PC"}}) {
    EXPECT_EQ(client_kind_label({c.kind, "Studio PC"}), c.label) << "kind '" << c.kind << "'";
  }
}

TEST(PairedComputerKeys, GivesBothKeysOnlyWhenEachIsThirtyTwoBytes) {
  const std::string own(32, '\x01');
  const std::string pin(32, '\x02');
  DeviceKeys keys{kestrov_kernel::base64_encode(own),
                  {{"pc-1", kestrov_kernel::base64_encode(pin)},
                   {"short", kestrov_kernel::base64_encode(std::string(31, 'x'))},
                   {"broken", "not base64!"}}};
  const auto paired = paired_computer_keys(keys, "pc-1");
  ASSERT_TRUE(paired);
  EXPECT_EQ(paired->device_key[0], 1);
  EXPECT_EQ(paired->device_key[31], 1);
  EXPECT_EQ(paired->computer_key[31], 2);

  EXPECT_FALSE(paired_computer_keys(keys, "pc-2")) << "never paired";
  EXPECT_FALSE(paired_computer_keys(keys, "short"));
  EXPECT_FALSE(paired_computer_keys(keys, "broken"));
  keys.device_key = kestrov_kernel::base64_encode(std::string(33, 'x'));
  EXPECT_FALSE(paired_computer_keys(keys, "pc-1")) << "this device's key is the wrong size";
}

TEST(PairingDeviceRecord, SendsTheNameThePlatformAndTheVersion) {
  const PairingDevice device = pairing_device_record({"studio", "1.0.32"});
  EXPECT_EQ(device.name, "studio");
  EXPECT_EQ(device.platform, "linux");
  EXPECT_EQ(device.app_version, "1.0.32");
}

struct Named {
  std::string name;
};

TEST(FilterItemsByName, KeepsTheOrderAndIgnoresCaseAndSurroundingSpace) {
  const std::array<Named, 4> items{{{"Claude Sonnet"}, {"GPT-5"}, {"sonnet mini"}, {"Đức Model"}}};
  const auto names = [&](std::string_view search) {
    std::vector<std::string> kept;
    for (const Named* item :
         filter_items_by_name(std::span<const Named>(items), search, &Named::name))
      kept.push_back(item->name);
    return kept;
  };
  using Names = std::vector<std::string>;
  const Names all{"Claude Sonnet", "GPT-5", "sonnet mini", "Đức Model"};
  EXPECT_EQ(names(""), all);
  EXPECT_EQ(names("   "), all);
  EXPECT_EQ(names("\t \n"), all);
  EXPECT_EQ(names("  SONNET "), (Names{"Claude Sonnet", "sonnet mini"}));
  EXPECT_EQ(names("đức"), (Names{"Đức Model"})) << "lower case beyond ASCII";
  EXPECT_EQ(names("sonnet  mini"), (Names{})) << "inner spaces stay";
  // The result points at the items themselves.
  EXPECT_EQ(filter_items_by_name(std::span<const Named>(items), "gpt", &Named::name).front(),
            &items[1]);
}

TEST(ChatOptionActive, LockedWinsAndStateOneNeedsNoReadiness) {
  struct Case {
    std::uint8_t state;
    bool locked;
    bool ready;
    bool active;
  };
  for (const Case& c :
       {Case{1, false, false, true}, Case{1, false, true, true}, Case{1, true, true, false},
        Case{0, false, true, true}, Case{0, false, false, false}, Case{2, false, false, false},
        Case{2, true, true, false}}) {
    const std::atomic<bool> locked{c.locked};
    const std::atomic<bool> ready{c.ready};
    EXPECT_EQ(chat_option_active(c.state, locked, ready), c.active)
        << "state " << int(c.state) << " locked " << c.locked << " ready " << c.ready;
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
