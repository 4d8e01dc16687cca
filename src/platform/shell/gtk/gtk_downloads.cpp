/*
 * Routes each download of a WebKit context through a staged file. When the context reports a
 * download, a heap Saving is attached to the download object, freed with it, and shared by three
 * signal handlers. decide-destination stages a file for the Downloads folder and points the
 * download at it. finished then delivers that file, or discards it if failed fired first, and
 * anything still staged when the Saving is destroyed is discarded.
 */
#include "platform/shell/gtk/gtk_downloads.h"

#include "platform/downloads/saved_downloads.h"
#include "platform/folders/folders.h"

#include <cstdio>
#include <optional>

namespace kavrion::shell {

namespace {

    constexpr char const* saving_key = "kavrion-saving";

    // One download's private folder, from the choice of its destination to its end.
    struct Saving {
        files::Files& files;
        std::optional<downloads::StagedDownload> staged;
        bool failed = false;

        // Covers a download that goes away without finished clearing staged, so its staged file is
        // not left behind.
        ~Saving()
        {
            if (staged)
                downloads::discard_download(files, *staged);
        }
    };

    gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer data)
    {
        auto* saving = static_cast<Saving*>(data);
        auto const folder = folders::downloads_folder();
        auto staged = folder ? downloads::stage_download(saving->files, *folder, suggested_name ? suggested_name : "")
                             : Result<downloads::StagedDownload>(Error("no Downloads folder"));
        // With no folder or no staged file the download is cancelled, and returning TRUE marks the
        // signal handled so the engine chooses no destination of its own.
        if (!staged) {
            webkit_download_cancel(download);
            return TRUE;
        }
        saving->staged = std::move(*staged);
        // Overwriting is refused, so the engine never replaces a file found at the staged path.
        webkit_download_set_allow_overwrite(download, FALSE);
        webkit_download_set_destination(download, saving->staged->file().c_str());
        return TRUE;
    }

    void on_failed(WebKitDownload*, GError*, gpointer data) { static_cast<Saving*>(data)->failed = true; }

    // After "failed" too, when there was a failure.
    void on_finished(WebKitDownload*, gpointer data)
    {
        auto* saving = static_cast<Saving*>(data);
        if (!saving->staged)
            return;
        if (saving->failed)
            downloads::discard_download(saving->files, *saving->staged);
        else if (auto const delivered = downloads::deliver_download(saving->files, *saving->staged); !delivered)
            std::fprintf(stderr, "kavrion: a download was not saved: %s\n", delivered.error().text().c_str());
        // Cleared so the destructor does not discard the staged file a second time.
        saving->staged.reset();
    }

    void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer machine_files)
    {
        auto* saving = new Saving { *static_cast<files::Files*>(machine_files) };
        // The download object owns the Saving, so the pointer its three handlers share lives
        // exactly as long as the download.
        g_object_set_data_full(
            G_OBJECT(download), saving_key, saving, [](gpointer held) { delete static_cast<Saving*>(held); });
        g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), saving);
        g_signal_connect(download, "failed", G_CALLBACK(on_failed), saving);
        g_signal_connect(download, "finished", G_CALLBACK(on_finished), saving);
    }

}

void save_downloads_of(files::Files& files, WebKitWebContext* context)
{
    // The files object's address goes to every download's Saving, so it has to outlive the context
    // and its downloads.
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), &files);
}

}
