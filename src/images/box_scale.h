#pragma once

// Shrinking a picture to fit a box, keeping its aspect ratio.

#include "images/rgba_image.h"

namespace kavrion::images {

struct BoxSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(BoxSize const&) const = default;
};

// The size a picture takes in the box: unchanged when it fits (never enlarged), else both sides
// times min(box width / width, box height / height), rounded half away from zero, at least 1.
BoxSize size_to_fit(BoxSize picture, BoxSize box);

// The picture at size_to_fit: each new pixel the plain average of the source pixels its area
// covers, partly covered pixels weighted by the part covered. A picture that fits is returned as is.
RgbaImage scale_to_fit(RgbaImage const& picture, BoxSize box);

}
