// Packs the front-end folder into the asset table compiled into the client:
//
//     kavrion-asset-packer --blob <out.bin> --index <out.cpp> --function <namespace::name> <folder>...
//
// Later folders overlay earlier ones. Fails, naming each problem, when a page, style sheet or
// script refers to a file that is not there, or when there is no root page.

#include "packed_table.h"
#include "platform/files/linux_files.h"
#include "platform/files/whole_file.h"
#include "references_check.h"
#include "source_tree.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <sodium.h>
#include <stdexcept>
#include <string_view>

namespace {

using namespace kavrion;
using namespace kavrion::packer;

// The root page's table path; pack writes nothing unless the tree holds it.
constexpr std::string_view root_page = "/index.html";

struct Arguments {
    std::filesystem::path blob;
    std::filesystem::path index;
    std::string function_name;
    std::vector<std::filesystem::path> folders;
};

// Each option takes the next argument as its value, and a repeated option keeps its last value. An
// option given last with no value, or any other word starting with "--", makes parsing fail. Every
// other word is a folder, kept in order so later folders overlay earlier ones.
std::optional<Arguments> parse_arguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view const argument = argv[i];
        bool const has_value = i + 1 < argc;
        if (argument == "--blob" && has_value)
            arguments.blob = argv[++i];
        else if (argument == "--index" && has_value)
            arguments.index = argv[++i];
        else if (argument == "--function" && has_value)
            arguments.function_name = argv[++i];
        else if (argument.starts_with("--"))
            return std::nullopt;
        else
            arguments.folders.emplace_back(argument);
    }
    // The function name must contain "::", so "a::b" passes and "b" fails. At least one folder is
    // required.
    bool const complete = !arguments.blob.empty() && !arguments.index.empty()
        && arguments.function_name.find("::") != std::string::npos && !arguments.folders.empty();
    return complete ? std::optional(arguments) : std::nullopt;
}

// Replaces the file with mode 0644, or prints the path and the reason and returns false.
bool write_output(std::filesystem::path const& path, std::string_view bytes)
{
    files::LinuxFiles disk;
    if (auto const failure = files::replace_file(disk, path, bytes, { .mode = 0644 })) {
        std::fprintf(stderr, "asset packer: cannot write %s: %s\n", path.c_str(), failure->error.message().c_str());
        return false;
    }
    return true;
}

// Order matters: the root page and the references are checked before anything is prepared or
// written. All reference problems are printed before failing, so one run lists every problem.
int pack(Arguments const& arguments)
{
    auto tree = read_source_tree(arguments.folders);
    if (!tree.contains(std::string(root_page))) {
        std::fprintf(stderr, "asset packer: the front-end folder has no %s\n", root_page.data());
        return 1;
    }
    auto const problems = reference_problems(tree);
    for (auto const& problem : problems)
        std::fprintf(stderr, "asset packer: %s\n", problem.c_str());
    if (!problems.empty())
        return 1;
    std::vector<PreparedAsset> assets;
    // The bytes are moved out because the tree is not used again. The map order makes the assets
    // sorted by path.
    for (auto& [path, bytes] : tree)
        assets.push_back(prepare_asset(path, std::move(bytes)));
    // The absolute blob path keeps the index source's .incbin independent of the directory it is
    // built from.
    auto const packed = pack_table(assets, arguments.function_name, std::filesystem::absolute(arguments.blob));
    // The blob is written first; if that fails, the index is left alone. Exit status 0 requires
    // both writes to succeed.
    return write_output(arguments.blob, packed.blob) && write_output(arguments.index, packed.index_source) ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    auto const arguments = parse_arguments(argc, argv);
    if (!arguments) {
        std::fputs("usage: kavrion-asset-packer --blob <out.bin> --index <out.cpp> --function <namespace::name> "
                   "<folder>...\n",
            stderr);
        // Status 2 marks a usage error; status 1 marks a packing failure.
        return 2;
    }
    try {
        // prepare_asset hashes scripts with libsodium, so it must be initialised before pack runs.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium failed to initialise");
        return pack(*arguments);
    } catch (std::exception const& failure) {
        std::fprintf(stderr, "asset packer: %s\n", failure.what());
        return 1;
    }
}
