/*
 * Builds the locale sync script as a self-invoking JavaScript function. build_locale_sync_script
 * declares its constants (locale, storage key, host list, cookie attributes, event name, frame
 * limit) as JSON-encoded literals, then appends the fixed body that uses them. Passing every text
 * value through the record writer keeps it a quoted literal, never script code.
 */
#include "language/locale_sync_script.h"

#include "language/ui_choices.h"
#include "records/record_io.h"
#include "site/official_hosts.h"

#include <vector>

namespace kavrion::language {

namespace {

    constexpr std::string_view storage_key = "kavrion.language.v1";
    constexpr std::string_view change_event = "kavrion-languagechange";
    constexpr std::string_view cookie_attributes = "; Path=/; Max-Age=31536000; SameSite=Lax; Secure";
    constexpr int frame_limit = 16;

    // Runs with locale, key, hosts, attributes, changeEvent and frameLimit bound. A frame of another
    // origin throws on the first access to its address and so is passed over by its own guard.
    constexpr std::string_view script_body
        = "const apply=(w)=>{try{"
          "const url=new URL(w.location.href);"
          "if(url.protocol!==\"https:\"||!hosts.includes(url.hostname)||url.port!==\"\"||url.username!==\"\""
          "||url.password!==\"\")return;"
          "w.localStorage.setItem(key,locale);"
          "w.document.cookie=key+\"=\"+locale+attributes;"
          "const root=w.document.documentElement;"
          "if(root)root.setAttribute(\"lang\",locale);"
          "w.dispatchEvent(new w.CustomEvent(changeEvent,{detail:{locale}}));"
          "w.dispatchEvent(new w.StorageEvent(\"storage\",{key,newValue:locale}));"
          "for(let i=0;i<w.frames.length&&i<frameLimit;i++)apply(w.frames[i]);"
          "}catch(_){}};"
          "apply(window);";

    std::string json_text(std::string_view text) { return records::write_record_compact(std::string(text)); }

    std::string json_hosts()
    {
        auto const& hosts = site::official_site_hosts;
        return records::write_record_compact(std::vector<std::string>(hosts.begin(), hosts.end()));
    }

}

std::string build_locale_sync_script(std::string_view locale)
{
    // An invalid locale is not rejected here; it is replaced with fallback_ui_locale, so the
    // script never carries the caller's unvalidated text.
    auto const valid = validate_ui_locale(locale);
    std::string script = "(()=>{const locale=" + json_text(valid ? *valid : fallback_ui_locale);
    script += ";const key=" + json_text(storage_key);
    script += ";const hosts=" + json_hosts();
    script += ";const attributes=" + json_text(cookie_attributes);
    script += ";const changeEvent=" + json_text(change_event);
    // frameLimit is a number and is written directly; the trailing semicolon separates the
    // declarations from the body.
    script += ";const frameLimit=" + std::to_string(frame_limit) + ";";
    script += script_body;
    // Closes the arrow function and calls it at once, which keeps its constants out of the page's
    // global scope.
    script += "})();";
    return script;
}

}
