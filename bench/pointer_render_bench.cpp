// Rendering the pointer packs, as the apply command does on every press: one pack, then all 13.
// The reference is plain libpng (its simplified writer) encoding the same scaled cells at the same
// sizes, which any renderer has to do at least; the ratio shows what scaling and file assembly add.
// The peak memory is that of a child process that renders all 13 packs once.

#include "assets/embedded_asset_table.h"
#include "cursor_skins/cursor_render.h"
#include "cursor_skins/cursor_scaling.h"
#include "quick_run.h"
#include "timing.h"

#include <cstdio>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::cursor_skins;
using images::RgbaImage;

namespace {

// Definition points into the manifest's packs, so the manifest must outlive every Pack.
struct Pack {
    PackDef const* definition;
    Bytes atlas;
};

// The scaled images a render of the pack encodes, in its order.
std::vector<RgbaImage> scaled_cells(Manifest const& manifest, Pack const& pack)
{
    // Called at 733 outside the timed lambdas, so decoding and scaling stay out of the libpng
    // reference time.
    RgbaImage const atlas = images::decode_png(pack.atlas, atlas_decode_limits).image;
    std::uint32_t const master = manifest.master;
    std::vector<RgbaImage> scaled;
    for (RoleDef const& role : pack.definition->roles) {
        // Cells are numbered row by row across the atlas: cell n sits at column n % columns and
        // row n / columns, each master pixels square. With 8 columns and master 64, cell 10 starts
        // at x 128, y 64. Widening n to 64 bits keeps the products from wrapping.
        for (std::uint32_t n = role.first; n < role.first + role.count; ++n) {
            RgbaImage const cell = copy_pointer_cell(atlas, std::uint64_t { n } % manifest.columns * master,
                std::uint64_t { n } / manifest.columns * master, master);
            for (std::uint32_t size : manifest.sizes)
                scaled.push_back(scale_pointer_cell(cell, size));
        }
    }
    return scaled;
}

// Encodes into the storage out already has: size goes in as its capacity and comes back as the
// encoded length. The 1 MiB buffer from 728 must hold each image. Any failure ends the whole
// program with status 1.
std::size_t libpng_encode(RgbaImage const& image, std::vector<std::uint8_t>& out)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "pointer_render_bench: libpng refused an image\n");
        std::exit(1);
    }
    return size;
}

// Returns the total bytes of every file rendered. The first render error ends the program with
// status 1, so no timing is reported for a failed render.
std::size_t render_all(Manifest const& manifest, std::vector<Pack> const& packs)
{
    std::size_t bytes = 0;
    for (Pack const& pack : packs) {
        auto files = cursor_pack_render(manifest, *pack.definition, pack.atlas);
        if (!files) {
            std::fprintf(stderr, "pointer_render_bench: %s\n", files.error().text().c_str());
            std::exit(1);
        }
        for (PointerFile const& file : *files)
            bytes += file.bytes.size();
    }
    return bytes;
}

// Renders in a forked child so the peak is that child's alone. The child starts with the parent's
// pages, so what the parent holds at the fork can count too. RUSAGE_CHILDREN is read only after
// waitpid has reaped it.
long peak_kib_of_rendering_all(Manifest const& manifest, std::vector<Pack> const& packs)
{
    pid_t const child = fork();
    if (child == 0) {
        render_all(manifest, packs);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

}

int main()
{
    // Without a manifest there is nothing to render, so the program ends with status 1.
    auto const loaded = cursor_manifest_load();
    if (!loaded) {
        std::fprintf(stderr, "pointer_render_bench: %s\n", loaded.error().text().c_str());
        return 1;
    }
    Manifest const& manifest = **loaded;
    std::vector<Pack> packs;
    for (PackDef const& definition : manifest.packs)
        packs.push_back({ &definition, cursor_atlas_load(assets::embedded_asset_table(), definition).value() });
    // A quick run renders one pack.
    if (bench::is_quick_run())
        packs.resize(1);

    // One output buffer is reused by every reference encoding, so no allocation falls inside the
    // libpng timing.
    std::vector<std::uint8_t> buffer(1 << 20);
    double ours_all = 0;
    double theirs_all = 0;
    std::size_t files_bytes = 0;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        std::vector<RgbaImage> const scaled = scaled_cells(manifest, packs[i]);
        std::size_t reference_bytes = 0;
        // Times come back in the order the lambdas are passed, so times[0] is ours and times[1] is
        // libpng. They are in seconds and printed times 1e3 as ms.
        auto const times = bench::fastest_times({ [&] { files_bytes = render_all(manifest, { packs[i] }); },
                                                    [&] {
                                                        // Reset on each timed run, so the printed figure is
                                                        // one pass over the images rather than a sum over
                                                        // repeats.
                                                        reference_bytes = 0;
                                                        for (RgbaImage const& image : scaled)
                                                            reference_bytes += libpng_encode(image, buffer);
                                                    } },
            { 3, 1.0 });
        // The all-packs totals are sums of the per-pack fastest times, not a separate timed render
        // of every pack.
        ours_all += times[0];
        theirs_all += times[1];
        // Only the first pack gets its own table. On a quick run that is the only pack, so both
        // tables describe it.
        if (i == 0) {
            std::printf("pointer_render_bench: one pack (%s, %zu images, %zu bytes of files; libpng %zu bytes)\n",
                packs[i].definition->id.c_str(), scaled.size(), files_bytes, reference_bytes);
            std::printf("  %-34s %9.1f ms\n", "cursor_pack_render", times[0] * 1e3);
            std::printf("  %-34s %9.1f ms\n", "libpng encoding the same images", times[1] * 1e3);
            std::printf("  %-34s %9.2f\n", "ratio (ours / libpng)", times[0] / times[1]);
        }
    }
    std::printf("pointer_render_bench: all %zu packs\n", packs.size());
    std::printf("  %-34s %9.1f ms\n", "cursor_pack_render", ours_all * 1e3);
    std::printf("  %-34s %9.1f ms\n", "libpng encoding the same images", theirs_all * 1e3);
    std::printf("  %-34s %9.2f\n", "ratio (ours / libpng)", ours_all / theirs_all);
    std::printf(
        "  %-34s %9.1f MiB\n", "peak memory rendering all packs", peak_kib_of_rendering_all(manifest, packs) / 1024.0);
    // No goal is checked here; the program exits 0 whatever the ratio.
    return 0;
}
