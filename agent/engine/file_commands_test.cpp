// INSTALL, UNZIP and the MAKE commands through the real task runner, with script tools, the
// real unzip and Dinpress, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "agent/engine/hotsync.h"
#include "agent/engine/task_runner.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/script_task.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A database tool: records its arguments one a line in work/<name>.args, notes whether its
// output file was there when it started, and writes it unless told not to.
std::string tool_body(const std::string& name, bool writes = true) {
  // The shell gets the tool's words as "$@", and "$2" is the quoted output path. The existence
  // test therefore runs before anything is written, and a leftover database shows up as an extra
  // "existed" line. With writes false the script still exits 0 but leaves no output file.
  return "printf '%s\\n' \"$@\" > " + name + ".args\n" + "[ -e \"$2\" ] && echo existed >> " +
         name + ".args\n" + (writes ? "printf 'DB' > \"$2\"" : "true");
}

// Runs zip quietly in `folder` with `args`; its exit status.
int zip(const std::string& folder, std::vector<std::string> args) {
  // The words run from `folder`, so archive paths inside them are relative to it. For example,
  // zip("src", {"-r", "../work/two.zip", "d1", "d2"}) runs zip -q -r ../work/two.zip d1 d2 in src.
  args.insert(args.begin(), {"zip", "-q"});
  return kit::run_program(args, {.folder = folder}).status;
}

// Records like RecordingFrontEnd but lets the launcher's settling time pass at once: what
// these tests check does not depend on it.
class NoWaitFrontEnd : public RecordingFrontEnd {
 public:
  // The requested wait is ignored: each pump only calls the hook, when one is set, and returns at
  // once.
  void pump_messages(int) override {
    if (on_pump) on_pump();
  }
};

// The tests name the same files both relatively (work/ziptmp, secret.txt) and through base.path(),
// so they rely on the current folder being the base folder.
class FileCommandsTest : public ::testing::Test {
 protected:
  // Runs the one-script task for `target`; the history after the start line.
  Lines run(const std::string& target, const std::string& script) {
    write_script_task(base, target, script);
    front.history.clear();
    // The outcome is kept so that a test can tell a stopped run from a complete one after
    // comparing the history.
    outcome = run_task(agent, 0);
    // Two lines are dropped. With verbose_log set, the first line kept is the plug-in's launch
    // line, as the MAKE test expects.
    return Lines(front.history.begin() + 2, front.history.end());
  }

  TestBaseFolder base;
  NoWaitFrontEnd front;
  Agent agent{front};
  TaskOutcome outcome = TaskOutcome::kNotRun;
  // An absolute folder target. The tools' arguments are compared against this exact path, unlike
  // the relative "out" of the base-folder test.
  const std::string out = base.path() + "/out";
};

TEST_F(FileCommandsTest, InstallForAPalmUserRenamesAndRaisesTheFlag) {
  FakePalmDesktop palm;
  palm.register_folder();
  palm.add_user_folder("SmithJ", "Install");
  palm.add_user_folder("AnnB", "Install");
  // Only user 3 is listed. AnnB has an Install folder but no entry, which the second half of the
  // test relies on.
  palm.write_users_dat({{3, "Jo Smith", "SmithJ"}});
  ASSERT_EQ(find_palm_users(agent), 0);
  const std::string install = palm.folder() + "/SmithJ/Install/";

  // The runner empties ziptmp and the .tmp files at the start of a run: the plug-in's first
  // pass puts them in place.
  fs::create_directories("stage/ziptmp");
  // The installed name comes from the database name inside the file, not from News.PDB: "Daily
  // News 5/12" becomes Daily_News_5_12.pdb.
  kit::write_file("stage/ziptmp/News.PDB", palm_database_bytes("Daily News 5/12", false));
  kit::write_file("stage/ziptmp/readme.txt", "read me");
  kit::write_file("stage/clipin.tmp", "clip");
  write_script_task(base, "Jo Smith", "INSTALL ziptmp\\*\nINSTALL clipin.tmp\nDONE");
  // The plug-in copies the staged files into its current folder, and the prepared script becomes
  // status.out.
  base.write_script_plugin("p.exe", "cp -r ../stage/. . && cp ../script.out status.out");
  agent.settings.verbose_log = 1;
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(kit::read_file(install + "Daily_News_5_12.pdb"),
            palm_database_bytes("Daily News 5/12", false));
  EXPECT_EQ(kit::read_file(install + "readme.txt"), "read me");
  EXPECT_EQ(kit::read_file(install + "clipin.tmp"), "clip");
  // Only the renamed copy exists; the archive's own name is not kept beside it.
  EXPECT_FALSE(std::filesystem::exists(install + "News.PDB"));
  EXPECT_EQ(palm.install_flag(3), 1u);
  // With verbose_log set, each installed file gets an "Installing" line with its full path.
  EXPECT_NE(std::find(front.history.begin(), front.history.end(),
                      "  Installing " + install + "Daily_News_5_12.pdb"),
            front.history.end());

  // A user missing from users.dat: the files arrive, the flag can't be raised, the run goes on.
  agent.settings.verbose_log = 0;
  kit::write_file("work/notes.txt", "notes");
  // The error does not stop the run: MESSAGE after it is still carried out and the task completes.
  EXPECT_EQ(run("AnnB", "INSTALL notes.txt\nMESSAGE on"),
            (Lines{"! ERROR: User not found", "  on", "  Task Complete"}));
  EXPECT_EQ(kit::read_file(palm.folder() + "/AnnB/Install/notes.txt"), "notes");
}

// Each MAKE command passes the source bare, the output path and the name in quotes, and then the
// extra word after a blank, even when that word is empty. That is why the second call's expected
// line ends in a blank.
TEST_F(FileCommandsTest, MakeCommandsStartTheirToolsWithTheExactArguments) {
  struct Case {
    const char* command;
    const char* tool;
    const char* making;
  };
  const Case cases[] = {
      {"MAKEDOC", "Lectpress.exe", "  Making Doc "},
      {"MAKEFOLIO", "Tabpress.exe", "  Making Folio "},
      {"MAKEMEAL", "Dinpress.exe", "  Making Restaurant List "},
  };
  fs::create_directories(out);
  agent.settings.verbose_log = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    base.write_script_tool(c.tool, tool_body(c.tool));
    const std::string command = c.command;
    const std::string tool = c.tool;
    // Verbose runs echo each script line with a leading blank. The slash and blanks of "Stock
    // Report 3/4" turn into underscores in the file name.
    EXPECT_EQ(
        run(out,
            command + " clipout.tmp \"Stock Report 3/4\" -t\n" + command + " list.tmp Daily\nDONE"),
        (Lines{">Calling plugins\\p.exe -s", " " + command + " clipout.tmp \"Stock Report 3/4\" -t",
               c.making + std::string("Stock Report 3/4..."),
               ">Calling tools\\" + tool + " clipout.tmp \"" + out +
                   "/Stock_Report_3_4.pdb\" \"Stock Report 3/4\" -t",
               " " + command + " list.tmp Daily", c.making + std::string("Daily..."),
               ">Calling tools\\" + tool + " list.tmp \"" + out + "/Daily.pdb\" \"Daily\" ",
               " DONE", "  Task Complete"}));
    // The first call's database stays in place after the second call.
    EXPECT_EQ(kit::read_file(out + "/Stock_Report_3_4.pdb"), "DB");
    // The args file holds only the second call. The empty extra word adds no line, and since
    // Daily.pdb did not exist yet there is no "existed" line.
    EXPECT_EQ(kit::read_file("work/" + tool + ".args"), "list.tmp\n" + out + "/Daily.pdb\nDaily\n");
  }
}

// A built tool rather than a script, so the database bytes themselves can be checked.
TEST_F(FileCommandsTest, MakeMealWithTheRealDinpress) {
  base.link_built_tool("Dinpress.exe");
  fs::create_directories(out);
  fs::create_directories("stage");
  kit::write_file("stage/list.tmp", "Casa Lupe\nMexican cheap\nMexican cheap\nTacos.\n");
  write_script_task(base, out, "MAKEMEAL list.tmp \"Good Eats\"\nDONE");
  base.write_script_plugin("p.exe", "cp ../stage/list.tmp . && cp ../script.out status.out");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  EXPECT_EQ(Lines(front.history.begin() + 2, front.history.end()),
            (Lines{"  Making Restaurant List Good Eats...", "  Task Complete"}));
  const std::string database = kit::read_file(out + "/Good_Eats.pdb");
  // In the Palm database header, the 4-byte type starts at offset 60 and the 4-byte creator at 64.
  // 78 bytes covers the header together with its record list count.
  ASSERT_GE(database.size(), 78u);
  EXPECT_EQ(database.substr(60, 8), "DataDnRa");
}

// The absence of an "existed" line in the args file shows that the old file was gone when the tool
// started.
TEST_F(FileCommandsTest, AnOldDatabaseIsDeletedBeforeTheToolStarts) {
  base.write_script_tool("Lectpress.exe", tool_body("Lectpress.exe"));
  fs::create_directories(out);
  kit::write_file(out + "/Daily_News.pdb", "old database");
  EXPECT_EQ(run(out, "MAKEDOC clipout.tmp \"Daily News\""),
            (Lines{"  Making Doc Daily News...", "  Task Complete"}));
  EXPECT_EQ(kit::read_file("work/Lectpress.exe.args"),
            "clipout.tmp\n" + out + "/Daily_News.pdb\nDaily News\n");
  EXPECT_EQ(kit::read_file(out + "/Daily_News.pdb"), "DB");
}

// Tools run in work, so a relative target is joined to the base folder before it is passed. The
// database therefore lands in base/out, not in work/out.
TEST_F(FileCommandsTest, ARelativeFolderTargetIsTakenFromTheBaseFolder) {
  base.write_script_tool("Lectpress.exe", tool_body("Lectpress.exe"));
  fs::create_directories("out");
  EXPECT_EQ(run("out", "MAKEDOC clipout.tmp News"),
            (Lines{"  Making Doc News...", "  Task Complete"}));
  EXPECT_EQ(kit::read_file("out/News.pdb"), "DB");
}

// A tool that exits 0 without writing its database still fails the step. The run ends as complete,
// with no MESSAGE and no stop.
TEST_F(FileCommandsTest, FailedToolsEndTheTask) {
  base.write_script_tool("Dinpress.exe", tool_body("Dinpress.exe", false));
  fs::create_directories(out);
  EXPECT_EQ(run(out, "MAKEMEAL list.tmp Eats\nMESSAGE never"),
            (Lines{"  Making Restaurant List Eats...",
                   "! ERROR: " + out + "/Eats.pdb not generated", "  Task Complete"}));
  EXPECT_EQ(outcome, TaskOutcome::kComplete);
  // A tool that fails halfway leaves no temporary database in the target.
  base.write_script_tool("Dinpress.exe", "printf half > \"$2.partial\"; exit 1");
  EXPECT_EQ(run(out, "MAKEMEAL list.tmp Eats\nMESSAGE never"),
            (Lines{"  Making Restaurant List Eats...",
                   "! ERROR: " + out + "/Eats.pdb not generated", "  Task Complete"}));
  // Neither the partial file nor a database is left in the target.
  EXPECT_TRUE(fs::is_empty(out));
  // No Tabpress.exe was written in this test, so the launch itself fails and ends the run.
  EXPECT_EQ(run(out, "MAKEFOLIO sheet.tmp Sheet\nMESSAGE never"),
            (Lines{"  Making Folio Sheet...",
                   "! ERROR: Couldn't find or launch 'tools\\Tabpress.exe'", "  Task Complete"}));
}

TEST_F(FileCommandsTest, PalmUserTargetGetsTheDatabaseAndTheFlag) {
  FakePalmDesktop palm;
  palm.register_folder();
  palm.add_user_folder("SmithJ", "Install");
  // Users 3 and 4 map to their own folders, so each flag can be checked on its own.
  palm.write_users_dat({{3, "Jo Smith", "SmithJ"}, {4, "Ann", "AnnB"}});
  palm.add_user_folder("AnnB", "Install");
  ASSERT_EQ(find_palm_users(agent), 0);
  base.write_script_tool("Lectpress.exe", tool_body("Lectpress.exe"));

  EXPECT_EQ(run("Jo Smith", "MAKEDOC clipout.tmp \"Daily News\" -t"),
            (Lines{"  Making Doc Daily News...", "  Task Complete"}));
  EXPECT_EQ(kit::read_file(palm.folder() + "/SmithJ/Install/Daily_News.pdb"), "DB");
  EXPECT_EQ(palm.install_flag(3), 1u);

  // MAKEPAINT starts nothing and raises the flag.
  fs::remove("tools/Lectpress.exe");
  // The Lectpress script was just removed: MAKEPAINT starts no tool, so it succeeds anyway and
  // raises user 4's flag.
  EXPECT_EQ(run("Ann", "MAKEPAINT\nDONE"), (Lines{"  Making Image Dbase...", "  Task Complete"}));
  EXPECT_EQ(palm.install_flag(4), 1u);
  // A folder target is not marked, and nothing is said about it.
  EXPECT_EQ(run(out, "MAKEPAINT"), (Lines{"  Making Image Dbase...", "  Task Complete"}));
}

TEST_F(FileCommandsTest, UnzipsRealArchivesFlat) {
  base.link_built_tool("unzip.exe");
  fs::create_directories("src/d1/deeper");
  fs::create_directories("src/d2");
  kit::write_file("src/d1/same.txt", "first");
  kit::write_file("src/d2/same.txt", "second");
  kit::write_file("src/d1/deeper/News.PDB", palm_database_bytes("Daily News 5/12", false));
  kit::write_file("src/app.prc", palm_database_bytes("My App", true));
  // The archive name holds a blank, so UNZIP must pass it quoted. It holds d1/same.txt,
  // d2/same.txt, a nested News.PDB and app.prc.
  ASSERT_EQ(zip("src", {"-r", "../work/my files.zip", "d1", "d2", "app.prc"}), 0);
  ASSERT_EQ(zip("src", {"../work/more.zip", "d1/same.txt"}), 0);
  fs::create_directories(out);

  EXPECT_EQ(run(out,
                "UNZIP \"my files.zip\"\nUNZIP more.zip\nUNZIP missing.zip\n"
                "INSTALL ziptmp\\*.p?? \nDONE"),
            (Lines{"  Unzipping files...", "  Unzipping files...", "  Unzipping files...",
                   "  Task Complete"}));
  // The last file of a name in the archive wins; the second archive overwrote it again.
  EXPECT_EQ(kit::read_file("work/ziptmp/same.txt"), "first");
  // INSTALL leaves the unpacked files in ziptmp.
  EXPECT_TRUE(std::filesystem::exists("work/ziptmp/News.PDB"));
  EXPECT_EQ(kit::read_file(out + "/Daily_News_5_12.pdb"),
            palm_database_bytes("Daily News 5/12", false));
  // The application is also installed under its database name, keeping its .prc extension.
  EXPECT_EQ(kit::read_file(out + "/My_App.prc"), palm_database_bytes("My App", true));

  fs::remove("tools/unzip.exe");
  // Without the unzip program the launch fails, which ends the run before MESSAGE.
  EXPECT_EQ(run(out, "UNZIP more.zip\nMESSAGE never"),
            (Lines{"  Unzipping files...", "! ERROR: Couldn't find or launch 'tools\\unzip.exe'",
                   "  Task Complete"}));
}

TEST_F(FileCommandsTest, LastOfTwoNamesInAnArchiveWins) {
  base.link_built_tool("unzip.exe");
  fs::create_directories("src/d1");
  fs::create_directories("src/d2");
  kit::write_file("src/d1/same.txt", "first");
  kit::write_file("src/d2/same.txt", "second");
  // d1 is stored before d2, so -j flattening lets d2's same.txt overwrite d1's.
  ASSERT_EQ(zip("src", {"-r", "../work/two.zip", "d1", "d2"}), 0);
  EXPECT_EQ(run(out, "UNZIP two.zip"), (Lines{"  Unzipping files...", "  Task Complete"}));
  EXPECT_EQ(kit::read_file("work/ziptmp/same.txt"), "second");
}

TEST_F(FileCommandsTest, FileNamesMustStayInsideWork) {
  const char* scripts[][2] = {
      {"UNZIP ../outside.zip", "../outside.zip"},
      {"UNZIP /tmp/outside.zip", "/tmp/outside.zip"},
      {"MAKEDOC ..\\settings.dat Name", "..\\settings.dat"},
      {"MAKEFOLIO /etc/passwd Name", "/etc/passwd"},
      {"MAKEMEAL ziptmp/../../x Name", "ziptmp/../../x"},
      {"INSTALL ../*", "../*"},
      {"INSTALL /etc/*", "/etc/*"},
  };
  // Each tool, if ever started, would leave started.txt in the base folder; the end of the test
  // checks that none was started.
  for (const char* tool : {"Lectpress.exe", "Tabpress.exe", "Dinpress.exe", "unzip.exe"}) {
    base.write_script_tool(tool, "echo started > ../started.txt");
  }
  fs::create_directories(out);
  for (const auto& script : scripts) {
    SCOPED_TRACE(script[0]);
    // Every name that leaves work, whether by .., by an absolute path or through ziptmp, stops the
    // task before the next line runs.
    EXPECT_EQ(run(out, std::string(script[0]) + "\nMESSAGE never"),
              (Lines{std::string("! ERROR: File name outside the work folder: ") + script[1],
                     "  Task Stopped"}));
    EXPECT_EQ(outcome, TaskOutcome::kStopped);
  }
  // Names that the tool's command line would not hand over as they were checked.
  const char* mangled[][2] = {
      {"MAKEDOC .\".\"/settings.dat Name", ".\".\"/settings.dat"},
      {"MAKEDOC \"x ../settings.dat\" Name", "x ../settings.dat"},
      {"UNZIP \"a.zip\\\"", "a.zip\\"},
      {"UNZIP a\"b.zip", "a\"b.zip"},
  };
  // Cases: a quote inside an unquoted MAKEDOC source, a blank in one, a quoted UNZIP name ending
  // in a backslash, and a quote inside a quoted one.
  for (const auto& script : mangled) {
    SCOPED_TRACE(script[0]);
    EXPECT_EQ(run(out, std::string(script[0]) + "\nMESSAGE never"),
              (Lines{std::string("! ERROR: File name can't be passed to a tool: ") + script[1],
                     "  Task Stopped"}));
  }
  EXPECT_FALSE(std::filesystem::exists("started.txt"));
  // No refusal created a database in the target.
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(FileCommandsTest, LinksNeverCarryFilesFromOutsideWork) {
  base.link_built_tool("unzip.exe");
  base.write_script_tool("Lectpress.exe", tool_body("Lectpress.exe"));
  kit::write_file("secret.txt", "private key");
  fs::create_directories("elsewhere");
  kit::write_file("elsewhere/keep.pdb", palm_database_bytes("Keep", false));
  fs::create_directories(out);

  // An archive holding a link next to a database: the link is removed after unpacking and
  // named, the database installed.
  fs::create_directories("src");
  // A link inside the archive that points at a file outside it.
  fs::create_symlink(base.path() + "/secret.txt", "src/news.pdb");
  kit::write_file("src/real.pdb", palm_database_bytes("Real", false));
  // --symlinks stores news.pdb as a link instead of the file behind it, so unzip recreates the
  // link.
  ASSERT_EQ(zip("src", {"--symlinks", "../work/links.zip", "news.pdb", "real.pdb"}), 0);
  EXPECT_EQ(run(out, "UNZIP links.zip\nINSTALL ziptmp\\*.pdb\nDONE"),
            (Lines{"  Unzipping files...",
                   "! WARNING: Not a regular file, removed: ziptmp\\news.pdb", "  Task Complete"}));
  // Only the real database arrives, under its database name "Real".
  EXPECT_EQ(kit::folder_names(out), (std::vector<std::string>{"Real.pdb"}));
  EXPECT_EQ(kit::folder_names("work/ziptmp"), (std::vector<std::string>{"real.pdb"}));

  // Links a plug-in left in `work`: a folder link is outside `work`, a file link is neither
  // installed nor handed to a tool.
  fs::create_symlink(base.path() + "/elsewhere", "work/out");
  // A link to a folder, one to nothing, and file links pointing outside and inside work.
  fs::create_symlink(base.path() + "/nowhere", "work/dangling");
  fs::create_symlink(base.path() + "/secret.txt", "work/key.pdb");
  fs::create_symlink(base.path() + "/secret.txt", "work/key.tmp");
  kit::write_file("work/inside.txt", "text");
  fs::create_symlink("inside.txt", "work/inner.txt");
  const char* outside[] = {"INSTALL out\\*", "MAKEDOC out\\keep.pdb Name", "UNZIP out\\x.zip",
                           "INSTALL dangling", "INSTALL dangling\\*"};
  for (const char* command : outside) {
    SCOPED_TRACE(command);
    // Takes the name after the first blank and cuts it at the next blank. For example, "MAKEDOC
    // out\\keep.pdb Name" gives out\\keep.pdb.
    const std::string name = std::string(command).substr(std::string(command).find(' ') + 1);
    EXPECT_EQ(
        run(out, std::string(command) + "\nMESSAGE never"),
        (Lines{"! ERROR: File name outside the work folder: " + name.substr(0, name.find(' ')),
               "  Task Stopped"}));
  }
  // *.pdb matches the key.pdb link, yet nothing is said about it and nothing is installed. MAKEDOC
  // then refuses inner.txt, even though its link stays inside work.
  EXPECT_EQ(run(out, "INSTALL *.pdb\nMAKEDOC inner.txt Name\nMESSAGE never"),
            (Lines{"! ERROR: File name can't be passed to a tool: inner.txt", "  Task Stopped"}));
  EXPECT_EQ(kit::folder_names(out), (std::vector<std::string>{"Real.pdb"}));
  // The refusal comes before the tool would have been started.
  EXPECT_FALSE(fs::exists("work/Lectpress.exe.args"));

  // The clean-up at the start of a run removes the link that is `ziptmp`, not what is behind it.
  fs::remove_all("work/ziptmp");
  // A ziptmp link planted before the run, pointing at a folder that holds a file.
  fs::create_symlink(base.path() + "/elsewhere", "work/ziptmp");
  EXPECT_EQ(run(out, "DONE"), (Lines{"  Task Complete"}));
  // The start-of-run clean-up removes only the links, never the files behind them.
  EXPECT_TRUE(fs::exists("elsewhere/keep.pdb"));
  EXPECT_TRUE(fs::exists("secret.txt"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("work/ziptmp")));
  // The .tmp link is removed by the same clean-up.
  EXPECT_FALSE(fs::exists(fs::symlink_status("work/key.tmp")));

  // UNZIP puts its own folder in place of a `ziptmp` link before unpacking.
  write_script_task(base, out, "UNZIP links.zip\nDONE");
  // This link is made during the plug-in's pass, after the start-of-run clean-up, so only UNZIP
  // itself can replace it.
  base.write_script_plugin("p.exe", "ln -s ../elsewhere ziptmp; cp ../script.out status.out");
  EXPECT_EQ(run_task(agent, 0), TaskOutcome::kComplete);
  // Nothing was unpacked through the link.
  EXPECT_EQ(kit::folder_names("elsewhere"), (std::vector<std::string>{"keep.pdb"}));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status("work/ziptmp")));
}

TEST_F(FileCommandsTest, AnArchiveListingMoreThanTheLimitIsNotUnpacked) {
  base.link_built_tool("unzip.exe");
  fs::create_directories("src");
  // 2u << 20 is 2,097,152 zero bytes, which compress to a small archive whose listing still shows
  // the full size.
  kit::write_file("src/zeros.txt", std::string(2u << 20, '\0'));
  ASSERT_EQ(zip("src", {"../work/bomb.zip", "zeros.txt"}), 0);
  struct Case {
    int32_t limit;
    bool unpacked;
  } cases[] = {{1 << 20, false}, {0, true} /* the default: 1 GiB */, {2 << 20, true}};
  // For example, a limit of 1 << 20 (1,048,576) is below 2,097,152, so the archive is refused and
  // the run ends without the MESSAGE. At 2 << 20 the sizes are equal, and since only a larger
  // listing is refused, it unpacks.
  const Lines refused{"  Unzipping files...",
                      "! ERROR: Archive bomb.zip would unpack to 2097152 bytes", "  Task Complete"};
  const Lines unpacked{"  Unzipping files...", "  on", "  Task Complete"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    agent.settings.unzip_max_bytes = c.limit;
    EXPECT_EQ(run(out, "UNZIP bomb.zip\nMESSAGE on"), c.unpacked ? unpacked : refused);
    // A refused archive leaves nothing unpacked.
    EXPECT_EQ(fs::exists("work/ziptmp/zeros.txt"), c.unpacked);
  }
}

TEST_F(FileCommandsTest, AnEmptyTargetIsRefused) {
  for (const char* tool : {"Lectpress.exe", "Tabpress.exe", "Dinpress.exe"}) {
    base.write_script_tool(tool, tool_body(tool));
  }
  kit::write_file("work/x.pdb", palm_database_bytes("X", false));
  for (const char* command : {"INSTALL *.pdb", "MAKEDOC a.tmp Name", "MAKEFOLIO a.tmp Name",
                              "MAKEMEAL a.tmp Name", "MAKEPAINT"}) {
    SCOPED_TRACE(command);
    // Each command that writes into the target refuses an empty one and stops the task.
    EXPECT_EQ(run("", std::string(command) + "\nMESSAGE never"),
              (Lines{"! ERROR: The task has no target", "  Task Stopped"}));
  }
  // No tool was started.
  EXPECT_FALSE(std::filesystem::exists("work/Lectpress.exe.args"));
  // An empty target joined with a file name would give these root paths; nothing was written
  // there.
  EXPECT_FALSE(std::filesystem::exists("/X.pdb"));
  EXPECT_FALSE(std::filesystem::exists("/Name.pdb"));
}

}  // namespace
