// Arbitrary command sequences into a polygon stream over an in-memory mesh: whatever a component
// writes, the stream must neither crash nor read out of bounds nor allocate beyond the input's size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    int32_t int32() {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 8) | byte();
        int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    // Small values most of the time, so that counts and point lists can agree.
    int number() { return (byte() & 1) ? int32() : static_cast<int>(byte() % 8); }
    double real() { return static_cast<double>(static_cast<int8_t>(byte())) / 4.0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sy::MeshData mesh;
    Reader in{data, size};
    {
        sy::OPolygonStream s(mesh, (size & 1) != 0);
        while (in.size > 0) {
            switch (in.byte() % 16) {
                case 0: s << static_cast<sy::GEKeyWord>(static_cast<int>(in.byte() % 20) - 2); break;
                case 1: s << static_cast<sy::GEToken>(in.byte() % 6); break;
                case 2: s << in.number(); break;
                case 3: s << in.real(); break;
                case 4: s << mt::Point{in.real(), in.real(), in.real()}; break;
                case 5: s << mt::Hpoint{in.real(), in.real(), in.real(), in.real()}; break;
                case 6: s << mt::Normal{in.real(), in.real(), in.real()}; break;
                case 7: s << '['; break;
                case 8: s << ']'; break;
                case 9: s << mt::translation({in.real(), in.real(), in.real()}); break;
                case 10: s << std::string(1, static_cast<char>('a' + in.byte() % 3)); break;
                case 11: s << s.declareString("n"); break;
                case 12: (void)s.getString(in.number()); break;
                case 13: s.flush(); break;
                case 14: {  // a list of numbers at once
                    double values[8];
                    const int n = in.byte() % 8;
                    for (int k = 0; k < n; ++k) values[k] = in.real();
                    s.AddFloats(values, n);
                    break;
                }
                case 15: {  // a list of points at once
                    mt::Point points[4];
                    const int n = in.byte() % 4;
                    for (int k = 0; k < n; ++k) points[k] = {in.real(), in.real(), in.real()};
                    s.AddPoints(points, n);
                    break;
                }
            }
        }
    }
    // Every polygon must name points that exist.
    const unsigned int points = mesh.getPointCount();
    for (unsigned int i = 0; i < mesh.getPolyCount(); ++i) {
        const sy::Polygon p = mesh.getPolygon(i);
        if (p.a >= points || p.b >= points || p.c >= points || p.d >= points) __builtin_trap();
    }
    return 0;
}
