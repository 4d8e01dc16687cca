#pragma once

// ImageMagick's convert, run in a folder of the test's own: it writes pictures as other programs
// write them, and decodes them for the pixels ours must match. When convert is missing or fails,
// the test that asked fails.

#include "images/image_builders.h"
#include "support/temporary_folder.h"

#include <string>
#include <vector>

namespace kavrion::testing {

class ImageMagick {
public:
    // The file convert writes from the arguments; the output names the format ("PNG64:x.png").
    ImageBytes make(std::vector<std::string> arguments, std::string const& output);

    // The file as ImageMagick decodes it, as 8-bit RGBA rows from top to bottom: its 16-bit samples
    // rounded to 8 bits (convert's own "-depth 8" cuts the fraction off instead). The name's
    // extension tells convert the format.
    std::vector<std::uint8_t> rgba_pixels(ImageBytes const& file, std::string const& name);

private:
    void convert(std::vector<std::string> arguments);

    TemporaryFolder m_folder;
};

}
