// The news clipper's variant of the HTML converter: comment, script and style openers are
// consumed; the site's wrapper, video, pop-up and community sections inside comments are
// dropped; two span classes and in-page and script anchors are dropped with their text; bold
// tags are taken directly.
#pragma once

#include "plugins/runtime/html_to_doc.h"

namespace clipnews {

// Inside a comment: the marker (consumed whole) and the end of the section it starts.
inline constexpr plugin::SkipRule kCommentSections[] = {
    {"= WRAPPER =", 11, "/WRAPPER"},
    {"= video =", 9, "/video"},
    {"= pop_up =", 10, "/pop_up"},
    {"= community =", 13, "/community"},
};

// The spans are consumed whole and skipped to their ">"; the anchors lose ten positions and
// are skipped with their text up to the closing "/A>".
inline constexpr plugin::SkipRule kDroppedTags[] = {
    {"<span class=\"FSnBSmDk\">", 23, ">"},
    {"<span class=\"NvSmPDk\">", 22, ">"},
    {"<A HREF=\"#", 10, "/A>"},
    {"<a href=\"java", 10, "/A>"},
};

inline constexpr plugin::ConverterRules kConverterRules{
    .consume_skip_openers = true,
    .comment_sections = kCommentSections,
    .extra_tags = kDroppedTags,
    .direct_bold = true,
};

}  // namespace clipnews
