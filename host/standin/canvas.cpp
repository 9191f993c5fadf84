#include "host/standin/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {

std::uint8_t channel(Real v) {
    if (!(v > 0.0f)) return 0;  // also not a number
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

struct PaletteEntry {
    LONG id;
    Rgb colour;
};

const PaletteEntry palette[] = {
    {998, {0, 0, 0}},         // label text
    {999, {191, 191, 191}},   // transparent: only used when a caller fills with it anyway
    {1000, {191, 191, 191}},  // background
    {1007, {77, 77, 77}},     // zero line
    {1017, {153, 153, 179}},  // tri-state background
    {1102, {255, 255, 255}},  // emboss light
    {1103, {128, 128, 128}},  // emboss dark
    {1159, {140, 140, 140}},  // disabled text
};

// Liang-Barsky: cuts the segment a-b to the box; false when nothing of it is inside.
bool clipToBox(double& ax, double& ay, double& bx, double& by, double left, double top, double right,
               double bottom) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double sx = ax, sy = ay;
    if (t1 < 1.0) {
        bx = sx + t1 * dx;
        by = sy + t1 * dy;
    }
    if (t0 > 0.0) {
        ax = sx + t0 * dx;
        ay = sy + t0 * dy;
    }
    return true;
}

}  // namespace

Rgb toRgb(const Vector& colour) { return {channel(colour.x), channel(colour.y), channel(colour.z)}; }

Rgb paletteColour(LONG id) {
    for (const PaletteEntry& e : palette)
        if (e.id == id) return e.colour;
    return {255, 0, 255};
}

void Canvas::resize(LONG width, LONG height) {
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Rgb());
}

Rgb Canvas::at(LONG x, LONG y) const {
    return contains(x, y) ? _pixels[static_cast<size_t>(y) * _width + x] : Rgb();
}

void Canvas::set(LONG x, LONG y, Rgb colour) {
    if (contains(x, y)) _pixels[static_cast<size_t>(y) * _width + x] = colour;
}

void Canvas::line(LONG x1, LONG y1, LONG x2, LONG y2, Rgb colour) {
    // A horizontal or vertical line is the one-pixel rectangle between its ends.
    if (x1 == x2 || y1 == y2) {
        rectangle(x1, y1, x2, y2, colour);
        return;
    }
    // End points far outside are first cut to a box around the canvas, so a line costs at
    // most the box's size; lines that stay in the box are walked exactly as given.
    const double margin = 4096.0;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!clipToBox(ax, ay, bx, by, -margin, -margin, _width + margin, _height + margin)) return;
    long long x = std::llround(ax), y = std::llround(ay);
    const long long ex = std::llround(bx), ey = std::llround(by);
    const long long dx = std::llabs(ex - x), sx = x < ex ? 1 : -1;
    const long long dy = -std::llabs(ey - y), sy = y < ey ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        if (x >= 0 && y >= 0 && x < _width && y < _height) set(static_cast<LONG>(x), static_cast<LONG>(y), colour);
        if (x == ex && y == ey) break;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Canvas::rectangle(LONG x1, LONG y1, LONG x2, LONG y2, Rgb colour) {
    LONG left = std::min(x1, x2), right = std::max(x1, x2);
    LONG top = std::min(y1, y2), bottom = std::max(y1, y2);
    left = std::max<LONG>(left, 0);
    top = std::max<LONG>(top, 0);
    right = std::min<LONG>(right, _width - 1);
    bottom = std::min<LONG>(bottom, _height - 1);
    for (LONG y = top; y <= bottom; ++y)
        for (LONG x = left; x <= right; ++x) _pixels[static_cast<size_t>(y) * _width + x] = colour;
}

bool writePng(const Canvas& canvas, const std::string& file) {
    if (canvas.width() <= 0 || canvas.height() <= 0) return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const Rgb* rows = canvas.pixels().data();
        for (LONG y = 0; y < canvas.height(); ++y) {
            // libpng takes a non-const row but only reads it.
            png_write_row(png, reinterpret_cast<png_bytep>(const_cast<Rgb*>(rows + static_cast<size_t>(y) * canvas.width())));
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return true;
    std::remove(file.c_str());
    return false;
}

}  // namespace standin
