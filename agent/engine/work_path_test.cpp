// The check that keeps script file names inside `work`.
#include "agent/engine/work_path.h"

#include <gtest/gtest.h>

#include "tests/support/recording_front_end.h"

namespace {

// Each case either resolves to "work\" plus the name exactly as given, or is refused. The list
// expects `..` inside a name (a..b.zip) to pass, and `..` components and absolute names,
// slash-rooted or drive-lettered, to be refused.
TEST(WorkPath, NamesStayInsideWork) {
  RecordingFrontEnd front;
  Agent agent(front);
  struct Case {
    const char* name;
    const char* path;  // nullptr: refused
  } cases[] = {{"clip0000.tmp", "work\\clip0000.tmp"},
               {"ziptmp\\*.pdb", "work\\ziptmp\\*.pdb"},
               {"a..b.zip", "work\\a..b.zip"},
               {"../settings.dat", nullptr},
               {"ziptmp\\..\\..\\x", nullptr},
               {"/etc/passwd", nullptr},
               {"C:\\x.pdb", nullptr}};
  for (const Case& c : cases) {
    // Cleared for each case, so that a refused name must add exactly its own line and an accepted
    // one is seen to add none.
    front.history.clear();
    // A marker value: a refused name must leave `path` as it was.
    std::string path = "unchanged";
    EXPECT_EQ(resolve_work_file(agent, c.name, path), c.path != nullptr) << c.name;
    if (c.path) {
      EXPECT_EQ(path, c.path);
      EXPECT_TRUE(front.history.empty());
    } else {
      EXPECT_EQ(path, "unchanged");
      EXPECT_EQ(front.history,
                std::vector<std::string>{
                    std::string("! ERROR: File name outside the work folder: ") + c.name});
    }
  }
}

}  // namespace
