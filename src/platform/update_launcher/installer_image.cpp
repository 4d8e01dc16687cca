/*
 * Decides from the header alone whether a package is an ELF image this build could run. It checks
 * the magic, then class and byte order against the build's own, then the type and machine
 * half-words. Those half-words are read in native order because the byte order was already
 * matched.
 */
#include "platform/update_launcher/installer_image.h"

#include <algorithm>
#include <bit>
#include <elf.h>
#include <string_view>

namespace kavrion::update_launcher {

namespace {

    // Covers every header field read here, so shorter packages are rejected before any index is
    // touched.
    constexpr std::size_t minimum_size = 64;
    constexpr std::string_view magic = ELFMAG;
    constexpr std::size_t type_offset = 16;
    constexpr std::size_t machine_offset = 18;

    constexpr std::uint8_t own_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    constexpr std::uint8_t own_byte_order = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
    constexpr std::uint16_t own_machine = EM_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint16_t own_machine = EM_AARCH64;
#elif defined(__i386__)
    constexpr std::uint16_t own_machine = EM_386;
#elif defined(__arm__)
    constexpr std::uint16_t own_machine = EM_ARM;
#elif defined(__riscv)
    constexpr std::uint16_t own_machine = EM_RISCV;
#else
#error "the machine type of this build is not known"
#endif

    // A half-word of the header in the image's byte order, which was checked to be ours.
    std::uint16_t half_word(std::span<std::uint8_t const> bytes, std::size_t offset)
    {
        std::uint16_t value = 0;
        std::copy_n(
            bytes.begin() + static_cast<std::ptrdiff_t>(offset), sizeof value, reinterpret_cast<std::uint8_t*>(&value));
        return value;
    }

}

bool is_runnable_installer(std::span<std::uint8_t const> package)
{
    if (package.size() < minimum_size || !std::equal(magic.begin(), magic.end(), package.begin()))
        return false;
    if (package[EI_CLASS] != own_class || package[EI_DATA] != own_byte_order)
        return false;
    auto const type = half_word(package, type_offset);
    // Shared objects pass too, since position-independent executables carry that type.
    return (type == ET_EXEC || type == ET_DYN) && half_word(package, machine_offset) == own_machine;
}

}
