// cmake --install into a temporary prefix: the files it lays out, and the installed
// `pelliver` command started as cron starts it. The Debian package, where dpkg-deb is at hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/kit/file_bytes.h"
#include "tests/kit/run_program.h"
#include "tests/kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using kit::read_file;
using kit::run_program;
using kit::write_file;

// One task of the plug-in mine.exe for the folder `target`.
std::string task(const std::string& name, const std::string& target) {
  // Each "\n" becomes "\r\n" through kit::crlf, so the record's lines end in CR LF, with `target`
  // and `name` each on a line of their own.
  return kit::crlf("TASK 5 mine.exe\nUSERS 1\n" + target + "\nCONFIG 2\n" + name + "\nx\n");
}

// The test installs the build at PELLIVER_BUILD into a fresh prefix, then starts the installed
// command from there, so every later step depends on the installation having worked.
TEST(Install, LaysOutTheProgramsAndTheCommandRunsTasksFromCron) {
  kit::TempFolder prefix;
  kit::Ran install = run_program({"cmake", "--install", PELLIVER_BUILD, "--prefix", prefix.path()});
  // This is ASSERT rather than EXPECT because every check after it reads files under the prefix.
  ASSERT_EQ(install.status, 0) << install.err;
  for (const char* file :
       {"bin/pelliver", "lib/pelliver/Pelliver", "lib/pelliver/lay-out-base",
        "lib/pelliver/plugins/clippage.exe", "lib/pelliver/plugins/fetchfile.exe",
        "lib/pelliver/tools/Lectpress.exe", "lib/pelliver/tools/Dinpress.exe",
        "share/applications/pelliver.desktop", "share/man/man1/pelliver.1"}) {
    // fs::is_regular_file follows links, so a link to a regular file passes here as well.
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  }
  // read_symlink reads the link's own target text without following it, so this check does not
  // need /usr/bin/unzip to exist.
  EXPECT_EQ(fs::read_symlink(prefix / "lib/pelliver/tools/unzip.exe"), "/usr/bin/unzip");
  // The search includes the newline before and after, so ExecStart must be a whole line naming the
  // command by its absolute path in the prefix, followed by --scheduler.
  EXPECT_NE(read_file(prefix / "lib/systemd/user/pelliver-scheduler.service")
                .find("\nExecStart=" + (prefix / "bin/pelliver").string() + " --scheduler\n"),
            std::string::npos);
  const std::string pelliver = (prefix / "bin/pelliver").string();

  // A base folder named on the command line.
  kit::TempFolder named;
  write_file(named / "settings.dat", task("Named", "out"));
  // The listing shows each task's index and name; the only task here is 0, "Named".
  kit::Ran listed = run_program({pelliver, "--base", named.path(), "--list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "0.  Named\n");

  // Cron: the home folder current, only HOME set. The first start makes the per-user base
  // folder, which has no tasks yet.
  kit::TempFolder home;
  // This is the folder the command is expected to make under HOME once PELLIVER_HOME and
  // XDG_DATA_HOME are unset.
  const fs::path base = home / ".local/share/pelliver";
  // `cd /` keeps the test's own folder out of play, and the two unset variables can't steer the
  // base folder elsewhere. HOME and PELLIVER_REGISTRY are set for this one command only; the rest
  // of the environment is inherited from the test.
  const std::string cron =
      "cd / && unset PELLIVER_HOME XDG_DATA_HOME && HOME=" + home.path().string() +
      " PELLIVER_REGISTRY=" + (home / "registry.reg").string() + " " + pelliver + " --run-all";
  kit::Ran first = run_program({"sh", "-c", cron});
  // The first start makes the base folder, but it finds no settings.dat in it, so it exits with
  // status 1 and names that missing file.
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err,
            "Pelliver: no tasks: " + (base / "settings.dat").string() + " does not exist\n");
  // Plug-ins are laid out as real files, while the tools are links back into the installed
  // lib/pelliver/tools.
  EXPECT_FALSE(fs::is_symlink(base / "plugins/clippage.exe"));
  EXPECT_EQ(fs::read_symlink(base / "tools/Lectpress.exe"),
            prefix / "lib/pelliver/tools/Lectpress.exe");

  // The user's own plug-in makes a Doc with the installed Doc builder.
  kit::write_executable(base / "plugins/mine.exe",
                        "#!/bin/sh\nprintf 'Hello from cron\\r\\n' > page.tmp\n"
                        "printf 'MAKEDOC page.tmp Hello\\r\\nDONE\\r\\n' > status.out\n");
  // The task names this folder by its absolute path, so it must exist before the run.
  fs::create_directory(home / "out");
  write_file(base / "settings.dat", task("Mine", (home / "out").string()));
  // This is the same command line as the first start, but now the base folder already exists and
  // holds settings.dat.
  kit::Ran second = run_program({"sh", "-c", cron});
  EXPECT_EQ(second.status, 0) << second.out << second.err;
  // A single find over both lines checks their order and their two-space indent.
  EXPECT_NE(second.out.find("  Making Doc Hello...\n  Task Complete\n"), std::string::npos);
  // The Doc's file name comes from the name Hello on the MAKEDOC line that the script wrote.
  EXPECT_TRUE(fs::is_regular_file(home / "out/Hello.pdb"));
  // The second start must leave the user's own plug-in in the base folder.
  EXPECT_TRUE(fs::is_regular_file(base / "plugins/mine.exe"));
}

TEST(Install, DebianPackageBuilds) {
  // Where dpkg-deb is absent the test is skipped, not failed.
  if (!fs::exists("/usr/bin/dpkg-deb")) GTEST_SKIP() << "no dpkg-deb";
  kit::TempFolder out;
  kit::Ran packed = run_program({"cpack", "-G", "DEB", "-B", out.path(), "--config",
                                 std::string(PELLIVER_BUILD) + "/CPackConfig.cmake"});
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  fs::path deb;
  // If several .deb files are present, the one kept is whichever the unspecified listing order
  // meets last.
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  // An empty path here means cpack produced no .deb file in `out`.
  ASSERT_FALSE(deb.empty()) << packed.out;
  // `dpkg-deb -f` prints the named control field.
  kit::Ran depends = run_program({"dpkg-deb", "-f", deb, "Depends"});
  // These are substring checks, so a version constraint after a package name still passes.
  EXPECT_NE(depends.out.find("unzip"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
  // `dpkg-deb -c` lists the archive's files, with paths starting with "./".
  kit::Ran contents = run_program({"dpkg-deb", "-c", deb});
  for (const char* file :
       {"./usr/bin/pelliver", "./usr/lib/pelliver/Pelliver",
        "./usr/lib/pelliver/plugins/clippage.exe",
        "./usr/lib/systemd/user/pelliver-scheduler.service", "./usr/share/man/man1/pelliver.1"}) {
    // This is a plain substring search over the whole listing.
    EXPECT_NE(contents.out.find(file), std::string::npos) << file;
  }
}

}  // namespace
