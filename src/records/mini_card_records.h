#pragma once

#include "common/result.h"
#include "records/record_form.h"
#include "records/screen_point_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The records of the assistant's lineup card.
namespace kavrion::records::mini_card {

enum class CardSize : std::uint8_t { Small, Medium, Large };

// Which keys turn the steps of the lineup card.
enum class CardKeys : std::uint8_t { AltArrows, CtrlAltArrows, AltPage, Off };

// The saved place of the lineup card window.
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(Position const&) const = default;
};

// The content of the lineup card's file.
struct SavedCard {
    CardSize size = CardSize::Medium;
    CardKeys keys = CardKeys::AltArrows;
    std::optional<Position> position;
    bool operator==(SavedCard const&) const = default;
};

// The card's state as its pages receive it.
struct CardSnapshot {
    bool open = false;
    std::optional<std::uint32_t> lineup_id; // the lineup most recently opened
    std::uint32_t step = 0; // the step the page is asked to show
    std::uint64_t nonce = 0; // how many openings so far
    CardSize size = CardSize::Medium;
    CardKeys keys = CardKeys::AltArrows;
    std::optional<std::string> keys_error; // why the page keys do not work right now
    bool operator==(CardSnapshot const&) const = default;
};

Result<SavedCard> saved_card_from_text(std::string_view text);
std::string write_saved_card_json(SavedCard const& card);
std::string serialize_card_snapshot(CardSnapshot const& snapshot);

}

namespace kavrion::records {

template<>
struct EnumForm<mini_card::CardSize> {
    static constexpr std::array<std::string_view, 3> texts { "s", "m", "l" };
};

template<>
struct EnumForm<mini_card::CardKeys> {
    static constexpr std::array<std::string_view, 4> texts { "alt-arrows", "ctrl-alt-arrows", "alt-page", "off" };
};

template<>
struct RecordForm<mini_card::Position> : ScreenPointForm<mini_card::Position> {
    static constexpr std::string_view name = "Position";
};

template<>
struct RecordForm<mini_card::SavedCard> {
    static constexpr std::string_view name = "SavedCard";
    static constexpr bool defaulted = true;
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("size", &mini_card::SavedCard::size),
        field("keys", &mini_card::SavedCard::keys),
        field("position", &mini_card::SavedCard::position),
    };
};

template<>
struct RecordForm<mini_card::CardSnapshot> {
    static constexpr std::string_view name = "CardSnapshot";
    static constexpr auto fields = std::tuple {
        field("open", &mini_card::CardSnapshot::open),
        field("lineupId", &mini_card::CardSnapshot::lineup_id),
        field("step", &mini_card::CardSnapshot::step),
        field("nonce", &mini_card::CardSnapshot::nonce),
        field("size", &mini_card::CardSnapshot::size),
        field("keys", &mini_card::CardSnapshot::keys),
        field("keysError", &mini_card::CardSnapshot::keys_error),
    };
};

}
