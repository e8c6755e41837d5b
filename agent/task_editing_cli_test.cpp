// Making and changing tasks from the command line, through the real Pelliver program.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/test_base_folder.h"

namespace {

const std::string kPelliver = std::string(PELLIVER_BASE) + "/Pelliver";

const char kDefaultForm[] =
    "Page task\nUPDATE 3\np.exe\nhttp://h/p.zip\nUpdate P\nTEXTAREA 2 300 50 100\nhttp://one\n"
    "Pages\nCHECKBOX 3 0 1\nAdd Date\nAdd Time\nOptions\nRADIO 3 0\nPlain\nRich\nFormat\n"
    "NUMBER 2 50 3\n10\nDepth\n";

kit::Ran pelliver(std::vector<std::string> arguments) {
  // Puts the program path in front as the first argument, so each check runs a separate process
  // that reads and writes settings.dat in the current folder, and returns its status, standard
  // output and standard error.
  arguments.insert(arguments.begin(), kPelliver);
  return kit::run_program(arguments);
}

class TaskEditingCliTest : public ::testing::Test {
 protected:
  // p.exe answers -n with a display name and -p with the default form, writing each to data.out.
  // q.exe writes only status.out, and the no-form test relies on that. The form goes inside single
  // quotes of a printf format, so a quote, % or backslash in kDefaultForm would change what the
  // script writes.
  void SetUp() override {
    base.write_script_plugin("p.exe", std::string("case \"$1\" in\n"
                                                  "-n) printf 'Page Maker' > data.out ;;\n"
                                                  "-p) printf '") +
                                          kDefaultForm +
                                          "' > data.out ;;\n"
                                          "esac\n"
                                          "printf DONE > status.out\n");
    base.write_script_plugin("q.exe", "printf DONE > status.out");
  }
  TestBaseFolder base;
};

TEST_F(TaskEditingCliTest, AddsShowsSetsClonesAndDeletes) {
  kit::Ran plugins = pelliver({"--plugins"});
  EXPECT_EQ(plugins.status, 0);
  // q.exe prints no display name, so its line is the file name alone, without the two blanks.
  EXPECT_EQ(plugins.out, "p.exe  Page Maker\nq.exe\n");

  kit::Ran added = pelliver({"--add", "p.exe", "/some/folder"});
  ASSERT_EQ(added.status, 0) << added.err;
  // The first task gets number 0, and its record is the header lines, the target under USERS 1 and
  // then the plug-in's form with CRLF line ends.
  EXPECT_EQ(added.out, "0\n");
  EXPECT_EQ(kit::read_file("settings.dat"),
            "TASK 22 p.exe\r\nUSERS 1\r\n/some/folder\r\nCONFIG 19\r\n" + kit::crlf(kDefaultForm));

  // The Pages value holds a real newline, and each line becomes one line of the textarea. Format=1
  // picks the second option, Rich, as the --show output below confirms. Target is taken like a
  // field name.
  kit::Ran set = pelliver({"--set", "0", "Task Name=Mine", "Pages=http://a\nhttp://b",
                           "Add Date=on", "Format=1", "Depth=7", "Target=/other"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "");
  // These exact bytes are pinned, including the trailing blank after p.exe and the padding after
  // CONFIG 20, which --add does not write, and the changed TEXTAREA, CHECKBOX, RADIO and NUMBER
  // header lines.
  const std::string saved = kit::crlf(
      "TASK 23 p.exe \nUSERS 1\n/other\nCONFIG 20    \nMine\nUPDATE 3\np.exe\nhttp://h/p.zip\n"
      "Live Update\nTEXTAREA 3 300 50\nhttp://a\nhttp://b\nPages\nCHECKBOX 3 1 1\nAdd Date\n"
      "Add Time\nOptions\nRADIO 3 1\nPlain\nRich\nFormat\nNUMBER 2 50\n7\nDepth\n");
  EXPECT_EQ(kit::read_file("settings.dat"), saved);

  kit::Ran shown = pelliver({"--show", "0"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out,
            "Task Name: Mine\nTarget: /other\nPlug-in: p.exe\nPlug-in File: p.exe\n"
            "Update Source Location: http://h/p.zip\nPages:\n  http://a\n  http://b\nOptions:\n"
            "  [x] Add Date\n  [x] Add Time\nFormat:\n  ( ) Plain\n  (*) Rich\nDepth: 7\n");

  // Saving without a change writes the record as it stands.
  ASSERT_EQ(pelliver({"--set", "0"}).status, 0);
  EXPECT_EQ(kit::read_file("settings.dat"), saved);

  // The saved target is the one a new task gets.
  kit::Ran second = pelliver({"--add", "p.exe"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "1\n");
  // The new record goes after the existing bytes and carries the plug-in's default form again, not
  // the edited one.
  EXPECT_EQ(
      kit::read_file("settings.dat"),
      saved + "TASK 22 p.exe\r\nUSERS 1\r\n/other\r\nCONFIG 19\r\n" + kit::crlf(kDefaultForm));
  ASSERT_EQ(pelliver({"--delete", "1"}).status, 0);
  // Deleting the last task leaves the file exactly as it was before the second add.
  EXPECT_EQ(kit::read_file("settings.dat"), saved);

  kit::Ran cloned = pelliver({"--clone", "0"});
  ASSERT_EQ(cloned.status, 0);
  EXPECT_EQ(cloned.out, "1\n");
  // --list prints each task as its number, a dot, two blanks and its name.
  EXPECT_EQ(pelliver({"--list"}).out, "0.  Mine\n1.  Mine\n");
  ASSERT_EQ(pelliver({"--delete", "0"}).status, 0);
  // The clone sat right after task 0; once task 0 is gone, the file matches the saved record byte
  // for byte, so cloning copies the record unchanged.
  EXPECT_EQ(kit::read_file("settings.dat"), saved);
}

TEST_F(TaskEditingCliTest, RefusalsLeaveTheStoreByteIdentical) {
  ASSERT_EQ(pelliver({"--add", "p.exe", "/some/folder"}).status, 0);
  const std::string before = kit::read_file("settings.dat");
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Each case must be refused as a whole. Depth=5 followed by an unknown field shows that a valid
  // pair is not saved when a later pair fails. Format=2 is out of range because the radio group
  // has only two options, and the length cases go one character past each limit.
  const Case cases[] = {
      {{"--set", "0", "Colour=red"}, "Pelliver: no field named 'Colour'\n"},
      {{"--set", "0", "Format=Bold"}, "Pelliver: 'Format' has no option 'Bold'\n"},
      {{"--set", "0", "Format=2"}, "Pelliver: 'Format' has no option '2'\n"},
      {{"--set", "0", "Depth=1x"}, "Pelliver: 'Depth' takes digits only\n"},
      {{"--set", "0", "Depth=1234"}, "Pelliver: 'Depth' takes at most 3 characters\n"},
      {{"--set", "0", "Pages=" + std::string(101, 'x')},
       "Pelliver: 'Pages' takes at most 100 characters\n"},
      {{"--set", "0", "Add Date=yes"}, "Pelliver: 'Add Date' takes on, off, 1 or 0\n"},
      {{"--set", "0", "Task Name=" + std::string(300, 'n')},
       "Pelliver: 'Task Name' takes at most 299 characters\n"},
      {{"--set", "0", "Depth=5", "Colour=red"}, "Pelliver: no field named 'Colour'\n"},
      {{"--set", "0", "Depth"}, "Pelliver: 'Depth' is no FIELD=VALUE\n"},
      {{"--set", "1", "Depth=5"}, "Pelliver: there is no task 1\n"},
      {{"--show", "1"}, "Pelliver: there is no task 1\n"},
      {{"--clone", "1"}, "Pelliver: there is no task 1\n"},
      {{"--delete", "1"}, "Pelliver: there is no task 1\n"},
      {{"--delete", "x"}, "Pelliver: invalid task number 'x'\n"},
      {{"--delete"}, "Pelliver: '--delete' needs a task number\n"},
  };
  for (const Case& c : cases) {
    // Labels each case by its mode and its first FIELD=VALUE, or by nothing when there are two
    // arguments or fewer.
    SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 2 ? c.arguments[2] : ""));
    kit::Ran ran = pelliver(c.arguments);
    EXPECT_EQ(ran.status, 2);
    // Only the first line of standard error is compared. If there is no newline, find gives npos,
    // npos + 1 wraps to 0 and the empty string cannot match.
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n') + 1), c.error);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(kit::read_file("settings.dat"), before);
    EXPECT_FALSE(std::filesystem::exists("settings.bak"));
  }
}

TEST_F(TaskEditingCliTest, AddingFromAPluginWithoutAFormAddsNothing) {
  // q.exe writes no data.out, so --add fails with status 1 before any store is written.
  kit::Ran ran = pelliver({"--add", "q.exe", "/some/folder"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err,
            "! ERROR: couldn't launch program or plug-in: ! ERROR: work/data.out not generated\n");
  EXPECT_FALSE(std::filesystem::exists("settings.dat"));
}

TEST(TaskEditingCliEndToEnd, APageClipperTaskMadeOnTheCommandLineRuns) {
  TestBaseFolder base;
  base.link_built_plugin("clippage.exe");
  base.link_built_tool("Lectpress.exe");
  std::filesystem::create_directory("clips");
  kit::write_file("page.html", "<html><title>Hi</title><body><p>Hello page</p></body></html>");
  // Absolute paths keep the page and the target valid whatever folder the plug-in is run from; the
  // error above shows it works under work/.
  const std::string page = std::filesystem::absolute("page.html");
  const std::string clips = std::filesystem::absolute("clips");
  kit::Ran added = pelliver({"--add", "clippage.exe", clips});
  ASSERT_EQ(added.status, 0) << added.err;
  ASSERT_EQ(added.out, "0\n");
  kit::Ran set = pelliver({"--set", "0", "Task Name=Morning pages",
                           "Download URLs or Paths=" + page, "File Name on Palm=Morning"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(pelliver({"--list"}).out, "0.  Morning pages\n");
  kit::Ran run = pelliver({"--run", "0"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The target folder plus the File Name on Palm value plus .pdb is where the run is expected to
  // put its output.
  EXPECT_TRUE(std::filesystem::exists("clips/Morning.pdb")) << run.out;
}

}  // namespace
