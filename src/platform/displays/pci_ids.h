#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::displays {

// A PCI device described from the text of a pci.ids list: "<vendor name> <device name>", an id
// the list does not name written as its four lower-case hexadecimal digits instead.
std::string pci_device_description(std::string_view pci_ids, std::uint16_t vendor, std::uint16_t device);

}
