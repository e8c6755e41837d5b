// dedozozu.exe run as the agent runs it, in a fresh work folder, switch by switch and pass by
// pass, on small result pages shaped like the listing site's (CR LF and LF line ends), with
// its exact work-file bytes and what it prints.
#include <gtest/gtest.h>

#include <string>

#include "plugins/runtime/maker.h"
#include "plugins/runtime/test_support/plugin_run.h"
#include "tests/kit/file_bytes.h"
#include "tests/kit/temp_folder.h"

namespace {

using kit::crlf;
using plugin_test::run_plugin;
using Files = std::vector<std::string>;

// The about text as printed on standard output, with LF line ends; the -a answer checked below is
// this same text passed through crlf.
const std::string kAbout = "Restaurant Clipper Module\nVersion 0.90, October 6, 2000\n" +
                           std::string(plugin::maker::kCopyrightLine) +
                           "\nThis modules formats restaurant listings\nfrom "
                           "www.dining-guide.example into documents or\nDinora databases\n";

// The -p answer before crlf: a header with the update server's address, then for each field its
// kind, sizes, default value and caption. "RADIO n k" is followed by n lines, the choices and then
// the caption, and k is the choice selected.
const std::string kForm =
    "Restaurant Listings (www.dining-guide.example)\nUPDATE 3\ndedozozu.exe\n" +
    std::string(plugin::maker::kUpdateServer) +
    "/download/plugins/dedozozu.zip\nUpdate Restaurant Plug-in\nTEXT 2 200 32\nRestaurants\n"
    "File Name on Palm\nRADIO 5 0\nCity, ST\n0 miles of zip\n5 miles of zip\n10 miles of zip\n"
    "Find Restaurants within...\nTEXT 2 200 75\n\nZip Code or City, ST\nRADIO 4 0\n"
    "Dinora Database\nLectiva Document\nGeneric Document\nOutput Format\n";

// Each answer switch must give its exact bytes; the error answer has its own helper.
TEST(Dedozozu, AnswersNameAboutFormAndError) {
  struct {
    const char* arg;
    std::string data;
  } cases[] = {
      {"-n", "Restaurants (www.dining-guide.example)"},
      {"-a", crlf(kAbout)},
      {"-p", crlf(kForm)},
  };
  for (auto& c : cases) plugin_test::expect_answer("dedozozu.exe", c.arg, c.data);
  plugin_test::expect_error_answer("dedozozu.exe", "ERROR: Could not fetch requested page");
}

// No argument, an unknown letter, a pass number past 1 and an upper-case switch all print only the
// about text.
TEST(Dedozozu, UnknownSwitchesPrintTheAboutTextOnly) {
  for (const char* arg : {"", "-x", "-r2", "-S"}) {
    kit::TempFolder folder;
    std::optional<std::string> argument;
    // An empty entry means running with no argument at all, not with an empty one.
    if (*arg) argument = arg;
    EXPECT_EQ(run_plugin(folder.path(), "dedozozu.exe", argument).out, kAbout) << arg;
    // Nothing is written: no status.out, page or output file appears in the work folder.
    EXPECT_TRUE(kit::folder_names(folder.path()).empty()) << arg;
  }
}

// A stored form with the given name, search choice, place and output format.
std::string params(int search, const std::string& place, int format = 0,
                   const std::string& name = "Restaurants") {
  // Only the values matter to the plugin here; the header and field sizes differ from the -p form.
  // search picks City, 0, 5 or 10 miles (0 to 3), and format picks restaurant list, tagged
  // document or generic document (0 to 2).
  return crlf(
      "Restaurant Listings\nUPDATE 3\ndedozozu.exe\nhttp://h/dedozozu.zip\nUpdate\n"
      "TEXT 2 200\n" +
      name + "\nFile Name on Palm\nRADIO 5 " + std::to_string(search) +
      "\nCity, ST\n0 miles of zip\n5 miles of zip\n10 miles of zip\n"
      "Find Restaurants within...\nTEXT 2 200\n" +
      place + "\nZip Code or City, ST\nRADIO 4 " + std::to_string(format) +
      "\nDinora Database\nLectiva Document\nGeneric Document\nOutput Format\n");
}

// ZIP searches carry the radius and an all-cuisines filter before &R=; city searches carry only
// the state and the city.
const std::string kZipSearch = "http://www.dining-guide.example/SearchUSA/Zip_AdvancedResult.asp";
const std::string kCitySearch = "http://www.dining-guide.example/SearchUSA/SC_CuisineResult.asp";
const std::string kAllKinds = "&Cuisine=AllC&E=AllE&D=0&T=0&C=0&W=0&S=0&V=0&G=0&M=0&R=";

TEST(Dedozozu, FirstPagePass) {
  // Without params.in, the ZIP search uses 94401 with radius 0, and choice 3 gives radius 10. A
  // city is trimmed, split at the comma, and has its inner blank sent as %20; with no comma,
  // StateAbbrev is left empty. R=1 asks for the first listing.
  struct {
    const char* what;
    std::optional<std::string> params;
    std::string address;
  } cases[] = {
      {"no params.in: the default place", std::nullopt,
       kZipSearch + "?Zipcode=94401&Rad=0" + kAllKinds + "1"},
      {"ZIP code within 10 miles", params(3, "10001"),
       kZipSearch + "?Zipcode=10001&Rad=10" + kAllKinds + "1"},
      {"a city with a blank", params(0, "  San Mateo,  CA"),
       kCitySearch + "?StateAbbrev=CA&City=San%20Mateo&R=1"},
      {"a city without a state", params(0, "Palo Alto"),
       kCitySearch + "?StateAbbrev=&City=Palo%20Alto&R=1"},
  };
  for (auto& c : cases) {
    kit::TempFolder folder;
    if (c.params) kit::write_file(folder / "params.in", *c.params);
    run_plugin(folder.path(), "dedozozu.exe", "-s");
    // The first pass only asks for page 0 as dine0000.tmp and then for the next pass.
    EXPECT_EQ(kit::read_file(folder / "status.out"),
              "HTTP " + c.address + " dine0000.tmp\r\nMESSAGE Analyzing Page...\r\nRETURN\r\n")
        << c.what;
  }
}

TEST(Dedozozu, CountPassAsksForTheOtherPages) {
  const std::string head = "MESSAGE Restaurant listings...\r\n";
  // found is the count printed, which is 1 whenever no number is read.
  struct {
    const char* what;
    std::string page;
    std::string fetches;  // after the head
    int found;
  } cases[] = {
      {"20 restaurants: two more pages",
       "<td class=BContent>20 restaurants found near you</td></tr>\r\n<tr>",
       "MESSAGE Found 20 restaurants\r\n"
       "HTTP " +
           kCitySearch +
           "?StateAbbrev=CA&City=San%20Mateo&R=8 dine0001.tmp\r\n"
           "HTTP " +
           kCitySearch + "?StateAbbrev=CA&City=San%20Mateo&R=16 dine0002.tmp\r\n",
       20},
      {"16 restaurants: one more page", "<td class=BContent>16 restaurants found near you\n",
       "MESSAGE Found 16 restaurants\r\n"
       "HTTP " +
           kCitySearch + "?StateAbbrev=CA&City=San%20Mateo&R=8 dine0001.tmp\r\n",
       16},
      {"8 restaurants: none", "<td class=BContent>8 restaurants found near you\n",
       "MESSAGE Found 8 restaurants\r\n", 8},
      {"the number nearest before the line's last 20 characters",
       "class=BContent>Showing 1-8 of 20 restaurants near 94401</td>\n",
       "MESSAGE Found 20 restaurants\r\n"
       "HTTP " +
           kCitySearch +
           "?StateAbbrev=CA&City=San%20Mateo&R=8 dine0001.tmp\r\n"
           "HTTP " +
           kCitySearch + "?StateAbbrev=CA&City=San%20Mateo&R=16 dine0002.tmp\r\n",
       20},
      {"a number line shorter than 20 characters", "class=BContent>20 found</td>\n",
       "MESSAGE Found 1 restaurants\r\n", 1},
      {"no count line", "<html>nothing found</html>", "", 1},
  };
  // "20 restaurants found near you</td></tr>" has 39 characters after the CR is dropped. The
  // search starts at index 19 and walks back to the "20" at the front. At 8 listings a page, 20
  // needs pages R=8 and R=16, while 16 needs only R=8 because 16 is not below 16. In the "Showing"
  // line (45 characters) the last 20 hold 94401, so the 20 before them is read.
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", params(0, "San Mateo, CA"));
    kit::write_file(folder / "dine0000.tmp", c.page);
    kit::Ran ran = run_plugin(folder.path(), "dedozozu.exe", "-r0");
    EXPECT_EQ(kit::read_file(folder / "status.out"), head + c.fetches + "RETURN\r\n") << c.what;
    EXPECT_EQ(ran.out, "Found " + std::to_string(c.found) + " restaurants\n") << c.what;
    // dineout.tmp is made empty whenever page 0 can be read, even when it has no count line.
    EXPECT_EQ(kit::read_file(folder / "dineout.tmp"), "") << c.what;
  }
}

// Without page 0, nothing is counted, printed or created, yet the pass still ends with RETURN.
TEST(Dedozozu, CountPassWithoutTheFirstPage) {
  kit::TempFolder folder;
  kit::Ran ran = run_plugin(folder.path(), "dedozozu.exe", "-r0");
  EXPECT_EQ(kit::read_file(folder / "status.out"), "MESSAGE Restaurant listings...\r\nRETURN\r\n");
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(kit::folder_names(folder.path()), Files{"status.out"});
}

// Pages are never fetched beyond the last one the guide reads (page 24).
TEST(Dedozozu, CountPassStopsAtTheLastPageRead) {
  // 5000 listings would need 625 pages, but fetches stop at dine0024.tmp, whose first listing is
  // R=192 (8 times 24).
  kit::TempFolder folder;
  kit::write_file(folder / "dine0000.tmp", "class=BContent>5000 restaurants found near you\n");
  run_plugin(folder.path(), "dedozozu.exe", "-r0");
  std::string status = kit::read_file(folder / "status.out");
  EXPECT_NE(status.find("&R=192 dine0024.tmp\r\nRETURN\r\n"), std::string::npos) << status;
  EXPECT_EQ(status.find("dine0025.tmp"), std::string::npos);
}

// Three result pages: CR LF and LF line ends, the cuisine line closing each listing with one
// or more line ends after it, a name with a leading blank, and a listing the page ends in.
const std::string kPage0 = crlf(
    "<html><body><table>\n<tr><td class=BContent>20 restaurants found near you</td></tr>\n"
    "<tr><td valign=top class=BodyContent> <b>Joe's Diner</b><br>\n12 Main St<br>\n"
    "<b>Cuisine:</b> Vegetarian<br>\n</td></tr>\n"
    "<tr><td valign=top class=BodyContent><b>Thai House</b><br>\n<b>Cuisine:</b> Thai<br>\n"
    "</td></tr>\n<tr>\n</table>\n");
// Page 1 has LF ends and no count line, and its last cuisine has no <br>. Page 2 ends inside a
// listing that has no cuisine line.
const std::string kPage1 =
    "<tr><td valign=top class=BodyContent><b>Golden Dragon</b><br>\n"
    "<b>Cuisine:</b> EAST_ASIA<br>\n</td></tr>\n"
    "<tr><td valign=top class=BodyContent><b>Joe's Burger Bar</b><br>\n1 Oak St<br>\n"
    "<b>Cuisine:</b> Unknown\n</td></tr>\n";
const std::string kPage2 =
    "<tr><td valign=top class=BodyContent><b>Ristorante Roma</b><br>\n"
    "<b>Cuisine:</b> Italian<br>\n</td></tr>\n"
    "<tr><td valign=top class=BodyContent><b>Mama's Pizzeria &amp; Caf&eacute;</b><br>\n"
    "5 Elm St</td></tr>\n";

// Each listing becomes ">>>", its name as on the page (leading blank kept), its address lines,
// then "$$" with the rest of the cuisine's line. A listing without a cuisine line gets a bare
// "$$", and entities become characters.
const std::string kWork =
    ">>>\r\n Joe's Diner\r\n12 Main St\r\n$$ Vegetarian<br>\r\n"
    ">>>\r\nThai House\r\n$$ Thai<br>\r\n"
    ">>>\r\nGolden Dragon\r\n$$ EAST_ASIA<br>\r\n"
    ">>>\r\nJoe's Burger Bar\r\n1 Oak St\r\n$$ Unknown\r\n"
    ">>>\r\nRistorante Roma\r\n$$ Italian<br>\r\n"
    ">>>\r\nMama's Pizzeria & Caf\xE9\r\n5 Elm St \r\n$$\r\n";

// Each generic document entry opens with this rule line followed by CR LF.
const std::string kRule =
    "     \x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97";

// Each listing's type keyword line names its category with blanks as "_", as the database
// builder matches labels; the label block and the documents keep the blank.
const std::string kRestaurantList = crlf(
    "#\n# Dinora Restaurant File\n# Created by Pelliver Dining Plug-In Module\n#\n"
    "# NumRecords: 6\nCustom Labels\nAmerican\nFar East\nItalian\nPizza\nThai\nUnfiled\nVeggie\n"
    "Unused\nUnused\nUnused\nUnused\nUnused\nFast\nCheap\nNice\nOuts\nBeen\n"
    "Listings courtesy of www.dining-guide.example\n"
    ">>>\nJoe's Diner\n\tVeggie\n\n12 Main St\n\n"
    ">>>\nThai House\n\tThai\n\n\n"
    ">>>\nGolden Dragon\n\tFar_East\n\n\n"
    ">>>\nJoe's Burger Bar\n\tAmerican\n\n1 Oak St\n\n"
    ">>>\nRistorante Roma\n\tItalian\n\n\n"
    ">>>\nMama's Pizzeria & Caf\xE9\n\tPizza\n\n5 Elm St \n\n");

// The entries of the two documents, after their heads: `rule` opens each.
std::string document_entries(const std::string& rule) {
  // In the documents, names lose their leading blank, labels keep their blanks, and a listing
  // without an address is followed by just an empty line.
  return crlf(rule + "\nJoe's Diner\nCategory: Veggie\n12 Main St\n\n" + rule +
              "\nThai House\nCategory: Thai\n\n" + rule +
              "\nGolden Dragon\nCategory: Far East\n\n" + rule +
              "\nJoe's Burger Bar\nCategory: American\n1 Oak St\n\n" + rule +
              "\nRistorante Roma\nCategory: Italian\n\n" + rule +
              "\nMama's Pizzeria & Caf\xE9\nCategory: Pizza\n5 Elm St \n\n");
}

// Categories come in order of their first letter, table order within a letter; Unfiled is printed
// though empty, since rows 0 and 1 always are. Pizza counts the listing with an empty cuisine
// through the name word "Pizzeria".
const std::string kCategoryCounts =
    "American:1\nFar East:1\nItalian:1\nPizza:1\nThai:1\nUnfiled:0\nVeggie:1\n";

TEST(Dedozozu, GuidePassSortsTheListingsIntoCategories) {
  // Only the restaurant list prints the Categories heading; its label block lists the seven
  // categories in use and pads the twelve slots with Unused.
  struct {
    const char* what;
    std::string params;
    std::string guide;
    std::string status;
    std::string printed;
  } cases[] = {
      {"restaurant list", params(1, "94401"), kRestaurantList,
       "MAKEMEAL dineout.tmp \"Restaurants\"\r\nDONE\r\n", kCategoryCounts + "\nCategories:\n\n"},
      {"Lectiva document", params(1, "94401", 1, "Food Near 94401"),
       "<HEADER ALIGN=CENTER FONT=1 TEXT=\"Restaurants for 94401\">\r\n" +
           document_entries("<HRULE>"),
       "MAKEDOC dineout.tmp \"Food Near 94401\" -t\r\nDONE\r\n", kCategoryCounts},
      {"generic document", params(0, "San Mateo, CA", 2, "Food"),
       "Restaurants for San%20Mateo\r\r\n" + document_entries(kRule + "\r\n"),
       "MAKEDOC dineout.tmp \"Food\"\r\nDONE\r\n", kCategoryCounts},
  };
  // The same three pages and the same work file serve every format; only params.in changes.
  for (auto& c : cases) {
    kit::TempFolder folder;
    kit::write_file(folder / "params.in", c.params);
    kit::write_file(folder / "dine0000.tmp", kPage0);
    kit::write_file(folder / "dine0001.tmp", kPage1);
    kit::write_file(folder / "dine0002.tmp", kPage2);
    kit::Ran ran = run_plugin(folder.path(), "dedozozu.exe", "-r1");
    EXPECT_EQ(kit::read_file(folder / "dinework.tmp"), kWork) << c.what;
    EXPECT_EQ(kit::read_file(folder / "dineout.tmp"), c.guide) << c.what;
    EXPECT_EQ(kit::read_file(folder / "status.out"), c.status) << c.what;
    EXPECT_EQ(ran.out, c.printed) << c.what;
  }
}

// Fourteen categories in use besides the two always shown: the smallest fold into their
// parents (the one nearest the table's end first) until twelve remain; a parent that was
// empty comes into use and costs one more fold.
TEST(Dedozozu, GuidePassFoldsSmallCategoriesIntoTheirParents) {
  // Fourteen rows besides American and Unfiled are in use, so four counted folds are needed; ties
  // go to the row nearest the table's end. Spanish folds into empty European (not counted), then
  // Dutch into European (1). Indian goes into empty South Asian, which folds into empty Asian.
  // Thai goes through S.E. Asian into Asian (2). Korean goes into empty Far East, which folds into
  // Asian (3). Japanese goes into Far East again, and Far East into Asian (4).
  const char* cuisines[] = {"Mediterranean", "French",  "French", "Italian", "Italian", "German",
                            "Greek",         "Mexican", "BBQ",    "Chinese", "Chinese", "Chinese",
                            "Japanese",      "Korean",  "Thai",   "Indian",  "Dutch",   "Spanish"};
  std::string page;
  for (size_t i = 0; i < std::size(cuisines); ++i) {
    page += "<td valign=top class=BodyContent>Place " + std::to_string(i) +
            "<br>\n<b>Cuisine:</b> " + cuisines[i] + "\n";
  }
  kit::TempFolder folder;
  kit::write_file(folder / "dine0000.tmp", page);
  // Without params.in the output is the restaurant list, hence the Categories heading.
  kit::Ran ran = run_plugin(folder.path(), "dedozozu.exe", "-r1");
  EXPECT_EQ(ran.out,
            "Collapsing Spanish (1)\nCollapsing Dutch (1)\nCollapsing Indian (1)\n"
            "Collapsing South Asian (1)\nCollapsing Thai (1)\nCollapsing S.E. Asian (1)\n"
            "Collapsing Korean (1)\nCollapsing Far East (1)\nCollapsing Japanese (1)\n"
            "Collapsing Far East (1)\n"
            "American:0\nAsian:4\nBBQ:1\nChinese:3\nEuropean:2\nFrench:2\nGerman:1\nGreek:1\n"
            "Italian:2\nMeditrrn:1\nMexican:1\nUnfiled:0\n\nCategories:\n\n");
  // Each listing under its own category, or the one it was folded into.
  const char* shown[] = {"Meditrrn", "French",  "French", "Italian", "Italian",  "German",
                         "Greek",    "Mexican", "BBQ",    "Chinese", "Chinese",  "Chinese",
                         "Asian",    "Asian",   "Asian",  "Asian",   "European", "European"};
  // Exactly twelve categories remain in use, so no Unused line. The Japanese listing, with Far
  // East emptied, shows its nearest used ancestor, Asian.
  std::string expected = crlf(
      "#\n# Dinora Restaurant File\n# Created by Pelliver Dining Plug-In Module\n#\n"
      "# NumRecords: 18\nCustom Labels\nAmerican\nAsian\nBBQ\nChinese\nEuropean\nFrench\n"
      "German\nGreek\nItalian\nMeditrrn\nMexican\nUnfiled\nFast\nCheap\nNice\nOuts\nBeen\n"
      "Listings courtesy of www.dining-guide.example\n");
  // A listing with no address gives two empty lines after its type line.
  for (size_t i = 0; i < std::size(shown); ++i)
    expected += crlf(">>>\nPlace " + std::to_string(i) + "\n\t" + shown[i] + "\n\n\n");
  EXPECT_EQ(kit::read_file(folder / "dineout.tmp"), expected);
}

// With no pages the work file is empty and no entry is written. Only the two always-shown rows are
// printed, and the generic head names the ZIP place.
TEST(Dedozozu, GuidePassWithoutPages) {
  kit::TempFolder folder;
  kit::write_file(folder / "params.in", params(1, "94401", 2));
  kit::Ran ran = run_plugin(folder.path(), "dedozozu.exe", "-r1");
  EXPECT_EQ(ran.out, "American:0\nUnfiled:0\n");
  EXPECT_EQ(kit::read_file(folder / "dinework.tmp"), "");
  EXPECT_EQ(kit::read_file(folder / "dineout.tmp"), "Restaurants for 94401\r\r\n");
  // The build command is still issued with no listings at all.
  EXPECT_EQ(kit::read_file(folder / "status.out"),
            "MAKEDOC dineout.tmp \"Restaurants\"\r\nDONE\r\n");
}

}  // namespace
