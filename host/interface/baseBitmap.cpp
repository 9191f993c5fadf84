/*
 * Loads only the size and alpha count of an image, by walking the first directory of a TIFF file.
 * Init empties the bitmap first and stores the values only after the whole header has been
 * accepted, so a failed load leaves nothing of the previous image.
 */
#include "host/interface/baseBitmap.h"

#include <cstdint>
#include <fstream>
#include <new>
#include <vector>

#include "host/standin/failureInjection.h"
#include "host/standin/hostString.h"

namespace {

// The most directory entries the header reader looks at.
const unsigned MAX_ENTRIES = 64;

// Puts n bytes together, highest first, so n may be at most 4. Little-endian 2A 00 is read from
// the back: 00, then 2A, giving 42.
std::uint32_t readNumber(const unsigned char* p, unsigned n, bool little) {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | p[little ? n - 1 - i : i];
    return v;
}

// Width, height and the number of extra (alpha) samples from a TIFF's first image directory;
// false when it is no TIFF.
bool tiffSize(std::ifstream& in, LONG& width, LONG& height, LONG& alphas) {
    unsigned char header[8];
    if (!in.read(reinterpret_cast<char*>(header), 8)) return false;
    const bool little = header[0] == 'I' && header[1] == 'I';
    if (!little && !(header[0] == 'M' && header[1] == 'M')) return false;
    if (readNumber(header + 2, 2, little) != 42) return false;
    // The directory may lie anywhere in the file; an offset past the end makes the next read fail.
    in.seekg(readNumber(header + 4, 4, little));
    unsigned char count[2];
    if (!in.read(reinterpret_cast<char*>(count), 2)) return false;
    const unsigned entries = readNumber(count, 2, little);
    if (entries > MAX_ENTRIES) return false;
    std::vector<unsigned char> table(entries * 12u);
    if (entries && !in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size())))
        return false;
    // -1 stands for not found, so a file lacking either size is refused by the range check below.
    long w = -1, h = -1;
    alphas = 0;
    for (unsigned e = 0; e < entries; ++e) {
        const unsigned char* p = table.data() + 12 * e;
        const std::uint32_t tag = readNumber(p, 2, little), type = readNumber(p + 2, 2, little);
        // For extra samples the entry's value count is the number of channels, so bytes 4 to 7 are
        // read, not the value.
        if (tag == 338) alphas = static_cast<LONG>(readNumber(p + 4, 4, little) > 4 ? 4 : readNumber(p + 4, 4, little));
        if (tag != 256 && tag != 257) continue;
        // A 16-bit value fills only the first two bytes of its field. Big-endian 640 is 02 80 00
        // 00, which would read as 41943040 if all four were taken.
        const std::uint32_t value = type == 3 ? readNumber(p + 8, 2, little) : readNumber(p + 8, 4, little);
        (tag == 256 ? w : h) = value;
    }
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
    width = static_cast<LONG>(w);
    height = static_cast<LONG>(h);
    return true;
}

}  // namespace

BaseBitmap* BaseBitmap::Alloc() {
    if (standin::allocationFails(standin::AllocKind::BITMAP)) return nullptr;
    return new (std::nothrow) BaseBitmap();
}

void BaseBitmap::Free(BaseBitmap*& bmp) {
    delete bmp;
    bmp = nullptr;
}

LONG BaseBitmap::Init(const Filename& file, LONG /*frame*/) {
    _width = _height = _alphas = 0;
    _file = Filename();
    std::ifstream in(standin::text(file.GetString()), std::ios::binary);
    if (!in) return IMAGERESULT_NOTEXISTING;
    LONG w = 0, h = 0, alphas = 0;
    if (!tiffSize(in, w, h, alphas)) return IMAGERESULT_WRONGTYPE;
    _alphas = alphas;
    _width = w;
    _height = h;
    _file = file;
    return IMAGERESULT_OK;
}
