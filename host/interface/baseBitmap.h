#pragma once
// BaseBitmap: an image loaded from a file. The stand-in reads little-endian and big-endian
// TIFF headers for the size and the alpha channels and keeps no pixels; drawing a bitmap paints its rectangle.

#include "host/values/filename.h"

enum : LONG {
    IMAGERESULT_OK = 1,
    IMAGERESULT_NOTEXISTING = -1,  // the file cannot be opened
    IMAGERESULT_WRONGTYPE = -2,    // it is no image the host reads
};

class BaseBitmap {
public:
    // An empty bitmap (0 x 0); null on failure (failure kind BITMAP).
    static BaseBitmap* Alloc();
    // Null does nothing; the pointer becomes null.
    static void Free(BaseBitmap*& bmp);

    // Loads the image of file (frame is not used): IMAGERESULT_OK, else an error code, which
    // leaves the bitmap empty.
    LONG Init(const Filename& file, LONG frame = -1);
    LONG GetBw() const { return _width; }
    LONG GetBh() const { return _height; }
    // The alpha channels: a TIFF's extra samples (at most 4).
    LONG GetChannelCount() const { return _alphas; }

    // The file the image was loaded from; empty when none is loaded.
    const Filename& standinFile() const { return _file; }

private:
    BaseBitmap() = default;
    LONG _width = 0, _height = 0, _alphas = 0;
    Filename _file;
};
