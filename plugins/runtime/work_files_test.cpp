#include "plugins/runtime/work_files.h"

#include <gtest/gtest.h>

#include "plugins/runtime/test_support/plugin_run.h"

namespace plugin {
namespace {

TEST(WorkFiles, WriteCreatesAndAppendNeverDoes) {
  plugin_test::WorkFolder folder;
  std::string file = (folder.work() / "status.out").string();
  std::string other = (folder.work() / "missing.out").string();

  append_text_file(other, "HTTP x\n");
  EXPECT_FALSE(folder.read("missing.out"));

  write_text_file(file, "old text that is replaced\n");
  write_text_file(file, "HTTP ");
  append_text_file(file, "http://a/b");
  append_text_file(file, " clipin.tmp\nDONE\n");
  EXPECT_EQ(folder.read("status.out"), "HTTP http://a/b clipin.tmp\r\nDONE\r\n");

  write_text_file(file, "");
  EXPECT_EQ(folder.read("status.out"), "");
}

}  // namespace
}  // namespace plugin
