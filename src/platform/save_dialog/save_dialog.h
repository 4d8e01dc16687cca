#pragma once

// The system's dialog that asks the user where to save a file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kavrion::save_dialog {

struct SaveDialogRequest {
    std::string owner_window; // the label of the window the dialog is modal to
    std::string title;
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

class SaveDialog {
public:
    virtual ~SaveDialog();
    // Main thread only. Returns at once; done is called exactly once, later, on the main thread.
    virtual void show(SaveDialogRequest const& request, SaveDialogDone done) = 0;
};

}
