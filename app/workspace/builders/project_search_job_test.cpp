#include "app/workspace/builders/project_search_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::builders {
namespace {

TEST(ProjectSearchJob, SearchesTheFolderAndStopsWhenCancelled) {
  kestrov_kernel::TempDir dir;
  std::ofstream(dir.path() / "a.txt") << "hello World\n";
  std::ofstream(dir.path() / "b.txt") << "nothing\n";
  auto cancel = std::make_shared<std::atomic<bool>>(false);

  auto found = project_search_job(dir.path().string(), {"world"}, cancel);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->hits.size(), 1u) << "literal and any case";
  EXPECT_EQ(found->hits[0].path.filename(), "a.txt");

  cancel->store(true);
  auto cancelled = project_search_job(dir.path().string(), {"world"}, cancel);
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->hits.empty()) << "a raised token ends the search before any file";
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
