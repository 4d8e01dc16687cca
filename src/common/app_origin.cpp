/*
 * Decides whether a parsed URL is one of the application's own pages.
 */
#include "common/app_origin.h"

#include "common/url.h"

namespace kavrion {

bool is_app_page_url(Url const& url)
{
    // Credentials or a missing host rule a URL out before its scheme is looked at, and only the
    // web form refuses a port.
    if (!url.username().empty() || !url.password().empty() || !url.host())
        return false;
    if (url.scheme() == app_scheme)
        return *url.host() == app_host;
    bool const web_form = url.scheme() == "http" || url.scheme() == "https";
    return web_form && *url.host() == app_web_host && !url.port();
}

}
