// fetchfile.exe run as the agent runs it, in a fresh work folder, switch by switch.
#include <gtest/gtest.h>

#include <string>

#include "plugins/runtime/maker.h"
#include "plugins/runtime/test_support/plugin_run.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using plugin_test::run_plugin;
using Files = std::vector<std::string>;

const std::string kUpdate(plugin::maker::kUpdateServer);
const std::string kMaker(plugin::maker::kCopyrightLine);

using kit::crlf;

// The form that -p must print. The number after each keyword counts the lines that follow it,
// caption included: UPDATE 3 covers the program file, its archive and the caption, and FILE 2
// covers the value and its caption.
const std::string kForm =
    "[ Unnamed File/Zip Download ]\n"
    "UPDATE 3\n"
    "fetchfile.exe\n" +
    kUpdate + "/download/plugins/fetchfile.zip\n" +
    "Update Download Plug-in\n"
    "FILE 2 300 200\n" +
    kUpdate + "/download/docs/pelldoc.zip\n" +
    "URL/Path to prc, pdb, or Zip\n"
    "TEXT 2 150 200\n"
    "pelldoc.prc\n"
    "File to get in Zip (blank for all)\n";

// -a and -p are expected with the line ends crlf gives them, while -n is the display name with its
// "* " prefix.
TEST(Fetchfile, AnswersNameAboutAndForm) {
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "* Ruzoriviv Aduz/Ude Rozoruruzu"},
      {"-a", crlf("Ruzoriviv Aduz/Ude Rozoruruzu\nVersion 0.95, October 3, 2000\n" + kMaker +
                  "\nThis module fetches palm-format files from\nthe web or local path, "
                  "extracting them from\na zip file, if necessary, and installing them\nfor "
                  "the next HotSync\n")},
      {"-p", crlf(kForm)},
  };
  for (auto& c : cases) plugin_test::expect_answer("fetchfile.exe", c.arg, c.data);
}

// The reserved error switch must answer with this plug-in's own error line.
TEST(Fetchfile, ReservedErrorSwitch) {
  plugin_test::expect_error_answer("fetchfile.exe", "ERROR: Could not fetch requested file");
}

// No switch, a capital "-S", "-r0" (a pass this one-step plug-in lacks) and "-s " with a trailing
// blank all count as unknown. The banner differs from the about text: it has no version line.
TEST(Fetchfile, UnknownSwitchesPrintTheBannerOnly) {
  const std::string banner = "Ruzoriviv Aduz/Ude Rozoruruzu\n" + kMaker +
                             "\nThis module fetches palm-format files from\nthe web, extracting "
                             "them from zip files, if\nnecessary, installing them for the next "
                             "HotSync\n";
  for (std::optional<std::string> arg :
       {std::optional<std::string>(), std::optional<std::string>("-x"),
        std::optional<std::string>("-S"), std::optional<std::string>("-r0"),
        std::optional<std::string>("-s ")}) {
    kit::TempFolder folder;
    // After the run the folder must still hold only this file, so an unknown switch may write
    // neither status.out nor anything else.
    kit::write_file(folder / "params.in", "x\n");
    EXPECT_EQ(run_plugin(folder.path(), "fetchfile.exe", arg).out, banner)
        << arg.value_or("(none)");
    EXPECT_EQ(kit::folder_names(folder.path()), Files{"params.in"}) << arg.value_or("(none)");
  }
}

// The line each script carries between its HTTP line and the rest.
const std::string kHead = "MESSAGE Processing File...\r\n";

// params is empty when the case runs with no params.in at all.
struct ScriptCase {
  const char* what;
  std::optional<std::string> params;
  std::string status;
};

// In the 250-character case, the 199 "a"s fill a 200-byte buffer, so the remaining 47 "b"s and
// ".pdb" are read as the next line. That line is the one before the caption, so it becomes the
// source. In the empty-source case, the caption is the first line and no line stands before it.
const ScriptCase kScripts[] = {
    {"no params.in: the maker's site, installed directly", std::nullopt,
     "HTTP " + std::string(plugin::maker::kWebSite) + " clipin.tmp\r\n" + kHead +
         "INSTALL clipin.tmp\r\nDONE\r\n"},
    {"the default form: one file from the zip", crlf(kForm),
     "HTTP " + kUpdate + "/download/docs/pelldoc.zip clipin.tmp\r\n" + kHead +
         "UNZIP clipin.tmp\r\nINSTALL ziptmp\\pelldoc.prc\r\nDONE\r\n"},
    {"empty member: .pdb files first, then .prc",
     "http://h/a.zip\r\nURL/Path to prc, pdb, or Zip\r\n\r\nFile to get in Zip (blank for all)\r\n",
     "HTTP http://h/a.zip clipin.tmp\r\n" + kHead +
         "UNZIP clipin.tmp\r\nINSTALL ziptmp\\*.pdb\r\nINSTALL ziptmp\\*.prc\r\nDONE\r\n"},
    {".ZIP in capitals is an archive",
     "C:\\files\\APPS.ZIP\nURL/Path to prc, pdb, or Zip\ndocs.prc\nFile to get in Zip (blank for "
     "all)\n",
     "HTTP C:\\files\\APPS.ZIP clipin.tmp\r\n" + kHead +
         "UNZIP clipin.tmp\r\nINSTALL ziptmp\\docs.prc\r\nDONE\r\n"},
    {"exactly .zip is no archive", ".zip\nURL/Path to prc, pdb, or Zip\n",
     "HTTP .zip clipin.tmp\r\n" + kHead + "INSTALL clipin.tmp\r\nDONE\r\n"},
    {"a query after .zip is no archive", "http://h/a.zip?x=1\nURL/Path to prc, pdb, or Zip\n",
     "HTTP http://h/a.zip?x=1 clipin.tmp\r\n" + kHead + "INSTALL clipin.tmp\r\nDONE\r\n"},
    {"a label on the first line gives an empty source", "URL/Path to prc, pdb, or Zip\n",
     "HTTP  clipin.tmp\r\n" + kHead + "INSTALL clipin.tmp\r\nDONE\r\n"},
    {"a line of 250 characters reads as two",
     std::string(199, 'a') + std::string(47, 'b') + ".pdb\nURL/Path to prc, pdb, or Zip\n",
     "HTTP " + std::string(47, 'b') + ".pdb clipin.tmp\r\n" + kHead +
         "INSTALL clipin.tmp\r\nDONE\r\n"},
};

TEST(Fetchfile, FetchScripts) {
  for (const ScriptCase& c : kScripts) {
    kit::TempFolder folder;
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    // status.out starts longer than any new script, so an exact match shows it is rewritten from
    // the start rather than overwritten in place.
    kit::write_file(folder / "status.out",
                    "an old script that is much longer than the new one\r\n");
    kit::write_file(folder / "data.out", "left alone");
    // data.out must come through the -s pass untouched.
    run_plugin(folder.path(), "fetchfile.exe", "-s");
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status) << c.what;
    EXPECT_EQ(kit::read_file(folder / "data.out"), "left alone") << c.what;
  }
}

}  // namespace
