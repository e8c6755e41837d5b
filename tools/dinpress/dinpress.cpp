// The tool's flow: banner, names from the command line or the prompts, a counting pass over
// the list, then the database written record by record.
#include "tools/dinpress/dinpress.h"

#include <cstdio>
#include <filesystem>

#include "platform/ascii.h"
#include "platform/paths.h"
#include "tools/dinpress/messages.h"
#include "tools/dinpress/output_names.h"
#include "tools/dinpress/restaurant_list.h"
#include "tools/palmdb/palm_database.h"

namespace dinpress {
namespace {

bool asks_for_usage(const std::string& argument) {
  return (!argument.empty() && argument[0] == '?') || (argument.size() > 1 && argument[1] == '?');
}

// Started by the agent, or by anyone under a name like "Dinpress.exe": no closing line.
bool started_as_exe(const std::string& own_name) {
  return own_name.size() > 4 && platform::ascii_iends_with(own_name, ".exe");
}

std::string read_answer() {
  std::fflush(stdout);
  std::string answer;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    answer.push_back(static_cast<char>(c));
  }
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return answer;
}

bool is_folder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(platform::native_path(path), error);
}

// The number of records the list gives, or -1 if it can't be read.
long count_records(const std::string& input) {
  RestaurantList list(input);
  if (!list.is_open()) return -1;
  long count = 0;
  ListRecord record;
  while (list.next(record)) ++count;
  return count;
}

void build_database(const std::string& input, const OutputNames& names) {
  long count = is_folder(input) ? -1 : count_records(input);
  if (count < 0) {
    std::printf(messages::kCantRead, input.c_str());
    return;
  }
  if (count > palmdb::kMaxRecordCount) {
    std::printf(messages::kTooManyRecords, names.file.c_str(), count,
                static_cast<int>(palmdb::kMaxRecordCount));
    return;
  }
  palmdb::DatabaseHeader header;
  header.name = names.stored_name;
  header.type = "Data";
  header.creator = "DnRa";
  palmdb::DatabaseWriter writer;
  if (!writer.open(names.file, header, static_cast<uint16_t>(count))) {
    std::printf(messages::kCantWrite, names.file.c_str());
    return;
  }
  RestaurantList list(input);
  if (!list.is_open()) {
    std::printf(messages::kCantRead, input.c_str());
    return;
  }
  ListRecord record;
  while (list.next(record)) {
    if (record.lacks_category) {
      std::printf(messages::kNoCategory, record.type_line, record.name.c_str());
    }
    if (!writer.add_record(record.bytes)) break;
  }
  // A list that changed between the two passes leaves the count unmet, and commit refuses.
  if (!writer.commit()) {
    std::printf(messages::kCantWrite, names.file.c_str());
    return;
  }
  std::printf(messages::kRecordsWritten, static_cast<int>(count));
  std::printf(messages::kDatabaseSize, static_cast<long>(writer.size()));
}

}  // namespace

int run(const std::vector<std::string>& arguments) {
  std::fputs(messages::kBanner, stdout);
  // A single argument names no database: show the usage rather than guess one.
  if (arguments.size() == 2 || (arguments.size() > 1 && asks_for_usage(arguments[1]))) {
    std::fputs(messages::kUsage, stdout);
  } else if (arguments.size() > 2) {
    build_database(arguments[1], names_from_argument(arguments[2]));
  } else {
    std::fputs(messages::kSourcePrompt, stdout);
    std::string input = read_answer();
    std::fputs(messages::kNamePrompt, stdout);
    build_database(input, names_from_answer(read_answer()));
  }
  if (arguments.empty() || !started_as_exe(arguments[0])) std::fputs(messages::kClosing, stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace dinpress
