#pragma once

// The names writers give what they make before it is whole: a file's temporary beside it, a card
// written before its move, a folder staged before its rename. Each name carries its writer's mark
// (process id, process namespace, the boot of its machine and a random part), so that no other
// writer ever holds it (two clients of one user may write the same file at once, from two
// namespaces or two machines sharing a home too), and what a stopped writer left can be told from a
// name in use (stale_temporaries.h).

#include "platform/files/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::files {

// What a writer makes under a temporary name.
enum class TemporaryKind : std::uint8_t { File, Folder };

// Other names a writer gives or gave between the pattern's prefix and suffix (a name its format
// fixes, or an earlier version's). Every pattern also knows the mark of earlier versions,
// "<pid>-<namespace>-<16 hexadecimal digits>". These names tell no machine.
enum class EarlierNames : std::uint8_t {
    None,
    FileSiblings, // "<pid>-<16 hexadecimal digits>", and the bare "<file>.tmp" of older versions
    ProcessAndMoment, // "<pid>-<decimal digits>", the card's own
};

// A writer's names: prefix, the writer's mark, suffix.
struct TemporaryPattern {
    std::string prefix;
    std::string suffix;
    TemporaryKind kind = TemporaryKind::File;
    EarlierNames earlier = EarlierNames::None;
};

// The temporaries of a file written whole, beside it: "<name>.<mark>.tmp".
TemporaryPattern file_temporaries(std::string_view file_name);

// Written for a machine whose boot id could not be read.
inline constexpr std::string_view unknown_boot_id = "00000000000000000000000000000000";

// Who gave a name: a process, told apart only within its process namespace on one machine while it
// runs (its boot id: a namespace's number is the same on every machine).
struct WriterMark {
    pid_t process = 0;
    std::uint64_t pid_namespace = 0; // 0: this writer's namespace could not be read
    std::string boot = std::string(unknown_boot_id); // 32 hexadecimal digits, without dashes
};

// This process's mark.
WriterMark own_writer_mark();

// A new name of the pattern, this writer's own: the prefix, "<pid>-<namespace>-<boot id>-<16
// hexadecimal digits>", the suffix. None when the system gives no random bytes.
std::optional<std::string> own_temporary_name(TemporaryPattern const& pattern);

// A new temporary of this writer's own beside the file.
std::optional<std::filesystem::path> own_temporary(std::filesystem::path const& path);

// What a name of the pattern tells of the writer that gave it.
struct NameOrigin {
    std::optional<WriterMark> writer; // none for the other names (EarlierNames), which tell no machine
};

// None when the name is not one of the pattern's, in this scheme or an earlier one.
std::optional<NameOrigin> origin_of(std::string_view name, TemporaryPattern const& pattern);

// Whether `name` is a temporary of the file named `file_name`, in this scheme or an earlier one.
bool is_temporary_of(std::string_view name, std::string_view file_name);

// The process id written in decimal; none for anything else (a leading zero, a sign, too large).
std::optional<pid_t> process_id(std::string_view digits);

}
