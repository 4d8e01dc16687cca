#include "platform/shell/headless/headless_child_views.h"

namespace kavrion::shell {

std::optional<std::string> HeadlessChildViews::refusal(std::string_view label, Operation operation) const
{
    auto found = m_refusals.find({ std::string(label), operation });
    if (found == m_refusals.end())
        return std::nullopt;
    return found->second;
}

template<typename Change>
Result<void> HeadlessChildViews::carry_out(std::string_view label, Operation operation, Change change)
{
    std::lock_guard lock(m_records);
    if (auto refused = refusal(label, operation))
        return Error(*refused);
    change(m_views.find(label)->second);
    return {};
}

Result<void> HeadlessChildViews::open_view(ChildViewConfig const& config)
{
    std::lock_guard lock(m_records);
    if (auto refused = refusal(config.label, Operation::Create))
        return Error(*refused);
    m_views.emplace(config.label, View { .config = config, .bounds = config.bounds });
    return {};
}

std::optional<std::string> HeadlessChildViews::committed_address(std::string_view label) const
{
    std::lock_guard lock(m_records);
    if (refusal(label, Operation::Url))
        return std::nullopt;
    return m_views.find(label)->second.url;
}

Result<void> HeadlessChildViews::load(std::string_view label, std::string const& url)
{
    return carry_out(label, Operation::Navigate, [&](View& view) { view.url = url; });
}

Result<void> HeadlessChildViews::reload_page(std::string_view label)
{
    return carry_out(label, Operation::Reload, [](View& view) { ++view.reloads; });
}

Result<void> HeadlessChildViews::hand_over_script(std::string_view label, std::string const& script)
{
    return carry_out(label, Operation::Evaluate, [&](View&) { m_scripts.push_back({ std::string(label), script }); });
}

Result<void> HeadlessChildViews::set_visible(std::string_view label, bool visible)
{
    return carry_out(label, visible ? Operation::Show : Operation::Hide, [&](View& view) { view.visible = visible; });
}

Result<void> HeadlessChildViews::place(std::string_view label, LogicalRect const& bounds)
{
    return carry_out(label, Operation::SetBounds, [&](View& view) { view.bounds = bounds; });
}

Result<void> HeadlessChildViews::give_focus(std::string_view label)
{
    return carry_out(label, Operation::Focus, [](View& view) { view.focused = true; });
}

Result<void> HeadlessChildViews::destroy_view(std::string_view label)
{
    {
        std::lock_guard lock(m_records);
        if (auto refused = refusal(label, Operation::Close))
            return Error(*refused);
        m_views.erase(m_views.find(label));
    }
    view_gone(label);
    return {};
}

void HeadlessChildViews::window_closed(std::string_view window_label)
{
    std::vector<std::string> gone;
    {
        std::lock_guard lock(m_records);
        std::erase_if(m_views, [&](auto const& entry) {
            if (entry.second.config.window_label != window_label)
                return false;
            gone.push_back(entry.first);
            return true;
        });
    }
    for (auto const& label : gone)
        view_gone(label);
}

std::optional<HeadlessChildViews::View> HeadlessChildViews::view(std::string_view label) const
{
    std::lock_guard lock(m_records);
    auto found = m_views.find(label);
    if (found == m_views.end())
        return std::nullopt;
    return found->second;
}

std::vector<HeadlessChildViews::Script> HeadlessChildViews::scripts() const
{
    std::lock_guard lock(m_records);
    return m_scripts;
}

void HeadlessChildViews::refuse(std::string_view label, Operation operation, std::string text)
{
    std::lock_guard lock(m_records);
    m_refusals.insert_or_assign({ std::string(label), operation }, std::move(text));
}

}
