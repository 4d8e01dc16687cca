/*
 * Exposes the draft export as the asynchronous, trusted-caller command export_tactics_draft. The
 * Downloads folder and a nanosecond stamp are found first, then the file is written through the
 * blocking pool. The written path and file name come back as a compact record.
 */
#include "local_files/local_files_commands.h"

#include "commands/trusted_caller.h"
#include "platform/folders/folders.h"
#include "platform/shell/app.h"
#include "records/record_io.h"

#include <chrono>
#include <optional>

namespace kavrion::local_files {

namespace {

    // Nanoseconds since 1970; nothing when the clock reads earlier. 64 bits reach to the year 2554.
    std::optional<std::uint64_t> nanoseconds_since_epoch()
    {
        auto const since = std::chrono::system_clock::now().time_since_epoch();
        auto const nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
        // A clock set before 1970 gives a negative count, which the unsigned stamp cannot hold.
        if (nanoseconds < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(nanoseconds);
    }

}

Result<DraftExportResult> export_tactics_draft(shell::App& app, files::Files& files, records::JsonValue const& draft)
{
    auto const downloads = folders::downloads_folder();
    if (!downloads)
        return Error(downloads_unknown_text);
    auto const stamp = nanoseconds_since_epoch();
    if (!stamp)
        return Error(clock_unavailable_text);
    try {
        // Any exception thrown by the blocking task or by its scheduling becomes the
        // incomplete-export text.
        return app.tasks().run_blocking([&] { return write_draft_export_file(files, *downloads, draft, *stamp); });
    } catch (...) {
        return Error(export_incomplete_text);
    }
}

namespace {

    using namespace commands;

    CommandReply export_draft(CommandContext const& context, records::JsonValue const& draft, files::Files& files)
    {
        auto const written = export_tactics_draft(context.app, files, draft);
        if (!written)
            return written.error();
        // Serialised through the RecordForm fields, as an object with path and fileName.
        return records::write_record_compact(*written);
    }

    constexpr CommandEntry rows[] = {
        { "export_tactics_draft", Runs::Async, require_trusted_caller,
            bind<&export_draft>(arg<records::JsonValue>("draft"), state<files::Files>("files")) },
    };

}

std::span<commands::CommandEntry const> local_files_commands() { return rows; }

}
