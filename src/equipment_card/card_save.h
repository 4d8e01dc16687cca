#pragma once

#include "common/result.h"
#include "platform/files/files.h"
#include "platform/save_dialog/save_dialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class Runtime;
}

namespace kavrion::equipment_card {

struct CardSaveContext {
    shell::Runtime& runtime;
    save_dialog::SaveDialog& dialog;
    files::Files& files;
    std::string owner_window;
    std::function<bool()> session_current; // the login the command checked still holds
};

// The whole save on the blocking pool: the login, the picture, the dialog and the write, in that
// order. The reply's JSON text, or the text the call is rejected with.
Result<std::string> equipment_card_save_blocking(CardSaveContext const& context, std::string_view data_url);

}
