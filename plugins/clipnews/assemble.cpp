// Pass "-r1": the index of the chosen categories' stories and the stories themselves, each
// reachable from its index entry, at the end of clipout.tmp; then the build command.
#include <cstdio>
#include <filesystem>

#include "platform/file_handle.h"
#include "plugins/clipnews/converter_rules.h"
#include "plugins/clipnews/link_list.h"
#include "plugins/clipnews/steps.h"
#include "plugins/clipnews/texts.h"
#include "plugins/clipnews/title_width.h"
#include "plugins/runtime/date_time_suffix.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipnews {
namespace {

using plugin::PageStream;

// Declares byte 0x8D, which begins the plain text's category headings, as its bookmark mark.
constexpr std::string_view kBookmarkDeclaration = "<\x8D>";

void write(std::FILE* out, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

std::string numbered_tag(int n) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "$TAG%04d", n);
  return tag;
}

bool story_fetched(int n) {
  std::error_code error;
  auto size = std::filesystem::file_size(story_file(n), error);
  return !error && size > 0;
}

void write_category_heading(std::FILE* out, const std::string& name, const Settings& s) {
  if (s.generic_doc()) {
    write(out, "\r\n\x8D " + name + "\r\n\r\n");
  } else {
    write(out, "<BOOKMARK NAME=\"" + name + "\"> <HEADER FONT=1 TEXT=\"" + name + "\">\r\n\r\n");
  }
}

void write_index_entry(std::FILE* out, const std::string& title, int n, const Settings& s) {
  if (s.generic_doc()) {
    write(out, "\x95 " + shorten_title(title) + "\r\n");
  } else {
    write(out, "<LINK STYLE=UNDERLINED TEXT=\"\x95" + shorten_title(title) + "\" TAG=\"" +
                   numbered_tag(n) + "\" HEIGHT=9> ");
  }
}

// The chosen categories, each with an entry for every story the document holds. Stories
// are numbered as the fetch commands numbered them.
void write_index(std::FILE* out, const Settings& s) {
  LinkListReader list(kLinkListFile);
  LinkListReader::Line line;
  int story = 0;
  while (list.next(line)) {
    if (!s.chosen(line.category)) continue;
    if (line.kind == LinkListReader::Kind::kCategory) {
      write_category_heading(out, line.text, s);
    } else if (line.kind == LinkListReader::Kind::kTag) {
      if (story < kStoryLimit && story_fetched(story)) write_index_entry(out, line.text, story, s);
      ++story;
    }
  }
}

// Where a story's text begins, tried in this order, and the text that ends it.
struct StoryMarkers {
  std::string_view start;
  std::string_view end;
};
constexpr StoryMarkers kStoryMarkers[] = {
    {"Start Header Block", "End Body"},
    {"Paste story between here", "== Relateds =="},
    {"=== CONTENT ===", "Related Information"},
    {"<H1", "Related Information"},
    {"<H2", "Related Information"},
    {"<H3", "Related Information"},
    {"<H4", "Related Information"},
};
constexpr std::string_view kDefaultStoryEnd = "Related Information";

void write_story(std::FILE* out, int n, const Settings& s) {
  if (s.generic_doc())
    write(out, plugin::kPlainRule);
  else
    write(out, "\r\n<HRULE><LABEL=\"" + numbered_tag(n) + "\">");
  PageStream story(story_file(n));
  std::string_view end = kDefaultStoryEnd;
  bool found = false;
  for (const StoryMarkers& markers : kStoryMarkers) {
    story.seek(0);
    if (plugin::seek_to_occurrence(story, markers.start, 1, false) == 0) {
      end = markers.end;
      found = true;
      break;
    }
  }
  if (!found) story.seek(0);
  if (plugin::seek_to_occurrence(story, ">", 1, false) != 0) return;
  (void)plugin::convert_html_to_doc(story, out, end, 1, doc_texts(s), kConverterRules);
}

// The index and the stories at the end of clipout.tmp. A missing clipout.tmp is left out;
// false if writing into it failed.
bool append_to_doc_text(const Settings& s) {
  std::string path(kOutputFile);
  platform::FileHandle out(std::fopen(path.c_str(), "r+be"));
  if (!out) return true;
  if (std::fseek(out.get(), 0, SEEK_END) != 0) return false;
  write_index(out.get(), s);
  for (int n = 0; n < kStoryLimit; ++n)
    if (story_fetched(n)) write_story(out.get(), n, s);
  if (s.generic_doc()) write(out.get(), kBookmarkDeclaration);
  bool ok = std::ferror(out.get()) == 0;
  return std::fclose(out.release()) == 0 && ok;
}

}  // namespace

bool assemble(const Settings& s) {
  plugin::Script script;
  if (!append_to_doc_text(s)) {
    (void)script.error(std::string("Couldn't write ") + std::string(kOutputFile)).write();
    return false;
  }
  std::string name(kDatabaseName);
  plugin::add_date_time_suffix(name, s.add_date(), s.add_time());
  return script.make_doc(kOutputFile, name).done().write();
}

}  // namespace clipnews
