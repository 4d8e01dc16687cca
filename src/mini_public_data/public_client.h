#pragma once

#include "common/url.h"
#include "native_transport/http_message.h"
#include "tasks/change_counter.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kavrion::mini_public_data {

// Why a GET ended without a reply: nothing usable arrived (connection, TLS, timeout before the
// headers), or the cancel watcher completed first.
enum class NoReply : std::uint8_t { Unreachable, Cancelled };

using GetResult = std::variant<native_transport::HttpReply, NoReply>;

struct PublicClientSettings {
    std::chrono::milliseconds connect_timeout { 5'000 };
    std::chrono::milliseconds overall_timeout { 12'000 };
};

// The HTTPS client of the public lineup data and the lineup images: GET only, redirects handed back,
// no cookies, certificates checked, its own user agent. A cancel ends a running request at once.
class PublicClient {
public:
    // None when the HTTP library cannot be set up.
    static std::shared_ptr<PublicClient const> create(PublicClientSettings settings = {});

    // The reply to a GET of url with this Accept header; a body beyond body_limit, declared or
    // received, stops the reply there (outcome TooLarge). Blocks until the reply has ended or the
    // cancel watcher completed.
    GetResult get(Url const& url, std::string_view accept, std::uint64_t body_limit,
        tasks::ChangeCounter::Watcher const& cancel) const;

    std::string const& user_agent() const { return m_user_agent; }

private:
    explicit PublicClient(PublicClientSettings settings);

    PublicClientSettings m_settings;
    std::string m_user_agent;
};

}
