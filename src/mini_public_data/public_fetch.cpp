/*
 * Fetches one public JSON path, trying the primary site origin first and then the secondary. Each
 * reply is judged into an answer that ends the fetch or a failure that passes on to the next
 * origin. When neither origin answers, the secondary's failure is returned. parse_public_data_path
 * decides which paths the panel may ask for.
 */
#include "mini_public_data/public_fetch.h"

#include "mini_public_data/service_hosts.h"
#include "native_transport/http_message.h"

#include <fmt/format.h>

namespace kavrion::mini_public_data {

namespace {

    using native_transport::BodyOutcome;
    using native_transport::HttpReply;

    constexpr std::size_t longest_id = 10;

    // How one origin ended: with the fetch's answer, or with a failure that passes on.
    struct OriginOutcome {
        // In each OriginOutcome built by passes_on or answers, exactly one of answer and failure
        // is set.
        std::optional<Result<records::JsonValue>> answer;
        std::string failure;
    };

    OriginOutcome passes_on(std::string text) { return { std::nullopt, std::move(text) }; }
    OriginOutcome answers(Result<records::JsonValue> value) { return { std::move(value), {} }; }
    OriginOutcome answers(std::string_view text) { return answers(Error(text)); }

    // Exact and case-sensitive: a charset parameter passes, "Application/JSON" does not.
    bool is_json_content_type(native_transport::HttpHeaders const& headers)
    {
        auto const value = native_transport::first_header(headers, "Content-Type");
        return value && native_transport::is_header_text(*value) && value->find(json_accept) != std::string_view::npos;
    }

    OriginOutcome judge(HttpReply const& reply)
    {
        // A 404 answers at once, and the secondary origin is not asked; any other non-2xx status,
        // such as 502, passes on.
        if (reply.status == 404)
            return answers(not_found_text);
        if (reply.status < 200 || reply.status > 299)
            return passes_on(fmt::format(fmt::runtime(unavailable_text_format), reply.status));
        // The checks run in a fixed order: declared length, content type, then body. A declared
        // length over public_body_limit ends the fetch before the content type is looked at.
        if (reply.content_length && *reply.content_length > public_body_limit)
            return answers(too_large_text);
        // Only a wrong content type among these checks passes on. An oversized body, a failed body
        // or unparsable JSON ends the fetch.
        if (!is_json_content_type(reply.headers))
            return passes_on(std::string(wrong_content_type_text));
        if (reply.body.outcome == BodyOutcome::TooLarge)
            return answers(too_large_text);
        if (reply.body.outcome == BodyOutcome::Failed)
            return answers(broken_body_text);
        auto value = records::parse_json_value(reply.body.bytes.view());
        if (!value)
            return answers(unparsable_text);
        return answers(std::move(value));
    }

    OriginOutcome fetch_from(PublicClient const& client, std::string const& origin, std::string_view path,
        tasks::ChangeCounter::Watcher const& cancel)
    {
        // For example, the primary origin followed by "/api/lineups/42".
        auto url = parse_url(origin + std::string(path));
        if (!url)
            return passes_on(std::string(unreachable_text));
        auto const result = client.get(*url, json_accept, public_body_limit, cancel);
        if (auto const* reply = std::get_if<HttpReply>(&result))
            return judge(*reply);
        // Every NoReply passes on unreachable_text, Cancelled included. After a cancel the
        // secondary request ends at once as well, which is why callers judge the cancel with
        // race_fetch_with_cancel.
        return passes_on(std::string(unreachable_text));
    }

}

bool parse_public_data_path(std::string_view path)
{
    if (path == catalogue_path)
        return true;
    if (!path.starts_with(lineup_path_prefix))
        return false;
    auto const digits = path.substr(lineup_path_prefix.size());
    // At most 10 digits, so the uint64_t accumulation below cannot overflow (9999999999 is far
    // below 2^64).
    if (digits.empty() || digits.size() > longest_id)
        return false;
    std::uint64_t id = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9')
            return false;
        // For example, "0000000042" gives 42 and passes, while "4294967296" fails the UINT32_MAX
        // bound and "0" fails the non-zero check.
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return id != 0 && id <= UINT32_MAX;
}

Result<records::JsonValue> fetch_public_lineup_json(
    PublicClient const& client, std::string_view path, tasks::ChangeCounter::Watcher const& cancel)
{
    std::string failure;
    // Origins are tried in this order; failure holds the latest origin's text.
    for (auto const* origin : { &primary_site_origin(), &secondary_site_origin() }) {
        auto outcome = fetch_from(client, *origin, path, cancel);
        if (outcome.answer)
            return std::move(*outcome.answer);
        failure = std::move(outcome.failure);
    }
    return Error(std::move(failure));
}

}
