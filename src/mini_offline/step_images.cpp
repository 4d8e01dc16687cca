/*
 * Downloads one step image by trying each candidate URL in turn through the public client and
 * sorting each HTTP reply into one of three results: an image, a failure that ends the whole
 * download, or a failure that is remembered before the next candidate is tried. The cancel watcher
 * is checked before each candidate, after each request and once more after the loop, so a cancel
 * answers save_cancelled_text rather than a network error. A candidate that does not parse as a
 * URL, or gets no reply, is skipped without changing the remembered error, which starts as
 * image_unreachable_text.
 */
#include "mini_offline/step_images.h"

#include "mini_offline/image_types.h"
#include "mini_offline/offline_commit.h"

#include <fmt/format.h>
#include <variant>

namespace kavrion::mini_offline {

namespace {

    using mini_public_data::NoReply;
    using native_transport::BodyOutcome;
    using native_transport::HttpReply;

    // An image, a failure that ends the download, or the failure to remember before the next candidate.
    struct Attempt {
        std::optional<Result<DownloadedImage>> answer;
        std::optional<std::string> last_error;
    };

    // In each Attempt built here or by judge, exactly one of answer and last_error is set;
    // download_step_image relies on this when it dereferences last_error.
    Attempt ends(std::string_view text) { return { Result<DownloadedImage>(Error(text)), {} }; }
    Attempt next(std::string text) { return { std::nullopt, std::move(text) }; }

    Attempt judge(HttpReply const& reply)
    {
        // A status outside 2xx lets the next candidate be tried, with the status in the text; for
        // example, 503 fills image_unavailable_text_format with 503.
        if (reply.status < 200 || reply.status > 299)
            return next(fmt::format(fmt::runtime(image_unavailable_text_format), reply.status));
        // Only a body beyond the limit ends the download. A broken body or an unrecognised type
        // lets the next candidate be tried.
        if (reply.body.outcome == BodyOutcome::TooLarge)
            return ends(image_too_large_text);
        if (reply.body.outcome == BodyOutcome::Failed)
            return next(std::string(image_broken_text));
        auto const bytes = reply.body.bytes.view();
        // The type comes from sniffing the bytes themselves; the reply's Content-Type header is
        // not consulted.
        auto const mime = sniff_image_type(bytes);
        if (!mime)
            return next(std::string(image_unrecognised_text));
        return { DownloadedImage { std::string(bytes), std::string(*mime) }, {} };
    }

}

Result<DownloadedImage> download_step_image(mini_public_data::PublicClient const& client,
    ImageCandidates const& candidates, tasks::ChangeCounter::Watcher const& cancel)
{
    std::string last_error(image_unreachable_text);
    for (auto const& candidate : candidates) {
        if (cancel.completed())
            return Error(save_cancelled_text);
        auto const url = parse_url(candidate);
        if (!url)
            continue;
        auto const result = client.get(*url, image_accept, image_limit, cancel);
        // Only a Cancelled NoReply returns here. Unreachable fails the HttpReply check below and
        // moves on to the next candidate.
        if (std::get_if<NoReply>(&result) && std::get<NoReply>(result) == NoReply::Cancelled)
            return Error(save_cancelled_text);
        auto const* reply = std::get_if<HttpReply>(&result);
        if (!reply)
            continue;
        auto attempt = judge(*reply);
        if (attempt.answer)
            return std::move(*attempt.answer);
        // Reached only when answer is empty, so judge has set last_error.
        last_error = std::move(*attempt.last_error);
    }
    // Catches a cancel that completed during the last request when that request still came back
    // with a reply or was skipped.
    if (cancel.completed())
        return Error(save_cancelled_text);
    return Error(std::move(last_error));
}

}
