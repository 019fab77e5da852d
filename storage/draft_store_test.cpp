#include "storage/draft_store.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <fstream>

#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_small_fs.h"

namespace kestrov_storage {
namespace {

using kestrov_kernel::TempDir;

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string le(std::uint64_t value, std::size_t bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

std::string sha256(const std::string& data) {
  unsigned char digest[32];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<char*>(digest), 32);
}

// A header for `payload` with a correct digest.
std::string header(std::uint64_t sequence, const std::string& payload) {
  return "KSTDRFT1" + le(sequence, 8) + le(payload.size(), 4) + sha256(payload);
}

// The payload of the record now in the file.
std::string stored_payload(const std::filesystem::path& path) {
  std::string bytes = read_bytes(path);
  std::size_t length = static_cast<unsigned char>(bytes[16]) |
                       static_cast<unsigned char>(bytes[17]) << 8 |
                       static_cast<unsigned char>(bytes[18]) << 16;
  return bytes.substr(52, length);
}

struct DraftStoreTest : ::testing::Test {
  TempDir dir;
  std::filesystem::path path = dir.path() / "data" / "drafts.journal";
};

TEST_F(DraftStoreTest, FirstStartCreatesAZeroFilledMebibyteAndWritesRecordOne) {
  auto store = DraftStore::open(path);
  ASSERT_TRUE(store.has_value()) << store.error().text;
  EXPECT_TRUE(store->drafts().empty());
  EXPECT_EQ(store->sequence(), 0u);
  EXPECT_EQ(read_bytes(path), std::string(DraftStore::FILE_SIZE, '\0'));

  ASSERT_TRUE(store->set_draft("tab-1", "hello").has_value());
  ASSERT_TRUE(store->flush().has_value());
  std::string bytes = read_bytes(path);
  ASSERT_EQ(bytes.size(), DraftStore::FILE_SIZE);
  const std::string payload = R"({"tab-1":"hello"})";
  EXPECT_EQ(bytes.substr(0, 52 + payload.size()), header(1, payload) + payload);
}

TEST_F(DraftStoreTest, ReopenReadsBackTheDraftsAndContinuesTheSequence) {
  {
    auto store = DraftStore::open(path).value();
    ASSERT_TRUE(store.set_draft("b", std::string(500, 'x')).has_value());
    ASSERT_TRUE(store.set_draft("a", "ünïcode ✓").has_value());
    ASSERT_TRUE(store.set_draft("b", "short").has_value());
  }
  // The old long text still lies beyond the short record; only `length` bytes count.
  EXPECT_NE(read_bytes(path).find(std::string(400, 'x')), std::string::npos);

  auto store = DraftStore::open(path).value();
  EXPECT_EQ(store.drafts(), (DraftMap{{"a", "ünïcode ✓"}, {"b", "short"}}));
  EXPECT_EQ(store.sequence(), 3u);
  ASSERT_TRUE(store.set_draft("c", "more").has_value());
  EXPECT_EQ(store.sequence(), 4u);
}

TEST_F(DraftStoreTest, UnchangedTextAndClearingAMissingKeyWriteNothing) {
  auto store = DraftStore::open(path).value();
  ASSERT_TRUE(store.set_draft("k", "text").has_value());
  ASSERT_TRUE(store.set_draft("k", "text").has_value());
  EXPECT_EQ(store.sequence(), 1u);
  ASSERT_TRUE(store.set_draft("missing", "").has_value());
  EXPECT_EQ(store.sequence(), 1u);
  ASSERT_TRUE(store.set_draft("k", "").has_value());
  EXPECT_EQ(store.sequence(), 2u);
  EXPECT_TRUE(store.drafts().empty());
  EXPECT_EQ(stored_payload(path), "{}");
}

TEST_F(DraftStoreTest, AChangedPayloadByteReadsEmptyButKeepsTheSequence) {
  {
    auto store = DraftStore::open(path).value();
    ASSERT_TRUE(store.set_draft("k", "text").has_value());
    ASSERT_TRUE(store.set_draft("k", "texts").has_value());
  }
  std::string bytes = read_bytes(path);
  bytes[60] ^= 0x01;
  write_bytes(path, bytes);

  auto store = DraftStore::open(path).value();
  EXPECT_TRUE(store.drafts().empty());
  EXPECT_EQ(store.sequence(), 2u);
  ASSERT_TRUE(store.set_draft("k", "again").has_value());
  EXPECT_EQ(store.sequence(), 3u);
}

TEST_F(DraftStoreTest, RecordsThatCannotBeTrustedReadEmpty) {
  const std::string good = R"({"k":"v"})";
  struct Case {
    const char* name;
    std::string record;
    std::uint64_t sequence;
  };
  std::string bad_magic = header(7, good) + good;
  bad_magic[0] = 'X';
  std::string zero_length = header(7, good).substr(0, 16) + le(0, 4) + sha256("") + good;
  std::string beyond =
      header(7, good).substr(0, 16) + le(DraftStore::MAX_PAYLOAD + 1, 4) + sha256(good) + good;
  const Case cases[] = {
      {"bad magic", bad_magic, 0},
      {"zero length", zero_length, 7},
      {"length beyond the file", beyond, 7},
      {"array payload", header(7, "[\"v\"]") + "[\"v\"]", 7},
      {"number value", header(7, R"({"k":1})") + R"({"k":1})", 7},
      {"truncated json", header(7, R"({"k":"v)") + R"({"k":"v)", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(path.parent_path());
    write_bytes(path, c.record);
    auto store = DraftStore::open(path);
    ASSERT_TRUE(store.has_value());
    EXPECT_TRUE(store->drafts().empty());
    EXPECT_EQ(store->sequence(), c.sequence);
  }
  // The same frame with a sound record does read.
  write_bytes(path, header(7, good) + good);
  EXPECT_EQ(DraftStore::open(path).value().drafts(), (DraftMap{{"k", "v"}}));
}

TEST_F(DraftStoreTest, FilesOfAnotherSizeAreBroughtToOneMebibyte) {
  std::filesystem::create_directories(path.parent_path());
  for (std::size_t size : {std::size_t{100}, DraftStore::FILE_SIZE * 2}) {
    write_bytes(path, std::string(size, 'z'));
    auto store = DraftStore::open(path);
    ASSERT_TRUE(store.has_value());
    EXPECT_TRUE(store->drafts().empty());
    EXPECT_EQ(std::filesystem::file_size(path), DraftStore::FILE_SIZE);
  }
  EXPECT_EQ(read_bytes(path).substr(0, 100), std::string(100, 'z'));
}

TEST_F(DraftStoreTest, OpenReportsAPathItCannotUse) {
  std::filesystem::create_directories(path);  // a folder where the file should be
  auto store = DraftStore::open(path);
  ASSERT_FALSE(store.has_value());
  EXPECT_NE(store.error().text.find("drafts.journal"), std::string::npos);
}

TEST_F(DraftStoreTest, PayloadEscapesControlCharactersExactly) {
  auto store = DraftStore::open(path).value();
  std::string text = "q\"b\\";
  text += "\b\t\n\f\r";
  text += std::string{'\x00', '\x01', '\x1f', '\x0b', '\x7f'};
  text += "é/";
  ASSERT_TRUE(store.set_draft("k\x1b", text).has_value());
  EXPECT_EQ(stored_payload(path),
            "{\"k\\u001b\":\"q\\\"b\\\\\\b\\t\\n\\f\\r\\u0000\\u0001\\u001f\\u000b\x7f"
            "é/\"}");
  EXPECT_EQ(DraftStore::open(path).value().drafts().at("k\x1b"), text);
}

TEST_F(DraftStoreTest, BytesThatAreNotUtf8AreReplacedSoTheRecordStillReads) {
  {
    auto store = DraftStore::open(path).value();
    ASSERT_TRUE(store.set_draft("a", "ok").has_value());
    ASSERT_TRUE(store.set_draft("b", "bad \xC3 end").has_value());
  }
  EXPECT_EQ(DraftStore::open(path).value().drafts(),
            (DraftMap{{"a", "ok"}, {"b", "bad \xEF\xBF\xBD end"}}));
}

TEST_F(DraftStoreTest, OversizedDraftsLoseTheirSmallestKeysFirst) {
  auto store = DraftStore::open(path).value();
  const std::string quarter(DraftStore::MAX_PAYLOAD / 4, 'x');
  ASSERT_TRUE(store.set_draft("b", quarter).has_value());
  ASSERT_TRUE(store.set_draft("c", quarter).has_value());
  ASSERT_TRUE(store.set_draft("a", quarter).has_value());
  EXPECT_EQ(store.drafts().size(), 3u);
  // With quotes, colons and commas a fourth quarter no longer fits: "a" goes.
  ASSERT_TRUE(store.set_draft("d", quarter).has_value());
  EXPECT_EQ(store.drafts().size(), 3u);
  EXPECT_FALSE(store.drafts().contains("a"));
  EXPECT_EQ(DraftStore::open(path).value().drafts(), store.drafts());

  // A single draft larger than the record empties the map.
  ASSERT_TRUE(store.set_draft("e", std::string(DraftStore::MAX_PAYLOAD, 'y')).has_value());
  EXPECT_TRUE(store.drafts().empty());
  EXPECT_EQ(stored_payload(path), "{}");
}

TEST_F(DraftStoreTest, EvictionStopsAsSoonAsTheRestFitsExactly) {
  auto store = DraftStore::open(path).value();
  // {"a":"…","b":"…"}: the member "b" takes 6 bytes besides its text; "a" one more
  // for the comma.
  const std::size_t b_text = DraftStore::MAX_PAYLOAD - 2 - 6;
  ASSERT_TRUE(store.set_draft("b", std::string(b_text, 'y')).has_value());
  EXPECT_EQ(stored_payload(path).size(), DraftStore::MAX_PAYLOAD);
  ASSERT_TRUE(store.set_draft("a", "z").has_value());
  EXPECT_EQ(store.drafts().size(), 1u);
  EXPECT_TRUE(store.drafts().contains("b"));
}

// A 512 KiB file system cannot hold the mebibyte journal: mapped sparse, the first
// large draft would fault in a store to an unbacked page.
struct DraftStoreOnAFullDiskTest : ::testing::Test {
  void SetUp() override {
    if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  }
  kestrov_kernel::SmallFs fs;
  std::filesystem::path path = fs.path() / "drafts.journal";
};

TEST_F(DraftStoreOnAFullDiskTest, DraftsStayInMemoryWithOneWarning) {
  kestrov_kernel::log::Capture log;
  auto store = DraftStore::open(path);
  ASSERT_TRUE(store.has_value()) << store.error().text;
  EXPECT_FALSE(store->journaled());

  const std::string big(900 * 1024, 'd');
  ASSERT_TRUE(store->set_draft("tab-1", big).has_value());
  ASSERT_TRUE(store->set_draft("tab-2", "short").has_value());
  ASSERT_TRUE(store->flush().has_value());
  EXPECT_EQ(store->drafts(), (DraftMap{{"tab-1", big}, {"tab-2", "short"}}));
  EXPECT_EQ(store->sequence(), 2u);
  EXPECT_EQ(log.count(kestrov_kernel::log::Level::Warn, "in memory"), 1u);
  EXPECT_EQ(log.records().size(), 1u);
}

TEST_F(DraftStoreOnAFullDiskTest, TheLastRecordStillLoads) {
  const std::string payload = R"({"k":"kept"})";
  write_bytes(path, header(5, payload) + payload);
  auto store = DraftStore::open(path);
  ASSERT_TRUE(store.has_value()) << store.error().text;
  EXPECT_FALSE(store->journaled());
  EXPECT_EQ(store->drafts(), (DraftMap{{"k", "kept"}}));
  EXPECT_EQ(store->sequence(), 5u);
}

TEST_F(DraftStoreTest, AJournalWithRoomIsMapped) {
  auto store = DraftStore::open(path);
  ASSERT_TRUE(store.has_value());
  EXPECT_TRUE(store->journaled());
}

}  // namespace
}  // namespace kestrov_storage
