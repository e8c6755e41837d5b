// The news clipper's three passes: "-s" asks for the front page, "-r0" writes the front
// matter and headlines, finds the story links and asks for every story of a chosen category,
// "-r1" writes the index and the stories and asks for the database.
#pragma once

#include <string>
#include <string_view>

#include "plugins/clipnews/settings.h"
#include "plugins/runtime/html_to_doc.h"

namespace clipnews {

inline constexpr std::string_view kFrontPageFile = "clipin.tmp";
inline constexpr std::string_view kLinkListFile = "clipwork.tmp";
inline constexpr std::string_view kOutputFile = "clipout.tmp";

// Stories numbered from this one on are fetched but not added to the document: the index
// lists only the stories the document holds.
inline constexpr int kStoryLimit = 200;

// The work file that receives story n.
std::string story_file(int n);

// The converter's texts for the headlines, the story links and the stories.
const plugin::DocTexts& doc_texts(const Settings& settings);

// Each writes its pass's status.out; false if a work file could not be written.
[[nodiscard]] bool fetch_front_page(const Settings& settings);
[[nodiscard]] bool find_stories(const Settings& settings);
[[nodiscard]] bool assemble(const Settings& settings);

}  // namespace clipnews
