/*
 * Runs one scan in a fixed order: the device stage, then the headphone stage, sharing one budget
 * and one findings list, then the report. The headphone stage only adds its unfinished hint if the
 * device stage has spent the budget.
 */
#include "equipment_detection/peripheral_scan.h"

#include "equipment_detection/device_enumeration.h"
#include "equipment_detection/headphone_scan.h"
#include "equipment_detection/peripheral_report.h"

namespace kavrion::equipment_detection {

records::PeripheralReport peripheral_scan(PeripheralSources sources)
{
    ScanBudget const budget(std::move(sources.clock));
    ScanFindings findings;
    enumerate_peripheral_devices(sources.devices, budget, findings);
    scan_headphones(sources.endpoints, sources.devices, budget, findings);
    return assemble_peripheral_report(std::move(findings));
}

records::PeripheralReport peripheral_scan(PeripheralLayers const& layers)
{
    // The layers are owned here for the whole call, because PeripheralSources holds only
    // references to them.
    auto const devices = layers.devices();
    auto const endpoints = layers.endpoints();
    return peripheral_scan({ *devices, *endpoints, [] { return std::chrono::steady_clock::now(); } });
}

}
