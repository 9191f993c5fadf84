// Arbitrary points (and, for the flips and the pairing, arbitrary triangles) into the triangulation:
// every call must end without reading outside what it was given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/foundation/triangulate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    // Points from whole doubles (NaN, infinities and all); small values from single bytes as well,
    // so that ties and collinear corners come up often.
    std::vector<mt::Point> points;
    if (mode & 1) {
        for (size_t k = 0; k + 24 <= size; k += 24) {
            double c[3];
            std::memcpy(c, data + k, sizeof c);
            points.push_back({c[0], c[1], c[2]});
        }
    } else {
        for (size_t k = 0; k + 3 <= size; k += 3)
            points.push_back({double(data[k] % 16), double(data[k + 1] % 16), double(data[k + 2] % 4)});
    }
    const size_t n = points.size();
    std::vector<int> triangles(n > 2 ? (n - 2) * 3 : 3, -1);
    int (*t)[3] = reinterpret_cast<int(*)[3]>(triangles.data());
    if (Triangulate(points, t, (mode & 2) != 0)) {
        for (int i : triangles)
            if (i < 0 || static_cast<size_t>(i) >= n) __builtin_trap();
    }
    if ((mode & 4) && n > 2) {
        // Triangles made of the input bytes, valid or not.
        for (size_t k = 0; k < triangles.size(); ++k) triangles[k] = int(data[k % size] % (n + 1)) - (mode & 8 ? 1 : 0);
        Optimize(points, t, mode % 3);
        std::vector<double> flat(2 * n);
        for (size_t k = 0; k < n; ++k) flat[2 * k] = points[k].x, flat[2 * k + 1] = points[k].y;
        std::vector<int> quads((n - 2) * 4);
        int count = 0;
        Tri2Quad(int(n), reinterpret_cast<double(*)[2]>(flat.data()), t, &count,
                 reinterpret_cast<int(*)[4]>(quads.data()));
        if (count < 0 || static_cast<size_t>(count) > n - 2) __builtin_trap();
    }
    return 0;
}
