// The quote service and the auction site, and everything the two clippers do differently:
// one table row per site. Their host names and the auction site's notice are written here
// and nowhere else.
#pragma once

#include <string_view>

#include "plugins/runtime/dispatch.h"

namespace clipstock {

inline constexpr std::string_view kQuoteHost = "quote.mfool.com";
inline constexpr std::string_view kAuctionHost = "search.ebay.com";
inline constexpr std::string_view kAuctionNotice =
    "Auction listings and their figures are the auction site's, reproduced for personal use.";

struct Site {
  const plugin::PluginTexts& (*texts)();
  std::string_view host;
  std::string_view default_name;     // the built-in database name
  std::string_view query_caption;    // the caption of the query text in the form
  std::string_view address_path;     // the fetch address after the host, up to the query text
  std::string_view address_tail;     // and after the query text
  std::string_view title;            // the Doc's first line
  std::string_view start_marker;     // the text is converted from the tag that holds this...
  std::string_view end_marker;       // ...up to this
  std::string_view closing_note[3];  // written after the text, in pieces (never into a folio)
  bool offers_folio;                 // a third output format: a folio of the quote table
  bool lectiva_with_t;               // the Lectiva Doc is built with "-t"
};

const plugin::PluginTexts& quote_texts();
const plugin::PluginTexts& auction_texts();

inline constexpr Site kQuoteSite{
    .texts = quote_texts,
    .host = kQuoteHost,
    .default_name = "Stock Quotes",
    .query_caption = "Ticker Symbols",
    .address_path = "/simple.asp?symbols=",
    .address_tail = "",
    .title = "Stock Quotes",
    .start_marker = "financials",
    .end_marker = "format page",
    .closing_note = {"For investing information, education, and amusement, visit ", kQuoteHost,
                     "."},
    .offers_folio = true,
    .lectiva_with_t = false,
};

inline constexpr Site kAuctionSite{
    .texts = auction_texts,
    .host = kAuctionHost,
    .default_name = "Auction Search",
    .query_caption = "Search Text",
    .address_path = "/search/search.dll?MfcISAPICommand=GetResult&ebaytag1=ebayreg&ht=1&query=",
    .address_tail = "&ebaytag1code=0&SortProperty=MetaEndSort&SortOrder=%5Ba%5D",
    .title = "eBay Auction Search",
    .start_marker = "CacheStart",
    .end_marker = "CacheEnd",
    .closing_note = {"Note: Bid counts and amounts may be slightly out of date.\r\n\r\n",
                     kAuctionNotice, ""},
    .offers_folio = false,
    .lectiva_with_t = true,
};

// Runs the plug-in of `site` for the switch in argv[1].
int run(int argc, char** argv, const Site& site);

}  // namespace clipstock
