// The registry file: reading and writing values, the export format, the file's place and mode.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Ends in a backslash so that a value name appended to it forms a full path; the file itself
// writes these keys with the HKEY_CURRENT_USER prefix, as the expected texts below show.
const char kKey[] = "Software\\Quorvex Software\\Pelliver\\v1.0\\";

using kit::read_file;

// Each test gets a fresh temporary folder and points PELLIVER_REGISTRY at sub/registry.reg inside
// it; sub is created only by write_text or by a write through the registry, so a test that only
// reads sees no file at all.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("PELLIVER_REGISTRY", file_.c_str(), 1); }
  // The variable is process-wide, so it is removed after each test and never reaches later tests.
  void TearDown() override { unsetenv("PELLIVER_REGISTRY"); }
  void write_text(const std::string& text) {
    fs::create_directories(folder_ + "/sub");
    kit::write_file(file_, text);
  }

  // Declared first so it is built before folder_ and file_, because members are initialized from
  // it in declaration order.
  kit::TempFolder temp_;
  std::string folder_ = temp_.path().string();
  std::string file_ = folder_ + "/sub/registry.reg";
};

// A read with no file fails, leaves all four bytes as they were and creates no file.
TEST_F(RegistryTest, MissingValuesLeaveTheBufferAlone) {
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(read_setting(std::string(kKey) + "timer_on", buffer, 4), -1);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_FALSE(fs::exists(file_));
}

// Besides the values, the expected text shows that each missing parent key gets its own empty
// section in the order of creation, that rewriting timer_on replaces it in place, and that
// backslashes and quotes in a text are escaped.
TEST_F(RegistryTest, WritesAnExportFileAndReadsItBack) {
  int32_t on = 1;
  ASSERT_EQ(write_setting(std::string(kKey) + "timer_on", &on, 4, REG_BINARY), 0);
  ASSERT_EQ(
      write_setting_dword("Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager\\Install3", 1),
      0);
  ASSERT_EQ(
      write_setting_text("Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path", "c:\\palm \"x\""),
      0);
  // The type is REG_BINARY, so these four bytes come out as hex:02,00,00,00 and not as a dword.
  ASSERT_EQ(write_setting(std::string(kKey) + "timer_on", "\2\0\0\0", 4, REG_BINARY), 0);
  EXPECT_EQ(read_file(file_),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quorvex Software]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quorvex Software\\Pelliver]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quorvex Software\\Pelliver\\v1.0]\n"
            "\"timer_on\"=hex:02,00,00,00\n\n"
            "[HKEY_CURRENT_USER\\Software\\U.S. Robotics]\n\n"
            "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop]\n\n"
            "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager]\n"
            "\"Install3\"=dword:00000001\n\n"
            "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core]\n"
            "\"Path\"=\"c:\\\\palm \\\"x\\\"\"\n\n");
  struct stat info {};
  ASSERT_EQ(stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Nothing but the file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ + "/sub"), fs::directory_iterator()), 1);

  RegistryValue value;
  // Key and value names are matched with letter case ignored.
  ASSERT_EQ(read_setting("software\\U.S. ROBOTICS\\Pilot Desktop\\Core\\path", value), 0);
  EXPECT_EQ(value.type, REG_SZ);
  // A REG_SZ keeps its zero byte: eleven characters plus the zero make 12 bytes.
  EXPECT_EQ(value.data, std::string("c:\\palm \"x\"\0", 12));
  uint32_t install = 0;
  EXPECT_EQ(
      read_setting("Software\\U.S. Robotics\\Pilot Desktop\\HotSync Manager\\Install3", install),
      0);
  EXPECT_EQ(install, 1u);
  std::string text = "kept";
  // A capacity of 11 is one byte short of the 12 stored, so the read fails and text is untouched;
  // with 12 it succeeds and the zero byte is dropped.
  EXPECT_EQ(read_setting("Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path", text, 11), -1);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(read_setting("Software\\U.S. Robotics\\Pilot Desktop\\Core\\Path", text, 12), 0);
  EXPECT_EQ(text, "c:\\palm \"x\"");
}

TEST_F(RegistryTest, ValuesKeepTheirSize) {
  std::string path = std::string(kKey) + "clipping_target";
  char target[512] = "C:\\Palm\\Out";
  // All 512 bytes are stored, including the zeros after the text, and come back unchanged.
  ASSERT_EQ(write_setting(path, target, sizeof target, REG_BINARY), 0);
  RegistryValue value;
  ASSERT_EQ(read_setting(path, value), 0);
  EXPECT_EQ(value.data, std::string(target, sizeof target));
  // A larger value is a failure; a smaller one fills only its own bytes.
  char small[511];
  std::fill(small, small + sizeof small, 'x');
  // 511 bytes can't hold the 512-byte value.
  EXPECT_EQ(read_setting(path, small, sizeof small), -1);
  EXPECT_EQ(small[0], 'x');
  ASSERT_EQ(write_setting(path, "ab", 2, REG_BINARY), 0);
  // After the value shrinks to 2 bytes, only small[0] and small[1] change, and small[2] stays 'x'.
  EXPECT_EQ(read_setting(path, small, sizeof small), 0);
  EXPECT_EQ(std::string(small, 3), "abx");
  // Long data is wrapped within 80 columns and reads back whole.
  ASSERT_EQ(write_setting(path, target, sizeof target, REG_BINARY), 0);
  std::istringstream lines(read_file(file_));
  // Every line of the rewritten file, including the continuation lines of the 512-byte hex value,
  // must fit in 80 columns.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  ASSERT_EQ(read_setting(path, value), 0);
  EXPECT_EQ(value.data, std::string(target, sizeof target));
  // After the delete, the same read fails.
  EXPECT_EQ(delete_setting(path), 0);
  EXPECT_EQ(read_setting(path, value), -1);
}

TEST_F(RegistryTest, ReadsAHandWrittenExportAndKeepsWhatItDoesNotKnow) {
  // The text starts with a UTF-8 byte order mark and uses CR LF; it holds a comment line, a hex
  // value continued onto the next line, a hex(7) value, a deletion line that isn't understood, and
  // two values named n.
  write_text(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\A\\B]\r\n"
      "; a comment\r\n"
      "@=\"default\"\r\n"
      "\"bin\"=hex:01,02,\\\r\n"
      "  03\r\n"
      "\"multi\"=hex(7):41,00,00,00\r\n"
      "\"gone\"=-\r\n"
      "\"n\"=dword:0000000A\r\n"
      "\"n\"=dword:0000000b\r\n");
  RegistryValue value;
  ASSERT_EQ(read_setting("Software\\A\\B\\bin", value), 0);
  EXPECT_EQ(value.data, "\1\2\3");
  ASSERT_EQ(read_setting("Software\\A\\B\\multi", value), 0);
  // The number inside hex(...) becomes the type.
  EXPECT_EQ(value.type, 7u);
  EXPECT_EQ(value.data, std::string("A\0\0\0", 4));
  uint32_t number = 0;
  ASSERT_EQ(read_setting("Software\\A\\B\\n", number), 0);
  // The later line for n wins: 0x0b is 11.
  EXPECT_EQ(number, 11u);
  // A path ending in a backslash names the empty value name, the key's default value written @.
  ASSERT_EQ(read_setting("Software\\A\\B\\", value), 0);
  EXPECT_EQ(value.data, std::string("default\0", 8));
  // A key that is only there as the parent of another counts as there.
  ASSERT_EQ(write_setting_dword("Software\\A\\x", 5), 0);
  EXPECT_EQ(read_file(file_),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\A\\B]\n"
            "; a comment\n"
            "@=\"default\"\n"
            "\"bin\"=hex:01,02,03\n"
            "\"multi\"=hex(7):41,00,00,00\n"
            "\"gone\"=-\n"
            "\"n\"=dword:0000000b\n\n"
            "[HKEY_CURRENT_USER\\Software\\A]\n"
            "\"x\"=dword:00000005\n\n");
}

TEST_F(RegistryTest, RewritingKeepsTheMeaningOfEveryValue) {
  const std::string a = "[HKEY_CURRENT_USER\\Software\\A]";
  const std::string b = "[HKEY_CURRENT_USER\\Software\\B]";
  // texts[i] is the header part and bodies[i] the keys for case i.
  const char* texts[] = {
      // Every line ended by CR CR LF.
      "Windows Registry Editor Version 5.00\r\r\n\r\r\n",
      // A value line that is not understood and seems to continue onto the key line.
      "Windows Registry Editor Version 5.00\n\n",
  };
  // In case 1 the bad line ends in a backslash after =hex, so the reader first joins B's key line
  // onto it; once that fails to parse, the key line must be read again on its own.
  const std::string bodies[] = {
      a + "\r\r\n\"v\"=dword:00000001\r\r\n" + b + "\r\r\n\"w\"=\"text\"\r\r\n",
      a + "\n\"v\"=dword:00000001\n\"bad\"=hex:zz,\\\n" + b + "\n\"w\"=\"text\"\n",
  };
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(i);
    write_text(texts[i] + bodies[i]);
    // Pass 0 reads the file as written; the dword write at its end rewrites the file, so pass 1
    // checks the rewritten text.
    for (int pass = 0; pass < 2; ++pass) {
      uint32_t v = 0;
      std::string w;
      EXPECT_EQ(read_setting("Software\\A\\v", v), 0);
      EXPECT_EQ(v, 1u);
      EXPECT_EQ(read_setting("Software\\B\\w", w, 100), 0);
      EXPECT_EQ(w, "text");
      // w must stay under B; had the key line been swallowed, w would fall under A.
      EXPECT_EQ(read_setting("Software\\A\\w", w, 100), -1);
      // The second pass reads what a rewrite made of the file.
      ASSERT_EQ(write_setting_dword("Software\\C\\x", 2), 0);
    }
  }
}

// A leftover registry.reg.partial must neither block the writes nor remain beside the file
// afterwards.
TEST_F(RegistryTest, AKilledWritersTemporaryFileIsTakenOver) {
  write_text("Windows Registry Editor Version 5.00\n\n");
  kit::write_file(file_ + ".partial", "half a registry from a writer that was killed");
  for (uint32_t n = 0; n < 3; ++n) ASSERT_EQ(write_setting_dword("Software\\x", n), 0);
  EXPECT_EQ(kit::folder_names(folder_ + "/sub"), (std::vector<std::string>{"registry.reg"}));
  uint32_t number = 7;
  ASSERT_EQ(read_setting("Software\\x", number), 0);
  // The last of the three writes is the value that reads back.
  EXPECT_EQ(number, 2u);
}

TEST_F(RegistryTest, AFileThatIsNoRegistryIsNeverOverwritten) {
  // The first non-blank line is no header, so this is not a registry file even though a key line
  // follows.
  write_text("just some text\n[HKEY_CURRENT_USER\\Software]\n");
  uint32_t number = 7;
  EXPECT_EQ(read_setting("Software\\x", number), -1);
  // Both reading and writing fail, and the file's text stays the same byte for byte.
  EXPECT_EQ(write_setting_dword("Software\\x", 1), -1);
  EXPECT_EQ(read_file(file_), "just some text\n[HKEY_CURRENT_USER\\Software]\n");
}

TEST_F(RegistryTest, DefaultPlaceIsUnderTheConfigFolder) {
  // With PELLIVER_REGISTRY unset the path comes from XDG_CONFIG_HOME, and the write creates the
  // pelliver folder under it.
  unsetenv("PELLIVER_REGISTRY");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string saved_xdg = xdg ? xdg : "";
  std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  EXPECT_EQ(registry_file_path(), folder_ + "/pelliver/registry.reg");
  EXPECT_EQ(write_setting_dword("Software\\x", 1), 0);
  EXPECT_TRUE(fs::exists(folder_ + "/pelliver/registry.reg"));
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME/.config.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(registry_file_path(), "/home/someone/.config/pelliver/registry.reg");
  // The environment is process-wide, so HOME and XDG_CONFIG_HOME are put back, and XDG_CONFIG_HOME
  // is removed again if it was unset before.
  setenv("HOME", saved_home.c_str(), 1);
  if (xdg) {
    setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace platform
