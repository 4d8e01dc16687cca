/*
 * Turns the X server's RandR outputs and the kernel's graphics cards into one Windows-style
 * DisplayReading. read() takes the outputs from read_xrandr_outputs and the cards from
 * graphics_cards, which reads the pci.ids list once and describes each card by its vendor and
 * device ids. assemble_display_reading then matches each output to a card by EDID, makes one
 * adapter per output, and appends the cards that no output was matched to. Adapter numbers run
 * from 1 in that order, so cards left over take numbers after all the outputs'.
 */
#include "platform/displays/xrandr_display_configuration.h"

#include "platform/displays/drm_cards.h"
#include "platform/displays/edid.h"
#include "platform/displays/pci_ids.h"
#include "platform/files/regular_file.h"

#include <algorithm>
#include <unicode/unistr.h>

namespace kavrion::displays {

namespace {

    // Adapter names are this prefix and a number from 1: the third adapter is \\.\DISPLAY3.
    constexpr std::u16string_view adapter_prefix = u"\\\\.\\DISPLAY";
    // Appended to the adapter's name; each adapter here has exactly one monitor, so its index is
    // always 0.
    constexpr std::u16string_view first_monitor = u"\\Monitor0";
    // Windows counts a source and a target mode for every path.
    constexpr std::uint32_t modes_per_path = 2;
    // pci.ids is read up to this size; when the read fails, the descriptions are built from an
    // empty list.
    constexpr std::size_t pci_ids_limit = 16 * 1024 * 1024;

    std::u16string utf16(std::string const& text)
    {
        auto const converted
            = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
        // The characters are copied out, so the result outlives the temporary UnicodeString.
        return std::u16string(converted.getBuffer(), static_cast<std::size_t>(converted.length()));
    }

    std::u16string adapter_name(std::size_t number)
    {
        return std::u16string(adapter_prefix) + utf16(std::to_string(number));
    }

    // The first card whose connector EDIDs hold the output's EDID byte for byte. An output without
    // an EDID, or one no card shows, falls to card 0; there is no card only when the list is
    // empty.
    std::optional<std::size_t> card_of(XOutput const& output, std::vector<GraphicsCard> const& cards)
    {
        if (cards.empty())
            return std::nullopt;
        if (!output.edid.empty()) {
            for (std::size_t index = 0; index < cards.size(); ++index) {
                if (std::ranges::find(cards[index].connector_edids, output.edid) != cards[index].connector_edids.end())
                    return index;
            }
        }
        return 0;
    }

    // Example: outputs [A off, B on, C on and primary] give 2; with C off instead they give 1;
    // with none on, none.
    std::optional<std::size_t> primary_output(std::vector<XOutput> const& outputs)
    {
        auto const marked
            = std::ranges::find_if(outputs, [](XOutput const& output) { return output.primary && output.drives_crtc; });
        auto const chosen = marked != outputs.end() ? marked : std::ranges::find_if(outputs, &XOutput::drives_crtc);
        if (chosen == outputs.end())
            return std::nullopt;
        return static_cast<std::size_t>(chosen - outputs.begin());
    }

    std::vector<GraphicsCard> graphics_cards(XrandrSources const& sources)
    {
        auto const ids = files::read_file_bounded(sources.pci_ids, pci_ids_limit, files::FileLinks::Follow);
        std::vector<GraphicsCard> cards;
        for (auto& card : list_drm_cards(sources.drm_class)) {
            std::string description;
            // A card lacking either PCI id gets an empty description.
            if (card.vendor && card.device)
                description = pci_device_description(
                    ids.ok() ? std::string_view(ids.bytes) : std::string_view(), *card.vendor, *card.device);
            cards.push_back({ std::move(description), std::move(card.connector_edids) });
        }
        return cards;
    }

}

DisplayReading assemble_display_reading(
    std::optional<std::vector<XOutput>> const& outputs, std::vector<GraphicsCard> const& cards)
{
    DisplayReading reading;
    // Set for each card that some output was matched to; the cards still unset become unattached
    // adapters after the loop.
    std::vector<bool> drives_output(cards.size(), false);
    // Without an X display, reading.configuration stays empty and only cards become adapters.
    if (outputs) {
        PathConfiguration configuration;
        auto const primary = primary_output(*outputs);
        for (std::size_t index = 0; index < outputs->size(); ++index) {
            auto const& output = (*outputs)[index];
            auto const card = card_of(output, cards);
            if (card)
                drives_output[*card] = true;
            Adapter adapter;
            adapter.device.device_name = adapter_name(index + 1);
            adapter.device.device_string = card ? utf16(cards[*card].description) : std::u16string();
            // Comparing the optional index with index is false when there is no primary, so then
            // no adapter is marked primary.
            adapter.device.state_flags
                = (output.drives_crtc ? attached_to_desktop : 0) | (primary == index ? primary_device : 0);
            adapter.monitors.push_back({ adapter.device.device_name + std::u16string(first_monitor), utf16(output.name),
                output.drives_crtc ? monitor_active | monitor_attached : 0 });
            // Only outputs that drive a CRTC carry a current mode and a path; the path's monitor
            // name is empty when the EDID names no monitor.
            if (output.drives_crtc) {
                adapter.current_mode = output.mode;
                configuration.paths.push_back(
                    { adapter.device.device_name, edid_monitor_name(output.edid).value_or(u"") });
            }
            reading.adapters.push_back(std::move(adapter));
        }
        // Three attached outputs give a mode_count of 6.
        configuration.mode_count = static_cast<std::uint32_t>(configuration.paths.size()) * modes_per_path;
        reading.configuration = std::move(configuration);
    }
    // Leftover cards continue the numbering: with two outputs, an unmatched card becomes
    // \\.\DISPLAY3, with no monitor, flags 0 and no mode.
    for (std::size_t card = 0; card < cards.size(); ++card) {
        if (!drives_output[card])
            reading.adapters.push_back(
                { { adapter_name(reading.adapters.size() + 1), utf16(cards[card].description), 0 }, {}, std::nullopt });
    }
    return reading;
}

XrandrDisplayConfiguration::XrandrDisplayConfiguration(XrandrSources sources)
    : m_sources(std::move(sources))
{
}

DisplayReading XrandrDisplayConfiguration::read()
{
    // Each read opens a fresh X connection and reads the card folder and pci.ids again; nothing is
    // kept between reads.
    return assemble_display_reading(read_xrandr_outputs(), graphics_cards(m_sources));
}

}
