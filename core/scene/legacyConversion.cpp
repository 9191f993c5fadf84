/*
 * Converts values of older scene data into the forms current components take. For expressions,
 * rangeConvert passes the function text to expressionConvert, which cuts it into tokens, swaps the
 * legacy words and calls itself on the remaining pieces. Point lists go through splineConvert into
 * a position table, which profileCurve scales and wraps as a curve. The matrix builders and
 * sceneCount work on their own.
 */
#include "core/scene/legacyConversion.h"

#include <climits>
#include <cmath>

namespace sy {

namespace {

struct LegacyWord {
    const char* word;
    const char* replacement;
};
const LegacyWord LEGACY_WORDS[] = {
    {"frame", "f"}, {"ftime", "a"}, {"iter", "i"}, {"chdrn", "n"}, {"rec", "0"},
};

const char* legacyReplacement(const std::string& text) {
    for (const LegacyWord& entry : LEGACY_WORDS) {
        // The whole token has to match, so a longer word such as frames is left alone.
        if (text == entry.word) return entry.replacement;
    }
    return nullptr;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

struct ExpressionToken {
    std::string text;
    bool group = false;  // written back inside brackets
};

// Plain tokens between the operators and bracketed groups, up to the first white space.
std::vector<ExpressionToken> expressionTokens(const std::string& text) {
    std::vector<ExpressionToken> tokens;
    std::string current;
    const auto flush = [&]() {
        // An empty run adds no token, so neighbouring operators leave nothing between them.
        if (!current.empty()) tokens.push_back({current, false});
        current.clear();
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (isBlank(c)) break;
        if (c == '(') {
            flush();
            // level counts brackets opened inside the group, so (a(b)) yields the single token
            // a(b). White space does not end this scan; it cuts the group's text later, when
            // expressionConvert runs on it.
            std::size_t level = 0, close = k + 1;
            for (; close < text.size(); ++close) {
                if (text[close] == '(') {
                    ++level;
                } else if (text[close] == ')') {
                    if (level == 0) break;
                    --level;
                }
            }
            tokens.push_back({text.substr(k + 1, close - (k + 1)), true});
            if (close >= text.size()) return tokens;  // no matching bracket: the group ran to the end
            k = close;
        } else if (isOperator(c)) {
            flush();
            tokens.push_back({std::string(1, c), false});
        } else {
            current += c;
        }
    }
    // Saves the run still open when the loop ends, whether at the end of the text or at white
    // space.
    flush();
    return tokens;
}

}  // namespace

CurveParam rangeConvert(const RangeData& range) {
    // Without this case the range would become a flat 0 that still carries the cosine as its
    // expression.
    if ((range.function == "cos" || range.function == "cos(x)") && range.min == 0.0 && range.max == 0.0) {
        return CurveParam(-1.0, 2.0, 1.0, 1.0, "id");
    }
    return CurveParam(range.lower, range.upper, range.min, range.max, expressionConvert(range.function));
}

CurveParam literalRangeCurve(const RangeData& range) {
    return CurveParam(range.lower, range.upper, range.min, range.max, range.function);
}

std::string expressionConvert(const std::string& text) {
    std::vector<ExpressionToken> tokens = expressionTokens(text);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (const char* replacement = legacyReplacement(tokens[k].text)) {
            tokens[k].text = replacement;
            // The next token is dropped without a look at it, which relies on the word being
            // written with its brackets: frame()*2 becomes f*2.
            if (k + 1 < tokens.size()) tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else if (tokens[k].text != text) {
            // Every token is shorter than a text that is more than one token, so this ends.
            tokens[k].text = expressionConvert(tokens[k].text);
        }
    }
    std::string joined;
    // Brackets are written back in pairs, so a group left open in the text comes out closed: a+(b
    // gives a+(b).
    for (const ExpressionToken& token : tokens) joined += token.group ? "(" + token.text + ")" : token.text;
    return joined;
}

std::map<double, double> splineConvert(const std::vector<mt::Point>& points, bool collapseConstant) {
    std::map<double, double> table;
    if (points.empty()) return table;
    const double y0 = points.front().y;
    if (collapseConstant) {
        bool constant = true;
        for (const mt::Point& p : points) {
            // Negated so that a y that is not a number counts as a difference and prevents the
            // collapse.
            if (!(std::fabs(p.y - y0) <= 1e-8)) {
                constant = false;
                break;
            }
        }
        // The points' own positions are dropped here. A single point counts as constant too: y = 2
        // gives 2 at both 0 and 1, whatever its x.
        if (constant) return {{0.0, y0}, {1.0, y0}};
    }
    for (const mt::Point& p : points) table.emplace(p.x, p.y);
    return table;
}

CurveParam profileCurve(const std::vector<mt::Point>& points, bool collapseConstant, double upper, double factor) {
    std::map<double, double> table = splineConvert(points, collapseConstant);
    if (factor != 1.0) {
        for (auto& entry : table) entry.second *= factor;
    }
    return CurveParam(0.0, upper, table, false, "id");
}

mt::Matrix getTransformation(const mt::Vector& translation, const mt::Vector& rotation, const mt::Vector& scale,
                             double factor) {
    // A new matrix starts as the identity, so each factor below sets just the entries that differ
    // from it.
    mt::Matrix s;
    s[0] = scale.x;
    s[5] = scale.y;
    s[10] = scale.z;
    const double cx = std::cos(rotation.x), sx = std::sin(rotation.x);
    const double cy = std::cos(rotation.y), sy = std::sin(rotation.y);
    const double cz = std::cos(rotation.z), sz = std::sin(rotation.z);
    mt::Matrix rx;  // [1][1], [1][2], [2][1], [2][2]
    rx[5] = cx;
    rx[6] = -sx;
    rx[9] = sx;
    rx[10] = cx;
    mt::Matrix ry;  // [0][0], [0][2], [2][0], [2][2]
    ry[0] = cy;
    ry[2] = -sy;
    ry[8] = sy;
    ry[10] = cy;
    mt::Matrix rz;  // [0][0], [0][1], [1][0], [1][1]
    rz[0] = cz;
    rz[1] = -sz;
    rz[4] = sz;
    rz[5] = cz;
    mt::Matrix t;
    // The move sits in the last row because points are row vectors. As T is multiplied last, scale
    // and rotation leave it untouched.
    t[12] = factor * translation.x;
    t[13] = factor * translation.y;
    t[14] = factor * translation.z;
    return s * rx * ry * rz * t;
}

mt::Matrix turnAboutZ(double a) {
    mt::Matrix r;
    r[0] = std::cos(a);
    // The sine signs are opposite to those of rz above: for a = pi / 2 the x axis turns to +y
    // here, but to -y there.
    r[1] = std::sin(a);
    r[4] = -std::sin(a);
    r[5] = std::cos(a);
    return r;
}

int sceneCount(double value, CountRounding rounding) {
    if (std::isnan(value)) return 0;
    // For -2.5 this gives -3 with floor, and -2 with ceil or truncation.
    const double rounded = rounding == COUNT_FLOOR ? std::floor(value)
                           : rounding == COUNT_CEIL ? std::ceil(value)
                                                    : std::trunc(value);
    // Both limits are tested before the cast, since converting a double outside the range of int
    // is undefined.
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace sy
