/*
 * Shows GTK's native file chooser in save mode and delivers the outcome to a callback when the
 * chooser responds. The owner is the toplevel whose role equals the request's label; with no such
 * window, the callback gets Failed at once and nothing is shown. An OpenDialog holding the chooser
 * and the callback is released to the response handler. That handler takes the OpenDialog back,
 * reads the outcome, destroys the dialog and only then calls the callback. ask_replace uses the
 * same owner lookup before handing over to ask_to_replace.
 */
#include "platform/shell/gtk/gtk_save_dialog.h"

#include "platform/shell/gtk/gobject_ptr.h"
#include "platform/shell/gtk/gtk_replace_question.h"

#include <gtk/gtk.h>
#include <string_view>

namespace kavrion::shell {

namespace {

    using save_dialog::SaveChoice;
    using save_dialog::SaveDialogOutcome;

    // The program's windows carry their label as their role (gtk_window.cpp).
    GtkWindow* window_with_role(std::string_view label)
    {
        GtkWindow* found = nullptr;
        // The list is new and must be freed, but the windows in it carry no added reference. The
        // loop stops at the first window whose role matches.
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item && !found; item = item->next) {
            auto* window = GTK_WINDOW(item->data);
            char const* role = gtk_window_get_role(window);
            if (role && label == role)
                found = window;
        }
        g_list_free(windows);
        return found;
    }

    // Lives from show() to the response, which GTK sends once for an accept, a cancel or a close.
    struct OpenDialog {
        // This reference keeps the non-widget chooser alive until the OpenDialog is deleted in
        // on_response.
        GObjectPtr<GtkFileChooserNative> chooser;
        save_dialog::SaveDialogDone done;
    };

    SaveDialogOutcome outcome_of(GtkFileChooser* chooser, gint response)
    {
        // Only accept yields Chosen; cancel, close and any other response give Cancelled.
        if (response != GTK_RESPONSE_ACCEPT)
            return { SaveChoice::Cancelled, {} };
        gchar* file_name = gtk_file_chooser_get_filename(chooser);
        if (!file_name)
            return { SaveChoice::Failed, {} }; // a place without a local path
        // The file name is copied into the outcome before g_free releases GLib's string.
        SaveDialogOutcome chosen { SaveChoice::Chosen, file_name };
        g_free(file_name);
        return chosen;
    }

    void on_response(GtkNativeDialog* dialog, gint response, gpointer data)
    {
        // Taking ownership here means the OpenDialog, and with it the chooser reference, is
        // released when the handler returns.
        std::unique_ptr<OpenDialog> const open(static_cast<OpenDialog*>(data));
        // The file name is read before destroy, while the chooser is still intact.
        auto const outcome = outcome_of(GTK_FILE_CHOOSER(dialog), response);
        gtk_native_dialog_destroy(dialog);
        open->done(outcome);
    }

    class GtkSaveDialog final : public save_dialog::SaveDialog {
    public:
        void show(save_dialog::SaveDialogRequest const& request, save_dialog::SaveDialogDone done) override
        {
            GtkWindow* owner = window_with_role(request.owner_window);
            // Without an owner the chooser could not be modal to the right window, so the request
            // fails synchronously.
            if (!owner) {
                done({ SaveChoice::Failed, {} });
                return;
            }
            auto open
                = std::make_unique<OpenDialog>(OpenDialog { adopt(gtk_file_chooser_native_new(request.title.c_str(),
                                                                owner, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr)),
                    std::move(done) });
            GtkFileChooserNative* chooser = open->chooser.get();
            auto* file_chooser = GTK_FILE_CHOOSER(chooser);
            gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
            // The chooser asks its own replace question before accepting the name of an existing
            // file.
            gtk_file_chooser_set_do_overwrite_confirmation(file_chooser, TRUE);
            // Limits the chooser to local places. outcome_of still handles a missing local path as
            // Failed.
            gtk_file_chooser_set_local_only(file_chooser, TRUE);
            // An empty folder leaves the chooser at its own starting folder.
            if (!request.folder.empty())
                gtk_file_chooser_set_current_folder(file_chooser, request.folder.c_str());
            gtk_file_chooser_set_current_name(file_chooser, request.suggested_name.c_str());
            GtkFileFilter* filter = gtk_file_filter_new(); // floating: the chooser takes it
            gtk_file_filter_set_name(filter, request.filter_name.c_str());
            gtk_file_filter_add_pattern(filter, request.filter_pattern.c_str());
            gtk_file_chooser_add_filter(file_chooser, filter);
            // Ownership of the OpenDialog passes to on_response through the signal's data.
            g_signal_connect(chooser, "response", G_CALLBACK(on_response), open.release());
            gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
        }

        // Fails at once when the owner window is gone; otherwise the question is asked modal to
        // it.
        void ask_replace(save_dialog::ReplaceQuestion const& question, save_dialog::ReplaceDone done) override
        {
            GtkWindow* owner = window_with_role(question.owner_window);
            if (!owner) {
                done(save_dialog::ReplaceChoice::Failed);
                return;
            }
            ask_to_replace(owner, question.path, std::move(done));
        }
    };

}

std::unique_ptr<save_dialog::SaveDialog> make_gtk_save_dialog() { return std::make_unique<GtkSaveDialog>(); }

}
