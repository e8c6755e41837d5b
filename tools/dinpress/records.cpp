// Label record and entry record layout.
#include "tools/dinpress/records.h"

#include "tools/palmdb/big_endian.h"

namespace dinpress {
namespace {

constexpr std::string_view kLabelRecordTitle = "Custom Labels";

void put_text(std::string& out, std::string_view text) {
  out.append(text);
  out.push_back('\0');
}

}  // namespace

std::string label_record(const Labels& labels, const std::vector<std::string>& block_lines) {
  std::string out(4, '\0');
  put_text(out, kLabelRecordTitle);
  for (const std::string& label : labels.categories) put_text(out, label);
  for (const std::string& label : labels.attributes) put_text(out, label);
  for (const std::string& line : block_lines) put_text(out, line);
  return out;
}

std::string entry_record(uint16_t type_mask, uint16_t attribute_mask, std::string_view name,
                         const std::vector<std::string>& notes) {
  std::string out;
  palmdb::put_u16(out, type_mask);
  palmdb::put_u16(out, attribute_mask);
  put_text(out, name);
  for (const std::string& note : notes) {
    out.append(note);
    out.push_back('\n');
  }
  // The last note's line end becomes the note's closing NUL (over the name's own NUL when
  // there are no notes).
  out.back() = '\0';
  return out;
}

}  // namespace dinpress
