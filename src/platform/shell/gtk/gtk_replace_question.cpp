/*
 * Asks, in a modal dialog, whether an existing file should be replaced, using GTK's own translated
 * texts, and reports the answer through the given callback. The callback lives in a heap
 * OpenQuestion passed as the response handler's data. forget deletes that OpenQuestion when the
 * handler is disconnected, and its destructor answers Keep if no response came first. Either way
 * the callback runs exactly once.
 */
#include "platform/shell/gtk/gtk_replace_question.h"

#include <memory>
#include <utility>

namespace kavrion::shell {

namespace {

    using save_dialog::ReplaceChoice;

    // GTK's message catalogue and the chooser's own texts: the question reads as the one the chooser
    // asks itself, in the user's language.
    namespace chooser_text {
        // These strings must match GTK's catalogue exactly, double spaces included; otherwise
        // g_dgettext returns them untranslated.
        constexpr char const* domain = "gtk30";
        constexpr char const* question = "A file named “%s” already exists.  Do you want to replace it?";
        constexpr char const* detail = "The file already exists in “%s”.  Replacing it will overwrite its contents.";
        constexpr char const* cancel = "_Cancel";
        constexpr char const* replace = "_Replace";
    }

    char const* gtk_text(char const* text) { return g_dgettext(chooser_text::domain, text); }

    struct GFreeDeleter {
        void operator()(gchar* text) const { g_free(text); }
    };
    using GText = std::unique_ptr<gchar, GFreeDeleter>;

    // Lives as long as the question's dialog; answers once, Keep when the dialog goes unanswered.
    struct OpenQuestion {
        save_dialog::ReplaceDone done;

        // Clearing `done` before calling it means that a later answer, such as the destructor's
        // Keep after a response, finds nothing left to call.
        void answer(ReplaceChoice choice)
        {
            if (auto waiting = std::exchange(done, nullptr))
                waiting(choice);
        }
        ~OpenQuestion() { answer(ReplaceChoice::Keep); }
    };

    // Only accept means Replace; cancel and a close by Escape or the window manager both keep the
    // file. Destroying the dialog disconnects this handler, and forget then deletes the
    // OpenQuestion, which has already answered.
    void on_response(GtkDialog* dialog, gint response, gpointer data)
    {
        static_cast<OpenQuestion*>(data)->answer(
            response == GTK_RESPONSE_ACCEPT ? ReplaceChoice::Replace : ReplaceChoice::Keep);
        gtk_widget_destroy(GTK_WIDGET(dialog));
    }

    void forget(gpointer data, GClosure*) { delete static_cast<OpenQuestion*>(data); }

    // The display-basename calls turn file-system names into displayable UTF-8. For the folder,
    // only the parent's own name is shown. Accept is the default response, so Enter replaces the
    // file.
    GtkWidget* question_dialog(GtkWindow* owner, std::filesystem::path const& path)
    {
        GText const name(g_filename_display_basename(path.c_str()));
        GText const folder(g_filename_display_basename(path.parent_path().c_str()));
        GText const question(g_strdup_printf(gtk_text(chooser_text::question), name.get()));
        GText const detail(g_strdup_printf(gtk_text(chooser_text::detail), folder.get()));
        GtkWidget* dialog = gtk_message_dialog_new(owner,
            static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_QUESTION,
            GTK_BUTTONS_NONE, "%s", question.get());
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.get());
        gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(chooser_text::cancel), GTK_RESPONSE_CANCEL);
        gtk_dialog_add_button(GTK_DIALOG(dialog), gtk_text(chooser_text::replace), GTK_RESPONSE_ACCEPT);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        return dialog;
    }

}

void ask_to_replace(GtkWindow* owner, std::filesystem::path const& path, save_dialog::ReplaceDone done)
{
    GtkWidget* dialog = question_dialog(owner, path);
    // forget is the data's destroy notify. It runs when the handler goes, at the latest when the
    // dialog is destroyed, which DESTROY_WITH_PARENT also triggers when the owner goes.
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(on_response), new OpenQuestion { std::move(done) }, forget, GConnectFlags {});
    gtk_widget_show(dialog);
}

}
