/*
 * Builds the theme sync script by placing the theme, JSON-encoded as a string literal, between a
 * fixed opening and the body that applies it.
 */
#include "language/theme_sync_script.h"

#include "records/record_io.h"

namespace kavrion::language {

namespace {

    constexpr std::string_view script_start = "(()=>{try{const t=";
    constexpr std::string_view script_rest
        = ";localStorage.setItem('kavrion.theme',t);document.documentElement.dataset.theme=t;"
          "document.documentElement.style.colorScheme=t;"
          "window.dispatchEvent(new StorageEvent('storage',{key:'kavrion.theme',newValue:t}));}catch(_){}})();";

}

std::string theme_sync_script(std::string_view theme)
{
    return std::string(script_start) + records::write_record_compact(std::string(theme)) + std::string(script_rest);
}

}
