#pragma once

// The report of one scan: its candidates merged per device, combined keyboard-and-mouse devices
// decided, the items with their colours, and the hints.

#include "equipment_detection/peripheral_candidate.h"
#include "equipment_detection/scan_budget.h"
#include "records/peripheral_records.h"

namespace kavrion::equipment_detection {

records::PeripheralReport assemble_peripheral_report(ScanFindings findings);

}
