/*
 * Reads the RandR outputs of the X server named by DISPLAY, on a connection opened and closed
 * within read_xrandr_outputs. Once the connection is open it gets its own error hook, so an output
 * or CRTC that vanishes makes its request fail instead of reaching the process-wide handler. The
 * function then takes the current screen resources of the default root window and the primary
 * output. For each output it collects the output's info, its EDID property and, when it drives a
 * CRTC, that CRTC's size and refresh rate. Each Xlib allocation is held by a unique_ptr whose
 * deleter frees it the library's way, so an early return leaks nothing.
 */
#include "platform/displays/xrandr_outputs.h"

#include <memory>

// Xlib's internal header (for the per-connection error hook) defines min and max as macros, so it
// comes after the standard library's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/Xrandr.h>
#undef min
#undef max

namespace kavrion::displays {

namespace {

    constexpr char const* edid_property = "EDID";
    constexpr long edid_words = 64; // the base block and one extension, in 32-bit units

    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    struct FreeResources {
        void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
    };
    struct FreeOutput {
        void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
    };
    struct FreeCrtc {
        void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
    };
    struct FreeData {
        void operator()(unsigned char* data) const { XFree(data); }
    };
    using DisplayConnection = std::unique_ptr<Display, CloseDisplay>;

    // An output or CRTC that goes away between two requests answers with an error. Xlib hands
    // errors of requests awaiting a reply to the extensions of that connection before its
    // process-wide handler (which the toolkit owns); one that takes them all lets the request
    // fail instead.
    int swallow_error(Display*, xError*, XExtCodes*, int* return_code)
    {
        *return_code = 0;
        // True marks the error handled, so Xlib calls no other handler, and the return code of 0
        // is what the waiting request returns, so it fails.
        return True;
    }

    void swallow_errors(Display* display)
    {
        // The extension record belongs to this connection only; when it cannot be made, errors go
        // to the process-wide handler as before.
        if (XExtCodes* codes = XAddExtension(display))
            XESetError(display, codes->extension, swallow_error);
    }

    std::vector<std::uint8_t> output_edid(Display* display, RROutput output)
    {
        // With only_if_exists set, an atom nobody has interned yet is not created: no output can
        // carry the property, so the EDID is empty.
        Atom const property = XInternAtom(display, edid_property, True);
        if (property == None)
            return {};
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* raw = nullptr;
        // Reads from offset 0 without deleting, from the committed value rather than a pending
        // one; an EDID longer than 64 words comes back cut to its first 256 bytes.
        if (XRRGetOutputProperty(display, output, property, 0, edid_words, False, False, AnyPropertyType, &type,
                &format, &items, &remaining, &raw)
            != Success)
            return {};
        std::unique_ptr<unsigned char, FreeData> data(raw);
        // An EDID is an 8-bit INTEGER property; a missing property yields no data, and any other
        // type or format gives an empty EDID.
        if (!data || type != XA_INTEGER || format != 8)
            return {};
        // For format 8, items counts bytes.
        return { data.get(), data.get() + items };
    }

    std::optional<DisplayMode> crtc_mode(Display* display, XRRScreenResources* resources, RRCrtc crtc)
    {
        std::unique_ptr<XRRCrtcInfo, FreeCrtc> info(XRRGetCrtcInfo(display, resources, crtc));
        if (!info)
            return std::nullopt;
        // Width and height come from the CRTC; the frequency stays 0 when the CRTC's mode id is
        // not in the screen's mode list.
        DisplayMode mode { info->width, info->height, 0 };
        for (int index = 0; index < resources->nmode; ++index) {
            auto const& timing = resources->modes[index];
            if (timing.id == info->mode)
                mode.frequency = refresh_rate(timing.dotClock, timing.hTotal, timing.vTotal);
        }
        return mode;
    }

}

std::uint32_t refresh_rate(std::uint64_t dot_clock, std::uint32_t h_total, std::uint32_t v_total)
{
    // Multiplied in 64 bits, since the product of two 32-bit totals can exceed 32 bits.
    std::uint64_t const frame = static_cast<std::uint64_t>(h_total) * v_total;
    if (frame == 0 || dot_clock == 0)
        return 0;
    // Adding half a frame before dividing rounds to nearest: 148,500,000 Hz over 2200 × 1125 =
    // 2,475,000 pixels gives 60, and 148,351,648 Hz (59.94) also gives 60.
    auto const rate = (dot_clock + frame / 2) / frame;
    // A rate beyond 32 bits, possible only with tiny frames, is reported as 0, like unknown
    // timings.
    return rate > UINT32_MAX ? 0 : static_cast<std::uint32_t>(rate);
}

std::optional<std::vector<XOutput>> read_xrandr_outputs()
{
    // Declared first, so the connection is closed only after the resources below are freed. A null
    // display name means DISPLAY; failing to open gives none rather than an empty list.
    DisplayConnection display(XOpenDisplay(nullptr));
    if (!display)
        return std::nullopt;
    swallow_errors(display.get());
    int event_base = 0;
    int error_base = 0;
    // A server without RandR, or with unreadable resources, gives an empty list: there is a
    // display but nothing to report.
    if (!XRRQueryExtension(display.get(), &event_base, &error_base))
        return std::vector<XOutput> {};
    Window const root = DefaultRootWindow(display.get());
    // The Current variant returns the server's known configuration without probing the hardware.
    std::unique_ptr<XRRScreenResources, FreeResources> resources(XRRGetScreenResourcesCurrent(display.get(), root));
    if (!resources)
        return std::vector<XOutput> {};
    // None when no primary is set, and then no output is marked primary.
    RROutput const primary = XRRGetOutputPrimary(display.get(), root);
    std::vector<XOutput> outputs;
    for (int index = 0; index < resources->noutput; ++index) {
        RROutput const id = resources->outputs[index];
        std::unique_ptr<XRROutputInfo, FreeOutput> info(XRRGetOutputInfo(display.get(), resources.get(), id));
        // An output gone since the resource list was read makes the error hook fail the request,
        // so its info is null and it is skipped.
        if (!info)
            continue;
        XOutput output { std::string(info->name, static_cast<std::size_t>(info->nameLen)), info->crtc != None,
            id == primary, output_edid(display.get(), id), std::nullopt };
        // Even then the mode may stay none when the CRTC vanished in between.
        if (output.drives_crtc)
            output.mode = crtc_mode(display.get(), resources.get(), info->crtc);
        outputs.push_back(std::move(output));
    }
    return outputs;
}

}
