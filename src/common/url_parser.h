#pragma once

#include "common/url.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion {

// One run of the URL parser over one input. The steps follow the states of the browsers' parser;
// each answers false when the input fails, with the reason kept in m_failure.
class UrlParser {
public:
    UrlParser(std::string_view input, Url const* base);
    Result<Url> run();

private:
    static constexpr int end_of_input = -1;

    int peek() const;
    std::string_view remaining() const;
    bool is_special() const;
    bool is_file() const;
    bool has_file_base() const;
    bool fail(std::string_view reason);

    // url_parser.cpp: scheme, references and authority
    bool after_scheme();
    bool no_scheme();
    bool relative();
    bool relative_slash();
    void copy_authority_from_base();
    bool authority();
    void set_userinfo(std::string_view userinfo);
    bool host_and_port(std::string_view text);
    bool port(std::string_view digits);

    // url_path_parser.cpp: paths, file URLs, query and fragment
    bool path_start();
    bool path();
    void finish_segment(std::string segment, bool more_follow);
    void shorten_path();
    bool opaque_path();
    bool file();
    bool file_slash();
    bool file_host();
    bool query_or_fragment();
    bool query();
    bool fragment();

    std::string_view m_input;
    std::size_t m_position = 0;
    Url const* m_base;
    Url m_url;
    std::string m_failure { url_failure::invalid };
    // A drive letter written where a file URL's host goes ("file://C:/") starts the path instead.
    std::string m_drive_letter;
};

}
