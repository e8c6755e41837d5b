// The database's file name and the name stored in its header, from a command-line argument
// or from the name typed at the prompt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dinpress {

// The header keeps at most this many characters of the name; the rest of the field is zero.
inline constexpr size_t kStoredNameLength = 29;

struct OutputNames {
  std::string file;
  std::string stored_name;
};

// The argument is the file name when it is longer than 4 characters and ends with ".PDB" in
// any case, otherwise ".PDB" is added; the stored name is the argument as it is.
OutputNames names_from_argument(std::string_view argument);

// A typed name loses an ending ".PDB" (any case, name longer than 4 characters); the stored
// name is what is left, and the file name that with ".PDB" added.
OutputNames names_from_answer(std::string_view answer);

}  // namespace dinpress
