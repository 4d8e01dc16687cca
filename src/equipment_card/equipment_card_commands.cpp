/*
 * Registers the card save command. It passes the diagnostics gate, refuses at once when the main
 * window is gone, and otherwise hands the whole save to the gate's blocking work with the main
 * window as the dialog's owner.
 */
#include "equipment_card/equipment_card_commands.h"

#include "commands/trusted_caller.h"
#include "common/window_labels.h"
#include "device_diagnostics/command_gate.h"
#include "equipment_card/card_rules.h"
#include "equipment_card/card_save.h"
#include "equipment_card/save_equipment_card_gate.h"
#include "native_api/api_state.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

#include <string>

namespace kavrion::equipment_card {

namespace {

    using namespace commands;
    using device_diagnostics::BlockingWork;
    using device_diagnostics::WorkAnswer;
    using device_diagnostics::WorkContext;

    CommandReply save_card(CommandContext const& context, std::string const& data_url, native_api::ApiState& api,
        save_dialog::SaveDialog& dialog, files::Files& files)
    {
        return run_through_gate(context, api, save_equipment_card_gate, [&]() -> Result<BlockingWork> {
            // Checked before any work is queued, so a missing window is reported without decoding
            // the picture.
            if (!shell::window_exists(context.app.runtime(), main_window_label))
                return Error(card_text::no_window);
            // The gate waits for this work as long as it takes, so the call's argument outlives it
            // and needs no copy of its own.
            return BlockingWork([&dialog, &files, data_url = std::string_view(data_url)](
                                    WorkContext const& work) -> WorkAnswer {
                // The login check goes through the work context each time it is asked, so the save
                // sees the login's state at that moment rather than when the work began.
                return equipment_card_save_blocking({ work.app.runtime(), dialog, files, std::string(main_window_label),
                                                        [&work] { return work.session_current(); } },
                    data_url);
            });
        });
    }

    // A single row: async, trusted callers only, with the dataUrl argument and three managed
    // states bound in save_card's parameter order.
    constexpr CommandEntry rows[] = {
        { "diagnostics_save_equipment_card", Runs::Async, require_trusted_caller,
            bind<&save_card>(arg<std::string>("dataUrl"), state<native_api::ApiState>("state"),
                state<save_dialog::SaveDialog>("save dialog"), state<files::Files>("files")) },
    };

}

std::span<commands::CommandEntry const> equipment_card_commands() { return rows; }

}
