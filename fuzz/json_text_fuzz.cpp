// JSON text (a settings file, a registry value, a script's result) read into records.

#include "fuzz_records.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    kavrion::fuzz::for_each_record([&]<typename T>() { (void)kavrion::fuzz::check_text_read<T>(text); });
    return 0;
}
