// Tests for writing groups: counts taken from the lines, and the dialog's exact write-back.
#include "form_syntax/group_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace form_syntax {
namespace {

// Each count comes from the content lines given: 3 boxes give 4, 2 update lines give 3, 1 text
// line gives 2. The parameters follow in the order they are given.
TEST(GroupWriter, CountsTheLinesItWrites) {
  Lines out;
  const int states[] = {0, 0, 1};
  const std::string boxes[] = {"Add Date to Name", "Add Time to Name", "Include URL"};
  append_group(out, Keyword::kCheckBox, states, boxes, "Options");
  // With an empty parameter list, nothing follows the count: "UPDATE 3".
  append_group(out, Keyword::kUpdate, {}, std::vector<std::string>{"a.exe", "http://h/a.zip"},
               "Update A");
  const int text[] = {200, 32};
  append_group(out, Keyword::kText, text, std::vector<std::string>{"Clipped"}, "Name");
  EXPECT_EQ(out, (Lines{"CHECKBOX 4 0 0 1", "Add Date to Name", "Add Time to Name", "Include URL",
                        "Options", "UPDATE 3", "a.exe", "http://h/a.zip", "Update A",
                        "TEXT 2 200 32", "Clipped", "Name"}));
}

// The expected lines here are the exact write-back. TEXT keeps only its width, so a maximum length
// is lost. FILE gains 20, from 280 to 300. Writing no update fields still gives "UPDATE 1" and the
// fixed caption.
TEST(GroupWriter, WritesEachGroupBackAsTheDialogSavesIt) {
  const std::string fields[] = {"convsheet.exe", "http://h/download/plugins/convsheet.zip"};
  const std::string area[] = {"a", "b"};
  const std::string options[] = {"One", "Two"};
  const CheckBox boxes[] = {{"x", false}, {"y", true}};
  struct Case {
    std::string_view name;
    // A std::function lets each row call a different writer with its own arguments. The lambdas
    // capture the arrays above by reference.
    std::function<void(Lines&)> write;
    Lines expected;
  };
  const Case cases[] = {
      {"update",
       [&](Lines& l) { write_update(l, fields); },
       {"UPDATE 3", fields[0], fields[1], "Live Update"}},
      {"update without fields",
       [&](Lines& l) { write_update(l, {}); },
       {"UPDATE 1", "Live Update"}},
      {"number",
       [&](Lines& l) { write_field(l, Keyword::kNumber, 50, "500", "Width"); },
       {"NUMBER 2 50", "500", "Width"}},
      {"text",
       [&](Lines& l) { write_field(l, Keyword::kText, 200, "", "Name"); },
       {"TEXT 2 200", "", "Name"}},
      {"file",
       [&](Lines& l) { write_field(l, Keyword::kFile, 280, "C:\\s.csv", "Where"); },
       {"FILE 2 300", "C:\\s.csv", "Where"}},
      {"text area",
       [&](Lines& l) { write_text_area(l, 300, 50, area, "URLs"); },
       {"TEXTAREA 3 300 50", "a", "b", "URLs"}},
      {"empty text area",
       [&](Lines& l) { write_text_area(l, 300, 50, {}, "URLs"); },
       {"TEXTAREA 2 300 50", "", "URLs"}},
      {"check boxes",
       [&](Lines& l) { write_check_boxes(l, boxes, "Options"); },
       {"CHECKBOX 3 0 1", "x", "y", "Options"}},
      {"radio",
       [&](Lines& l) { write_choice(l, Keyword::kRadio, options, 1, "Format"); },
       {"RADIO 3 1", "One", "Two", "Format"}},
      {"radio, none selected",
       [&](Lines& l) { write_choice(l, Keyword::kRadio, options, -1, "Format"); },
       {"RADIO 3 ", "One", "Two", "Format"}},
      {"drop-down, none selected",
       [&](Lines& l) { write_choice(l, Keyword::kDropDown, options, -1, "Pick"); },
       {"DROPDOWN 3 -1", "One", "Two", "Pick"}},
      {"list box",
       [&](Lines& l) { write_choice(l, Keyword::kListBox, options, 0, "Pick"); },
       {"LISTBOX 3 0", "One", "Two", "Pick"}},
  };
  // Each case writes into fresh Lines, so no case sees what an earlier one wrote.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines out;
    c.write(out);
    EXPECT_EQ(out, c.expected);
  }
}

// Every one of the 25 states must be written, even though a reader takes in only 19 of them.
TEST(GroupWriter, WritesEveryStateOfManyBoxes) {
  std::vector<CheckBox> boxes(25, CheckBox{"box", true});
  Lines out;
  write_check_boxes(out, boxes, "Options");
  // 25 box texts, plus the definition line and the caption, make 27 lines.
  ASSERT_EQ(out.size(), 27u);
  Definition d = parse_definition(out[0]);
  EXPECT_EQ(d.count, 26);
  // "CHECKBOX 26" has 11 characters, and the 25 states add " 1" each: 11 + 50 = 61, well within
  // the cut.
  EXPECT_EQ(out[0].size(), std::string("CHECKBOX 26").size() + 25 * 2);
}

// Lines are limited to 299 characters: a 299-character value is kept whole, and 300-character
// texts lose their last character.
TEST(GroupWriter, CutsEveryLineTo299Characters) {
  Lines out;
  write_field(out, Keyword::kText, 200, std::string(299, 'v'), std::string(300, 'c'));
  write_field(out, Keyword::kText, 200, std::string(300, 'v'), "Name");
  EXPECT_EQ(out[1], std::string(299, 'v'));
  EXPECT_EQ(out[2], std::string(299, 'c'));
  // out[3] is the second definition line and out[4] its value; the second group's 300-character
  // value is cut like the first group's caption.
  EXPECT_EQ(out[4], std::string(299, 'v'));
}

}  // namespace
}  // namespace form_syntax
