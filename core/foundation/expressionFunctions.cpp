/*
 * Computes the named functions and prints their calls. Each evaluate obtains its argument's value
 * by recursion through argumentValue and then applies its formula; rnd alone draws a random number
 * before that. Arguments outside a function's domain go to the maths library as they are, and its
 * result is passed up the tree. The generator and the noise table are process-wide objects, and
 * draw takes a lock around the generator.
 */
#include "core/foundation/expressionFunctions.h"

#include <cmath>
#include <mutex>

namespace sy {

// Defined together so that rnd's generator is created before the noise table, in this order.
mt::Random ExprFuncRnd::random(mt::Random::DEFAULT_SEED);
const mt::ValueNoise ExprFuncNoise::vnoise(mt::Random::DEFAULT_SEED);

namespace {
// Constant-initialised, so it exists before any static initialiser could draw.
std::mutex randomLock;
}  // namespace

// The lock covers one draw and is released on return, before rnd evaluates its argument. A nested
// call such as rnd(rnd(1)) therefore never waits on a lock its own thread holds.
std::uint32_t ExprFuncRnd::draw() {
    const std::lock_guard<std::mutex> hold(randomLock);
    return random.next();
}

void ExprFunction::write(std::string& out) const {
    out += name();
    out += '(';
    // A zero stands in for a missing argument because that is the value evaluation uses, so sin
    // without one prints as sin(0).
    if (_argument)
        _argument->write(out);
    else
        out += '0';
    out += ')';
}

double ExprFuncIdentity::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return x;
}

double ExprFuncSin::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::sin(x);
}

double ExprFuncCos::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::cos(x);
}

double ExprFuncTan::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::tan(x);
}

double ExprFuncAsin::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::asin(x);
}

double ExprFuncAcos::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::acos(x);
}

double ExprFuncAtan::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::atan(x);
}

double ExprFuncSinh::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::sinh(x);
}

double ExprFuncCosh::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::cosh(x);
}

double ExprFuncTanh::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::tanh(x);
}

double ExprFuncExp::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::exp(x);
}

// Natural logarithm: log(1) is 0, zero gives negative infinity and a negative x gives nan.
double ExprFuncLog::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::log(x);
}

double ExprFuncSqr::evaluate(const std::map<char, double>& variables) const {
    // Evaluated once and then squared: calling argumentValue twice would draw twice for
    // sqr(rnd(1)) and multiply two different numbers.
    const double x = argumentValue(variables);
    return x * x;
}

double ExprFuncSqrt::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::sqrt(x);
}

double ExprFuncCeil::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::ceil(x);
}

double ExprFuncFloor::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::floor(x);
}

double ExprFuncAbs::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return std::fabs(x);
}

double ExprFuncPhi::evaluate(const std::map<char, double>& variables) const {
    const double x = argumentValue(variables);
    return x * 1.618033988749895;
}

double ExprFuncRnd::evaluate(const std::map<char, double>& variables) const {
    // Taken first, so in rnd(rnd(1)) the outer call uses the earlier number of the sequence.
    const std::uint32_t g = draw();
    const double x = argumentValue(variables);
    // Dividing by the largest 32-bit value makes both ends reachable: g = 0 gives -x and g =
    // 4294967295 gives x.
    return x * (2.0 * (g / 4294967295.0) - 1.0);
}

double ExprFuncNoise::evaluate(const std::map<char, double>& variables) const {
    return vnoise.get(argumentValue(variables));
}

}  // namespace sy
