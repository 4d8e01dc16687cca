#pragma once

// The system's dialog that asks the user where to save a file, and its question before a file is
// replaced.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kavrion::save_dialog {

struct SaveDialogRequest {
    std::string owner_window; // the label of the window the dialog is modal to
    std::string title;
    std::filesystem::path folder; // where the dialog starts; empty: where the system chooses
    std::string suggested_name;
    std::string filter_name; // the one file type offered
    std::string filter_pattern;
};

enum class SaveChoice : std::uint8_t {
    Chosen,
    Cancelled, // cancelled or closed by the user
    Failed, // the dialog could not be shown, or gave no local path
};

struct SaveDialogOutcome {
    SaveChoice choice = SaveChoice::Failed;
    std::filesystem::path path; // when Chosen; an existing file there was confirmed for replacing
};

using SaveDialogDone = std::function<void(SaveDialogOutcome const&)>;

// The question the dialog asks about the name as typed, asked about another name: the one the
// program will write when it completes what the user typed.
struct ReplaceQuestion {
    std::string owner_window; // the label of the window the question is modal to
    std::filesystem::path path; // the file that is there
};

enum class ReplaceChoice : std::uint8_t {
    Replace,
    Keep, // cancelled or closed by the user
    Failed, // the question could not be shown
};

using ReplaceDone = std::function<void(ReplaceChoice)>;

class SaveDialog {
public:
    virtual ~SaveDialog();
    // Main thread only. Each returns at once; done is called exactly once, later, on the main thread.
    virtual void show(SaveDialogRequest const& request, SaveDialogDone done) = 0;
    virtual void ask_replace(ReplaceQuestion const& question, ReplaceDone done) = 0;
};

}
