#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kavrion::power {

// A power plan's identity as Windows gives it.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4 {};
    auto operator<=>(Guid const&) const = default;
};

// The mains line as Windows reports it.
inline constexpr std::uint8_t ac_offline = 0;
inline constexpr std::uint8_t ac_online = 1;
inline constexpr std::uint8_t ac_unknown = 255;

// A friendly name is read into a buffer of this many bytes (256 UTF-16 units).
inline constexpr std::size_t plan_name_buffer_bytes = 512;

// The system's power plans and its mains line, as the diagnostics use them. Every call stands alone
// and may fail; any thread.
class PowerPlans {
public:
    virtual ~PowerPlans() = default;

    virtual std::optional<Guid> active_plan() = 0;
    // The plan's friendly name as the buffer holds it: UTF-16LE, at most plan_name_buffer_bytes,
    // ending with a zero unit unless the name fills the buffer.
    virtual std::optional<std::vector<std::uint8_t>> plan_name(Guid const& plan) = 0;
    // False when the plan could not be made the active one.
    virtual bool set_active_plan(Guid const& plan) = 0;
    // ac_offline, ac_online or ac_unknown.
    virtual std::optional<std::uint8_t> ac_line_status() = 0;
};

}
