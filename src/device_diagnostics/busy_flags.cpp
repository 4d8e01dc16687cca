/*
 * Defines the four process-wide busy flags and maps each OneAtATime value to its flag. None and
 * the three kinds locked in DiagnosticsState map to null, so take_busy_flag sets no flag for those
 * rows.
 */
#include "device_diagnostics/busy_flags.h"

namespace kavrion::device_diagnostics {

std::atomic<bool> card_dialog_busy { false };
std::atomic<bool> desktop_preview_busy { false };
std::atomic<bool> training_read_busy { false };
std::atomic<bool> peripherals_busy { false };

std::atomic<bool>* busy_flag(OneAtATime one_at_a_time)
{
    switch (one_at_a_time) {
    case OneAtATime::CardDialogBusy:
        return &card_dialog_busy;
    case OneAtATime::DesktopPreviewBusy:
        return &desktop_preview_busy;
    case OneAtATime::TrainingReadBusy:
        return &training_read_busy;
    case OneAtATime::PeripheralsBusy:
        return &peripherals_busy;
    case OneAtATime::None:
    case OneAtATime::SamplerLock:
    case OneAtATime::InventoryLock:
    case OneAtATime::PowerLock:
        break;
    }
    return nullptr;
}

}
