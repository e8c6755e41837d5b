// Pass "-r0": the front matter and headlines into clipout.tmp, the story links of every
// category into the link list, and a fetch command for each story of a chosen category.
#include <cstdio>
#include <cstdlib>

#include "platform/file_handle.h"
#include "plugins/clipnews/converter_rules.h"
#include "plugins/clipnews/link_list.h"
#include "plugins/clipnews/site.h"
#include "plugins/clipnews/steps.h"
#include "plugins/runtime/script.h"
#include "plugins/runtime/seek_to_occurrence.h"

namespace clipnews {
namespace {

using plugin::PageStream;

void write(std::FILE* out, std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

// Converts from the page's position up to `end_marker` into `text`; the converter's result.
int convert_to_text(PageStream& page, std::string_view end_marker, const plugin::DocTexts& texts,
                    std::string& text) {
  char* buffer = nullptr;
  size_t size = 0;
  int result = -1;
  {
    platform::FileHandle memory(open_memstream(&buffer, &size));
    if (memory)
      result =
          plugin::convert_html_to_doc(page, memory.get(), end_marker, 1, texts, kConverterRules);
  }
  text.assign(buffer != nullptr ? buffer : "", size);
  std::free(buffer);
  return result;
}

// After the second "ContentArea", past the next ">"; else the page's first byte.
long find_page_start(PageStream& page) {
  if (plugin::seek_to_occurrence(page, "ContentArea", 2, false) == 0 &&
      plugin::seek_to_occurrence(page, ">", 1, false) == 0)
    return page.position();
  page.seek(0);
  return 0;
}

void write_front_matter(std::FILE* out, const Settings& s) {
  if (s.generic_doc()) {
    write(out, "\tCNN News\r\n\t");
    write(out, site::kHost);
  } else {
    write(out, "<HEADER FONT=1 TEXT=\"  CNN News\">\r\n<HEADER TEXT=\"  ");
    write(out, site::kHost);
    write(out, "\"><LINK X=79 TEXT=\"Go to Stories\" TAG=\"$Stories\" HEIGHT=9>");
  }
}

// The headlines: from the page start up to the first of these markers the page holds.
void write_headlines(PageStream& page, long page_start, std::FILE* out, const Settings& s) {
  for (std::string_view marker : {">FULL", ">DEVELOP", "</P"}) {
    page.seek(page_start);
    if (plugin::seek_to_occurrence(page, marker, 1, true) != 0) continue;
    page.seek(page_start);
    (void)plugin::convert_html_to_doc(page, out, marker, 1, doc_texts(s), kConverterRules);
    break;
  }
  if (!s.generic_doc()) write(out, "<LABEL NAME=\"$STORIES\">");
}

// The next story link of the category whose addresses begin with `pattern`, added to the
// list if it is one. Returns -1 when the page holds no further link, else 0. A link that is
// no story (a short or undated address, another category, no title) adds nothing.
int find_story_link(std::string& list, PageStream& page, std::string_view pattern,
                    const plugin::DocTexts& texts) {
  if (plugin::seek_to_occurrence(page, "<a ", 1, false) != 0 ||
      plugin::seek_to_occurrence(page, "href=\"", 1, false) != 0)
    return -1;
  std::string address;
  if (convert_to_text(page, "\"", texts, address) != 0) return -1;
  std::string_view head = std::string_view(address).substr(0, 80);
  bool story =
      address.size() > 4 && (head.find("/200") != head.npos || head.find("/201") != head.npos) &&
      wildcard_compare(pattern, std::string_view(address).substr(0, pattern.size())) == 0 &&
      plugin::seek_to_occurrence(page, ">", 1, false) == 0;
  if (!story) return 0;
  std::string title;
  if (convert_to_text(page, "</a>", texts, title) != 0) return -1;
  if (title.size() <= 2) return 0;
  list.append("$LINK=").append(address).append("\r\n$TAG=").append(title).append("\r\n");
  return 0;
}

std::string link_list(PageStream& page, long page_start, const Settings& s) {
  std::string list;
  for (const Category& category : kCategories) {
    list.append("$CAT=").append(category.name).append("\r\n");
    page.seek(page_start);
    while (find_story_link(list, page, category.pattern, doc_texts(s)) != -1) {
    }
  }
  list.append("$END\r\n");
  return list;
}

// The address a story link is fetched from: the finance and sports links on their own hosts,
// the others on the news site's; a slash is added unless the address ends in one or in a
// file name with an extension of two to five letters.
std::string story_address(std::string_view link) {
  std::string address;
  if (link.starts_with("/cnnfn/"))
    address = std::string(site::kFinanceBase) + std::string(link.substr(6));
  else if (link.starts_with("/cnnsi/"))
    address = std::string(site::kSportsBase) + std::string(link.substr(6));
  else
    address = std::string(site::kNewsBase) + std::string(link);
  bool file_name = false;
  for (size_t from_end = 3; from_end <= 6; ++from_end)
    if (link.size() >= from_end && link[link.size() - from_end] == '.') file_name = true;
  if (!link.ends_with('/') && !file_name) address += '/';
  return address;
}

// Every story link of a chosen category, numbered in list order from 0.
void fetch_stories(plugin::Script& script, const Settings& s) {
  LinkListReader list(kLinkListFile);
  LinkListReader::Line line;
  int story = 0;
  while (list.next(line)) {
    if (line.kind != LinkListReader::Kind::kLink || !s.chosen(line.category)) continue;
    script.http_optional(story_address(line.text), story_file(story++));
  }
}

// Writes `bytes` as the whole file; false (and the file removed) if that failed.
bool write_file(std::string_view name, std::string_view bytes) {
  std::string path(name);
  platform::FileHandle file(std::fopen(path.c_str(), "wbe"));
  if (!file) return false;
  write(file.get(), bytes);
  bool ok = std::ferror(file.get()) == 0;
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// The front matter and headlines into clipout.tmp, the link list into clipwork.tmp. An
// output that can't be opened is left out; false if writing one failed.
bool write_work_files(PageStream& page, const Settings& s) {
  long page_start = find_page_start(page);
  std::string path(kOutputFile);
  platform::FileHandle out(std::fopen(path.c_str(), "wbe"));
  if (out) {
    write_front_matter(out.get(), s);
    write_headlines(page, page_start, out.get(), s);
    bool ok = std::ferror(out.get()) == 0;
    ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) {
      std::remove(path.c_str());
      return false;
    }
  }
  return write_file(kLinkListFile, link_list(page, page_start, s));
}

}  // namespace

bool find_stories(const Settings& s) {
  plugin::Script script;
  script.message("Fetching stories...");
  PageStream page(kFrontPageFile);
  if (page.is_open()) {
    if (!write_work_files(page, s)) {
      (void)script.error("Couldn't write the work files").write();
      return false;
    }
    fetch_stories(script, s);
  }
  script.next_pass();
  return script.write();
}

}  // namespace clipnews
