#include "app/workspace/builders/preview_addresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::builders {
namespace {

using Addresses = std::vector<std::string>;

TEST(MergeAddresses, AddsEachNewAddressOnceLastFoundFirst) {
  struct Case {
    const char* name;
    Addresses before;
    Addresses found;
    Addresses after;
  };
  const std::string a = "http://localhost:3000";
  const std::string b = "http://127.0.0.1:8080/app";
  const std::string c = "http://localhost:5173/";
  for (const Case& test : {
           Case{"a repeat", {}, {a, a}, {a}},
           Case{"reversed", {}, {a, b}, {b, a}},
           Case{"known kept in place", {a}, {a, c}, {a, c}},
           Case{"nothing found", {b, a}, {}, {b, a}},
           Case{"exact bytes", {a}, {a + "/"}, {a, a + "/"}},
       }) {
    Addresses list = test.before;
    merge_addresses(list, test.found);
    EXPECT_EQ(list, test.after) << test.name;
  }
}

TEST(ProbeBrowserDevtools, FindsLocalAddressesInOutput) {
  struct Case {
    const char* text;
    Addresses found;
  };
  for (const Case& test : {
           Case{"  ➜  Local:   http://localhost:5173/\n  ➜  Network: use --host",
                {"http://localhost:5173/"}},
           Case{"Listening on http://127.0.0.1:8000 (Press CTRL+C)", {"http://127.0.0.1:8000"}},
           Case{"see https://localhost:8443/docs?x=1.", {"https://localhost:8443/docs?x=1"}},
           Case{"serving at http://0.0.0.0:3000, http://[::1]:3000",
                {"http://0.0.0.0:3000", "http://[::1]:3000"}},
           Case{"'http://localhost:4000/a' and \"http://localhost:4000/a\"",
                {"http://localhost:4000/a", "http://localhost:4000/a"}},
           Case{"http://localhost.example.com:80 https://example.com http://10.0.0.2:80", {}},
           Case{"no address here", {}},
       }) {
    EXPECT_EQ(probe_browser_devtools(test.text), test.found) << test.text;
  }
}

TEST(MergeFoundAddresses, MergesWhatTheTextNames) {
  Addresses list{"http://localhost:3000"};
  merge_found_addresses(list, "ready on http://localhost:3000 and http://localhost:3001/");
  EXPECT_EQ(list, (Addresses{"http://localhost:3000", "http://localhost:3001/"}));
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
