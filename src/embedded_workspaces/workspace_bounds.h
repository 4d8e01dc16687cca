#pragma once

#include "common/result.h"
#include "records/workspace_records.h"

#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

inline constexpr std::string_view invalid_workspace_bounds_text = "工作区尺寸无效";
// A workspace view never covers the page's title area, this many logical pixels from the top.
inline constexpr double workspace_top_margin = 44;

// The rectangle a page asks for, checked against the client area of inner_width x inner_height
// physical pixels at scale and clipped at its right and bottom edges. Compared as they come, with no
// rounding: the result may be thinner than a pixel when the corner lies that close to an edge.
Result<records::Bounds> fit_bounds(
    records::Bounds const& bounds, double inner_width, double inner_height, double scale);

// fit_bounds against the main window as it is now.
Result<records::Bounds> fit_workspace_bounds(shell::App& app, records::Bounds const& bounds);

// Places a workspace view, unless the training presentation holds it over the whole window.
Result<void> apply_workspace_bounds(shell::App& app, std::string_view label, records::Bounds const& bounds);

}
