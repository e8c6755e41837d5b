// The news site the news clipper reads: its host name, its front page and the base addresses
// its story links are fetched from. The one place they are written.
#pragma once

#include <string_view>

namespace clipnews::site {

inline constexpr std::string_view kHost = "www.cnn.com";
// The page the first pass fetches; its headlines and story links make the document.
inline constexpr std::string_view kFrontPage = "http://www.cnn.com/";
// Story links are addresses on the site; the finance and sports sections live on hosts of
// their own, to which links beginning with "/cnnfn" and "/cnnsi" lead.
inline constexpr std::string_view kNewsBase = "http://www.cnn.com";
inline constexpr std::string_view kFinanceBase = "http://cnnfn.cnn.com";
inline constexpr std::string_view kSportsBase = "http://sportsillustrated.cnn.com";

}  // namespace clipnews::site
