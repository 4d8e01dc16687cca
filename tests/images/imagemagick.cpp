/*
 * Runs ImageMagick's convert inside the object's temporary folder, both to write test files and to
 * decode them into reference pixels. Every call goes through convert, which throws on a nonzero
 * exit carrying convert's error text.
 */
#include "images/imagemagick.h"

#include "support/file_text.h"
#include "support/installed_tool.h"

#include <stdexcept>

namespace kavrion::testing {

namespace {

    constexpr char const* convert_program = "/usr/bin/convert";

    ImageBytes file_bytes(std::filesystem::path const& path)
    {
        std::string const text = file_text(path);
        return { text.begin(), text.end() };
    }

}

void ImageMagick::convert(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), convert_program);
    auto const run = run_installed_tool(arguments, m_folder.path());
    if (run.exit_code != 0)
        throw std::runtime_error("convert failed: " + run.errors);
}

ImageBytes ImageMagick::make(std::vector<std::string> arguments, std::string const& output)
{
    auto const colon = output.find(':');
    // "PNG64:picture.png" splits into the prefix "PNG64:" and the name picture.png, and with no
    // colon the prefix is empty. The prefix goes only on convert's output argument; the file is
    // read back by name.
    auto const name = output.substr(colon == std::string::npos ? 0 : colon + 1);
    auto const format = colon == std::string::npos ? std::string() : output.substr(0, colon + 1);
    arguments.push_back(format + (m_folder / name).string());
    convert(std::move(arguments));
    return file_bytes(m_folder / name);
}

std::vector<std::uint8_t> ImageMagick::rgba_pixels(ImageBytes const& file, std::string const& name)
{
    auto const input = m_folder / name;
    write_file_text(input, { reinterpret_cast<char const*>(file.data()), file.size() });
    auto const output = m_folder / "decoded.rgba";
    convert({ input.string(), "-depth", "16", "-endian", "MSB", "rgba:" + output.string() });
    ImageBytes const wide = file_bytes(output);
    std::vector<std::uint8_t> samples;
    for (std::size_t at = 0; at + 1 < wide.size(); at += 2) {
        unsigned const sample = wide[at] << 8 | wide[at + 1];
        // Rounds each big-endian 16-bit sample to 8 bits: 0x8080 is 32896, and (32896 + 128) / 257
        // = 128.
        samples.push_back(static_cast<std::uint8_t>((sample + 128) / 257));
    }
    return samples;
}

}
