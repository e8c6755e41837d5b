// Opening a stored task for editing and saving it back.
#include "agent/engine/task_editing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "agent/engine/task_store.h"
#include "tests/support/recording_front_end.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/test_base_folder.h"

namespace {

// A second record placed after the edited one. The tests use it to see that records following an
// edit survive unchanged.
const char kNext[] = "TASK 5 b.exe\r\nUSERS 1\r\nJo\r\nCONFIG 2\r\nNext\r\nx\r\n";

class TaskEditingTest : public ::testing::Test {
 protected:
  TestBaseFolder base;
  RecordingFrontEnd front;
  Agent agent{front};
};

// After saving, the block holds the name, CHECKBOX, "a" and three empty lines, 6 in all, so TASK
// counts 6 + 3 = 9. "TASK 9 p.exe " overwrites the 14-character placeholder and leaves its last
// blank. "CONFIG 6 " leaves four of the placeholder's blanks.
TEST_F(TaskEditingTest, TakesTheLastTargetAndStopsAtTheEndOfTheBlock) {
  // Two target lines, and a check box group counting three lines more than its block holds.
  kit::write_file(kSettingsFile, std::string("TASK 7 p.exe\r\nUSERS 2\r\nFirst\r\nSecond\r\n") +
                                      "CONFIG 3\r\nMy task\r\nCHECKBOX 4 1 0 1\r\na\r\n" + kNext);
  EditedTask task;
  ASSERT_TRUE(load_task(0, task));
  EXPECT_EQ(task.plugin, "p.exe");
  // Only the second of the two target lines is kept.
  EXPECT_EQ(task.target, "Second");
  EXPECT_EQ(task.form.name, "My task");
  ASSERT_EQ(task.form.groups.size(), 1u);
  EXPECT_EQ(task.form.groups[0].texts, (std::vector<std::string>{"a", "", ""}));
  EXPECT_EQ(task.form.groups[0].caption, "");

  ASSERT_TRUE(save_edited_task(agent, 0, task));
  EXPECT_EQ(kit::read_file(kSettingsFile),
            std::string("TASK 9 p.exe  \r\nUSERS 1\r\nSecond\r\nCONFIG 6     \r\nMy task\r\n") +
                "CHECKBOX 4 1 0 1\r\na\r\n\r\n\r\n\r\n" + kNext);
  // The saved target also becomes the clipping_target setting.
  EXPECT_EQ(agent.settings.clipping_target, "Second");
  // The list still shows both records, so kNext was copied unchanged after the rewritten one.
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  My task", "1.  Next"}));
}

// A missing settings.dat and a position past the last record both fail. The second failure leaves
// `task` empty, even though the store now exists.
TEST_F(TaskEditingTest, AMissingTaskOpensEmpty) {
  EditedTask task;
  EXPECT_FALSE(load_task(0, task));
  kit::write_file(kSettingsFile, kNext);
  EXPECT_FALSE(load_task(1, task));
  EXPECT_TRUE(task.plugin.empty());
  EXPECT_TRUE(task.form.groups.empty());
  ASSERT_TRUE(load_task(0, task));
  EXPECT_EQ(task.plugin, "b.exe");
}

}  // namespace
