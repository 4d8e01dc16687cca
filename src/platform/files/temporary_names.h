#pragma once

// The names writers give what they make before it is whole: a file's temporary beside it, a card
// written before its move, a folder staged before its rename. Each name carries its writer's mark
// (process id, process namespace and a random part), so that no other writer ever holds it (two
// clients of one user may write the same file at once, from two namespaces too), and what a stopped
// writer left can be told from a name in use (stale_temporaries.h).

#include "platform/files/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::files {

// What a writer makes under a temporary name.
enum class TemporaryKind : std::uint8_t { File, Folder };

// Other names a writer gives or gave between the pattern's prefix and suffix (a name its format
// fixes, or an earlier version's), which sweeps clear by the same rule so that nothing stays behind.
enum class EarlierNames : std::uint8_t {
    None,
    FileSiblings, // "<pid>-<16 hexadecimal digits>", and the bare "<file>.tmp" of older versions
    ProcessAndMoment, // "<pid>-<decimal digits>", the card's own
    ProcessAndSixCharacters, // "<pid>-" and the six characters mkdtemp gave
    Process, // "<pid>"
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

// Who gave a name: a process, told apart only within its process namespace.
struct WriterMark {
    pid_t process = 0;
    std::uint64_t pid_namespace = 0; // 0: this writer's namespace could not be read
};

// This process's mark.
WriterMark own_writer_mark();

// A new name of the pattern, this writer's own: the prefix, "<pid>-<namespace>-<16 hexadecimal
// digits>", the suffix. None when the system gives no random bytes.
std::optional<std::string> own_temporary_name(TemporaryPattern const& pattern);

// A new temporary of this writer's own beside the file.
std::optional<std::filesystem::path> own_temporary(std::filesystem::path const& path);

// What a name of the pattern tells of the writer that gave it.
struct NameOrigin {
    std::optional<WriterMark> writer; // none: an earlier name that names no process
    bool judged_by_age = false; // an earlier name beside a file, told stale by its age alone
};

// None when the name is not one of the pattern's, in this scheme or an earlier one. Earlier names
// that carry a process id carry no namespace: they are taken for this one, as the versions that
// gave them took them.
std::optional<NameOrigin> origin_of(std::string_view name, TemporaryPattern const& pattern);

// Whether `name` is a temporary of the file named `file_name`, in this scheme or an earlier one.
bool is_temporary_of(std::string_view name, std::string_view file_name);

// The process id written in decimal; none for anything else (a leading zero, a sign, too large).
std::optional<pid_t> process_id(std::string_view digits);

}
