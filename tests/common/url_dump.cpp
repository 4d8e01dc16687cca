// Reads the URL case file and prints, one JSON line per case and in file order, what our parser
// makes of it, with the component names of the browsers' URL interface. url_differential.mjs
// compares these lines with Node's URL.
#include "common/form_urlencoded.h"
#include "common/url.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

using namespace kavrion;
using nlohmann::json;

namespace {

json components(Url const& url)
{
    auto const hostname = url.host().value_or("");
    auto const port = url.port() ? std::to_string(*url.port()) : std::string();
    auto const& query = url.query();
    auto const& fragment = url.fragment();
    return {
        { "ok", true },
        { "href", url.href() },
        { "protocol", url.scheme() + ":" },
        { "username", url.username() },
        { "password", url.password() },
        { "host", port.empty() ? hostname : hostname + ":" + port },
        { "hostname", hostname },
        { "port", port },
        { "pathname", url.path() },
        { "search", query && !query->empty() ? "?" + *query : "" },
        { "hash", fragment && !fragment->empty() ? "#" + *fragment : "" },
        { "origin", url.origin() },
    };
}

json refused(Error const& error) { return { { "ok", false }, { "failure", error.text() } }; }

json parse_case(json const& entry)
{
    auto const input = entry.at("input").get<std::string>();
    if (!entry.contains("base")) {
        auto const url = parse_url(input);
        return url ? components(*url) : refused(url.error());
    }
    auto const base = parse_url(entry.at("base").get<std::string>());
    if (!base)
        return refused(base.error());
    auto const url = parse_url(input, *base);
    return url ? components(*url) : refused(url.error());
}

json host_change_case(json const& entry)
{
    auto url = parse_url(entry.at("input").get<std::string>());
    if (!url)
        return refused(url.error());
    bool const host_set = set_host(*url, entry.at("host").get<std::string>());
    auto result = components(*url);
    result["host_set"] = host_set;
    return result;
}

json form_case(json const& entry)
{
    json pairs = json::array();
    for (auto const& pair : parse_form_urlencoded(entry.get<std::string>()))
        pairs.push_back({ pair.name, pair.value });
    return pairs;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: url_dump <url_cases.json>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    auto const cases = json::parse(in);
    for (auto const& entry : cases.at("urls"))
        std::cout << parse_case(entry).dump() << '\n';
    for (auto const& entry : cases.at("host_changes"))
        std::cout << host_change_case(entry).dump() << '\n';
    for (auto const& entry : cases.at("forms"))
        std::cout << form_case(entry).dump() << '\n';
    return 0;
}
