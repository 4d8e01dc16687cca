/*
 * Holds one reading of the machine's configuration: processor, graphics adapters, memory, system
 * drive, operating system and displays, with an issue text for each thing that could not be read.
 * Each optional member stays empty when its value was not read, and the small structs compare
 * member by member through their defaulted operator==. The RecordForm specialisations below give
 * each struct a record name and a camelCase key for each field, in declaration order, and a
 * DeviceSnapshot's form nests the forms of its parts.
 */
#pragma once

#include "device_diagnostics/system_drive.h"

#include <vector>

namespace kavrion::device_diagnostics {

struct CpuInfo {
    std::optional<std::string> name;
    std::optional<std::uint32_t> logical_processors;
    bool operator==(CpuInfo const&) const = default;
};

struct GpuInfo {
    std::string name;
    bool operator==(GpuInfo const&) const = default;
};

struct MemoryInfo {
    std::optional<std::uint64_t> total_bytes;
    bool operator==(MemoryInfo const&) const = default;
};

struct OsInfo {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> architecture; // "x86", "x64", "ARM", "ARM64" or "IA64"
    bool operator==(OsInfo const&) const = default;
};

struct DiagnosticsDisplay {
    std::optional<std::string> name;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    std::optional<std::uint32_t> refresh_hz;
    // Defaults to false, so a display counts as non-primary unless its flags mark it primary.
    bool is_primary = false;
    bool operator==(DiagnosticsDisplay const&) const = default;
};

// The machine's configuration at one moment.
struct DeviceSnapshot {
    // Stays 0 until the snapshot is stamped; now_unix_ms also returns 0 when the clock reads
    // earlier than the epoch.
    std::uint64_t captured_at_ms = 0;
    CpuInfo cpu;
    // The inventory fills this with one entry per adapter name, comparing names without regard to
    // ASCII case; it can be empty, and then an issue says so.
    std::vector<GpuInfo> gpus;
    MemoryInfo memory;
    DriveInfo system_drive;
    OsInfo os;
    std::vector<DiagnosticsDisplay> displays;
    // One readable text per missing or incomplete value; an empty list means every reading
    // succeeded.
    std::vector<std::string> issues;
};

}

namespace kavrion::records {

// Each specialisation pairs a record name with its fields' keys, and those keys must match the
// names the record's readers expect.
template<>
struct RecordForm<device_diagnostics::CpuInfo> {
    using CpuInfo = device_diagnostics::CpuInfo;
    static constexpr std::string_view name = "CpuInfo";
    static constexpr auto fields = std::tuple {
        field("name", &CpuInfo::name),
        field("logicalProcessors", &CpuInfo::logical_processors),
    };
};

template<>
struct RecordForm<device_diagnostics::GpuInfo> {
    using GpuInfo = device_diagnostics::GpuInfo;
    static constexpr std::string_view name = "GpuInfo";
    static constexpr auto fields = std::tuple { field("name", &GpuInfo::name) };
};

template<>
struct RecordForm<device_diagnostics::MemoryInfo> {
    using MemoryInfo = device_diagnostics::MemoryInfo;
    static constexpr std::string_view name = "MemoryInfo";
    static constexpr auto fields = std::tuple { field("totalBytes", &MemoryInfo::total_bytes) };
};

template<>
struct RecordForm<device_diagnostics::OsInfo> {
    using OsInfo = device_diagnostics::OsInfo;
    static constexpr std::string_view name = "OsInfo";
    static constexpr auto fields = std::tuple {
        field("name", &OsInfo::name),
        field("version", &OsInfo::version),
        field("architecture", &OsInfo::architecture),
    };
};

template<>
struct RecordForm<device_diagnostics::DiagnosticsDisplay> {
    using DiagnosticsDisplay = device_diagnostics::DiagnosticsDisplay;
    static constexpr std::string_view name = "DiagnosticsDisplay";
    static constexpr auto fields = std::tuple {
        field("name", &DiagnosticsDisplay::name),
        field("width", &DiagnosticsDisplay::width),
        field("height", &DiagnosticsDisplay::height),
        field("refreshHz", &DiagnosticsDisplay::refresh_hz),
        field("isPrimary", &DiagnosticsDisplay::is_primary),
    };
};

template<>
struct RecordForm<device_diagnostics::DeviceSnapshot> {
    using DeviceSnapshot = device_diagnostics::DeviceSnapshot;
    static constexpr std::string_view name = "DeviceSnapshot";
    static constexpr auto fields = std::tuple {
        field("capturedAtMs", &DeviceSnapshot::captured_at_ms),
        field("cpu", &DeviceSnapshot::cpu),
        field("gpus", &DeviceSnapshot::gpus),
        field("memory", &DeviceSnapshot::memory),
        field("systemDrive", &DeviceSnapshot::system_drive),
        field("os", &DeviceSnapshot::os),
        field("displays", &DeviceSnapshot::displays),
        field("issues", &DeviceSnapshot::issues),
    };
};

}
