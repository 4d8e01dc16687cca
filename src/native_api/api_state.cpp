/*
 * Keeps the login session record. The token is wiped whenever the session is dropped, replaced or
 * destroyed, and whether a session is live is judged against the Unix clock. The generation
 * counter ties an account confirmation to one session, so a confirmation from an older generation
 * no longer counts.
 */
#include "native_api/api_state.h"

#include "common/secret_memory.h"

namespace kavrion::native_api {

SessionRecord::~SessionRecord() { drop_session(*this); }

void drop_session(SessionRecord& record)
{
    if (record.session)
        wipe(record.session->token);
    record.session.reset();
}

void set_session(SessionRecord& record, records::Session&& new_session)
{
    drop_session(record);
    record.session.emplace(std::move(new_session));
}

bool holds_live_session(SessionRecord const& record, std::int64_t now)
{
    // Strict comparison: when now equals expires_at, the session is already over.
    return record.session && now < record.session->expires_at;
}

ApiState::ApiState(
    std::optional<native_transport::HttpsClient> https_client, SessionRecord session_record, UnixClock unix_clock)
    : client(std::move(https_client))
    , record(std::move(session_record))
    , now(std::move(unix_clock))
{
}

bool session_still_current(ApiState& state, std::uint64_t generation)
{
    // The clock runs before the record lock is taken.
    auto const now = state.now();
    auto record = state.record.lock();
    if (!record)
        return false;
    auto const& account = (*record)->account;
    return (*record)->generation == generation && holds_live_session(**record, now) && account
        && account->confirmed_generation == generation;
}

std::optional<std::string> confirmed_account_key(SessionRecord const& record, std::int64_t now)
{
    // A confirmation from an earlier generation hides the key, even while the session lives.
    if (!holds_live_session(record, now) || !record.account
        || record.account->confirmed_generation != record.generation)
        return std::nullopt;
    return record.account->account_key;
}

Result<void> confirm_session_account(
    SessionRecord& record, std::uint64_t generation, std::string account_key, std::int64_t now)
{
    if (generation != record.generation || !holds_live_session(record, now))
        return native_error_from_text(session_changed_text);
    // Replaces any earlier confirmation.
    record.account = ConfirmedAccount { std::move(account_key), generation };
    return {};
}

}
