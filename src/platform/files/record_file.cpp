#include "platform/files/record_file.h"

namespace kavrion::files {

std::string_view save_failure_text(RecordFileTexts const& texts, ReplaceStep step)
{
    switch (step) {
    case ReplaceStep::OpenTemporary:
        return texts.not_opened;
    case ReplaceStep::Write:
        return texts.not_written;
    case ReplaceStep::Move:
    case ReplaceStep::Link:
        break;
    }
    return texts.not_replaced;
}

}
