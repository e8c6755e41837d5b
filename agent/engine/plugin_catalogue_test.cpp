/*
 * Tests scan_plugins against script plug-ins written into a test base folder. One test fills
 * `plugins` past the catalogue's capacity. The other checks how display names and file names sort
 * together. Each test creates its Agent with a RecordingFrontEnd. Scanning starts every plug-in
 * with "-n".
 */
#include "agent/engine/plugin_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ascii.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

TEST(PluginCatalogue, FirstFiftyFoundSortedIgnoringCase) {
  TestBaseFolder base;
  // p0.exe to p57.exe name themselves "Plug 97" down to "Plug 40". With star.exe and Anon.exe that
  // makes 60 plug-ins. notes.txt does not match "*.exe", so 10 plug-ins must be left out.
  for (int i = 0; i < 58; ++i) {
    base.write_script_plugin(std::string("p").append(std::to_string(i)).append(".exe"),
                             std::string("printf 'Plug %02d' ")
                                 .append(std::to_string(97 - i))
                                 .append(" > data.out; printf DONE > status.out"));
  }
  base.write_script_plugin("star.exe", "printf '* first' > data.out; printf DONE > status.out");
  base.write_script_plugin("Anon.exe", "printf DONE > status.out");
  kit::write_file("plugins/notes.txt", "not a plug-in");
  RecordingFrontEnd front;
  Agent agent(front);
  std::vector<CatalogueEntry> entries = scan_plugins(agent);
  ASSERT_EQ(entries.size(), 50u);
  std::set<std::string> files;
  // Each pair of neighbours, lowered, must not be in descending order.
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    EXPECT_LE(platform::ascii_lowered(entries[i].shown_name()),
              platform::ascii_lowered(entries[i + 1].shown_name()));
  }
  for (const CatalogueEntry& entry : entries) files.insert(entry.file_name);
  // 50 distinct file names show that no plug-in was entered twice.
  EXPECT_EQ(files.size(), 50u);
  // Which 50 are kept depends on the listing order. If star.exe is among them, "* first" leads,
  // because '*' sorts below every letter and digit.
  if (files.count("star.exe")) {
    EXPECT_EQ(entries.front().shown_name(), "* first");
  }
}

}  // namespace

namespace {

// The shown names are zeta, "* first", Anon.exe (it wrote no data.out) and Alpha. Ignoring case
// they sort as '*' < "alpha" < "anon.exe" < "zeta".
TEST(PluginCatalogue, SortsByDisplayNameOrFileName) {
  TestBaseFolder base;
  base.write_script_plugin("z.exe", "printf 'zeta' > data.out; printf DONE > status.out");
  base.write_script_plugin("s.exe", "printf '* first' > data.out; printf DONE > status.out");
  base.write_script_plugin("Anon.exe", "printf DONE > status.out");
  base.write_script_plugin("a.exe", "printf 'Alpha' > data.out; printf DONE > status.out");
  RecordingFrontEnd front;
  Agent agent(front);
  std::vector<std::string> shown;
  for (const CatalogueEntry& entry : scan_plugins(agent)) shown.push_back(entry.shown_name());
  EXPECT_EQ(shown, (std::vector<std::string>{"* first", "Alpha", "Anon.exe", "zeta"}));
}

}  // namespace
