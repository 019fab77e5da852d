#include "app/keychain.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "kernel/log.h"

namespace kestrov_ide::keychain {
namespace {

namespace log = kestrov_kernel::log;

TEST(KeychainTokens, JsonIsCompactWithTheKeysInOrderAndReadsBack) {
  Tokens tokens{"acc-é", "ref\"1", -42};
  EXPECT_EQ(tokens.to_json(), R"({"access":"acc-é","refresh":"ref\"1","expires_at":-42})");
  EXPECT_EQ(Tokens::from_json(tokens.to_json()), tokens);
  Tokens largest{"a", "r", std::numeric_limits<std::int64_t>::max()};
  EXPECT_EQ(Tokens::from_json(largest.to_json()), largest);
}

TEST(KeychainTokens, AnythingButTheThreeMembersIsNoTokens) {
  EXPECT_EQ(Tokens::from_json(R"({"refresh":"r","extra":[1],"expires_at":5,"access":"a"})"),
            (Tokens{"a", "r", 5}));
  for (const char* text : {
           "",
           "not json",
           "[]",
           R"({"access":"a","refresh":"r"})",
           R"({"access":"a","expires_at":1})",
           R"({"access":1,"refresh":"r","expires_at":1})",
           R"({"access":"a","refresh":null,"expires_at":1})",
           R"({"access":"a","refresh":"r","expires_at":1.5})",
           R"({"access":"a","refresh":"r","expires_at":"1"})",
           R"({"access":"a","refresh":"r","expires_at":9223372036854775808})",
           R"({"access":"a","access":"b","refresh":"r","expires_at":1})",
           R"({"access":"a","refresh":"r","expires_at":1} {})",
       })
    EXPECT_EQ(Tokens::from_json(text), std::nullopt) << text;
}

TEST(KeychainUsers, MainIsChatAiAndOtherAccountsAddTheirName) {
  EXPECT_EQ(chat_keyring_user("main").user(), "chat-ai");
  EXPECT_EQ(chat_keyring_user("work").user(), "chat-ai:work");
  EXPECT_EQ(chat_keyring_user("Main").user(), "chat-ai:Main");
}

// While it lives, the keyring has no default collection: reads still find every
// entry, but nothing new can be written.
class DefaultCollectionRemoved {
 public:
  DefaultCollectionRemoved() {
    GError* error = nullptr;
    service_ = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    if (service_ != nullptr)
      collection_ = secret_collection_for_alias_sync(service_, "default", SECRET_COLLECTION_NONE,
                                                     nullptr, &error);
    if (collection_ != nullptr)
      removed_ = secret_service_set_alias_sync(service_, "default", nullptr, nullptr, &error);
    if (error != nullptr) g_error_free(error);
  }
  ~DefaultCollectionRemoved() {
    if (removed_) secret_service_set_alias_sync(service_, "default", collection_, nullptr, nullptr);
    if (collection_ != nullptr) g_object_unref(collection_);
    if (service_ != nullptr) g_object_unref(service_);
  }
  DefaultCollectionRemoved(const DefaultCollectionRemoved&) = delete;
  DefaultCollectionRemoved& operator=(const DefaultCollectionRemoved&) = delete;

  bool removed() const { return removed_; }

 private:
  SecretService* service_ = nullptr;
  SecretCollection* collection_ = nullptr;
  bool removed_ = false;
};

// These tests talk to a real Secret Service; testing/with_keyring starts a private
// one and sets KESTROV_TEST_KEYRING.
class KeychainKeyring : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KESTROV_TEST_KEYRING") == nullptr)
      GTEST_SKIP() << "KESTROV_TEST_KEYRING is not set: run through testing/with_keyring to "
                      "test against a private Secret Service";
  }
  void TearDown() override {
    if (std::getenv("KESTROV_TEST_KEYRING") == nullptr) return;
    for (const std::string& name : users_) {
      for (std::string_view service : {SERVICE, OLDER_SERVICE})
        (void)KeyringEntry::open(service, name)->delete_password();
    }
  }

  // A user name of this test alone, removed afterwards under both services.
  std::string user(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    users_.push_back(fmt::format("chat-ai:{}-{}", info->name(), name));
    return users_.back();
  }
  static void put(std::string_view service, std::string_view user, std::string_view value) {
    auto entry = KeyringEntry::open(service, user);
    ASSERT_TRUE(entry.has_value()) << entry.error().text;
    auto stored = entry->set_password(value);
    ASSERT_TRUE(stored.has_value()) << stored.error().text;
  }
  static std::optional<std::string> stored(std::string_view service, std::string_view user) {
    auto value = KeyringEntry::open(service, user)->get_password();
    return value ? std::optional<std::string>(*value) : std::nullopt;
  }

 private:
  std::vector<std::string> users_;
};

TEST_F(KeychainKeyring, SavedTokensLoadBackFromTheCurrentService) {
  ChatTokenStore store(user("a"));
  EXPECT_EQ(store.load(), std::nullopt);
  Tokens tokens{"access-1", "refresh-1", 1'700'000'000'000};
  store.save(tokens);
  EXPECT_EQ(store.load(), tokens);
  EXPECT_EQ(stored(SERVICE, store.user()), tokens.to_json());

  Tokens renewed{"access-2", "refresh-2", 1'700'000'360'000};
  save_chat_tokens(store, renewed);
  EXPECT_EQ(store.load(), renewed);
}

TEST_F(KeychainKeyring, AValueThatIsNotTokensReadsAsNoneAndStays) {
  ChatTokenStore store(user("a"));
  put(SERVICE, store.user(), "{\"access\":\"a\"}");
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_EQ(stored(SERVICE, store.user()), "{\"access\":\"a\"}");
}

TEST_F(KeychainKeyring, AccountsKeepSeparateEntries) {
  ChatTokenStore main_store(user("main"));
  ChatTokenStore work_store(user("main") + ":work");
  main_store.save({"m", "m", 1});
  work_store.save({"w", "w", 2});
  EXPECT_EQ(main_store.load()->access, "m");
  EXPECT_EQ(work_store.load()->access, "w");
  work_store.delete_tokens();
  EXPECT_EQ(work_store.load(), std::nullopt);
  EXPECT_EQ(main_store.load()->access, "m");
}

TEST_F(KeychainKeyring, AValueUnderTheOlderServiceMovesOnFirstRead) {
  const std::string name = user("a");
  const std::string value = Tokens{"old", "older", 7}.to_json();
  put(OLDER_SERVICE, name, value);

  EXPECT_EQ(keychain_get_password(name), value);
  EXPECT_EQ(stored(SERVICE, name), value);
  EXPECT_EQ(stored(OLDER_SERVICE, name), std::nullopt);
  // The next read finds the moved entry.
  EXPECT_EQ(ChatTokenStore(name).load(), (Tokens{"old", "older", 7}));
}

TEST_F(KeychainKeyring, OlderEntriesAreFoundByTheirAttributesWhateverTheirSchema) {
  // Another client library names its schema differently and adds attributes.
  static const SecretSchema OTHER = {
      "org.example.Other",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"target", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  const std::string name = user("a");
  ASSERT_TRUE(secret_password_store_sync(&OTHER, SECRET_COLLECTION_DEFAULT, "old", "v1", nullptr,
                                         nullptr, "service", "KESTROV IDE", "username",
                                         name.c_str(), "target", "default", nullptr));
  EXPECT_EQ(keychain_get_password(name), "v1");
  EXPECT_EQ(stored(SERVICE, name), "v1");
  EXPECT_EQ(stored(OLDER_SERVICE, name), std::nullopt);
}

TEST_F(KeychainKeyring, TheCurrentServiceWinsOverTheOlderOne) {
  const std::string name = user("a");
  put(OLDER_SERVICE, name, "stale");
  put(SERVICE, name, "fresh");
  EXPECT_EQ(keychain_get_password(name), "fresh");
  EXPECT_EQ(stored(OLDER_SERVICE, name), "stale");
}

TEST_F(KeychainKeyring, AFailedMoveKeepsTheOldEntryAndIsTriedAgain) {
  const std::string name = user("a");
  put(OLDER_SERVICE, name, "keys-v1");
  {
    DefaultCollectionRemoved no_writes;
    ASSERT_TRUE(no_writes.removed());
    EXPECT_EQ(keychain_get_password(name), "keys-v1");
    EXPECT_EQ(stored(SERVICE, name), std::nullopt);
    EXPECT_EQ(stored(OLDER_SERVICE, name), "keys-v1");
    EXPECT_EQ(keychain_get_password(name), "keys-v1");
    EXPECT_EQ(stored(OLDER_SERVICE, name), "keys-v1");
  }
  EXPECT_EQ(keychain_get_password(name), "keys-v1");
  EXPECT_EQ(stored(SERVICE, name), "keys-v1");
  EXPECT_EQ(stored(OLDER_SERVICE, name), std::nullopt);
}

TEST_F(KeychainKeyring, NothingStoredAnywhereReadsAsNone) {
  EXPECT_EQ(keychain_get_password(user("a")), std::nullopt);
}

TEST_F(KeychainKeyring, DeletingRemovesTheEntryUnderBothServices) {
  ChatTokenStore store(user("a"));
  put(SERVICE, store.user(), Tokens{"n", "n", 1}.to_json());
  put(OLDER_SERVICE, store.user(), Tokens{"o", "o", 1}.to_json());
  store.delete_tokens();
  EXPECT_EQ(stored(SERVICE, store.user()), std::nullopt);
  EXPECT_EQ(stored(OLDER_SERVICE, store.user()), std::nullopt);
  EXPECT_EQ(store.load(), std::nullopt);
  // Deleting again finds nothing and is no trouble.
  store.delete_tokens();
}

TEST_F(KeychainKeyring, RemoteKeysAreKeptAsTheExactText) {
  const std::string keys = R"({"key":"c2VjcmV0","pins":[{"id":"phone","at":1}]})";
  RemoteKeyStore store;
  store.save(keys);
  EXPECT_EQ(store.load(), keys);
  EXPECT_EQ(stored(SERVICE, REMOTE_KEYS_USER), keys);
  save_remote_keys(R"({"key":"b","pins":[]})");
  EXPECT_EQ(RemoteKeyStore().load(), R"({"key":"b","pins":[]})");
  (void)KeyringEntry::open(SERVICE, REMOTE_KEYS_USER)->delete_password();
}

TEST_F(KeychainKeyring, FailedSavesAreLoggedAsWarningsAndChangeNothing) {
  const std::string name = user("a");
  {
    DefaultCollectionRemoved no_writes;
    ASSERT_TRUE(no_writes.removed());
    log::Capture capture;
    save_chat_tokens(ChatTokenStore(name), {"a", "r", 1});
    RemoteKeyStore().save("{}");
    EXPECT_EQ(capture.count(log::Level::Warn, "could not keep the Chat AI sign-in: "), 1u);
    EXPECT_EQ(capture.count(log::Level::Warn, "could not keep the Remote Control keys: "), 1u);
  }
  EXPECT_EQ(stored(SERVICE, name), std::nullopt);
  EXPECT_EQ(stored(SERVICE, REMOTE_KEYS_USER), std::nullopt);
  {
    // A user name that is no D-Bus string cannot address any entry.
    log::Capture capture;
    save_chat_tokens(ChatTokenStore("chat-ai:\xff"), {"a", "r", 1});
    EXPECT_EQ(capture.count(log::Level::Warn, "no credential store: "), 1u);
    EXPECT_EQ(keychain_get_password("chat-ai:\xff"), std::nullopt);
    ChatTokenStore("chat-ai:\xff").delete_tokens();
    EXPECT_EQ(capture.count(log::Level::Warn, "no credential store: "), 2u);
    // Reading logs nothing; the delete warned once.
    EXPECT_EQ(capture.records().size(), 2u);
  }
}

}  // namespace
}  // namespace kestrov_ide::keychain
