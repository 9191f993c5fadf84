#pragma once
// An in-memory RGB image, 8 bits a channel, that user-area drawing is painted into, with the
// palette of the host's interface colours and PNG output (libpng) for people to look at.

#include <cstdint>
#include <string>
#include <vector>

#include "host/values/vector.h"

namespace standin {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(const Rgb& a, const Rgb& b) { return !(a == b); }
};

// A colour of channels in [0, 1], each clamped and rounded to 8 bits.
Rgb toRgb(const Vector& colour);
// The palette colour of a host colour id; magenta (255, 0, 255) for an id it lacks, so that a
// wrong id shows.
Rgb paletteColour(LONG id);

class Canvas {
public:
    // Resized canvases are cleared to black.
    void resize(LONG width, LONG height);
    LONG width() const { return _width; }
    LONG height() const { return _height; }
    // Black outside the canvas.
    Rgb at(LONG x, LONG y) const;
    bool contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    // Painting, clipped to the canvas.
    void set(LONG x, LONG y, Rgb colour);
    // Both end points included.
    void line(LONG x1, LONG y1, LONG x2, LONG y2, Rgb colour);
    // Filled, corners included, in any corner order.
    void rectangle(LONG x1, LONG y1, LONG x2, LONG y2, Rgb colour);

    const std::vector<Rgb>& pixels() const { return _pixels; }

private:
    LONG _width = 0, _height = 0;
    std::vector<Rgb> _pixels;
};

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written (or the canvas
// is empty), leaving no partial file behind.
bool writePng(const Canvas& canvas, const std::string& file);

}  // namespace standin
