// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/xwd.h"

#include <bit>
#include <cstdint>

namespace {

// The fields of the dump's header that matter here, in file order (every
// field is a 32-bit big-endian number).
enum Field {
    // The values are indices of 32-bit fields, not byte offsets: Width = 4 is read from byte 16.
    HeaderSize = 0,
    Format = 2,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25
};

constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr int kColourEntrySize = 12;

std::uint32_t BigEndian(const unsigned char* p) {
    // Each byte is widened to unsigned before its shift; a plain int would overflow when p[0] is
    // 128 or more.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The 8-bit value of one colour channel of a pixel.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask would make the shift 32 and max 0, and so divide by zero below.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    // Scales the field to 0..255 whatever its width. Mask 0xF800 gives shift 11 and max 31, so a
    // field of 16 becomes 131 and 31 becomes 255.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

} // namespace

// Checks the header against the number of bytes before touching a pixel, and returns a null image
// for a dump it cannot read.
QImage ReadXwd(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size < FieldCount * 4) return {};
    std::uint32_t h[FieldCount];
    for (int i = 0; i < FieldCount; ++i) h[i] = BigEndian(data + 4 * i);

    const std::uint32_t bpp = h[BitsPerPixel];
    if (h[Format] != kZPixmap || (bpp != 24 && bpp != 32)) return {};
    if (h[VisualClass] != kTrueColor && h[VisualClass] != kDirectColor) return {};
    // In 64 bits the product of stride and height below cannot wrap.
    const std::uint64_t width = h[Width], height = h[Height], stride = h[BytesPerLine];
    const std::uint64_t start = std::uint64_t(h[HeaderSize]) + kColourEntrySize * h[ColourCount];
    const std::uint64_t bytesperpixel = bpp / 8;
    if (width == 0 || height == 0 || width > 32768 || height > 32768) return {};
    // Rows may be padded, so stride can exceed the pixel bytes: five pixels of 3 bytes use 15 of a
    // 16-byte row.
    if (stride < width * bytesperpixel || start + stride * height > size) return {};

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    const bool lsbfirst = h[ByteOrder] == 0;
    for (std::uint64_t y = 0; y < height; ++y) {
        const unsigned char* row = data + start + y * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint64_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * bytesperpixel;
            std::uint32_t pixel = 0;
            for (std::uint64_t b = 0; b < bytesperpixel; ++b) {
                // Takes the most significant byte first in either order. With the low byte first,
                // 33 22 11 00 is read backwards and gives 0x00112233.
                const std::uint64_t i = lsbfirst ? bytesperpixel - 1 - b : b;
                pixel = pixel << 8 | p[i];
            }
            out[x] = qRgb(Channel(pixel, h[RedMask]), Channel(pixel, h[GreenMask]),
                          Channel(pixel, h[BlueMask]));
        }
    }
    return image;
}
