#pragma once

#include "records/json_value.h"
#include "records/record_form.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrion::records {

// One keyboard, mouse or headset found by the peripheral scan.
struct PeripheralItem {
    std::string id;
    std::string name;
    std::optional<std::string> manufacturer;
    bool identified = false;
    std::string identification; // how far the device was identified ("model", "generic", "ambiguous" ...)
    std::string source; // where the name came from
    std::optional<std::string> color;
    std::optional<std::string> color_source; // where the colour word was found
};

// The reply of the peripheral scan; lists keep the scan's order.
struct PeripheralReport {
    std::vector<PeripheralItem> keyboards;
    std::vector<PeripheralItem> mice;
    std::vector<PeripheralItem> headphones;
    std::vector<std::string> issues; // hints for the page
};

template<>
struct RecordForm<PeripheralItem> {
    static constexpr std::string_view name = "PeripheralItem";
    static constexpr auto fields = std::tuple {
        field("id", &PeripheralItem::id),
        field("name", &PeripheralItem::name),
        field("manufacturer", &PeripheralItem::manufacturer),
        field("identified", &PeripheralItem::identified),
        field("identification", &PeripheralItem::identification),
        field("source", &PeripheralItem::source),
        field("color", &PeripheralItem::color),
        field("colorSource", &PeripheralItem::color_source),
    };
};

template<>
struct RecordForm<PeripheralReport> {
    static constexpr std::string_view name = "PeripheralReport";
    static constexpr auto fields = std::tuple {
        field("keyboards", &PeripheralReport::keyboards),
        field("mice", &PeripheralReport::mice),
        field("headphones", &PeripheralReport::headphones),
        field("issues", &PeripheralReport::issues),
    };
};

std::string peripheral_report_to_json(PeripheralReport const& report);
JsonValue serialize_peripheral_item(PeripheralItem const& item);

}
