// The records the program reads back from its own files: the login session, the power-plan journal,
// the assistant's settings and card files, the pointer restore record with its tagged values and
// Base64 bytes, the peripheral report and the pointer-pack manifest. Whatever a file holds, its read
// either says why it failed or gives a record that writes back and reads again as itself.
#include "fuzz_records.h"
#include "records/cursor_records.h"
#include "records/mini_card_records.h"
#include "records/mini_records.h"
#include "records/peripheral_records.h"
#include "records/stored_records.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace kavrion;

using StoredRecords = fuzz::TypeList<std::optional<records::Session>, records::PowerJournal, records::mini::SavedData,
    records::mini_card::SavedCard, records::cursor_skins::SavedState, records::PeripheralReport,
    records::cursor_skins::Manifest>;

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    fuzz::for_each_type(StoredRecords {}, [&]<typename T>() { (void)fuzz::check_text_read<T>(text); });
    return 0;
}
