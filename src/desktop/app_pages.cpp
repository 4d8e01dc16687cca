/*
 * Decides which addresses the main and assistant windows may load: both require an application
 * page URL whose href is also an application-origin address.
 */
#include "desktop/app_pages.h"

#include "common/app_origin.h"

namespace kavrion {

namespace {

    bool is_served_app_page(Url const& url) { return is_app_page_url(url) && is_app_origin_address(url.href()); }

}

bool allow_mini_window_navigation(Url const& url) { return is_served_app_page(url) && url.path() == mini_page_path; }

bool allow_main_window_navigation(std::string const& url)
{
    auto const parsed = parse_url(url);
    return parsed && is_served_app_page(*parsed);
}

}
