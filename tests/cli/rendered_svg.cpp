// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/rendered_svg.h"

#include "tests/common/fixture.h"
#include "tests/common/reference.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Runs outside programs through the shell and turns their results into pixels or a verdict. Render
// has rsvg-convert write a PNG beside the SVG and decodes it; At then samples the picture, and
// IsInk, IsPaper and IsGrey sort the colours it returns. ValidateSvg hands the files to xmllint
// with the DTD that SvgDtd finds. The Missing functions tell a test beforehand whether it can run.
// All commands go through Run, where only 0 means success and the output includes the error text.
int Run(const std::string& command, std::string& output) {
    output.clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    // This is the raw wait status, not the exit code: a program that exits with 1 usually gives
    // 256, so callers compare it with 0 only.
    return pclose(p);
}

unsigned Channel(std::uint32_t rgb, int shift) {
    return (rgb >> shift) & 0xFFu;
}

} // namespace

std::uint32_t RenderedPicture::At(double x, double y) const {
    // Rounding down keeps points left of or above the picture outside it: x = -0.1 at zoom 2 gives
    // -1, where the cast alone would give 0.
    const int px = static_cast<int>(std::floor(x * zoom)),
              py = static_cast<int>(std::floor(y * zoom));
    // A point outside reads as paper, yet its set top byte tells it from a white pixel, which is
    // 0x00FFFFFF.
    if (px < 0 || py < 0 || px >= width || py >= height) return 0xFFFFFFFFu;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

std::string MissingRenderer() {
    std::string out;
    if (Run("command -v rsvg-convert", out) == 0) return {};
    return "rsvg-convert is missing (scripts/setup.sh installs it)";
}

std::string MissingValidator() {
    std::string out;
    if (Run("command -v xmllint", out) != 0)
        return "xmllint is missing (scripts/checkers.sh installs it)";
    if (SvgDtd().empty()) return "the SVG 1.1 DTD is missing (scripts/checkers.sh installs it)";
    return {};
}

// A failure is told through error alone. Success leaves error untouched, so the caller should pass
// it in empty.
RenderedPicture Render(const std::string& svgfile, double zoom, std::string& error) {
    RenderedPicture picture;
    picture.zoom = zoom;
    const std::string png = svgfile + ".png";
    std::string out;
    if (Run("rsvg-convert -f png -z " + std::to_string(zoom) + " -o " + ShellQuote(png) + " " +
                ShellQuote(svgfile),
            out) != 0) {
        error = "rsvg-convert failed: " + out;
        return picture;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) {
        error = std::string("cannot read the rendered PNG: ") + image.message;
        return picture;
    }
    // The format must be set between the two read calls: it makes libpng convert whatever the file
    // holds to four bytes a pixel, and PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        error = std::string("cannot decode the rendered PNG: ") + image.message;
        picture.rgba.clear();
    }
    return picture;
}

// All three channels must be dark, so a pure blue is not ink; a channel of exactly 70 already
// fails.
bool IsInk(std::uint32_t rgb) {
    return Channel(rgb, 16) < 70 && Channel(rgb, 8) < 70 && Channel(rgb, 0) < 70;
}

bool IsPaper(std::uint32_t rgb) {
    return Channel(rgb, 16) > 225 && Channel(rgb, 8) > 225 && Channel(rgb, 0) > 225;
}

// Whatever is neither ink nor paper counts, strong colours included: 0xFF0000 is grey here.
bool IsGrey(std::uint32_t rgb) {
    return !IsInk(rgb) && !IsPaper(rgb);
}

std::string SvgDtd() {
    const std::string dtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";
    return std::filesystem::exists(dtd) ? dtd : std::string();
}

std::string ValidateSvg(const std::vector<std::string>& files) {
    // With --nonet and a local DTD path the check does not fetch anything from the network.
    std::string command = "xmllint --noout --nonet --dtdvalid " + ShellQuote(SvgDtd());
    for (const auto& f : files) command += " " + ShellQuote(f);
    std::string out;
    return Run(command, out) == 0 ? std::string() : "xmllint: " + out;
}
