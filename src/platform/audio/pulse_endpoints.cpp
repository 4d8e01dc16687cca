/*
 * Lists the sound server's playback sinks through the PulseAudio client API on a private main
 * loop, bounded by one deadline. list creates the loop and context, waits for the connection, then
 * runs a sink listing whose callback fills a SinkCollection. Only a complete, successful listing
 * replaces the kept sink descriptions. endpoint turns one kept description into properties through
 * endpoint_of_sink and adds a container looked up from the sink's sysfs path.
 */
#include "platform/audio/pulse_endpoints.h"

#include "platform/audio/sink_endpoint.h"
#include "platform/devices/sysfs_container.h"

#include <algorithm>
#include <array>
#include <climits>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <vector>

namespace kavrion::audio {

namespace {

    using Clock = std::chrono::steady_clock;

    constexpr char const* client_name = "Kavrion";
    // More sinks than any machine has; the rest are counted but not kept.
    constexpr std::size_t most_kept_sinks = 256;
    // A property text longer than this counts as unreadable rather than being cut short.
    constexpr std::size_t longest_property = 1024;
    // Only these keys are copied out of each sink's property list; every other key is ignored.
    constexpr std::array<char const*, 6> wanted_properties { PA_PROP_DEVICE_FORM_FACTOR, PA_PROP_DEVICE_BUS,
        "alsa.card_name", PA_PROP_DEVICE_PRODUCT_NAME, PA_PROP_DEVICE_VENDOR_NAME, "sysfs.path" };

    // Deleters for the three handle types; the context is disconnected before its reference is
    // dropped.
    struct PulseRelease {
        void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
        void operator()(pa_context* context) const
        {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
    };
    using MainLoop = std::unique_ptr<pa_mainloop, PulseRelease>;
    using Context = std::unique_ptr<pa_context, PulseRelease>;
    using Operation = std::unique_ptr<pa_operation, PulseRelease>;

    std::optional<std::string> bounded(char const* text)
    {
        if (text == nullptr || std::string_view(text).size() > longest_property)
            return std::nullopt;
        return std::string(text);
    }

    SinkDescription description_of(pa_sink_info const& info)
    {
        SinkDescription sink;
        sink.description = bounded(info.description);
        // Keys whose values are missing or too long stay out of the map, so endpoint_of_sink
        // treats them as absent.
        for (auto const* key : wanted_properties) {
            if (auto value = bounded(pa_proplist_gets(info.proplist, key)))
                sink.properties.emplace(key, std::move(*value));
        }
        if (info.active_port != nullptr)
            sink.active_port = SinkPort { info.active_port->type, info.active_port->available };
        return sink;
    }

    struct SinkCollection {
        std::vector<SinkDescription> sinks;
        std::size_t count = 0;
        bool ended = false;
        bool failed = false;
    };

    void collect_sink(pa_context*, pa_sink_info const* info, int end, void* collection_pointer)
    {
        auto& collection = *static_cast<SinkCollection*>(collection_pointer);
        // A nonzero end flag means no sink is passed: a positive one marks the end of the list, a
        // negative one an error.
        if (end != 0) {
            collection.ended = true;
            collection.failed = end < 0;
            return;
        }
        // Every sink is counted but at most 256 are kept, so the reported count can exceed what
        // endpoint can return.
        ++collection.count;
        if (collection.sinks.size() < most_kept_sinks)
            collection.sinks.push_back(description_of(*info));
    }

    // One turn of the loop, waiting no later than the deadline; false once it has passed or the
    // loop fails.
    bool turn(pa_mainloop* loop, Clock::time_point deadline)
    {
        // pa_mainloop_prepare takes microseconds; clamping to INT_MAX (about 35 minutes) keeps the
        // int cast from overflowing.
        auto const left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        auto const timeout = static_cast<int>(std::min<std::int64_t>(left, INT_MAX));
        // Each step short-circuits, so a failed prepare skips the poll and the dispatch.
        return pa_mainloop_prepare(loop, timeout) >= 0 && pa_mainloop_poll(loop) >= 0
            && pa_mainloop_dispatch(loop) >= 0;
    }

    bool connected(pa_mainloop* loop, pa_context* context, Clock::time_point deadline)
    {
        for (;;) {
            auto const state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY)
                return true;
            // A failed or terminated state ends the wait at once instead of waiting out the
            // deadline.
            if (!PA_CONTEXT_IS_GOOD(state) || !turn(loop, deadline))
                return false;
        }
    }

    class PulseAudioEndpoints final : public AudioEndpoints {
    public:
        EndpointListing list(std::chrono::milliseconds time_left) override
        {
            // One deadline covers both the connection and the listing, so time_left bounds them
            // together.
            auto const deadline = Clock::now() + time_left;
            // Outlives the context, whose callbacks write into it.
            SinkCollection collection;
            // Declared before the context, so the context is destroyed first and disconnects while
            // its loop still exists.
            MainLoop const loop(pa_mainloop_new());
            if (!loop)
                return { ListingStatus::ServiceUnavailable };
            Context const context(pa_context_new(pa_mainloop_get_api(loop.get()), client_name));
            // PA_CONTEXT_NOAUTOSPAWN keeps a missing server from being started; the null server
            // name means the default server.
            if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
                || !connected(loop.get(), context.get(), deadline))
                return { ListingStatus::ServiceUnavailable };
            // Declared last, so the operation is released before the context and the loop.
            Operation const operation(pa_context_get_sink_info_list(context.get(), collect_sink, &collection));
            if (!operation)
                return { ListingStatus::ListingFailed };
            while (!collection.ended) {
                // If the context goes bad or the deadline passes before the end, the result is
                // ListingFailed and the sinks kept from an earlier listing stay in place.
                if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context.get())) || !turn(loop.get(), deadline))
                    return { ListingStatus::ListingFailed };
            }
            if (collection.failed)
                return { ListingStatus::ListingFailed };
            // Reached only after a clean end, so endpoint indexes refer to this listing.
            m_sinks = std::move(collection.sinks);
            return { ListingStatus::Listed, collection.count };
        }

        std::optional<EndpointProperties> endpoint(std::size_t index) override
        {
            // Indexes past the kept sinks, including sinks counted beyond the 256 kept, give
            // nothing.
            if (index >= m_sinks.size())
                return std::nullopt;
            auto endpoint = endpoint_of_sink(m_sinks[index]);
            // The container comes only from the sysfs path, so a sink without that property has no
            // container.
            if (endpoint.sysfs_path)
                endpoint.properties.container = devices::sysfs_container_id(*endpoint.sysfs_path);
            return endpoint.properties;
        }

    private:
        std::vector<SinkDescription> m_sinks;
    };

}

// A new object has no kept sinks, so endpoint returns nothing until a listing succeeds.
std::unique_ptr<AudioEndpoints> make_pulse_audio_endpoints() { return std::make_unique<PulseAudioEndpoints>(); }

}
