/*
 * Maps a failed read status, or the step at which a replacement failed, to the owner's matching
 * text in RecordFileTexts.
 */
#include "platform/files/record_file.h"

namespace kavrion::files {

std::string_view read_failure_text(RecordFileTexts const& texts, FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::NotRegularFile:
        return texts.not_regular_file;
    case FileReadStatus::TooLarge:
        return texts.too_large;
    case FileReadStatus::ReadFailed:
        return texts.read_failed;
    case FileReadStatus::Ok:
    case FileReadStatus::Missing:
    case FileReadStatus::OpenFailed:
        // load_record_file handles Missing before this is called; Missing, Ok and OpenFailed all
        // fall through to unreadable.
        break;
    }
    return texts.unreadable;
}

std::string_view save_failure_text(RecordFileTexts const& texts, ReplaceStep step)
{
    switch (step) {
    case ReplaceStep::OpenTemporary:
        return texts.not_opened;
    case ReplaceStep::Write:
        return texts.not_written;
    case ReplaceStep::Move:
    case ReplaceStep::Link:
        // A failed move and a failed link both read as not_replaced.
        break;
    }
    return texts.not_replaced;
}

}
