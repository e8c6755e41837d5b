// The form model: stored forms read, edited and written back as the dialog saves them.
#include "agent/config/task_form.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using form_syntax::Lines;

// The spreadsheet converter's default form.
const Lines kSheetForm = {
    "[ Unnamed .CSV Table ]",
    "UPDATE 3",
    "convsheet.exe",
    "http://h/download/plugins/convsheet.zip",
    "Update CSV Plug-in",
    "FILE 2 250 200",
    "C:\\sheet.csv",
    "CSV File Location (or URL)",
    "TEXT 2 250 32",
    "Spreadsheet",
    "Palm File Name",
    "CHECKBOX 7 0 0 1 0 0 0",
    "Add Date to Name",
    "Add Time to Name",
    "Add row/col headers",
    "Skip first row",
    "Skip empty rows",
    "Add edit button",
    "Options",
    "NUMBER 2 50 4",
    "500",
    "Maximum Column Width",
};

// The same form as OK writes it without a change (name line left out).
const Lines kSheetSaved = {
    "UPDATE 3",
    "convsheet.exe",
    "http://h/download/plugins/convsheet.zip",
    "Live Update",
    "FILE 2 250",
    "C:\\sheet.csv",
    "CSV File Location (or URL)",
    "TEXT 2 250",
    "Spreadsheet",
    "Palm File Name",
    "CHECKBOX 7 0 0 1 0 0 0",
    "Add Date to Name",
    "Add Time to Name",
    "Add row/col headers",
    "Skip first row",
    "Skip empty rows",
    "Add edit button",
    "Options",
    "NUMBER 2 50",
    "500",
    "Maximum Column Width",
};

// Puts a name line first, because read_form takes the block's first line as the name.
Lines with_name(Lines groups) {
  groups.insert(groups.begin(), "Task");
  return groups;
}

std::string states(int count, int checked_first) {
  // count + 1 is the group's line count: the option texts plus the caption. For example, states(3,
  // 1) gives "CHECKBOX 4 1 0 0".
  std::string line = "CHECKBOX " + std::to_string(count + 1);
  for (int i = 0; i < count; ++i) line += i < checked_first ? " 1" : " 0";
  return line;
}

Lines boxes(int count) {
  Lines texts;
  for (int i = 0; i < count; ++i) texts.push_back("Box " + std::to_string(i));
  return texts;
}

// Joins the parts in the order given.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(TaskForm, ReadsEditsAndWritesBack) {
  const std::string value299(299, 'v');
  const std::string option40(40, 'o');
  struct Case {
    std::string name;
    Lines stored;                         // the CONFIG block, name first
    std::function<void(TaskForm&)> edit;  // what the user changes, if anything
    Lines expected;                       // write_form's lines
  };
  // The expected lines show what writing changes: TEXT, FILE and NUMBER lose their third number,
  // and an UPDATE caption becomes "Live Update".
  const Case cases[] = {
      {"spreadsheet form, OK without change", kSheetForm, nullptr, kSheetSaved},
      {"spreadsheet form, Add Time to Name checked", kSheetForm,
       [](TaskForm& f) { f.groups[3].checked[1] = true; },
       [] {
         Lines l = kSheetSaved;
         // Index 10 is the CHECKBOX line of kSheetSaved. Group 3's box 1, "Add Time to Name",
         // turns its second state to 1.
         l[10] = "CHECKBOX 7 0 1 1 0 0 0";
         return l;
       }()},
      {"any non-zero state checks a box",
       with_name({"CHECKBOX 3 0 5", "a", "b", "Opts"}),
       nullptr,
       {"CHECKBOX 3 0 1", "a", "b", "Opts"}},
      {"length limits are not written back",
       with_name({"TEXT 2 200 32", "Restaurants", "Name"}),
       nullptr,
       {"TEXT 2 200", "Restaurants", "Name"}},
      {"FILE keeps its whole width",
       with_name({"FILE 2 300 200", "x.csv", "File"}),
       nullptr,
       {"FILE 2 300", "x.csv", "File"}},
      {"FILE saved once stays so",
       with_name({"FILE 2 300", "x.csv", "File"}),
       nullptr,
       {"FILE 2 300", "x.csv", "File"}},
      {"radio index past the options",
       with_name({"RADIO 3 5", "One", "Two", "Format"}),
       nullptr,
       {"RADIO 3 ", "One", "Two", "Format"}},
      {"radio selected by the user",
       with_name({"RADIO 3 5", "One", "Two", "Format"}),
       [](TaskForm& f) { f.groups[0].selected = 1; },
       {"RADIO 3 1", "One", "Two", "Format"}},
      {"drop-down index past the options",
       with_name({"DROPDOWN 3 7", "One", "Two", "Pick"}),
       nullptr,
       {"DROPDOWN 3 -1", "One", "Two", "Pick"}},
      {"extra blanks in a definition line",
       with_name({"DROPDOWN   6    0", "a", "b", "c", "d", "e", "Pick"}),
       nullptr,
       {"DROPDOWN 6 0", "a", "b", "c", "d", "e", "Pick"}},
      {"list box",
       with_name({"LISTBOX 3 1", "One", "Two", "Pick"}),
       [](TaskForm& f) { f.groups[0].selected = 0; },
       {"LISTBOX 3 0", "One", "Two", "Pick"}},
      {"text area drops empty lines",
       with_name({"TEXTAREA 4 300 50 10000", "a", "", "b", "URLs"}),
       nullptr,
       {"TEXTAREA 3 300 50", "a", "b", "URLs"}},
      {"text area with only an empty line",
       with_name({"TEXTAREA 2 300 50", "", "URLs"}),
       nullptr,
       {"TEXTAREA 2 300 50", "", "URLs"}},
      {"text area typed into",
       with_name({"TEXTAREA 2 300 50", "", "URLs"}),
       [](TaskForm& f) {
         // A typed empty line is kept on write, giving "TEXTAREA 4": three lines plus the caption.
         // On read, by contrast, empty lines are dropped.
         f.groups[0].texts = {"x", "", "y"};
       },
       {"TEXTAREA 4 300 50", "x", "", "y", "URLs"}},
      {"25 check boxes: states of the first 19 are read",
       with_name(concat({{states(25, 25)}, boxes(25), {"Opts"}})), nullptr,
       concat({{states(25, 19)}, boxes(25), {"Opts"}})},
      {"25 check boxes: every state is written",
       with_name(concat({{states(25, 0)}, boxes(25), {"Opts"}})),
       [](TaskForm& f) { f.groups[0].checked.assign(25, true); },
       concat({{states(25, 25)}, boxes(25), {"Opts"}})},
      {"60 check boxes: the storage grows",
       with_name(concat({{states(60, 0)}, boxes(60), {"Opts"}})), nullptr,
       concat({{states(60, 0)}, boxes(60), {"Opts"}})},
      {"long option texts are kept whole",
       with_name({"DROPDOWN 3 1", option40, option40 + "x", "Pick"}),
       nullptr,
       {"DROPDOWN 3 1", option40, option40 + "x", "Pick"}},
      {"UPDATE caption becomes Live Update",
       with_name({"UPDATE 3", "a.exe", "http://h/a.zip", "Update CSV Plug-in"}),
       nullptr,
       {"UPDATE 3", "a.exe", "http://h/a.zip", "Live Update"}},
      {"UPDATE with one field",
       with_name({"UPDATE 2", "a.exe", "Update"}),
       nullptr,
       {"UPDATE 2", "a.exe", "Live Update"}},
      {"unknown group is dropped",
       with_name({"SLIDER 2 5", "7", "Speed", "NUMBER 2 50", "3", "Depth"}),
       nullptr,
       {"NUMBER 2 50", "3", "Depth"}},
      {"empty definition line: only a caption follows",
       with_name({"", "Just a caption"}),
       nullptr,
       {}},
      {"check boxes and radio buttons without options are dropped",
       with_name({"CHECKBOX 1", "Opts", "RADIO 0 3", "Format"}),
       nullptr,
       {}},
      {"a drop-down without options is kept",
       with_name({"DROPDOWN 1 0", "Pick"}),
       nullptr,
       {"DROPDOWN 1 -1", "Pick"}},
      {"the last non-empty value line counts",
       with_name({"NUMBER 4 70 5", "12", "34", "", "Depth"}),
       nullptr,
       {"NUMBER 2 70", "34", "Depth"}},
      {"a value of 299 characters survives",
       with_name({"TEXT 2 200", value299, "Name"}),
       nullptr,
       {"TEXT 2 200", value299, "Name"}},
      {"a longer typed value is cut to 299",
       with_name({"TEXT 2 200", "x", "Name"}),
       [&](TaskForm& f) { f.groups[0].value = value299 + "tail"; },
       {"TEXT 2 200", value299, "Name"}},
      {"a typed line break ends the value",
       with_name({"TEXT 2 200", "x", "Name"}),
       [](TaskForm& f) { f.groups[0].value = "one\ntwo"; },
       {"TEXT 2 200", "one", "Name"}},
      {"a group running past the block reads empty lines",
       with_name({"CHECKBOX 4 1 0 1", "a"}),
       nullptr,
       {"CHECKBOX 4 1 0 1", "a", "", "", ""}},
      {"a value missing at the block's end reads empty",
       with_name({"TEXT 2 200"}),
       nullptr,
       {"TEXT 2 200", "", ""}},
  };
  // SCOPED_TRACE tags every failure with the case's name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskForm form = read_form(c.stored);
    EXPECT_EQ(form.name, c.stored.front());
    if (c.edit) c.edit(form);
    Lines out;
    // The returned count must equal the number of lines appended.
    const int written = write_form(form, out);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(written, static_cast<int>(c.expected.size()));
  }
}

TEST(TaskForm, GivesEachGroupItsValues) {
  // The groups are UPDATE, FILE, TEXT, CHECKBOX and NUMBER, in that order.
  TaskForm form = read_form(kSheetForm);
  ASSERT_EQ(form.groups.size(), 5u);
  // UPDATE's texts are its two fields; the caption is not among them.
  EXPECT_EQ(form.groups[0].texts, (Lines{kSheetForm[2], kSheetForm[3]}));
  EXPECT_EQ(form.groups[1].value, "C:\\sheet.csv");
  // The length limit is still read into the definition, even though write_form leaves it out.
  EXPECT_EQ(form.groups[1].definition.max_length(), 200);
  EXPECT_EQ(form.groups[2].caption, "Palm File Name");
  // Six boxes, and only the third stored state is 1.
  EXPECT_EQ(form.groups[3].checked, (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(form.groups[4].value, "500");
}

TEST(TaskForm, AnEmptyBlockHasNoNameAndNoGroups) {
  // An empty span reaches the early return in read_form.
  TaskForm form = read_form({});
  EXPECT_EQ(form.name, "");
  EXPECT_TRUE(form.groups.empty());
}

}  // namespace
