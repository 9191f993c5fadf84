#pragma once
// sy::CurveParam: a parameter that varies over u in [0, 1]. A piecewise curve through control
// vertices (start and end vertex kept apart from the sorted interior ones), a value range for the
// editor, a limit mode naming which bounds are fixed, and an expression that post-processes the
// curve's value with the state variables the caller supplies. A plain value: copies share only the
// expression's parse tree.

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/expression.h"

namespace sy {

// Interpolation codes of a vertex. Kept a plain 32-bit integer: stored records and the editor hand
// codes over as numbers, and codes outside 0..3 are carried without a range check.
using Interpolation = std::int32_t;
constexpr Interpolation INTERPOLATION_LINEAR = 0;    // handles on the vertex
constexpr Interpolation INTERPOLATION_SMOOTH = 1;    // handles computed from the neighbours
constexpr Interpolation INTERPOLATION_MIRRORED = 2;  // caller's handles, point-symmetric in the editor
constexpr Interpolation INTERPOLATION_FREE = 3;      // caller's handles

// Limit modes: which range bounds are fixed.
using Limits = std::int32_t;
constexpr Limits LIMITS_NONE = 0;
constexpr Limits LIMITS_MIN = 1;
constexpr Limits LIMITS_MAX = 2;
constexpr Limits LIMITS_BOTH = 3;

class CurveParam {
public:
    struct CVert {
        double x = 0.0, y = 0.0;
        double leftX = 0.0, leftY = 0.0;    // absolute position of the handle towards the previous vertex
        double rightX = 0.0, rightY = 0.0;  // absolute position of the handle towards the next vertex
        Interpolation interpolation = INTERPOLATION_SMOOTH;
        std::uint32_t id = 0;  // 0 start, 1 end, 2 and above interior

        bool operator<(const CVert& other) const { return x < other.x; }
    };

    CurveParam();
    CurveParam(double min, double max, double startY, double midY, double endY, Interpolation interpolation);
    CurveParam(double min, double max, double startY, double endY, const std::string& expression);
    CurveParam(double min, double max, const std::map<double, double>& points, bool linear,
               const std::string& expression);
    // Declared so that a move copies: a moved-from state must not keep the stamp of its contents.
    CurveParam(const CurveParam&) = default;
    CurveParam& operator=(const CurveParam&) = default;
    // Virtual as its evaluation is: the host's curve value derives from it.
    virtual ~CurveParam() = default;
    // Exchanges every part, each state with its stamp; allocates nothing, so a copy made first
    // and swapped in replaces a curve whole or not at all.
    void swap(CurveParam& other) noexcept;

    // The curve's value at u with the expression applied to it.
    virtual double evaluate(double u) const;
    // The curve's own value at u, clamped to [0, 1], without the expression.
    virtual double evaluateCurve(double u) const;

    double getMin() const { return _min; }
    double getMax() const { return _max; }
    void setMin(double value) { _min = value; }
    void setMax(double value) { _max = value; }
    Limits getLimit() const { return _limit; }
    void setLimit(Limits mode) { _limit = mode; }
    bool hasMinLimit() const { return _limit == LIMITS_MIN || _limit == LIMITS_BOTH; }
    bool hasMaxLimit() const { return _limit == LIMITS_MAX || _limit == LIMITS_BOTH; }

    bool hasExpression() const;
    std::string getExpression() const;
    // On a text that does not parse the previous text is set again and false answered.
    bool setExpression(const std::string& text);
    // No expression: evaluate answers the curve's own value.
    void clearExpression() { _expression = Expression(); }
    void getExprUsedVariables(std::set<char>& letters) const;
    // The expression itself, for comparing parse trees by identity.
    const Expression& getExpressionObject() const { return _expression; }
    // The seed is not used: the generator behind rnd is never reseeded.
    void setState(const std::map<char, double>& variables, unsigned long seed);

    // Vertex pointers are lent, valid until the next change of the curve.
    unsigned int getCvCount() const { return static_cast<unsigned int>(_cvs.size()) + 2; }
    const CVert* getCv(unsigned int index) const;
    const CVert* getCvById(std::uint32_t id) const;
    Interpolation getCvInterpolationById(std::uint32_t id) const;
    // True when some interior vertex has |y| > eps; the start and end vertex are not looked at.
    bool isNotZero(double eps) const;

    bool setCv(const CVert& vertex, bool add);
    // Answers true even when the moved vertex is refused (it then stays where it was).
    bool setCvXById(std::uint32_t id, double x);
    // Answers true even when the moved interior vertex is refused.
    bool setCvYById(std::uint32_t id, double y);
    // Answers the id of the vertex that took the point, the new id even when it was refused.
    std::uint32_t addCv(double x, double y, Interpolation interpolation);
    bool removeCvById(std::uint32_t id);
    bool clearCvs();
    bool setInterpolation(Interpolation code);
    bool setCvInterpolationById(std::uint32_t id, Interpolation code);
    bool makeTangents();

    // Replace the curve by samples of its own value; refused when the expression reads letters
    // other than x and u.
    bool bakeExpression(const std::set<double>& positions, Interpolation interpolation);
    bool bakeExpression(int count, Interpolation interpolation);

    void scale(double factor);
    void scaleVertex(double factor);
    void bakeAndScale(double factor, const std::set<double>& positions);

    void limitsBestFit();
    void limitsEnlarge();

private:
    CVert& vertexAt(unsigned int index);
    CVert* findById(std::uint32_t id);
    bool acceptable(const CVert& vertex) const;
    void multiplyValues(double factor);
    // Shared by both forms of bakeExpression: positions ascending, each with its own index.
    template <class Positions>
    bool bake(const Positions& positions, Interpolation interpolation);

    double _min = 0.0, _max = 1.0;
    std::vector<CVert> _cvs;  // interior vertices, sorted by x
    CVert _start, _end;
    Limits _limit = LIMITS_NONE;
    Expression _expression;
    std::map<char, double> _state;
    std::uint64_t _stateStamp = 0;  // names the state's contents for the evaluation scratch
};

// Writes "(x, y)" with the stream's current number format.
std::ostream& operator<<(std::ostream& os, const CurveParam::CVert& vertex);

}  // namespace sy
