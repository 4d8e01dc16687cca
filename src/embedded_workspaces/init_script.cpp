#include "embedded_workspaces/init_script.h"

#include "assets/asset_table.h"
#include "assets/embedded_asset_table.h"
#include "language/locale_sync_script.h"
#include "language/theme_sync_script.h"
#include "records/record_io.h"
#include "site/app_identity.h"
#include "site/workspace_ids.h"

#include <array>
#include <stdexcept>

namespace kavrion::embedded_workspaces {

namespace {

    constexpr std::string_view page_adapter_asset = "/workspace/remote-shell.js";
    constexpr std::string_view training_exit_asset = "/workspace/training-presentation.js";

    // Non-writable and non-configurable, so the page can neither change nor delete them.
    std::string read_only_global(std::string_view name, std::string_view value)
    {
        return "Object.defineProperty(window,'" + std::string(name)
            + "',{value:" + records::write_record_compact(std::string(value)) + ",writable:false,configurable:false});";
    }

    // Packed at build time with the pages, so that the script and the page copy are one text.
    std::string packed_script(std::string_view path)
    {
        auto script = assets::lookup_asset(assets::embedded_asset_table(), path);
        if (!script)
            throw std::logic_error("a workspace script is missing from the packed pages");
        return std::move(*script);
    }

    std::string const& page_adapter()
    {
        static std::string const text = packed_script(page_adapter_asset);
        return text;
    }

    std::string const& training_exit_script()
    {
        static std::string const text = packed_script(training_exit_asset);
        return text;
    }

}

std::string build_workspace_init_script(std::string_view id, std::string_view theme, std::string_view language)
{
    // The sixth piece, the training presentation's exit script, belongs to the training workspace
    // alone: every other workspace's script ends with the line feed before it.
    std::array<std::string, 6> const pieces { read_only_global("__KAVRION_DESKTOP_VERSION__", site::version_text),
        read_only_global("__KAVRION_WORKSPACE_ID__", id), language::theme_sync_script(theme),
        language::build_locale_sync_script(language), page_adapter(),
        id == site::full_training ? training_exit_script() : std::string() };
    std::string script;
    for (auto const& piece : pieces) {
        if (&piece != &pieces.front())
            script += '\n';
        script += piece;
    }
    return script;
}

}
