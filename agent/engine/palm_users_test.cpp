// Finding Palm Desktop's users and raising install flags against a fake Palm Desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "agent/engine/hotsync.h"
#include "tests/kit/file_bytes.h"
#include "tests/support/fake_palm_desktop.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/test_base_folder.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Each test sets up a fake Palm Desktop (registry values, folders, users.dat) in the test's base
// folder, and the agent reports through a front end that records message boxes and history.
class PalmUsersTest : public ::testing::Test {
 protected:
  // Users sorted by name, as "name -> install path" with the Palm folder cut off.
  Lines users() const {
    Lines result;
    for (const PalmUser& user : agent.palm.users) {
      std::string path = user.install_path;
      if (path.starts_with(palm.folder())) path = "<palm>" + path.substr(palm.folder().size());
      result.push_back(user.name + " -> " + path);
    }
    // Folders are listed in no fixed order, so the lines are sorted before they are compared.
    std::sort(result.begin(), result.end());
    return result;
  }

  TestBaseFolder base;
  FakePalmDesktop palm;
  RecordingFrontEnd front;
  Agent agent{front};
};

TEST_F(PalmUsersTest, FindsTheUsersWithAnInstallFolder) {
  // The install conduit names Inbox, so only SmithJ and AnnB count: Backup and Other lack an
  // Inbox, and the file named Inbox in the Palm folder is no directory; AnnB is missing from
  // users.dat and keeps its folder name.
  palm.register_folder();
  palm.set_install_conduit(1, "inscn20.dll", "Inbox");
  palm.add_user_folder("SmithJ", "Inbox");
  palm.add_user_folder("AnnB", "Inbox");
  palm.add_user_folder("Backup", "");
  palm.add_user_folder("Other", "Install");
  kit::write_file(palm.folder() + "/Inbox", "a file, not a user folder");
  palm.write_users_dat({{3, "Jo Smith", "SmithJ"}, {4, "Ann", "Other"}});
  // Verbose logging makes find_palm_users log each user found; those lines are sorted too, since
  // the order is not fixed.
  agent.settings.verbose_log = 1;

  EXPECT_EQ(find_palm_users(agent), 0);
  EXPECT_EQ(users(), (Lines{"AnnB -> <palm>/AnnB/Inbox", "Jo Smith -> <palm>/SmithJ/Inbox"}));
  Lines found = front.history;
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Lines{"Found user 'AnnB'", "Found user 'Jo Smith'"}));
  EXPECT_TRUE(front.boxes.empty());
}

TEST_F(PalmUsersTest, InstallFolderNameFromTheInstallConduit) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> conduits;  // Module, Directory
    std::string expected;
  };
  // Conduits are tried in order and the first whose Module starts with lower-case inscn gives the
  // name; a 40-character Directory does not fit the 40-byte capacity, so that read fails and the
  // default stays.
  const Case cases[] = {
      {"no conduit", {}, "Install"},
      {"first conduit", {{"inscn20.dll", "Inst1"}, {"inscn.dll", "Inst2"}}, "Inst1"},
      {"module letter case counts", {{"INSCN.dll", "Inst1"}, {"inscn.dll", "Inst2"}}, "Inst2"},
      {"other module", {{"backup.dll", "Inst1"}}, "Install"},
      {"directory too long for 40 bytes", {{"inscn", std::string(40, 'd')}}, "Install"},
      {"directory of 39 characters", {{"inscn", std::string(39, 'd')}}, std::string(39, 'd')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty registry, so conduits of the previous case don't linger.
    fs::remove(palm.registry_file());
    palm.register_folder();
    for (size_t i = 0; i < c.conduits.size(); ++i) {
      palm.set_install_conduit(static_cast<int>(i + 1), c.conduits[i].first, c.conduits[i].second);
    }
    EXPECT_EQ(find_palm_users(agent), 0);
    EXPECT_EQ(agent.palm.install_folder_name, c.expected);
  }
}

TEST_F(PalmUsersTest, OlderPalmDesktopPath) {
  // Only the older registry value names the Palm folder; find_palm_users tries both values in
  // turn.
  palm.register_folder(FakePalmDesktop::kOlderPathValue);
  palm.add_user_folder("SmithJ", "Install");
  palm.write_users_dat({{3, "Jo Smith", "SmithJ"}});
  EXPECT_EQ(find_palm_users(agent), 0);
  EXPECT_EQ(agent.palm.folder, palm.folder());
  EXPECT_EQ(users(), (Lines{"Jo Smith -> <palm>/SmithJ/Install"}));
}

TEST_F(PalmUsersTest, NoPalmFolderRegistered) {
  // A user folder exists, but without a registered Palm folder nothing is listed, and the failure
  // is one message box with no history line.
  palm.add_user_folder("SmithJ", "Install");
  EXPECT_EQ(find_palm_users(agent), -1);
  EXPECT_TRUE(agent.palm.users.empty());
  ASSERT_EQ(front.boxes.size(), 1u);
  EXPECT_EQ(front.boxes[0].caption, "Registry Error");
  EXPECT_EQ(front.boxes[0].text, "Cannot locate a path to the Palm folder");
  EXPECT_TRUE(front.history.empty());
}

TEST_F(PalmUsersTest, AtMostFiftyUsers) {
  palm.register_folder();
  // Listing stops at PalmDesktop::kMaxUsers, 50 of the 60 folders.
  for (int i = 0; i < 60; ++i) palm.add_user_folder("User" + std::to_string(i), "Install");
  palm.write_users_dat({});
  EXPECT_EQ(find_palm_users(agent), 0);
  EXPECT_EQ(agent.palm.users.size(), 50u);
}

TEST_F(PalmUsersTest, WithoutUsersDatNamesAreFolderNames) {
  palm.register_folder();
  palm.add_user_folder("SmithJ", "Install");
  palm.add_user_folder("AnnB", "Install");
  EXPECT_EQ(find_palm_users(agent), 0);
  EXPECT_EQ(users(), (Lines{"AnnB -> <palm>/AnnB/Install", "SmithJ -> <palm>/SmithJ/Install"}));
  // users.dat is read once for each user folder, so its absence is logged twice, and each name
  // falls back to the folder name.
  EXPECT_EQ(front.history, (Lines(2, "! ERROR: Users.dat not found")));
}

TEST_F(PalmUsersTest, LongNamesAndPathsAreHeldWhole) {
  // A 60-character folder and a name of over 49 characters are held whole, and the long name still
  // finds install number 5.
  const std::string folder(60, 'F');
  const std::string name = "A user whose name is longer than forty-nine characters, by far";
  palm.register_folder();
  palm.add_user_folder(folder, "Install");
  palm.write_users_dat({{5, name, folder}});
  EXPECT_EQ(find_palm_users(agent), 0);
  EXPECT_EQ(users(), (Lines{name + " -> <palm>/" + folder + "/Install"}));
  EXPECT_EQ(mark_user_for_install(agent, name), 0);
  EXPECT_EQ(palm.install_flag(5), 1u);
}

TEST_F(PalmUsersTest, RaisesTheInstallFlag) {
  palm.register_folder();
  palm.add_user_folder("SmithJ", "Install");
  palm.add_user_folder("NegJ", "Install");
  palm.add_user_folder("AnnB", "Install");
  // Jo Smith's name occurs again later with another number: the first one counts.
  palm.write_users_dat({{3, "Jo Smith", "SmithJ"}, {-2, "Neg", "NegJ"}, {9, "Jo Smith", "Old"}});
  ASSERT_EQ(find_palm_users(agent), 0);

  EXPECT_EQ(mark_user_for_install(agent, "Jo Smith"), 0);
  EXPECT_EQ(palm.install_flag(3), 1u);
  EXPECT_EQ(palm.install_flag(9), std::nullopt);
  EXPECT_EQ(mark_user_for_install(agent, "Neg"), 0);
  // Number -2 becomes the value name Install-2, as std::to_string writes it.
  EXPECT_NE(kit::read_file(palm.registry_file()).find("\"Install-2\"=dword:00000001"),
            std::string::npos);
  // Not Palm users: no flag, nothing said.
  EXPECT_EQ(mark_user_for_install(agent, "jo smith"), -1);
  // find_user compares names exactly, so "jo smith" and the Palm folder path both fail before
  // users.dat is read, which is why nothing is logged.
  EXPECT_EQ(mark_user_for_install(agent, palm.folder()), -1);
  EXPECT_TRUE(front.history.empty());
  // A user found by folder name but missing from users.dat.
  EXPECT_EQ(mark_user_for_install(agent, "AnnB"), -1);
  EXPECT_EQ(front.history, (Lines{"! ERROR: User not found"}));
}

TEST_F(PalmUsersTest, DamagedOrMissingUsersDat) {
  palm.register_folder();
  palm.add_user_folder("SmithJ", "Install");
  // users_dat_bytes gives the file's bytes so they can be cut; the cut ends four characters into
  // the name, after "Jo S".
  const std::string whole = users_dat_bytes({{3, "Jo Smith", "SmithJ"}});
  kit::write_file(palm.folder() + "/users.dat", whole);
  ASSERT_EQ(find_palm_users(agent), 0);

  // Cut inside the user's name: no crash, the user is not found.
  kit::write_file(palm.folder() + "/users.dat", whole.substr(0, whole.find("Jo Smith") + 4));
  EXPECT_EQ(user_name_for_folder(agent, "SmithJ"), "SmithJ");
  // The user was listed from the whole file, so marking reads the cut one and logs User not found;
  // once the file is removed it logs Users.dat not found instead.
  EXPECT_EQ(mark_user_for_install(agent, "Jo Smith"), -1);
  fs::remove(palm.folder() + "/users.dat");
  EXPECT_EQ(mark_user_for_install(agent, "Jo Smith"), -1);
  EXPECT_EQ(front.history, (Lines{"! ERROR: User not found", "! ERROR: Users.dat not found"}));
  // Neither failure wrote the flag.
  EXPECT_EQ(palm.install_flag(3), std::nullopt);
}

}  // namespace
