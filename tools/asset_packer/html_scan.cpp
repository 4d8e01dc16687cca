/*
 * Splits a page into its start tags with a small reader, then builds three results from that list:
 * the files the page loads, the bodies of inline scripts, and a copy of the page with a nonce
 * attribute added to style tags. TagReader walks the page once with one position. Script and style
 * bodies are taken as raw text up to their end tag, and style bodies are passed to the style sheet
 * scanner. Tag and attribute names are lower-cased; attribute values are kept as written.
 */
#include "html_scan.h"

#include "assets/nonce_placeholders.h"
#include "css_scan.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kavrion::packer {

namespace {

    struct LoadingAttribute {
        std::string_view tag;
        std::string_view attribute;
    };

    // Which attribute of which tag loads a file; a tag may appear more than once. Results follow
    // this table's order, so a video's src comes before its poster. link counts whatever its rel
    // is.
    constexpr std::array<LoadingAttribute, 7> loading_attributes { {
        { "script", "src" },
        { "link", "href" },
        { "img", "src" },
        { "source", "src" },
        { "video", "src" },
        { "video", "poster" },
        { "audio", "src" },
    } };

    bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)); }

    std::string lower(std::string_view text)
    {
        std::string result(text);
        std::transform(result.begin(), result.end(), result.begin(),
            [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        return result;
    }

    // Holds the page, a lower-cased copy used only to find end tags, and the read position that
    // every helper advances.
    class TagReader {
    public:
        explicit TagReader(std::string_view html)
            : m_html(html)
            , m_lower_html(lower(html))
        {
        }

        std::vector<HtmlTag> run()
        {
            std::vector<HtmlTag> tags;
            // Only < followed by a letter opens a start tag. Comments are skipped to -->, while
            // end tags, doctype and other < forms are skipped to the next >.
            while ((m_at = m_html.find('<', m_at)) != std::string_view::npos) {
                if (m_html.substr(m_at).starts_with("<!--"))
                    skip_past("-->");
                else if (m_at + 1 < m_html.size() && std::isalpha(static_cast<unsigned char>(m_html[m_at + 1])))
                    tags.push_back(start_tag());
                else
                    skip_past(">");
            }
            return tags;
        }

    private:
        void skip_past(std::string_view end)
        {
            std::size_t const found = m_html.find(end, m_at + 1);
            m_at = found == std::string_view::npos ? m_html.size() : found + end.size();
        }

        // Advances while accept holds and returns the span read, stopping at the end of the page.
        std::string_view read_while(auto&& accept)
        {
            std::size_t const start = m_at;
            while (m_at < m_html.size() && accept(m_html[m_at]))
                ++m_at;
            return m_html.substr(start, m_at - start);
        }

        // A quoted value runs to the matching quote and keeps everything inside, spaces and >
        // included. A bare value stops at a space or >.
        std::string attribute_value()
        {
            char const quote = m_html[m_at];
            if (quote == '"' || quote == '\'') {
                ++m_at;
                std::string value(read_while([&](char c) { return c != quote; }));
                ++m_at;
                return value;
            }
            return std::string(read_while([](char c) { return !is_space(c) && c != '>'; }));
        }

        HtmlTag start_tag()
        {
            ++m_at;
            HtmlTag tag;
            tag.name = lower(read_while([](char c) { return !is_space(c) && c != '>' && c != '/'; }));
            // The position just after the name, where with_style_nonces inserts its attribute.
            tag.name_end = m_at;
            while (m_at < m_html.size() && m_html[m_at] != '>') {
                // A / between attributes, as in a self-closing tag, is passed over like space.
                read_while([](char c) { return is_space(c) || c == '/'; });
                std::string name
                    = lower(read_while([](char c) { return !is_space(c) && c != '>' && c != '/' && c != '='; }));
                read_while(is_space);
                std::string value;
                if (m_at < m_html.size() && m_html[m_at] == '=') {
                    ++m_at;
                    read_while(is_space);
                    value = attribute_value();
                }
                // An attribute without = gets an empty value. An empty name, as from a stray =, is
                // dropped.
                if (!name.empty())
                    tag.attributes.emplace_back(std::move(name), std::move(value));
            }
            ++m_at;
            // Without this, markup inside a script or style body, such as a string holding <img
            // src=...>, would be read as tags.
            if (tag.name == "script" || tag.name == "style")
                raw_text(tag);
            return tag;
        }

        // Script and style elements hold raw text up to their end tag.
        void raw_text(HtmlTag& tag)
        {
            std::size_t const start = std::min(m_at, m_html.size());
            // Searching the lower-cased copy also finds </SCRIPT>. The body is a view into the
            // original page, and an unclosed element runs to the end.
            std::size_t const end = m_lower_html.find("</" + tag.name, start);
            tag.content = m_html.substr(start, end - start);
            // The position stops at the end tag, so run's next pass skips it as a non-start tag.
            m_at = end == std::string_view::npos ? m_html.size() : end;
        }

        std::string_view m_html;
        std::string m_lower_html; // for end tags written in any case
        std::size_t m_at = 0;
    };

}

// The first attribute with that name wins, and the view points into this tag's stored value.
std::optional<std::string_view> HtmlTag::attribute(std::string_view wanted) const
{
    for (auto const& [key, value] : attributes) {
        if (key == wanted)
            return value;
    }
    return std::nullopt;
}

std::vector<HtmlTag> html_tags(std::string_view html) { return TagReader(html).run(); }

References html_references(std::string_view html)
{
    References found;
    for (auto const& tag : html_tags(html)) {
        for (auto const& loading : loading_attributes) {
            if (tag.name != loading.tag)
                continue;
            if (auto const value = tag.attribute(loading.attribute))
                found.push_back({ std::string(*value) });
        }
        if (tag.name == "style") {
            auto const from_style = css_references(tag.content);
            found.insert(found.end(), from_style.begin(), from_style.end());
        }
    }
    return found;
}

// Each view points into html, so the results are valid only while that text lives.
std::vector<std::string_view> inline_scripts(std::string_view html)
{
    std::vector<std::string_view> scripts;
    for (auto const& tag : html_tags(html)) {
        // A script with a src attribute, even an empty one, counts as external.
        if (tag.name == "script" && !tag.attribute("src"))
            scripts.push_back(tag.content);
    }
    return scripts;
}

std::string with_style_nonces(std::string_view html)
{
    std::string const attribute = " nonce=\"" + std::string(assets::style_nonce_placeholder) + "\"";
    std::string result;
    std::size_t copied = 0;
    for (auto const& tag : html_tags(html)) {
        // A style tag that already has nonce, with or without a value, is left as written.
        if (tag.name != "style" || tag.attribute("nonce"))
            continue;
        // Copies the page up to the end of the tag name and inserts the attribute there. For
        // example, <style media=x> becomes <style nonce="P" media=x>, with P the placeholder.
        result.append(html.substr(copied, tag.name_end - copied)).append(attribute);
        copied = tag.name_end;
    }
    result.append(html.substr(copied));
    return result;
}

}
