// Setting a form's values by name: what each kind of group takes and what it refuses.
#include "agent/config/form_values.h"

#include <gtest/gtest.h>

namespace {

using form_syntax::Lines;

// The cases' group indexes follow this order: UPDATE 0, NUMBER "Width" 1, TEXT "Palm File Name" 2,
// FILE "Source" 3, TEXTAREA "URLs" 4, CHECKBOX "Options" 5, RADIO "Format" 6, DROPDOWN "Size" 7,
// SLIDER "Speed" 8.
const Lines kForm = {
    "Task",
    "UPDATE 3",
    "a.exe",
    "http://h/a.zip",
    "Update A",
    "NUMBER 2 50 4",
    "500",
    "Width",
    "TEXT 2 200 8",
    "Pages",
    "Palm File Name",
    "FILE 2 300",
    "x.csv",
    "Source",
    "TEXTAREA 2 300 50 20",
    "http://one",
    "URLs",
    "CHECKBOX 3 0 1",
    "Add Date",
    "Add Time",
    "Options",
    "RADIO 3 0",
    "Plain",
    "Rich",
    "Format",
    "DROPDOWN 3 0",
    "Small",
    "Large",
    "Size",
    "SLIDER 2 5",
    "7",
    "Speed",
};

TEST(FormValues, SetsEachKindOfValue) {
  struct Case {
    std::string field, value;
    Lines expected;  // the group's lines as written, or empty when refused
    size_t group;    // which group's lines to compare (index into the form's groups)
    std::string error;
  };
  // Width's NUMBER line carries 4, so "12345" is refused for length. The URLs TEXTAREA stores 20,
  // so 21 characters are refused as a whole value. The CHECKBOX line's trailing numbers are the
  // box states, "3 0 1" becoming "3 1 1" when Add Date is set on.
  const Case cases[] = {
      {"Plug-in File", "b.exe", {"UPDATE 3", "b.exe", "http://h/a.zip", "Live Update"}, 0, ""},
      {"Update Source Location",
       "/tmp/b.exe",
       {"UPDATE 3", "a.exe", "/tmp/b.exe", "Live Update"},
       0,
       ""},
      {"Width", "1234", {"NUMBER 2 50", "1234", "Width"}, 1, ""},
      {"Width", "", {"NUMBER 2 50", "", "Width"}, 1, ""},
      {"Width", "12a", {}, 1, "'Width' takes digits only"},
      {"Width", "12345", {}, 1, "'Width' takes at most 4 characters"},
      {"Palm File Name", "Clips", {"TEXT 2 200", "Clips", "Palm File Name"}, 2, ""},
      {"Palm File Name", "Too long!", {}, 2, "'Palm File Name' takes at most 8 characters"},
      {"Palm File Name", "a\nb", {}, 2, "'Palm File Name' takes a single line"},
      {"Source", std::string(299, 's'), {"FILE 2 300", std::string(299, 's'), "Source"}, 3, ""},
      {"Source", std::string(300, 's'), {}, 3, "'Source' takes at most 299 characters"},
      {"URLs",
       "http://a\r\n\nhttp://b",
       {"TEXTAREA 4 300 50", "http://a", "", "http://b", "URLs"},
       4,
       ""},
      {"URLs", std::string(21, 'u'), {}, 4, "'URLs' takes at most 20 characters"},
      {"Add Date", "on", {"CHECKBOX 3 1 1", "Add Date", "Add Time", "Options"}, 5, ""},
      {"Add Time", "0", {"CHECKBOX 3 0 0", "Add Date", "Add Time", "Options"}, 5, ""},
      {"Add Time", "yes", {}, 5, "'Add Time' takes on, off, 1 or 0"},
      {"Options",
       "on",
       {},
       5,
       "'Options' holds check boxes: name one by its text, such as 'Add Date=on'"},
      {"Format", "Rich", {"RADIO 3 1", "Plain", "Rich", "Format"}, 6, ""},
      {"Format", "1", {"RADIO 3 1", "Plain", "Rich", "Format"}, 6, ""},
      {"Format", "2", {}, 6, "'Format' has no option '2'"},
      {"Size", "Large", {"DROPDOWN 3 1", "Small", "Large", "Size"}, 7, ""},
      {"Size", "Huge", {}, 7, "'Size' has no option 'Huge'"},
      {"Speed", "3", {}, 8, "'Speed' has no value to set"},
      {"Colour", "red", {}, 0, "no field named 'Colour'"},
  };
  // Each case reads a fresh form, so no case sees another case's change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + "=" + c.value);
    TaskForm form = read_form(kForm);
    const TaskForm before = form;
    std::string error;
    const bool set = set_form_value(form, c.field, c.value, error);
    // A case succeeds exactly when it expects no error, and the error text must match word for
    // word, with "" for success.
    EXPECT_EQ(set, c.error.empty());
    EXPECT_EQ(error, c.error);
    // Writing a form that holds only the compared group keeps `expected` down to that group's
    // lines.
    TaskForm only;
    only.groups.push_back(form.groups[c.group]);
    Lines written;
    (void)write_form(only, written);
    if (set) {
      EXPECT_EQ(written, c.expected);
    } else {
      Lines unchanged, now;
      (void)write_form(before, unchanged);
      (void)write_form(form, now);
      EXPECT_EQ(now, unchanged);
    }
  }
}

}  // namespace
