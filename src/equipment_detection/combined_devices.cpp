#include "equipment_detection/combined_devices.h"

#include "equipment_detection/unicode_text.h"
#include "local_files/text_filters.h"

#include <algorithm>
#include <array>

namespace kavrion::equipment_detection {

namespace {

    // Models whose receivers offer both interfaces, by the maker's and model's letters and digits.
    struct KnownModel {
        std::string_view maker;
        std::string_view model; // the text ends with it
        std::size_t shortest; // bytes the text has at least
        PeripheralKind kind;
    };
    constexpr std::array<KnownModel, 2> known_models { {
        { "razer", "viperv4pro", 10, PeripheralKind::Mouse },
        { "iqunix", "ev63", 4, PeripheralKind::Keyboard },
    } };

    // Words of the lower-cased name, tried in this order.
    struct KindWord {
        std::string_view word;
        PeripheralKind kind;
    };
    constexpr std::array<KindWord, 5> kind_words { {
        { "keyboard", PeripheralKind::Keyboard },
        { "键盘", PeripheralKind::Keyboard },
        { "mouse", PeripheralKind::Mouse },
        { "鼠标", PeripheralKind::Mouse },
        { "superlight", PeripheralKind::Mouse },
    } };

}

std::optional<PeripheralKind> combined_device_kind(PeripheralCandidate const& best)
{
    auto const text = local_files::keep_alnum_lowercase(best.manufacturer.value_or("") + " " + best.name);
    for (auto const& known : known_models) {
        if (text.find(known.maker) != text.npos && text.size() >= known.shortest && text.ends_with(known.model))
            return known.kind;
    }
    auto const lower = unicode_lower(best.name);
    for (auto const& [word, kind] : kind_words) {
        if (lower.find(word) != lower.npos)
            return kind;
    }
    return std::nullopt;
}

}
