// The pixels of a picture as the build decodes them into the program, so
// that the window's first frame decodes no PNG file: a resource beside the
// picture's own, named after it with kDecodedPixelsSuffix appended
// (":/art/image1.png.pixels"), holding a DecodedPixelsHeader and then the
// rows of a 32-bit image without padding, in the processor's byte order.
#pragma once

#include <cstdint>

namespace trumbel::art {

inline constexpr char kDecodedPixelsSuffix[] = ".pixels";
inline constexpr char kDecodedPixelsMagic[4] = {'T', 'P', 'X', '1'};

struct DecodedPixelsHeader {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format; // QImage::Format_RGB32, _ARGB32 or _ARGB32_Premultiplied
};

// A whole number of 32-bit words, as every row is: each file's pixels stay
// as aligned as the resource data they start in.
static_assert(sizeof(DecodedPixelsHeader) % sizeof(std::uint32_t) == 0);

} // namespace trumbel::art
