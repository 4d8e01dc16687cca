/*
 * Reads the DRM class directory and groups its entries by card number. A plain cardN entry
 * supplies the card's PCI vendor and device ids, and a cardN-connector entry adds that connector's
 * EDID when non-empty. A map keyed by number collects both, so cards come out in number order
 * whatever order the directory yields, and a connector met before its card still lands on the same
 * entry.
 */
#include "platform/displays/drm_cards.h"

#include "platform/files/regular_file.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kavrion::displays {

namespace {

    constexpr std::string_view card_prefix = "card";
    constexpr std::size_t id_file_limit = 64;
    // 256 blocks of 128 bytes each.
    constexpr std::size_t edid_limit = 32 * 1024; // 256 blocks

    // "card0" gives 0, "card0-HDMI-A-1" gives 0 and the connector; anything else nothing.
    std::optional<std::pair<unsigned, bool>> card_entry(std::string_view name)
    {
        if (!name.starts_with(card_prefix))
            return std::nullopt;
        name.remove_prefix(card_prefix.size());
        unsigned number = 0;
        // "card" alone and "card-1" fail here: no digits are read. "card12-DP-1" gives 12.
        auto const [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        if (error != std::errc() || end == name.data())
            return std::nullopt;
        auto const rest = name.substr(static_cast<std::size_t>(end - name.data()));
        // "card0x" is refused. Anything after the dash is taken as a connector.
        if (!rest.empty() && rest.front() != '-')
            return std::nullopt;
        return std::pair { number, !rest.empty() };
    }

    // "0x10de" and a line feed.
    std::optional<std::uint16_t> pci_id(std::filesystem::path const& file)
    {
        auto const text = files::read_file_bounded(file, id_file_limit);
        if (!text.ok())
            return std::nullopt;
        std::string_view digits = text.bytes;
        if (!digits.starts_with("0x"))
            return std::nullopt;
        digits.remove_prefix(2);
        std::uint16_t id = 0;
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 16);
        // "0x10de\n" gives 0x10de. Text other than a line feed after the digits, or more than four
        // significant digits, gives nothing.
        if (error != std::errc() || (end != digits.data() + digits.size() && *end != '\n'))
            return std::nullopt;
        return id;
    }

}

std::vector<DrmCard> list_drm_cards(std::filesystem::path const& drm_class)
{
    std::map<unsigned, DrmCard> cards;
    std::error_code error;
    // With the error-code form, a directory that cannot be opened gives an empty list instead of
    // throwing.
    for (auto const& entry : std::filesystem::directory_iterator(drm_class, error)) {
        auto const name = entry.path().filename().string();
        auto const card = card_entry(name);
        if (!card)
            continue;
        // The card entry is created on first sight, with no ids until its own entry is read.
        auto& found = cards[card->first];
        if (!card->second) {
            found.vendor = pci_id(entry.path() / "device" / "vendor");
            found.device = pci_id(entry.path() / "device" / "device");
            continue;
        }
        auto edid = files::read_file_bounded(entry.path() / "edid", edid_limit);
        // A connector without a monitor reads as an empty file and adds nothing.
        if (edid.ok() && !edid.bytes.empty())
            found.connector_edids.emplace_back(edid.bytes.begin(), edid.bytes.end());
    }
    std::vector<DrmCard> listed;
    for (auto& [number, card] : cards)
        listed.push_back(std::move(card));
    return listed;
}

}
