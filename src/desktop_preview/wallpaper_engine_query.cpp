/*
 * Starts the engine's own program with the control arguments and collects its standard output
 * until that child ends, returning the raw bytes for parse_wallpaper_engine_answer. Each pass of
 * the loop first checks the overall deadline, then the answer budget counted from query_start,
 * then whether the watched engine ended. Waiting output is drained in pieces of at most read_chunk
 * bytes, and the loop returns only when nothing is waiting and the child has ended with exit code
 * 0.
 */
#include "desktop_preview/wallpaper_engine_query.h"

#include "desktop_preview/preview_texts.h"
#include "desktop_preview/wallpaper_engine_answer.h"

#include <thread>

namespace kavrion::desktop_preview {

namespace {

    constexpr std::size_t read_chunk = 1'024;

    std::vector<std::string> const query_arguments { "-control", "getWallpaper" };

}

Result<std::string> query_wallpaper_engine(processes::Processes& processes, drives::Drives& drives,
    processes::WatchedProcess& engine, std::string_view image_path, PreviewClock const& clock,
    EngineExchange const& exchange)
{
    auto const program = drives.local_path(image_path);
    if (!program)
        return Error(texts::engine_cannot_answer);
    // The program's own folder is the working directory. NoPipe maps to the unavailable text and
    // any other status except Started maps to the cannot-answer text.
    auto started = processes.start(*program, query_arguments, program->parent_path());
    if (started.status == processes::StartStatus::NoPipe)
        return Error(texts::engine_answer_unavailable);
    if (started.status != processes::StartStatus::Started)
        return Error(texts::engine_cannot_answer);
    processes::ChildProcess& child = *started.child;
    PreviewTime const query_start = clock.now();
    std::string answer;
    for (;;) {
        if (clock.deadline_passed())
            return Error(texts::timed_out);
        if (clock.is_past(query_start, exchange.answer_budget))
            return Error(texts::engine_answer_timed_out);
        if (engine.has_ended())
            return Error(texts::engine_ended);
        auto const state = child.state();
        if (!state)
            return Error(texts::engine_answer_unavailable);
        // Output still waiting is read before the end of the child counts.
        if (auto const waiting = child.available(); waiting && *waiting > 0) {
            // The size test comes before the read, so the answer never passes
            // largest_engine_answer: with 16,000 bytes held and 500 waiting, 16,500 > 16,384
            // refuses the call.
            if (answer.size() + *waiting > largest_engine_answer)
                return Error(texts::engine_answer_too_large);
            auto const bytes = child.read(std::min(*waiting, read_chunk));
            if (!bytes)
                return Error(texts::engine_answer_unavailable);
            // A read that returns zero bytes after a positive available count gives the no-answer
            // text.
            if (bytes->empty())
                return Error(texts::engine_no_answer);
            answer += *bytes;
            continue;
        }
        if (!state->ended) {
            std::this_thread::sleep_for(exchange.poll_interval);
            continue;
        }
        if (state->exit_code != 0)
            return Error(texts::engine_cannot_answer);
        // The engine is checked again after a clean exit, so an answer is not returned if the
        // engine ended in the meantime.
        if (engine.has_ended())
            return Error(texts::engine_ended);
        return answer;
    }
}

}
