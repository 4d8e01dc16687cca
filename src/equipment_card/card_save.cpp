/*
 * Runs a card save as one blocking sequence: login check, payload decode, login check again, path
 * dialog, then the write, stopping at the first step that fails and returning its text.
 */
#include "equipment_card/card_save.h"

#include "equipment_card/card_dialog.h"
#include "equipment_card/card_payload.h"
#include "equipment_card/card_write.h"
#include "equipment_card/save_equipment_card_gate.h"

namespace kavrion::equipment_card {

namespace {

    constexpr auto const& recheck = save_equipment_card_gate.recheck;

}

Result<std::string> equipment_card_save_blocking(CardSaveContext const& context, std::string_view data_url)
{
    if (!context.session_current())
        return Error(recheck.gone_before);
    auto const png = equipment_card_decode_payload(data_url);
    if (!png)
        return png.error();
    if (!context.session_current())
        return Error(recheck.gone_after);
    auto const path = equipment_card_pick_path(context.runtime, context.dialog, context.files, context.owner_window);
    if (!path)
        return path.error();
    // The dialog was cancelled, so the reply has saved false and a null fileName.
    if (!*path)
        return equipment_card_saved_json({});
    return equipment_card_write({ context.files, context.session_current, recheck.gone_after }, **path, *png);
}

}
