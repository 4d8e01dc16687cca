/*
 * Serves one scheme request: addresses outside the application's origin get a plain-text 404, and
 * a handler that throws yields a plain-text 500.
 */
#include "platform/shell/scheme.h"

#include "common/app_origin.h"

namespace kavrion::shell {

namespace {

    constexpr std::string_view plain_text = "text/plain";

}

SchemeResponse answer_scheme_request(SchemeHandler const& serve, std::string_view uri, std::string_view path)
{
    if (!uri.starts_with(app_origin))
        return { scheme_not_found_status, std::string(plain_text), {}, {} };
    try {
        return serve(path);
    } catch (...) {
        return { scheme_failure_status, std::string(plain_text), {}, {} };
    }
}

}
