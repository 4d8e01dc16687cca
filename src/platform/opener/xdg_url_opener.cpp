#include "platform/opener/xdg_url_opener.h"

#include "platform/opener/detached_process.h"

namespace kavrion::opener {

namespace {

    constexpr char const* opener_program = "xdg-open";

}

// The browser that xdg-open may start outlives us; the exit of xdg-open itself is not waited for.
bool XdgUrlOpener::open(std::string const& url)
{
    return start_detached(opener_program, { opener_program, url }).has_value();
}

}
