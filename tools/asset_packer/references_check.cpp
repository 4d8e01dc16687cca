/*
 * Checks that every local reference in the source tree's pages, style sheets and scripts names a
 * file of the tree. references_in picks a scanner by file extension. reference_problems takes each
 * reference and resolves it through local_target. Script image URLs are resolved from the root
 * page and everything else from the referring file. local_target drops the query and fragment,
 * skips references to other schemes or hosts, and normalises the joined path. Import specifiers
 * are also required to start with "/", "./" or "../".
 */
#include "references_check.h"

#include "css_scan.h"
#include "html_scan.h"
#include "js_scan.h"

#include <cctype>

namespace kavrion::packer {

namespace {

    // The text before the first colon counts as a scheme when it is a letter followed by letters,
    // digits, "+", "-" or ".". So "data:image/png" counts, while "./a:b" does not because it
    // starts with ".".
    bool has_scheme(std::string_view reference)
    {
        std::size_t const colon = reference.find(':');
        if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(reference[0])))
            return false;
        for (char const c : reference.substr(0, colon)) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                return false;
        }
        return true;
    }

    bool is_path_specifier(std::string_view specifier)
    {
        return specifier.starts_with("/") || specifier.starts_with("./") || specifier.starts_with("../");
    }

    // Keeps everything up to and including the last slash, so "/mini/app.js" gives "/mini/". With
    // no slash, rfind gives npos, npos + 1 wraps to 0, and the result is empty.
    std::string_view folder_of(std::string_view path) { return path.substr(0, path.rfind('/') + 1); }

    // An image path in a script is set on the page's elements, so it is relative to the page that runs
    // the script, not to the script: the root page, which runs the main window's modules from every
    // folder.
    constexpr std::string_view script_page = "/index.html";

    // Only URL references from scripts switch to the root page; import specifiers stay relative to
    // the script.
    std::string_view resolved_from(std::string_view path, Reference const& reference)
    {
        return path.ends_with(".js") && reference.kind == ReferenceKind::Url ? script_page : path;
    }

    // Removes "." and empty segments and applies "..". A ".." above the top is kept, so the path
    // names nothing in the table.
    std::string normalised(std::string_view path)
    {
        std::vector<std::string_view> segments;
        // For example, "/a/./b/../c" yields the segments a and c, giving "/a/c".
        while (!path.empty()) {
            std::size_t const slash = path.find('/');
            auto const segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (segment.empty() || segment == ".")
                continue;
            // A ".." pops only a real segment. This keeps "/../../x" as is, so it names nothing.
            if (segment == ".." && !segments.empty() && segments.back() != "..")
                segments.pop_back();
            else
                segments.push_back(segment);
        }
        std::string result;
        for (auto const segment : segments)
            (result += '/') += segment;
        return result.empty() ? "/" : result;
    }

}

References references_in(std::string_view path, std::string_view bytes)
{
    if (path.ends_with(".html"))
        return html_references(bytes);
    if (path.ends_with(".css"))
        return css_references(bytes);
    if (path.ends_with(".js"))
        return js_references(bytes);
    return {};
}

std::optional<std::string> local_target(std::string_view from, std::string_view reference)
{
    // "#top" becomes empty and is skipped, and "a.css?v=2" is checked as "a.css".
    reference = reference.substr(0, reference.find_first_of("?#"));
    // A reference starting with "//" names another host.
    if (reference.empty() || reference.starts_with("//") || has_scheme(reference))
        return std::nullopt;
    std::string const joined
        = reference.starts_with('/') ? std::string(reference) : std::string(folder_of(from)) + std::string(reference);
    return normalised(joined);
}

std::vector<std::string> reference_problems(SourceTree const& tree)
{
    std::vector<std::string> problems;
    for (auto const& [path, bytes] : tree) {
        for (auto const& reference : references_in(path, bytes)) {
            // The continue keeps a non-path import from also being reported as a missing file.
            if (reference.kind == ReferenceKind::Module && !is_path_specifier(reference.text)) {
                problems.push_back(path + ": imports \"" + reference.text + "\", which is not a path");
                continue;
            }
            auto const target = local_target(resolved_from(path, reference), reference.text);
            // An empty target means the reference leaves the table, which is not a problem.
            if (target && !tree.contains(*target))
                problems.push_back(path + ": refers to \"" + reference.text + "\", but " + *target + " does not exist");
        }
    }
    return problems;
}

}
