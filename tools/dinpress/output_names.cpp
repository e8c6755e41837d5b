// Output file and stored database names.
#include "tools/dinpress/output_names.h"

#include "platform/ascii.h"

namespace dinpress {
namespace {

constexpr std::string_view kExtension = ".PDB";

// The name must be longer than 4, so ".PDB" alone counts as having no extension and gains one:
// ".PDB.PDB".
bool has_extension(std::string_view name) {
  return name.size() > kExtension.size() && platform::ascii_iends_with(name, kExtension);
}

// substr clamps, so a shorter name is kept whole; a 40-character name keeps its first 29.
std::string stored(std::string_view name) {
  return std::string(name.substr(0, kStoredNameLength));
}

}  // namespace

OutputNames names_from_argument(std::string_view argument) {
  std::string file(argument);
  // An argument keeps its extension's own case ("Chicago.pdb" stays), and its stored name keeps
  // the extension too.
  if (!has_extension(argument)) file += kExtension;
  return {file, stored(argument)};
}

OutputNames names_from_answer(std::string_view answer) {
  // A typed extension is cut in any case and ".PDB" added back in upper case: "Chicago.pdb" gives
  // file "Chicago.PDB" and stored name "Chicago".
  if (has_extension(answer)) answer.remove_suffix(kExtension.size());
  return {std::string(answer) + std::string(kExtension), stored(answer)};
}

}  // namespace dinpress
