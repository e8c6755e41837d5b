// The quote and auction clippers' texts and default forms, with the maker's line from the
// runtime.
#include <string>

#include "plugins/clipstock/settings.h"
#include "plugins/clipstock/site.h"
#include "plugins/runtime/default_form.h"
#include "plugins/runtime/maker.h"

namespace clipstock {
namespace {

// Shared by the about text and the banner of both sites.
const std::string kCopyright(plugin::maker::kCopyrightLine);
// The one error answer both clippers give.
const std::string kErrorLine = "ERROR: Could not fetch requested page";

// The form's groups after UPDATE: the query text, the database name, the options and the
// output formats.
std::string form(plugin::DefaultForm head, const Site& site, int query_width, int query_length,
                 std::string_view default_name, std::initializer_list<std::string_view> formats) {
  // The query box starts empty with the caller's size, 500 by 100 for quotes and 250 by 50 for
  // auctions. The name box is 200 by 30 for both, both check boxes start off, and the radio group
  // starts at its first entry, Lectiva.
  return head.text(query_width, query_length, "", site.query_caption)
      .text(200, 30, default_name, kNameCaption)
      .check_boxes({{kFirstOption, false}, {"Add Time to Name", false}}, "Options")
      .radio(formats, 0, "Output Format")
      .str();
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid;
// kQuoteSite and kAuctionSite hold these two functions as their texts.
const plugin::PluginTexts& quote_texts() {
  static const std::string host(kQuoteHost);
  // The display name says "MFool", the about title "Motley Fool", and the form head "Foolish".
  static const std::string display_name = "MFool Stocks (" + host + ")";
  static const std::string title = "Motley Fool Stocks (" + host + ")";
  static const std::string description = "\nThis module formats stock quotes from\n" + host +
                                         ", converting them into a\ndoc file or Tabulon folio "
                                         "for viewing ";
  // The about text carries the version line and breaks as "on \nthe Palm"; the banner has no
  // version and breaks as "\non the Palm".
  static const std::string about =
      title + "\nVersion 0.90 September 29, 2000\n" + kCopyright + description + "on \nthe Palm.\n";
  static const std::string banner = title + "\n" + kCopyright + description + "\non the Palm.\n";
  static const std::string default_form =
      form(plugin::DefaultForm("Foolish Stocks (" + host + ")", "clipstock.exe",
                               "Update Foolish Plug-in"),
           kQuoteSite, 500, 100, "Stock Quotes", {kFormatOption, "Generic Doc", "Tabulon Folio"});
  static const plugin::PluginTexts texts{display_name, about, banner, default_form, kErrorLine};
  return texts;
}

const plugin::PluginTexts& auction_texts() {
  static const std::string host(kAuctionHost);
  static const std::string title = "eBay Auctions (" + host + ")";
  static const std::string description = "\nThis module formats auction info from\n" + host +
                                         ", converting them into a\ndoc file for viewing on the "
                                         "Palm.\n";
  static const std::string about =
      title + "\nVersion 0.90, September 29, 2000\n" + kCopyright + description;
  // For auctions the banner is the about text without its version line.
  static const std::string banner = title + "\n" + kCopyright + description;
  static const std::string default_form =
      form(plugin::DefaultForm(title, "clipbid.exe", "Update eBay Plug-in"), kAuctionSite, 250, 50,
           "eBay Results", {kFormatOption, "Generic Doc"});
  // The title doubles as the display name.
  static const plugin::PluginTexts texts{title, about, banner, default_form, kErrorLine};
  return texts;
}

}  // namespace clipstock
