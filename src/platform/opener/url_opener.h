#pragma once

#include <string>

namespace kavrion::opener {

// Hands a link to the user's default browser.
struct UrlOpener {
    virtual ~UrlOpener() = default;
    // True once the system has taken the link over; whether the browser shows it is not waited for.
    virtual bool open(std::string const& url) = 0;
};

}
