/*
 * Carries window work to the main thread in two ways. Requests and events are posted and return at
 * once, and the outcome of the window call itself is dropped on the main thread. Queries go
 * through answer_on_main or result_on_main and wait for the answer. A refused post or an
 * unanswered query becomes event_loop_gone_text or a fallback value.
 */
#include "platform/shell/window_requests.h"

#include "platform/shell/on_main.h"

namespace kavrion::shell {

namespace {

    // Turns the acceptance flag from Runtime::post into a Result. False means the loop took no
    // work and gives the event-loop-gone error; true gives an empty success.
    Result<void> posted(bool accepted)
    {
        if (!accepted)
            return Error(event_loop_gone_text);
        return {};
    }

}

bool window_exists(Runtime& runtime, std::string_view label)
{
    std::string const name(label);
    // When the loop gives no answer, the window counts as absent.
    return answer_on_main<bool>(runtime, [&runtime, name] { return runtime.has_window(name); }).value_or(false);
}

Result<void> request_window(Runtime& runtime, std::string_view label, WindowRequest request)
{
    std::string const name(label);
    // Only the posting can fail here. Any error from apply is discarded on the main thread, so the
    // caller never sees it.
    return posted(runtime.post([&runtime, name, request] { (void)runtime.apply(name, request); }));
}

Result<void> request_resize_drag(Runtime& runtime, std::string_view label, ResizeDirection direction)
{
    std::string const name(label);
    return posted(runtime.post([&runtime, name, direction] { (void)runtime.start_resize_drag(name, direction); }));
}

Result<bool> ask_window(Runtime& runtime, std::string_view label, WindowQuery query)
{
    std::string const name(label);
    return result_on_main<bool>(runtime, [&runtime, name, query] { return runtime.query(name, query); });
}

Result<InnerMetrics> ask_inner_metrics(Runtime& runtime, std::string_view label)
{
    std::string const name(label);
    auto answer
        = answer_on_main<Result<InnerMetrics>>(runtime, [&runtime, name] { return runtime.inner_metrics(name); });
    // An empty answer means the loop did not run the query. An answer holding an error from
    // inner_metrics is passed on unchanged.
    if (!answer)
        return Error(event_loop_gone_text);
    return *answer;
}

std::optional<std::string> current_page_url(Runtime& runtime, std::string_view webview_label)
{
    std::string const name(webview_label);
    return answer_on_main<std::optional<std::string>>(runtime, [&runtime, name] {
        return runtime.page_url(name);
    }).value_or(std::nullopt);
}

void emit_to(Runtime& runtime, std::string_view window_label, std::string_view event, std::string payload_json)
{
    // The acceptance from post is not checked, so an event emitted once the loop no longer takes
    // work is simply dropped.
    runtime.post([&runtime, label = std::string(window_label), name = std::string(event),
                     payload = std::move(payload_json)] { runtime.emit(label, name, payload); });
}

}
