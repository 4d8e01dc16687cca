/*
 * Checks a requested workspace rectangle against the main window's client area in logical pixels
 * and clips it to that area. Every placement goes through the training presentation first, which
 * may keep the view fitted over the whole window instead.
 */
#include "embedded_workspaces/workspace_bounds.h"

#include "common/window_labels.h"
#include "desktop/main_window.h"
#include "embedded_workspaces/training_presentation.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"

#include <algorithm>
#include <cmath>

namespace kavrion::embedded_workspaces {

Result<records::Bounds> fit_bounds(records::Bounds const& bounds, double inner_width, double inner_height, double scale)
{
    // Logical size: physical pixels divided by the scale.
    double const width = inner_width / scale;
    double const height = inner_height / scale;
    bool const finite = std::isfinite(bounds.x) && std::isfinite(bounds.y) && std::isfinite(bounds.width)
        && std::isfinite(bounds.height) && std::isfinite(width) && std::isfinite(height);
    // The corner must lie inside the area and below the top margin, so the window must be at least
    // 45 logical pixels tall; a NaN or infinite value fails the finite check.
    bool const accepted = finite && bounds.width >= 1 && bounds.height >= 1 && bounds.x >= 0
        && bounds.y >= workspace_top_margin && width >= 1 && height >= workspace_top_margin + 1 && bounds.x < width
        && bounds.y < height;
    if (!accepted)
        return Error(invalid_workspace_bounds_text);
    // Only the far edges are clipped; for example, x 1000 and width 500 in a 1280-wide area gives
    // width 280.
    return records::Bounds { bounds.x, bounds.y, std::min(bounds.width, width - bounds.x),
        std::min(bounds.height, height - bounds.y) };
}

Result<records::Bounds> fit_workspace_bounds(shell::App& app, records::Bounds const& bounds)
{
    if (!shell::window_exists(app.runtime(), main_window_label))
        return Error(main_window_unavailable_text);
    auto const metrics = shell::ask_inner_metrics(app.runtime(), main_window_label);
    if (!metrics)
        return metrics.error();
    return fit_bounds(bounds, metrics->width, metrics->height, metrics->scale);
}

Result<void> apply_workspace_bounds(shell::App& app, std::string_view label, records::Bounds const& bounds)
{
    // The rectangle is offered to the training presentation first; true means the view was fitted
    // there, so this rectangle is dropped.
    auto const held = set_training_view_bounds(app, label, bounds);
    if (!held)
        return held.error();
    if (*held)
        return {};
    return app.runtime().child_views().set_bounds(label, { bounds.x, bounds.y, bounds.width, bounds.height });
}

}
