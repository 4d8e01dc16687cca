#pragma once

#include <atomic>
#include <chrono>

namespace kavrion {

namespace shell {
    class App;
}

inline constexpr std::chrono::milliseconds reveal_delay { 2500 };

// The one-shot first showing of the main window.
struct RevealLatch {
    std::atomic<bool> launched_hidden { false }; // written once at start-up, before any other thread
    std::atomic<bool> main_window_revealed { false };
};

RevealLatch& process_reveal_latch();

// Shows and focuses "main" the first time it is called, unless the launch was hidden.
void reveal_main_window_once(shell::App& app, RevealLatch& latch = process_reveal_latch());
// Reveals after the delay, unless the application begins to stop first.
void reveal_after_delay(
    shell::App& app, std::chrono::milliseconds delay = reveal_delay, RevealLatch& latch = process_reveal_latch());
// Starts reveal_after_delay as one of the application's tasks.
void start_delayed_reveal(
    shell::App& app, std::chrono::milliseconds delay = reveal_delay, RevealLatch& latch = process_reveal_latch());

}
