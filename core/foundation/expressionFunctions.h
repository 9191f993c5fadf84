/*
 * Gives expression trees their named functions: a base class holds the argument and does the
 * printing, and each subclass supplies a name and a formula. Printing runs from the shared write
 * through the virtual name and on into the argument's own write. Evaluation runs from a subclass's
 * evaluate through argumentValue down the tree. Two functions rely on process-wide state, the
 * generator behind rnd and the table behind noise; the others depend on nothing but their
 * argument's value.
 */
#pragma once
// sy::ExprFunction: an atom applying one of the twenty named functions to its argument, which
// it owns. A missing argument counts as 0.0 and prints as "0".

#include <cstdint>
#include <map>
#include <string>

#include "core/foundation/expressionAtoms.h"
#include "core/foundation/noise.h"
#include "core/foundation/random.h"

namespace sy {

// Unlike the other atoms with children, a function whose argument is missing still prints a full
// call. Subclasses inherit the constructor, so each is built from its argument alone.
class ExprFunction : public ExpressionAtom {
public:
    // Takes over the argument, which may be null.
    explicit ExprFunction(AtomPtr argument) : _argument(std::move(argument)) {}
    void write(std::string& out) const override;
    // Printed by write in front of the parenthesis, so it has to be a name the parser accepts or
    // the printed text will not read back.
    virtual std::string name() const = 0;
    // Lends the argument for inspection: null when there is none, and valid only while this atom
    // lives.
    const ExpressionAtom* argument() const { return _argument.get(); }

protected:
    // Keeps the null test in one place for the subclasses' formulas. Without an argument the
    // function is applied to 0.0, so cos and exp then give 1, not 0.
    double argumentValue(const std::map<char, double>& variables) const {
        return _argument ? _argument->evaluate(variables) : 0.0;
    }

private:
    AtomPtr _argument;
};

// Returns its argument unchanged, yet the call stays visible in the printed text as id(...).
class ExprFuncIdentity : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "id"; }
};

// Takes its angle in radians, as cos and tan do.
class ExprFuncSin : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "sin"; }
};

class ExprFuncCos : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "cos"; }
};

class ExprFuncTan : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "tan"; }
};

// Answers in radians, from -pi/2 to pi/2; an argument outside [-1, 1], such as 2, gives nan.
class ExprFuncAsin : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "asin"; }
};

// Answers in radians, from 0 to pi, with the same domain as asin.
class ExprFuncAcos : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "acos"; }
};

class ExprFuncAtan : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "atan"; }
};

class ExprFuncSinh : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "sinh"; }
};

class ExprFuncCosh : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "cosh"; }
};

class ExprFuncTanh : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "tanh"; }
};

// Grows fast enough to leave the range of a double: exp(1000) is infinity.
class ExprFuncExp : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "exp"; }
};

class ExprFuncLog : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "log"; }
};

// The square, not the root: sqr(3) is 9, while sqrt(9) is 3.
class ExprFuncSqr : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "sqr"; }
};

// A negative argument gives nan.
class ExprFuncSqrt : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "sqrt"; }
};

// Rounds towards positive infinity: 1.2 becomes 2 and -1.2 becomes -1.
class ExprFuncCeil : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "ceil"; }
};

// Rounds towards negative infinity: 1.2 becomes 1 and -1.2 becomes -2.
class ExprFuncFloor : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "floor"; }
};

class ExprFuncAbs : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "abs"; }
};

// Multiplies by a fixed factor, so phi(1) is the factor itself, 1.618033988749895.
class ExprFuncPhi : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "phi"; }
};

// x times a number drawn uniformly from [-1, 1]. Draws before evaluating its argument, and
// draws even without one.
class ExprFuncRnd : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    // The same variables can give a different value on each call, so caching a result or
    // evaluating once more than needed changes what later calls see.
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "rnd"; }

    // Process-wide and never reseeded: every evaluation of rnd anywhere advances it. Rebuilds on
    // several threads draw through draw(), which holds a lock for each value, so each gets
    // whole values of the one sequence; read it directly only while nothing draws.
    static mt::Random random;
    static std::uint32_t draw();
};

// The process-wide value noise at x. Its table is filled at load and only read.
class ExprFuncNoise : public ExprFunction {
public:
    using ExprFunction::ExprFunction;
    double evaluate(const std::map<char, double>& variables) const override;
    std::string name() const override { return "noise"; }

    // Const and separate from the generator of rnd, so no draw can change the noise during a run.
    static const mt::ValueNoise vnoise;
};

}  // namespace sy
