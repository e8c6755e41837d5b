// File and stored names from the command line and from the prompt.
#include "tools/dinpress/output_names.h"

#include <gtest/gtest.h>

namespace dinpress {
namespace {

TEST(OutputNames, FromArgumentAndFromAnswer) {
  // Forty characters, more than the 29 the header keeps, with or without an extension.
  const std::string forty(40, 'n');
  const struct {
    bool typed;
    std::string name, file, stored;
  } cases[] = {
      {false, "Chicago", "Chicago.PDB", "Chicago"},
      {false, "Chicago.pdb", "Chicago.pdb", "Chicago.pdb"},
      {false, ".pdb", ".pdb.PDB", ".pdb"},
      {false, "out\\Rome.Pdb", "out\\Rome.Pdb", "out\\Rome.Pdb"},
      {false, forty, forty + ".PDB", forty.substr(0, 29)},
      {true, "Chicago.PDB", "Chicago.PDB", "Chicago"},
      {true, "Chicago.pdb", "Chicago.PDB", "Chicago"},
      {true, "Chicago", "Chicago.PDB", "Chicago"},
      {true, ".PDB", ".PDB.PDB", ".PDB"},
      {true, forty + ".PDB", forty + ".PDB", forty.substr(0, 29)},
  };
  for (const auto& c : cases) {
    // The typed flag picks which of the two functions gets the name.
    OutputNames names = c.typed ? names_from_answer(c.name) : names_from_argument(c.name);
    EXPECT_EQ(names.file, c.file) << c.name;
    EXPECT_EQ(names.stored_name, c.stored) << c.name;
  }
}

}  // namespace
}  // namespace dinpress
