#pragma once

#include "common/result.h"
#include "records/json_value.h"
#include "records/record_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kavrion::records {

// A rectangle of a workspace view in the main window, in logical pixels.
struct Bounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(Bounds const&) const = default;
};

// How a workspace view is entered.
enum class EntryMode : std::uint8_t { Auto, LegacyTop };

// One element of the workspaces of the status reply, written with its keys in ascending order.
struct WorkspaceSummary {
    std::string id;
    std::string url;
    std::optional<std::string> title; // null when unknown
    bool visible = false;
};

// Where a workspace view is: a reply and the payload of the load and navigation events.
struct WorkspaceLocation {
    std::string id;
    std::string url;
    std::optional<std::string> title; // left out when unknown
    std::optional<std::uint64_t> generation; // left out when unknown
};

template<>
struct RecordForm<Bounds> {
    static constexpr std::string_view name = "Bounds";
    static constexpr UnknownKeys unknown_keys = UnknownKeys::Skip;
    static constexpr auto fields = std::tuple {
        field("x", &Bounds::x),
        field("y", &Bounds::y),
        field("width", &Bounds::width),
        field("height", &Bounds::height),
    };
};

template<>
struct EnumForm<EntryMode> {
    static constexpr std::array<std::string_view, 2> texts { "auto", "legacy-top" };
};

template<>
struct RecordForm<WorkspaceSummary> {
    static constexpr std::string_view name = "WorkspaceSummary";
    static constexpr auto fields = std::tuple {
        field("id", &WorkspaceSummary::id),
        field("title", &WorkspaceSummary::title),
        field("url", &WorkspaceSummary::url),
        field("visible", &WorkspaceSummary::visible),
    };
};

template<>
struct RecordForm<WorkspaceLocation> {
    static constexpr std::string_view name = "WorkspaceLocation";
    static constexpr auto fields = std::tuple {
        field("id", &WorkspaceLocation::id),
        field("url", &WorkspaceLocation::url),
        field("title", &WorkspaceLocation::title, Presence::OmittedWhenEmpty),
        field("generation", &WorkspaceLocation::generation, Presence::OmittedWhenEmpty),
    };
};

std::string workspace_location_to_json(WorkspaceLocation const& location);
JsonValue serialize_workspace_summary(WorkspaceSummary const& summary);

}
