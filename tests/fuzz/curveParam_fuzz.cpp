// Drives a curve through arbitrary sequences of edits, as stored records and editor input can,
// and evaluates it: nothing may crash, read out of bounds or leave the interior list unsorted.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "core/foundation/curveParam.h"
#include "core/foundation/curveParamIntegration.h"

namespace {

// Turns the fuzzer's bytes into a bounded series of edits on one curve, which keeps its state from
// step to step. Each step picks an operation, a vertex id and an interpolation code, applies the
// edit, evaluates the curve, then traps if the keys are out of order. The curve left at the end is
// integrated once.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        // Exhausted input reads as zeros, so an edit begun on the last bytes still gets all its
        // arguments.
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    double real() {
        // Mostly values in [-0.25, 1.25] on a coarse grid (to hit equal and near keys), sometimes raw bits.
        const std::uint8_t kind = byte();
        // Kind 104 gives 0.5; the second byte adds at most 255e-9, so two keys can be equal or
        // differ by a billionth.
        if (kind < 200) return (kind - 40) / 128.0 + byte() * 1e-9;
        double v = 0.0;
        std::uint64_t bits = 0;
        // The raw bits can form any double, NaN and infinities included.
        for (int k = 0; k < 8; ++k) bits = bits << 8 | byte();
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    sy::CurveParam curve(0, 1, 0, 1, 0, sy::INTERPOLATION_SMOOTH);
    // Holds an unclosed group, a division by zero and an empty text; the modulus in case 7 must
    // match the number of entries.
    static const char* const texts[] = {"id", "x*u", "x*t", "sin(x)+u", "1.5*(x", "x/0", ""};
    for (int step = 0; step < 64 && in.size > 0; ++step) {
        const std::uint8_t op = in.byte() % 16;
        // An id from 0 to 7 need not belong to a vertex of the curve.
        const std::uint32_t id = in.byte() % 8;
        const sy::Interpolation code = in.byte() % 5;
        switch (op) {
        case 0: curve.addCv(in.real(), in.real(), code); break;
        case 1: {
            sy::CurveParam::CVert v;
            v.x = in.real();
            v.y = in.real();
            v.leftX = in.real();
            v.leftY = in.real();
            v.rightX = in.real();
            v.rightY = in.real();
            v.interpolation = code;
            v.id = id;
            curve.setCv(v, in.byte() & 1);
            break;
        }
        case 2: curve.setCvXById(id, in.real()); break;
        case 3: curve.setCvYById(id, in.real()); break;
        case 4: curve.removeCvById(id); break;
        case 5: curve.setCvInterpolationById(id, code); break;
        case 6: curve.setInterpolation(code); break;
        case 7: curve.setExpression(texts[in.byte() % 7]); break;
        case 8: curve.bakeExpression(in.byte() % 12, code); break;
        case 9: curve.scale(in.real()); break;
        case 10: curve.scaleVertex(in.real()); break;
        case 11: curve.limitsBestFit(); break;
        case 12: curve.limitsEnlarge(); break;
        case 13: curve.setState({{'t', in.real()}}, 0); break;
        // Replaces the whole curve, so later steps edit the new one.
        case 14: curve = sy::CurveParam(0, 1, {{in.real(), in.real()}, {in.real(), in.real()}, {in.real(), 1}}, code & 1, "x"); break;
        default: curve.bakeExpression(std::set<double>{in.real(), in.real()}, code); break;
        }
        for (int k = 0; k <= 8; ++k) (void)curve.evaluate(k / 8.0);
        (void)curve.evaluate(in.real());
        // Writing k + 1 < count avoids unsigned wraparound when the count is zero. The negated
        // comparison traps on equal and NaN keys too.
        for (unsigned int k = 1; k + 1 < curve.getCvCount(); ++k)
            if (!(curve.getCv(k)->x < curve.getCv(k + 1)->x)) __builtin_trap();
    }
    sy::CurveParamIntegration walk(curve);
    (void)walk.integrate(0, 1);
    return 0;
}
