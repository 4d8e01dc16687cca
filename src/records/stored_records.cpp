/*
 * Binds the generic record reader and compact writer to Session and PowerJournal; a session is
 * read as an optional, so a stored JSON null gives no session.
 */
#include "records/stored_records.h"

#include "records/record_io.h"

namespace kavrion::records {

Result<std::optional<Session>> session_from_text(std::string_view text)
{
    return read_record_text<std::optional<Session>>(text);
}

std::string session_to_json(Session const& session) { return write_record_compact(session); }

Result<PowerJournal> power_journal_from_text(std::string_view text) { return read_record_text<PowerJournal>(text); }

std::string power_journal_to_json(PowerJournal const& journal) { return write_record_compact(journal); }

}
