/*
 * Keeps, under one mutex, a record per child view of what it was asked to be, a log of every
 * script handed over, and refusals keyed by label and operation so tests can make any operation
 * fail. Most operations go through carry_out, which returns the refusal if one is set and
 * otherwise changes the view. Page events and evaluation answers are posted through the runtime,
 * and listeners, completions and message handlers run outside the lock on copies taken under it.
 * Evaluation answers can be held back and then released in the order they were made.
 */
#include "platform/shell/headless/headless_child_views.h"

#include "platform/shell/headless/page_text.h"

#include <utility>

namespace kavrion::shell {

// Callers already hold m_records; a refusal set by refuse() applies to every later call of that
// operation on that label.
std::optional<std::string> HeadlessChildViews::refusal(std::string_view label, Operation operation) const
{
    auto found = m_refusals.find({ std::string(label), operation });
    if (found == m_refusals.end())
        return std::nullopt;
    return found->second;
}

Result<void> HeadlessChildViews::open_view(ChildViewConfig const& config)
{
    std::lock_guard lock(m_records);
    // A refused create records nothing.
    if (auto refused = refusal(config.label, Operation::Create))
        return Error(*refused);
    // emplace leaves an existing view of the same label as it was.
    m_views.emplace(config.label, View { .config = config, .bounds = config.bounds });
    return {};
}

std::optional<std::string> HeadlessChildViews::committed_address(std::string_view label) const
{
    std::lock_guard lock(m_records);
    // A refused Url read gives nothing rather than an error; otherwise the view's url, empty
    // before its first navigation.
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
    // The script is only logged with its label, in order; nothing runs it.
    return carry_out(label, Operation::Evaluate, [&](View&) { m_scripts.push_back({ std::string(label), script }); });
}

Result<void> HeadlessChildViews::set_visible(std::string_view label, bool visible)
{
    // Showing and hiding are refused separately: refusing Show leaves set_visible(label, false)
    // working.
    return carry_out(label, visible ? Operation::Show : Operation::Hide, [&](View& view) { view.visible = visible; });
}

Result<void> HeadlessChildViews::place(std::string_view label, LogicalRect const& bounds)
{
    return carry_out(label, Operation::SetBounds, [&](View& view) { view.bounds = bounds; });
}

Result<void> HeadlessChildViews::give_focus(std::string_view label)
{
    // Focus is kept as a flag that nothing here clears.
    return carry_out(label, Operation::Focus, [](View& view) { view.focused = true; });
}

Result<void> HeadlessChildViews::destroy_view(std::string_view label)
{
    {
        std::lock_guard lock(m_records);
        if (auto refused = refusal(label, Operation::Close))
            return Error(*refused);
        // The record is erased under the lock, and view_gone runs only after the lock is released.
        m_views.erase(m_views.find(label));
    }
    view_gone(label);
    return {};
}

void HeadlessChildViews::window_closed(std::string_view window_label)
{
    // Labels are gathered under the lock so view_gone can be called for each once it is released.
    std::vector<std::string> gone;
    {
        std::lock_guard lock(m_records);
        // Every view whose config names this window goes: two views over one window are both
        // removed and each reported once.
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
    // A copy, so the caller reads it without the lock.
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
    // A later refusal for the same label and operation replaces the text; one may be set before
    // the view exists.
    m_refusals.insert_or_assign({ std::string(label), operation }, std::move(text));
}

Result<void> HeadlessChildViews::add_fullscreen_listener(std::string_view label, FullscreenListener listener)
{
    return carry_out(label, Operation::WatchFullscreen,
        [&](View& view) { view.fullscreen_listeners.push_back(std::move(listener)); });
}

Result<void> HeadlessChildViews::add_channel(std::string_view label, std::shared_ptr<MessageChannel const> channel)
{
    std::lock_guard lock(m_records);
    // No refusal applies to adding a channel.
    m_views.find(label)->second.channels.push_back(std::move(channel));
    return {};
}

Result<void> HeadlessChildViews::evaluate_to_json(
    std::string_view label, std::string const& script, JsonCompletion done)
{
    // Filled inside the change only when the evaluation is not refused.
    std::function<void()> deliver;
    auto handed = carry_out(label, Operation::EvaluateForJson, [&](View& view) {
        m_scripts.push_back({ std::string(label), script });
        // The view's answer is copied now, so a later answer_evaluations leaves this reply
        // unchanged; by default it is the script_failed error.
        deliver = [done = std::move(done), answer = view.evaluation_answer] { done(answer); };
        // While held, the delivery moves into m_held_answers and deliver is left empty, so nothing
        // is posted below.
        if (m_evaluations_held)
            m_held_answers.push_back(std::exchange(deliver, nullptr));
    });
    // Posted after carry_out has released the lock, so the answer comes in a later turn of the
    // loop.
    if (handed && deliver)
        runtime().post(std::move(deliver));
    return handed;
}

void HeadlessChildViews::hold_evaluations()
{
    std::lock_guard lock(m_records);
    m_evaluations_held = true;
}

void HeadlessChildViews::release_evaluations()
{
    std::vector<std::function<void()>> answers;
    {
        std::lock_guard lock(m_records);
        m_evaluations_held = false;
        // The held answers are taken out under the lock and posted after it is released, in the
        // order they were held.
        answers.swap(m_held_answers);
    }
    for (auto& deliver : answers)
        runtime().post(std::move(deliver));
}

void HeadlessChildViews::page_fullscreen(std::string_view label, bool contains)
{
    // The label is copied because the view may be gone when the closure runs, and then no listener
    // is called.
    runtime().post([this, name = std::string(label), contains] {
        // Listeners are copied under the lock and called without it, so one may call back into
        // this object.
        std::vector<FullscreenListener> listeners;
        {
            std::lock_guard lock(m_records);
            if (auto found = m_views.find(name); found != m_views.end())
                listeners = found->second.fullscreen_listeners;
        }
        for (auto const& listener : listeners)
            listener(contains);
    });
}

void HeadlessChildViews::post_message(std::string_view label, std::string channel, std::string text)
{
    runtime().post([this, name = std::string(label), channel = std::move(channel), text = std::move(text)] {
        std::shared_ptr<MessageChannel const> found_channel;
        {
            std::lock_guard lock(m_records);
            auto found = m_views.find(name);
            if (found == m_views.end())
                return;
            // Only a channel of that exact name receives the text; with two of one name, the last
            // one added wins.
            for (auto const& open : found->second.channels)
                if (open->name == channel)
                    found_channel = open;
        }
        if (found_channel)
            message_received(name, *found_channel, page_text(text));
    });
}

void HeadlessChildViews::answer_evaluations(std::string_view label, Result<std::string> answer)
{
    std::lock_guard lock(m_records);
    // An unknown label changes nothing; the answer serves every later evaluation on that view
    // until it is replaced.
    if (auto found = m_views.find(label); found != m_views.end())
        found->second.evaluation_answer = std::move(answer);
}

std::vector<std::string> HeadlessChildViews::channels(std::string_view label) const
{
    std::lock_guard lock(m_records);
    std::vector<std::string> names;
    // Names come in the order the channels were added.
    if (auto found = m_views.find(label); found != m_views.end())
        for (auto const& channel : found->second.channels)
            names.push_back(channel->name);
    return names;
}

}
