#pragma once

#include <cstdint>
#include <span>

namespace kavrion::update_launcher {

// A Linux executable this machine can run: an ELF image of at least 64 bytes of the client's own
// class, byte order and machine, of type executable or shared object.
bool is_runnable_installer(std::span<std::uint8_t const> package);

}
