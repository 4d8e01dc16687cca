// One page message as the channel hands it over, from one of four views, through the shell, the
// dispatcher and the caller checks of the program's own command table. The first byte picks the view,
// the rest is the message. Every call is answered; only the main window showing the application's
// page ever gets anything but a refusal, and what resolves is JSON; a view that does not show one of
// the application's pages gets the refusal and nothing else.
#include "common/caller_texts.h"
#include "main/command_table.h"
#include "platform/shell/app.h"
#include "platform/shell/headless/headless_runtime.h"
#include "records/json_value.h"
#include "round_trip.h"
#include "support/windows.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace {

using namespace kavrion;

struct View {
    char const* label;
    char const* url;
    bool application_page; // one this platform serves as the application's
};

constexpr View views[] = {
    { "main", "index.html", true },
    { "mini-panel", "mini/index.html?window=panel", true },
    { "workspace-maps", "https://app.kavrion.example/maps", false },
    { "web-form", "http://oriel.localhost/index.html", false },
};

// A fresh program per input, its loop on a thread of its own, as the page sees it.
class Program {
public:
    Program()
    {
        shell::Builder builder;
        for (auto const& view : views)
            builder.setup(testing::create_window({ .label = view.label, .url = view.url, .visible = false }));
        builder.invoke_handler(invoke_handler)
            .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
                return origin.window_label == "main";
            });
        auto runtime = std::make_unique<shell::HeadlessRuntime>();
        m_runtime = runtime.get();
        auto built = builder.build(std::move(runtime), {});
        if (!built || !built->app)
            fuzz::fault("the program does not build", built ? "" : built.error().text());
        m_app = std::move(built->app);
        m_loop = std::thread([this] { m_app->run(); });
    }
    ~Program()
    {
        m_app->exit(0);
        m_loop.join();
    }

    shell::HeadlessRuntime::Reply call(View const& view, std::string message)
    {
        auto answer = m_runtime->call({ view.label, view.label }, std::move(message));
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            fuzz::fault("a call that is never answered", view.label);
        return answer.get();
    }

private:
    shell::HeadlessRuntime* m_runtime = nullptr;
    std::unique_ptr<shell::App> m_app;
    std::thread m_loop;
};

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    View const& view = views[data[0] % std::size(views)];
    std::string message(reinterpret_cast<char const*>(data) + 1, size - 1);
    Program program;
    auto const reply = program.call(view, message);
    if (!view.application_page && (reply.resolved || reply.text != untrusted_caller_text))
        fuzz::fault("a view without the application's page got more than the refusal", message);
    if (reply.resolved && std::string_view(view.label) != "main")
        fuzz::fault("a call resolved for a view other than the main window", message);
    if (reply.resolved && !records::parse_json_value(reply.text))
        fuzz::fault("a reply that is not JSON", reply.text);
    if (!reply.resolved && reply.text.empty())
        fuzz::fault("a refusal without a text", message);
    return 0;
}
