#pragma once

#include <functional>
#include <string>
#include <webkit2/webkit2.h>

namespace kavrion::shell {

// The address a web view has committed to. The engine's own address moves as soon as a navigation
// starts, while the old page still runs and may still post or be read: checks read this one.
// Changes within a page (history entries, fragments) count at once, as they cannot change its origin.
struct CommittedAddress {
    std::string uri; // empty until the first page commits
    bool navigating = false; // between a load's start and its commit or failure
    std::function<void(std::string const& uri)> changed; // at each commit and each move within a page
};

// Keeps address up to date with the view's loads; address must outlive the view's signals.
void follow_committed_address(WebKitWebView* view, CommittedAddress& address);

}
