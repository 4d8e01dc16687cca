#pragma once

#include "platform/opener/url_opener.h"

#include <memory>

namespace kavrion::opener {

// Starts xdg-open (found on PATH) with the link as its one argument, never through a shell. The
// link counts as taken over once xdg-open has started; a thread of its own reaps it.
class XdgUrlOpener final : public UrlOpener {
public:
    bool open(std::string const& url) override;
};

}
