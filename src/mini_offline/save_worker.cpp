/*
 * Runs the store's single save loop. take_request moves the front request into current. run_job
 * then either answers at once from an intact stored copy through admit, or fetches the lineup's
 * detail, stages its images and detail file in a staging folder, and commits them. end_job clears
 * active and current and emits exactly one closing event: ready, removed, cancelled or failed.
 * Progress goes into active under the lock and is emitted after each image. Stopping the
 * application raises the store's cancel counter, which the running fetches watch, and its wake
 * signal, which releases a waiting loop.
 */
#include "mini_offline/save_worker.h"

#include "mini_offline/copy_check.h"
#include "mini_offline/lineup_detail.h"
#include "mini_offline/offline_commit.h"
#include "mini_offline/offline_events.h"
#include "mini_offline/offline_hooks.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/offline_removal.h"
#include "mini_offline/save_queue.h"
#include "mini_offline/staged_files.h"
#include "mini_offline/step_images.h"
#include "mini_offline/store_layout.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"

#include <algorithm>
#include <variant>

namespace kavrion::mini_offline {

namespace {

    using records::offline::OfflineEventState;
    using records::offline::StoredImage;
    using tasks::ChangeCounter;

    // A failed fetch whose error text starts with this prefix means the lineup was withdrawn, and
    // its stored copy is removed.
    constexpr std::string_view withdrawn_prefix = "404";
    constexpr std::string_view detail_file_name = "detail.json";
    constexpr std::string_view preview_file_name = "preview.img";

    struct Removed { };
    // How a job ends: the stored copy, its removal, or a failure text.
    using Outcome = std::variant<OfflineEntry, Removed, Error>;

    // Gives an index rather than an iterator because raise_entry_origin and the later reads work
    // by position.
    std::optional<std::size_t> position_of(std::vector<OfflineEntry> const& entries, std::uint32_t lineup_id)
    {
        auto const found = std::ranges::find(entries, lineup_id, &OfflineEntry::id);
        if (found == entries.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - entries.begin());
    }

    // The admission under the lock: an intact stored copy answers at once (origin raised), any
    // other request is checked against the pinned limit and goes on to download (nothing).
    std::optional<Outcome> admit(Offline& offline, std::filesystem::path const& root, SaveRequest const& request)
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        auto& entries = (*guard)->entries;
        auto const position = position_of(entries, request.lineup_id);
        if (position && !request.repair && offline_copy_intact(*offline.system.files, root, entries[*position])) {
            auto const raised = raise_entry_origin(entries, *position, request.origin);
            if (!raised)
                return raised.error();
            if (*raised) {
                if (auto saved = save_offline_index(offline, entries); !saved)
                    return saved.error();
            }
            // A returned entry ends the job as ready without downloading anything.
            return entries[*position];
        }
        // Returning nothing means the request passed the pinned limit and goes on to download.
        if (auto room = check_pinned_capacity(entries, request); !room)
            return room.error();
        return std::nullopt;
    }

    Result<records::JsonValue> fetch_detail(
        shell::App& app, Offline& offline, std::uint32_t lineup_id, ChangeCounter::Watcher const& cancel)
    {
        auto const data = app.state<mini_public_data::PublicData>();
        if (!data)
            return Error(mini_public_data::unreachable_text);
        std::string const path = std::string(mini_public_data::lineup_path_prefix) + std::to_string(lineup_id);
        // An empty result means the cancel watcher won the race. The job then carries
        // save_cancelled_text, which end_job reports as Cancelled rather than Failed.
        auto fetched = mini_public_data::race_fetch_with_cancel<Result<records::JsonValue>>(
            [&](ChangeCounter::Watcher const& watcher) {
                return mini_public_data::fetch_public_lineup_json(*data->client, path, watcher);
            },
            cancel);
        if (!fetched)
            return Error(save_cancelled_text);
        // The removal's own result is ignored. The job still fails with the withdrawn text.
        if (!*fetched && fetched->error().text().starts_with(withdrawn_prefix)) {
            static_cast<void>(remove_offline_entries(offline, { lineup_id }));
            return Error(withdrawn_lineup_text);
        }
        return std::move(*fetched);
    }

    // What the staging folder has received so far.
    struct Staged {
        std::vector<StoredImage> images;
        std::optional<StoredImage> preview;
        std::uint64_t running_count = 0;
    };

    Result<StoredImage> stage_image(mini_public_data::PublicClient const& client, Offline& offline,
        std::filesystem::path const& staging, ImageCandidates const& candidates, std::uint32_t index,
        std::string const& name, Staged& staged, ChangeCounter::Watcher const& cancel)
    {
        auto image = download_step_image(client, candidates, cancel);
        if (!image)
            return image.error();
        if (auto written = write_staged_file(*offline.system.files, staging, name, image->bytes, staged.running_count);
            !written)
            return written.error();
        return StoredImage { index, image->bytes.size(), image->mime };
    }

    Result<Staged> stage_copy(shell::App& app, Offline& offline, ParsedDetail const& parsed,
        std::filesystem::path const& staging, SaveRequest const& request, ChangeCounter::Watcher const& cancel)
    {
        auto const data = app.state<mini_public_data::PublicData>();
        // The preview counts as one more step. Example: 3 images plus a preview give a total of 4,
        // and progress runs 1/4, 2/4, 3/4, then 4/4.
        auto const total = static_cast<std::uint32_t>(parsed.images.size() + (parsed.preview ? 1 : 0));
        // The detail's size is counted from the start, so images that would push the copy past the
        // store limit are refused before the detail is written.
        Staged staged { .running_count = parsed.detail.size() };
        for (auto const& source : parsed.images) {
            auto image = stage_image(*data->client, offline, staging, source.candidates, source.index,
                std::to_string(source.index) + ".img", staged, cancel);
            if (!image)
                return image.error();
            staged.images.push_back(std::move(*image));
            report_download_progress(
                app, offline, request.lineup_id, static_cast<std::uint32_t>(staged.images.size()), total);
        }
        if (parsed.preview) {
            auto image = stage_image(
                *data->client, offline, staging, *parsed.preview, 0, std::string(preview_file_name), staged, cancel);
            if (!image)
                return image.error();
            staged.preview = std::move(*image);
            report_download_progress(app, offline, request.lineup_id, total, total);
        }
        // The detail is written last with its own throwaway counter, because its size is already
        // in running_count and must not be added twice.
        std::uint64_t detail_count = 0;
        if (auto written
            = write_staged_file(*offline.system.files, staging, detail_file_name, parsed.detail, detail_count);
            !written)
            return written.error();
        return staged;
    }

    // staged is taken by value so that its image lists can be moved into the entry.
    OfflineEntry entry_of(SaveRequest const& request, ParsedDetail const& parsed, Staged staged, std::uint64_t now)
    {
        return OfflineEntry {
            .id = request.lineup_id,
            .origin = request.origin,
            .title = parsed.title,
            .map_id = parsed.map_id,
            .agent_id = parsed.agent_id,
            .ability_id = parsed.ability_id,
            .side = parsed.side,
            .site = parsed.site,
            .content_type = parsed.content_type,
            .updated_at_iso = parsed.updated_at_iso,
            .images = std::move(staged.images),
            .preview = std::move(staged.preview),
            .bytes = staged.running_count,
            .detail_bytes = parsed.detail.size(),
            .saved_at = now,
            .opened_at = now,
        };
    }

    Outcome download_copy(shell::App& app, Offline& offline, std::filesystem::path const& root,
        SaveRequest const& request, ChangeCounter::Watcher const& cancel)
    {
        // A 0/0 progress marks the lineup active before its detail is fetched.
        report_download_progress(app, offline, request.lineup_id, 0, 0);
        auto const detail = fetch_detail(app, offline, request.lineup_id, cancel);
        if (!detail)
            return detail.error();
        auto const parsed = offline_entry_from_detail(*detail, request.lineup_id);
        if (!parsed)
            return parsed.error();

        auto& files = *offline.system.files;
        auto const staging = staging_folder(root, request.lineup_id);
        // A store folder that became a link meanwhile is not cleared, and nothing is written through it.
        if (files.remove_tree(staging) || files.make_folders(staging))
            return Error(staging_failed_text);
        auto staged = stage_copy(app, offline, *parsed, staging, request, cancel);
        if (!staged) {
            // A partly staged folder is removed so that a later attempt starts empty.
            static_cast<void>(files.remove_tree(staging));
            return staged.error();
        }

        auto entry = entry_of(request, *parsed, std::move(*staged), offline.system.now());
        // On success the commit gives the ids of copies it evicted, and each of them is announced
        // as removed.
        auto const evicted = commit_offline_copy(offline, root, staging, std::move(entry), request.repair, cancel,
            shell::call_hook(app, &OfflineHooks::open_card_lineup));
        if (!evicted)
            return evicted.error();
        for (auto const id : *evicted)
            emit_offline_event(app, id, OfflineEventState::Removed);

        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        auto const& entries = (*guard)->entries;
        // The entry is read back from the index after the commit. If its lineup is no longer
        // there, the job ends as Removed.
        if (auto const position = position_of(entries, request.lineup_id))
            return entries[*position];
        return Removed {};
    }

    Outcome run_job(shell::App& app, Offline& offline, SaveRequest const& request, ChangeCounter::Watcher const& cancel)
    {
        if (!offline.root)
            return Error(folder_unavailable_text);
        if (auto admitted = admit(offline, *offline.root, request))
            return std::move(*admitted);
        return download_copy(app, offline, *offline.root, request, cancel);
    }

    void end_job(shell::App& app, Offline& offline, std::uint32_t lineup_id, Outcome outcome)
    {
        // Cleared before any event goes out. A poisoned lock leaves them set.
        if (auto guard = lock_offline_state(offline)) {
            (*guard)->active.reset();
            (*guard)->current.reset();
        }
        if (auto* entry = std::get_if<OfflineEntry>(&outcome))
            return emit_offline_event(app, lineup_id, OfflineEventState::Ready, {}, {}, std::move(*entry));
        if (std::holds_alternative<Removed>(outcome))
            return emit_offline_event(app, lineup_id, OfflineEventState::Removed);
        // What remains is the Error alternative. Its text decides between Cancelled and Failed.
        auto const& text = std::get<Error>(outcome).text();
        if (text == save_cancelled_text)
            return emit_offline_event(app, lineup_id, OfflineEventState::Cancelled);
        emit_offline_event(app, lineup_id, OfflineEventState::Failed, {}, text);
    }

    // The front request, now the current one; nothing when the queue is empty, a request's queueing is
    // still being announced (its announcer wakes the worker) or the lock is poisoned.
    std::optional<SaveRequest> take_request(Offline& offline)
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return std::nullopt;
        auto& lists = **guard;
        // current is cleared whenever nothing is taken, so between jobs no request appears to be
        // running.
        if (lists.queue.empty() || lists.announcing > 0) {
            lists.current.reset();
            return std::nullopt;
        }
        lists.current = lists.queue.front();
        lists.queue.pop_front();
        return lists.current;
    }

}

void offline_save_worker(shell::App& app, Offline& offline)
{
    auto const stopping = app.tasks().stopping();
    // Stopping cancels the running job and wakes a waiting loop, so the worker reaches the stop
    // check without a new request.
    auto const waker = stopping.on_raise([&offline] {
        offline.cancel.raise();
        offline.wake.raise();
    });
    while (!stopping.completed()) {
        // The watcher is taken before the request is popped and passed down to every fetch in the
        // job.
        auto const cancel = offline.cancel.watch();
        if (auto const request = take_request(offline)) {
            end_job(app, offline, request->lineup_id, run_job(app, offline, *request, cancel));
            continue;
        }
        // Checked again before waiting, so a stop raised during the last job does not leave the
        // loop blocked on wake.
        if (!stopping.completed())
            offline.wake.wait();
    }
}

void report_download_progress(
    shell::App& app, Offline& offline, std::uint32_t lineup_id, std::uint32_t done, std::uint32_t total)
{
    // The progress is stored under the lock even when the event is emitted afterwards, so a status
    // snapshot shows it.
    if (auto guard = lock_offline_state(offline))
        (*guard)->active = records::offline::ActiveDownload { lineup_id, done, total };
    emit_offline_event(app, lineup_id, OfflineEventState::Downloading, Progress { done, total });
}

}
