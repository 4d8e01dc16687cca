/*
 * Decides whether reply headers declare JSON by comparing the first Content-Type value, cut at its
 * first semicolon and trimmed, with the media type.
 */
#include "native_transport/json_content_type.h"

#include "common/url_encoding.h"

namespace kavrion::native_transport {

bool has_json_content_type(HttpHeaders const& headers)
{
    auto const value = first_header(headers, "Content-Type");
    if (!value || !is_header_text(*value))
        return false;
    // With no ';' find gives npos and substr keeps the whole value; "Application/JSON ;
    // charset=utf-8" trims to "Application/JSON", which matches.
    auto const essence = trim_spaces_and_tabs(value->substr(0, value->find(';')));
    return url_detail::equals_ignoring_ascii_case(essence, "application/json");
}

}
