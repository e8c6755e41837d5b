#include "agent/engine/task_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

std::string record(const std::string& plugin, const std::string& name,
                   const std::vector<std::string>& form = {}, const std::string& target = "Jo") {
  std::string text = "TASK " + std::to_string(form.size() + 4) + " " + plugin + "\r\nUSERS 1\r\n" +
                     target + "\r\nCONFIG " + std::to_string(form.size() + 1) + "\r\n" + name +
                     "\r\n";
  for (const std::string& line : form) text += line + "\r\n";
  return text;
}

class TaskStoreTest : public ::testing::Test {
 protected:
  TestBaseFolder base;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(TaskStoreTest, ListNumbersPositionsInFourCharacters) {
  std::string file;
  for (int i = 0; i < 124; ++i) file += record("a.exe", "Task " + std::to_string(i), {"x"});
  kit::write_file(kSettingsFile, file);
  std::vector<std::string> list = load_task_list();
  ASSERT_EQ(list.size(), 124u);
  EXPECT_EQ(list[0], "0.  Task 0");
  EXPECT_EQ(list[12], "12. Task 12");
  EXPECT_EQ(list[123], "123.Task 123");
}

TEST_F(TaskStoreTest, MissingOrEmptyStoreListsNothing) {
  EXPECT_TRUE(load_task_list().empty());
  kit::write_file(kSettingsFile, "");
  EXPECT_TRUE(load_task_list().empty());
}

TEST_F(TaskStoreTest, TwoTargetsAndLoneLineFeedsAreListed) {
  kit::write_file(kSettingsFile,
                  "TASK 6 a.exe\nUSERS 2\nfirst\nsecond\nCONFIG 2\nTwo targets\nform\n" +
                      record("b.exe", "Next"));
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  Two targets", "1.  Next"}));
}

TEST_F(TaskStoreTest, CloneThenDeleteRestoresTheFile) {
  std::string original = record("a.exe", "One", {"f"}) + record("b.exe", "Two", {"g", "h"});
  kit::write_file(kSettingsFile, original);
  ASSERT_EQ(clone_task(1), 0);
  EXPECT_EQ(kit::read_file(kSettingsFile), original + record("b.exe", "Two", {"g", "h"}));
  EXPECT_FALSE(std::filesystem::exists(kSettingsBackup));
  ASSERT_EQ(delete_task(2), 0);
  EXPECT_EQ(kit::read_file(kSettingsFile), original);
  ASSERT_EQ(clone_task(0), 0);
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  One", "1.  One", "2.  Two"}));
}

TEST_F(TaskStoreTest, DeletingTheOnlyTaskLeavesAnEmptyFile) {
  kit::write_file(kSettingsFile, record("a.exe", "One"));
  ASSERT_EQ(delete_task(0), 0);
  EXPECT_EQ(kit::read_file(kSettingsFile), "");
}

TEST_F(TaskStoreTest, DeleteAndCloneWithoutStoreFail) {
  EXPECT_EQ(delete_task(0), -1);
  EXPECT_EQ(clone_task(0), -1);
}

TEST_F(TaskStoreTest, SavePatchesCountsIntoPlaceholders) {
  struct Case {
    int form_lines;
    std::string task_line;
    std::string config_line;
  } cases[] = {
      {5, "TASK 9 p.exe  \r\n", "CONFIG 6     \r\n"},
      {10, "TASK 14 p.exe \r\n", "CONFIG 11    \r\n"},
      // Three digits also cover the CR; the reader takes the lone LF as the line end.
      {96, "TASK 100 p.exe \n", "CONFIG 97    \r\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> form;
    for (int i = 0; i < c.form_lines; ++i) form.push_back("line " + std::to_string(i));
    kit::write_file(kSettingsFile,
                    record("a.exe", "Before") + record("p.exe", "Old") + record("c.exe", "After"));
    ASSERT_TRUE(save_task(agent, 1, "p.exe", "C:\\Palm\\Jo", "New name", form));
    std::string expected = record("a.exe", "Before") + c.task_line + "USERS 1\r\nC:\\Palm\\Jo\r\n" +
                           c.config_line + "New name\r\n";
    for (const std::string& line : form) expected += line + "\r\n";
    expected += record("c.exe", "After");
    EXPECT_EQ(kit::read_file(kSettingsFile), expected) << c.form_lines;
    EXPECT_EQ(load_task_list(),
              (std::vector<std::string>{"0.  Before", "1.  New name", "2.  After"}));
  }
}

TEST_F(TaskStoreTest, ChangesAtAPositionWithoutARecordChangeNothing) {
  EXPECT_FALSE(save_task(agent, 0, "p.exe", "Jo", "Only", {"a"}));
  EXPECT_FALSE(std::filesystem::exists(kSettingsFile));
  const std::string two = record("a.exe", "One") + record("b.exe", "Two");
  kit::write_file(kSettingsFile, two);
  for (int position : {2, 3, -1}) {
    SCOPED_TRACE(position);
    EXPECT_FALSE(task_exists(position));
    EXPECT_FALSE(save_task(agent, position, "p.exe", "Jo", "New", {"a"}));
    EXPECT_EQ(delete_task(position), -1);
    EXPECT_EQ(clone_task(position), -1);
    EXPECT_EQ(kit::read_file(kSettingsFile), two);
    EXPECT_FALSE(std::filesystem::exists(kSettingsBackup));
  }
  ASSERT_EQ(front.boxes.size(), 4u);
  EXPECT_EQ(front.boxes[0].caption, "Edit Error");
  EXPECT_EQ(front.boxes[0].text, "Can't find the task in SETTINGS.DAT");
  EXPECT_TRUE(task_exists(1));
}

TEST_F(TaskStoreTest, SaveRefusesRecordsOfAThousandLines) {
  std::string before = record("a.exe", "Keep");
  kit::write_file(kSettingsFile, before);
  EXPECT_FALSE(save_task(agent, 0, "p.exe", "Jo", "Huge", std::vector<std::string>(996, "x")));
  EXPECT_EQ(kit::read_file(kSettingsFile), before);
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].caption, "Edit Error");
  EXPECT_TRUE(save_task(agent, 0, "p.exe", "Jo", "Fits", std::vector<std::string>(995, "x")));
}

TEST_F(TaskStoreTest, SaveOntoAFullDiskKeepsTheStoreAndSaysWhy) {
  std::string before = record("a.exe", "Keep");
  kit::write_file(kSettingsFile, before);
  // A save writes over an existing settings.bak, here one that refuses every byte.
  std::filesystem::create_symlink("/dev/full", kSettingsBackup);
  EXPECT_FALSE(save_task(agent, 0, "p.exe", "Jo", "New", {"a"}));
  EXPECT_EQ(kit::read_file(kSettingsFile), before);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(kSettingsBackup)));
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].caption, "Edit Error");
  EXPECT_EQ(front.boxes[0].text, "Can't write settings.bak: No space left on device");
}

TEST_F(TaskStoreTest, LinesOf299CharactersKeepTheRecordsAfterThem) {
  // A line of 299 characters is one line for every reader; only a longer one is cut.
  const std::string name(299, 'n');
  const std::string target(299, 't');
  kit::write_file(kSettingsFile, record("a.exe", "Old") + record("c.exe", "After"));
  ASSERT_TRUE(save_task(agent, 0, "p.exe", target + "cut", name, {"a", target}));
  EXPECT_EQ(kit::read_file(kSettingsFile), "TASK 6 p.exe  \r\nUSERS 1\r\n" + target +
                                               "\r\nCONFIG 3     \r\n" + name + "\r\na\r\n" +
                                               target + "\r\n" + record("c.exe", "After"));
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  " + name, "1.  After"}));
  ASSERT_EQ(clone_task(0), 0);
  ASSERT_EQ(delete_task(1), 0);
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  " + name, "1.  After"}));
  base.write_script_plugin("q.exe", "printf 'Added' > data.out; printf DONE > status.out");
  EXPECT_EQ(add_task(agent, "q.exe", target), 2);
  EXPECT_EQ(load_task_list(), (std::vector<std::string>{"0.  " + name, "1.  After", "2.  Added"}));
}

TEST_F(TaskStoreTest, AddTaskStoresTheDefaultFormWithLongLinesCountedTwice) {
  const std::string long_line(350, 'w');
  base.write_script_plugin("p.exe",
                           "[ \"$1\" = -p ] || exit 1\n"
                           "printf 'Default name\\r\\nTEXT 1\\n" +
                               long_line +
                               "\\r\\nlast without end' > data.out\n"
                               "printf 'DONE' > status.out\n");
  kit::write_file(kSettingsFile, record("a.exe", "First"));
  kit::write_file("work/edit.out", "stale");
  EXPECT_EQ(add_task(agent, "p.exe", "C:\\Palm\\Jo"), 1);
  EXPECT_FALSE(std::filesystem::exists("work/edit.out"));
  EXPECT_EQ(kit::read_file(kSettingsFile),
            record("a.exe", "First") + "TASK 8 p.exe\r\nUSERS 1\r\nC:\\Palm\\Jo\r\nCONFIG 5\r\n" +
                "Default name\r\nTEXT 1\r\n" + long_line + "\r\nlast without end\r\n");
  // The record stays consistent for the readers: one more task after it is listed.
  base.write_script_plugin("q.exe", "printf 'Second' > data.out; printf DONE > status.out");
  EXPECT_EQ(add_task(agent, "q.exe", ""), 2);
  EXPECT_EQ(load_task_list(),
            (std::vector<std::string>{"0.  First", "1.  Default name", "2.  Second"}));
}

TEST_F(TaskStoreTest, AddTaskRefusesAPluginThatWritesNoForm) {
  // data.out of an earlier start (a display name) must not become this task's form.
  kit::write_file("work/data.out", "Old display name");
  base.write_script_plugin("p.exe", "printf DONE > status.out");
  base.write_script_plugin("e.exe", ": > data.out; printf DONE > status.out");
  for (const char* plugin : {"p.exe", "e.exe"}) {
    SCOPED_TRACE(plugin);
    front.boxes.clear();
    EXPECT_EQ(add_task(agent, plugin, "Jo"), -1);
    EXPECT_FALSE(std::filesystem::exists(kSettingsFile));
    ASSERT_EQ(front.boxes.size(), 1u);
    EXPECT_EQ(front.boxes[0].caption, "! ERROR: couldn't launch program or plug-in");
    EXPECT_EQ(front.boxes[0].text, "! ERROR: work/data.out not generated");
  }
}

TEST_F(TaskStoreTest, AddTaskWithoutStatusFileAddsNothing) {
  base.write_script_plugin("p.exe", "printf 'Name' > data.out");
  EXPECT_EQ(add_task(agent, "p.exe", "Jo"), -1);
  EXPECT_FALSE(std::filesystem::exists(kSettingsFile));
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].caption, "! ERROR: couldn't launch program or plug-in");
  EXPECT_EQ(front.boxes[0].text, "! ERROR: work/status.out not generated");
}

}  // namespace

namespace {

TEST_F(TaskStoreTest, RewrittenStoreIsReadableByItsOwnerOnly) {
  kit::write_file(kSettingsFile, record("a.exe", "One", {"http://jo:secret@example.com/"}));
  chmod(kSettingsFile, 0644);
  ASSERT_EQ(clone_task(0), 0);
  struct stat info {};
  ASSERT_EQ(stat(kSettingsFile, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(TaskStoreTest, NoRewriteWhileAnotherProgramHoldsTheBaseFolder) {
  const std::string before = record("a.exe", "One");
  kit::write_file(kSettingsFile, before);
  // Another program takes the lock and keeps it until told to let go.
  ASSERT_EQ(kit::run_program({"sh", "-c",
                              "flock settings.lock sh -c ': > held; while [ ! -e done ]; do "
                              "sleep 0.1; done' > /dev/null 2>&1 & "
                              "while [ ! -e held ]; do sleep 0.1; done"})
                .status,
            0);
  EXPECT_EQ(clone_task(0), -1);
  EXPECT_EQ(delete_task(0), -1);
  EXPECT_FALSE(save_task(agent, 0, "p.exe", "Jo", "Changed", {}));
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].text, "another Pelliver is running tasks in " + base.path());
  EXPECT_EQ(kit::read_file(kSettingsFile), before);
  // Once it has let go, the store changes again.
  kit::write_file("done", "");
  ASSERT_EQ(kit::run_program({"flock", "settings.lock", "true"}).status, 0);
  EXPECT_EQ(clone_task(0), 0);
}

}  // namespace
