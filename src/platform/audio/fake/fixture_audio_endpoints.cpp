/*
 * Serves playback endpoints from a JSON fixture's "sinks" value. list reports a status chosen by
 * the value's shape and remembers the time it was given. endpoint reads one array element into
 * properties, spending that element's delay first.
 */
#include "platform/audio/fake/fixture_audio_endpoints.h"

#include "platform/devices/devices.h"

namespace kavrion::audio {

namespace {

    std::optional<std::u16string> text_at(nlohmann::json const& sink, char const* key)
    {
        // An absent key gives no text; a present value that is not a string makes get throw.
        if (!sink.contains(key))
            return std::nullopt;
        return devices::utf16_from_utf8(sink[key].get<std::string>());
    }

}

// A fixture without a "sinks" key gets an empty array, so list reports Listed with zero endpoints.
FixtureAudioEndpoints::FixtureAudioEndpoints(nlohmann::json const& machine, devices::SpendTime spend)
    : m_sinks(machine.contains("sinks") ? machine["sinks"] : nlohmann::json::array())
    , m_spend(std::move(spend))
{
}

EndpointListing FixtureAudioEndpoints::list(std::chrono::milliseconds time_left)
{
    m_time_given = time_left;
    // null stands for a machine with no sound service.
    if (m_sinks.is_null())
        return { ListingStatus::ServiceUnavailable };
    if (m_sinks.is_object() && m_sinks.value("listingFails", false))
        return { ListingStatus::ListingFailed };
    return { ListingStatus::Listed, m_sinks.size() };
}

std::optional<EndpointProperties> FixtureAudioEndpoints::endpoint(std::size_t index)
{
    if (!m_sinks.is_array() || index >= m_sinks.size())
        return std::nullopt;
    auto const& sink = m_sinks[index];
    // The delay is spent before the unreadable check, so an unreadable endpoint still costs its
    // time.
    if (m_spend)
        m_spend(std::chrono::milliseconds(sink.value("delayMs", 0)));
    if (sink.value("unreadable", false))
        return std::nullopt;
    EndpointProperties properties;
    if (sink.contains("formFactor"))
        properties.form_factor = sink["formFactor"].get<std::uint32_t>();
    properties.endpoint_name = text_at(sink, "endpointName");
    properties.interface_name = text_at(sink, "interfaceName");
    properties.manufacturer = text_at(sink, "manufacturer");
    if (sink.contains("container"))
        properties.container = devices::container_id_from_guid(sink["container"].get<std::string>());
    return properties;
}

}
