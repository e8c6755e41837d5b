// Tests for the command script writer: every command's exact line, and writing status.out.
#include "plugins/runtime/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace plugin {
namespace {

// Each case adds one command to a fresh Script and compares text() with one whole line, so
// keyword, blanks, quotes and the final "\n" are all checked exactly.
TEST(Script, WritesEachCommandAsOneLine) {
  struct Case {
    std::function<void(Script&)> add;
    std::string_view line;
  };
  // The empty address and the quoted name show values going in unchanged. The doubled blank and
  // the inner quotes are kept as stored.
  const Case cases[] = {
      {[](Script& s) { s.http("http://h/a b", "clipin.tmp"); }, "HTTP http://h/a b clipin.tmp\n"},
      {[](Script& s) { s.http("", "clipin.tmp"); }, "HTTP  clipin.tmp\n"},
      {[](Script& s) { s.http_optional("www.h.com/", "clip0002.tmp"); },
       "HTTP www.h.com/ clip0002.tmp -o\n"},
      {[](Script& s) { s.unzip("clipin.tmp"); }, "UNZIP clipin.tmp\n"},
      {[](Script& s) { s.install("ziptmp\\*.pdb"); }, "INSTALL ziptmp\\*.pdb\n"},
      {[](Script& s) { s.make_doc("clipout.tmp", "My \"Doc\""); },
       "MAKEDOC clipout.tmp \"My \"Doc\"\"\n"},
      {[](Script& s) { s.make_doc("dineout.tmp", "Dine", "-t"); },
       "MAKEDOC dineout.tmp \"Dine\" -t\n"},
      {[](Script& s) { s.make_folio("f.tmp", "Quotes"); }, "MAKEFOLIO f.tmp \"Quotes\"\n"},
      {[](Script& s) { s.make_meal("dineout.tmp", ""); }, "MAKEMEAL dineout.tmp \"\"\n"},
      {[](Script& s) { s.make_paint(); }, "MAKEPAINT\n"},
      {[](Script& s) { s.message("Found 12 restaurants"); }, "MESSAGE Found 12 restaurants\n"},
      {[](Script& s) { s.warning("WARNING: no page"); }, "WARNING WARNING: no page\n"},
      {[](Script& s) { s.error("Couldn't write clipout.tmp"); },
       "ERROR Couldn't write clipout.tmp\n"},
      {[](Script& s) { s.next_pass(); }, "RETURN\n"},
      {[](Script& s) { s.done(); }, "DONE\n"},
  };
  for (const Case& c : cases) {
    Script script;
    // A new Script per case keeps text() free of earlier cases' lines.
    c.add(script);
    EXPECT_EQ(script.text(), c.line);
  }
}

TEST(Script, ReplacesStatusOutWhole) {
  kit::TempFolder folder;
  std::string file = (folder / "status.out").string();
  // The old content is longer than the new script. An exact match afterwards shows the file was
  // emptied, not overwritten in place.
  kit::write_file(folder / "status.out", "an old script, longer than the new one ...........");
  Script script;
  // The chained calls each return the same Script, so their three lines land in order.
  script.http("http://h/", "clipin.tmp").message("Analyzing Page...").next_pass();
  ASSERT_TRUE(script.write(file));
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "HTTP http://h/ clipin.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n");
}

// A script the disk refused is not left half-written for the agent to run.
TEST(Script, AFailedWriteLeavesNoScript) {
  kit::TempFolder folder;
  std::filesystem::path file = folder.path() / "status.out";
  // Opening /dev/full for writing succeeds, but writes to it fail with "no space left", which
  // forces the failure after the file was opened.
  std::filesystem::create_symlink("/dev/full", file);
  Script script;
  script.make_doc("clipout.tmp", "Name").done();
  EXPECT_FALSE(script.write(file.string()));
  // symlink_status looks at the link itself, so this checks that the link at status.out was
  // removed, not /dev/full.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
}

}  // namespace
}  // namespace plugin
