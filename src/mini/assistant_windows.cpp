/*
 * Builds the window configurations of the ball, the panel and the card from one shared template,
 * and applies their styles to windows that already exist. Each configuration starts hidden,
 * transparent and undecorated at a fixed size. Its navigation filter passes only assistant pages.
 * Each style helper first sets the style flags. For the ball and the card it then asks the shell
 * to follow the window's placement, and returns that window's own text when this fails.
 */
#include "mini/assistant_windows.h"

#include "common/url.h"
#include "common/window_labels.h"
#include "desktop/app_pages.h"
#include "mini/placement_math.h"
#include "platform/shell/app.h"
#include "platform/shell/window_operations.h"

namespace kavrion::mini {

namespace {

    constexpr std::string_view ball_page = "mini/index.html?window=ball";
    constexpr std::string_view panel_page = "mini/index.html?window=panel";
    constexpr std::string_view card_page = "mini/index.html?window=card";
    constexpr std::string_view ball_title = "Kavrion悬浮球";
    constexpr std::string_view panel_title = "Kavrion桌面助手";
    constexpr std::string_view card_title = "Kavrion · 副屏点位卡";
    constexpr std::uint32_t small_ball_px = 40;
    constexpr std::uint32_t medium_ball_px = 48;
    constexpr std::uint32_t large_ball_px = 56;

    // A URL that cannot be parsed is refused before it reaches the page filter.
    bool allow_navigation(std::string const& url)
    {
        auto const parsed = parse_url(url);
        return parsed && allow_mini_window_navigation(*parsed);
    }

    shell::WindowConfig assistant_window(std::string_view label, std::string_view page, std::string_view title,
        shell::LogicalSize size, shell::WindowStyle style, std::optional<std::filesystem::path> data_folder)
    {
        // This is set on the caller's copy, so every assistant window is transparent, whatever its
        // style constant holds.
        style.transparent = true;
        return {
            .label = std::string(label),
            .url = std::string(page),
            .title = std::string(title),
            .inner_size = size,
            .min_inner_size = shell::LogicalSize { 1, 1 },
            .resizable = false,
            .decorations = false,
            .visible = false,
            .data_folder = std::move(data_folder),
            .allow_navigation = allow_navigation,
            .style = style,
        };
    }

    Result<void> apply_style(shell::App& app, std::string_view label, shell::WindowStyle const& style,
        std::optional<std::string_view> behaviour_text)
    {
        if (auto styled = shell::style_window(app.runtime(), label, style); !styled)
            return styled;
        // The placement step runs only when a behaviour text is given; the panel passes none and
        // skips it. A style failure returns before this step, so placement is never requested for
        // that window.
        if (behaviour_text && !shell::follow_window_placement(app.runtime(), label))
            return Error(*behaviour_text);
        return {};
    }

}

std::uint32_t mini_ball_size_px(std::string_view ball_size)
{
    if (ball_size == "small")
        return small_ball_px;
    if (ball_size == "large")
        return large_ball_px;
    // Any other value falls back to medium, including an empty or differently cased one: "Small"
    // gives 48.
    return medium_ball_px;
}

shell::WindowConfig ball_window_config(std::string_view ball_size, std::optional<std::filesystem::path> data_folder)
{
    // The pixel count becomes a square logical size; for example, "large" gives 56 by 56.
    double const side = mini_ball_size_px(ball_size);
    return assistant_window(
        mini_ball_label, ball_page, ball_title, { side, side }, ball_window_style, std::move(data_folder));
}

shell::WindowConfig panel_window_config(std::optional<std::filesystem::path> data_folder)
{
    return assistant_window(mini_panel_label, panel_page, panel_title, { panel_logical_width, panel_logical_height },
        panel_window_style, std::move(data_folder));
}

shell::WindowConfig card_window_config(shell::LogicalSize size)
{
    // With no data folder, the card always uses the application's default web-view data, even in
    // smoke-test mode.
    return assistant_window(mini_card_label, card_page, card_title, size, card_window_style, std::nullopt);
}

Result<void> apply_ball_window_style(shell::App& app, std::string_view label)
{
    return apply_style(app, label, ball_window_style, ball_behaviour_text);
}

Result<void> apply_panel_window_style(shell::App& app, std::string_view label)
{
    return apply_style(app, label, panel_window_style, std::nullopt);
}

Result<void> apply_card_window_style(shell::App& app, std::string_view label)
{
    return apply_style(app, label, card_window_style, card_behaviour_text);
}

Result<void> show_window_without_activation(shell::App& app, std::string_view label)
{
    return shell::carry_out_window(app.runtime(), label, shell::WindowRequest::ShowWithoutActivation);
}

Result<void> hide_window_natively(shell::App& app, std::string_view label)
{
    return shell::carry_out_window(app.runtime(), label, shell::WindowRequest::Hide);
}

Result<shell::WindowStyleFlags> read_window_style_flags(shell::App& app, std::string_view label)
{
    return shell::window_style_flags(app.runtime(), label);
}

}
