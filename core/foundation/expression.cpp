#include "core/foundation/expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/foundation/expressionAtoms.h"
#include "core/foundation/expressionFunctions.h"

namespace sy {

namespace {

// The names the parser reads as functions; "exp2" and "rndabs" are read but have no function,
// so a text using them is invalid.
const char* const FUNCTION_NAMES[] = {"id",   "sin",  "cos",   "tan",    "asin", "acos",
                                      "atan", "sinh", "cosh",  "tanh",   "exp",  "exp2",
                                      "log",  "sqr",  "sqrt",  "ceil",   "floor", "rndabs",
                                      "rnd",  "abs",  "phi",   "noise"};

bool isFunctionName(std::string_view token) {
    for (const char* name : FUNCTION_NAMES)
        if (token == name) return true;
    return false;
}

bool isOperator(std::string_view token, Operator& op) {
    if (token.size() != 1) return false;
    switch (token[0]) {
        case '+': op = OP_ADD; return true;
        case '-': op = OP_SUB; return true;
        case '*': op = OP_MULT; return true;
        case '/': op = OP_DIV; return true;
        case '^': op = OP_POW; return true;
        default: return false;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumber(std::string_view token) {
    if (token.empty()) return false;
    return std::all_of(token.begin(), token.end(), [](char c) { return isDigit(c) || c == '.'; });
}

// The decimal value of the longest leading part of a number token that reads as a decimal
// number: digits, at most one point, digits. A lone point is 0. False for a value too large
// for a double: the grammar has no infinity, so such a constant could not be printed back.
bool numberValue(std::string_view token, double& value) {
    std::size_t end = 0;
    while (end < token.size() && isDigit(token[end])) ++end;
    bool nonzeroWhole = std::any_of(token.begin(), token.begin() + end, [](char c) { return c != '0'; });
    if (end < token.size() && token[end] == '.') {
        ++end;
        while (end < token.size() && isDigit(token[end])) ++end;
    }
    const std::string_view part = token.substr(0, end);
    value = 0.0;
    if (part == ".") return true;
    const std::from_chars_result read =
        std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) {
        value = 0.0;  // too many zeros after the point reads as 0
        return !nonzeroWhole;
    }
    return true;
}

// Hands out the tokens of a text one by one: operator characters, group contents (without
// their parentheses; an unmatched "(" takes the rest) and the runs of other characters between
// them. One at a time, so that a text found invalid early is not split any further.
class Tokens {
public:
    explicit Tokens(std::string_view text) : _text(text) {}

    bool next(std::string_view& token) {
        if (_hasPending) {
            token = _pending;
            _hasPending = false;
            return true;
        }
        const std::size_t start = _pos;  // of the current token, which runs up to the scan
        Operator op;
        for (std::size_t i = _pos; i < _text.size(); ++i) {
            std::string_view special;
            if (_text[i] == '(') {
                std::size_t close = i + 1;
                for (int open = 1; close < _text.size(); ++close) {
                    if (_text[close] == '(') ++open;
                    if (_text[close] == ')' && --open == 0) break;
                }
                special = _text.substr(i + 1, close - (i + 1));  // may be empty
                _pos = close < _text.size() ? close + 1 : close;
            } else if (isOperator(_text.substr(i, 1), op)) {
                special = _text.substr(i, 1);
                _pos = i + 1;
            } else {
                continue;
            }
            if (i == start) {
                token = special;
            } else {
                token = _text.substr(start, i - start);
                _pending = special;
                _hasPending = true;
            }
            return true;
        }
        _pos = _text.size();
        if (start == _text.size()) return false;
        token = _text.substr(start);
        return true;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
    std::string_view _pending;
    bool _hasPending = false;
};

// An atom with the number of atoms on the longest path from it down to a leaf.
struct Parsed {
    AtomPtr atom;
    int height = 0;
};

bool withinHeight(int height) { return height <= EXPR_MAX_HEIGHT; }

AtomPtr combine(Operator op, AtomPtr left, AtomPtr right) {
    switch (op) {
        case OP_ADD: return std::make_unique<ExprOpAdd>(std::move(left), std::move(right));
        case OP_SUB: return std::make_unique<ExprOpSub>(std::move(left), std::move(right));
        case OP_MULT: return std::make_unique<ExprOpMult>(std::move(left), std::move(right));
        case OP_DIV: return std::make_unique<ExprOpDiv>(std::move(left), std::move(right));
        case OP_POW: return std::make_unique<ExprOpPow>(std::move(left), std::move(right));
    }
    return nullptr;
}

// Combines, left to right, the neighbours of every operator the pass takes; the others stay.
template <class Takes>
bool reducePass(std::vector<Parsed>& operands, std::vector<Operator>& ops, Takes takes) {
    std::vector<Parsed> keptOperands;
    std::vector<Operator> keptOps;
    keptOperands.reserve(operands.size());
    keptOperands.push_back(std::move(operands[0]));
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (!takes(ops[k])) {
            keptOps.push_back(ops[k]);
            keptOperands.push_back(std::move(operands[k + 1]));
            continue;
        }
        Parsed& left = keptOperands.back();
        Parsed& right = operands[k + 1];
        const int height = std::max(left.height, right.height) + 1;
        if (!withinHeight(height)) return false;
        left.atom = combine(ops[k], std::move(left.atom), std::move(right.atom));
        left.height = height;
    }
    operands.swap(keptOperands);
    ops.swap(keptOps);
    return true;
}

bool parse(std::string_view text, std::set<char>& letters, int depth, Parsed& result) {
    if (depth > EXPR_MAX_NESTING) return false;
    Tokens tokens(text);
    std::string_view token;
    bool more = tokens.next(token);

    std::vector<Parsed> operands;
    std::vector<Operator> ops;
    bool expectOperand = true;
    bool negate = false;
    // Runs of operators that will chain into one left-deep line of the tree; a run as long as
    // the height limit makes the text invalid, found before the rest is read.
    int sums = 0, productRun = 0, powerRun = 0;
    // At the very first token only one minus negates; a second one is read as binary.
    if (more && token == "-") {
        negate = true;
        expectOperand = false;
        more = tokens.next(token);
    }
    for (; more; more = tokens.next(token)) {
        if (token.empty()) break;  // an empty group ends the reading
        Operator op;
        if (isOperator(token, op)) {
            if (!expectOperand) {
                ops.push_back(op);
                expectOperand = true;
                if (op == OP_POW) {
                    ++powerRun;
                } else if (op == OP_MULT || op == OP_DIV) {
                    ++productRun;
                    powerRun = 0;
                } else {
                    ++sums;
                    productRun = powerRun = 0;
                }
                if (std::max({sums, productRun, powerRun}) >= EXPR_MAX_HEIGHT) return false;
            } else if (op == OP_SUB) {
                negate = true;  // several in a row still negate once
            } else {
                return false;
            }
            continue;
        }
        Parsed operand;
        if (isFunctionName(token)) {
            std::string_view argumentText;
            if (!tokens.next(argumentText)) break;  // a trailing name is dropped
            Parsed argument;
            if (!parse(argumentText, letters, depth + 1, argument)) return false;
            operand.atom = getFunction(std::string(token), argument.atom);
            if (!operand.atom) return false;
            operand.height = argument.height + 1;
        } else if (isNumber(token)) {
            double value = 0.0;
            if (!numberValue(token, value)) return false;
            operand.atom = std::make_unique<ExprConstant>(value);
            operand.height = 1;
        } else if (token.size() == 1) {
            operand.atom = std::make_unique<ExprVariable>(token[0]);
            operand.height = 1;
            letters.insert(token[0]);
        } else {
            if (token == text) return false;  // nothing left to split
            Parsed inner;
            if (!parse(token, letters, depth + 1, inner)) return false;
            operand.atom = std::make_unique<ExprParenthesis>(std::move(inner.atom));
            operand.height = inner.height + 1;
        }
        if (negate) {
            operand.atom = std::make_unique<ExprOpNeg>(std::move(operand.atom));
            ++operand.height;
            negate = false;
        }
        if (!withinHeight(operand.height)) return false;
        operands.push_back(std::move(operand));
        expectOperand = false;
    }

    if (operands.size() != ops.size() + 1) return false;
    if (!reducePass(operands, ops, [](Operator op) { return op == OP_POW; })) return false;
    if (!reducePass(operands, ops, [](Operator op) { return op == OP_MULT || op == OP_DIV; }))
        return false;
    if (!reducePass(operands, ops, [](Operator op) { return op == OP_ADD || op == OP_SUB; }))
        return false;
    result = std::move(operands[0]);
    return true;
}

}  // namespace

std::unique_ptr<ExpressionAtom> resolve(const std::string& text, std::set<char>& letters,
                                        int depth) {
    Parsed result;
    if (!parse(text, letters, depth, result)) return nullptr;
    return std::move(result.atom);
}

std::unique_ptr<ExpressionAtom> getFunction(const std::string& name,
                                            std::unique_ptr<ExpressionAtom>& argument) {
    using Make = AtomPtr (*)(AtomPtr&);
    struct Entry {
        const char* name;
        Make make;
    };
    static const Entry entries[] = {
        {"id", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncIdentity>(std::move(a)); }},
        {"sin", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncSin>(std::move(a)); }},
        {"cos", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncCos>(std::move(a)); }},
        {"tan", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncTan>(std::move(a)); }},
        {"asin", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncAsin>(std::move(a)); }},
        {"acos", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncAcos>(std::move(a)); }},
        {"atan", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncAtan>(std::move(a)); }},
        {"sinh", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncSinh>(std::move(a)); }},
        {"cosh", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncCosh>(std::move(a)); }},
        {"tanh", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncTanh>(std::move(a)); }},
        {"exp", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncExp>(std::move(a)); }},
        {"log", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncLog>(std::move(a)); }},
        {"sqr", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncSqr>(std::move(a)); }},
        {"sqrt", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncSqrt>(std::move(a)); }},
        {"ceil", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncCeil>(std::move(a)); }},
        {"floor", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncFloor>(std::move(a)); }},
        {"abs", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncAbs>(std::move(a)); }},
        {"phi", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncPhi>(std::move(a)); }},
        {"rnd", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncRnd>(std::move(a)); }},
        {"noise", [](AtomPtr& a) -> AtomPtr { return std::make_unique<ExprFuncNoise>(std::move(a)); }},
    };
    for (const Entry& entry : entries)
        if (name == entry.name) return entry.make(argument);
    return nullptr;
}

struct Expression::Parsed {
    std::unique_ptr<ExpressionAtom> root;
    std::set<char> letters;
};

Expression::Expression() = default;

Expression::~Expression() = default;

Expression::operator void*() const { return _parsed ? const_cast<Expression*>(this) : nullptr; }

bool Expression::operator!() const { return !_parsed; }

bool Expression::set(const std::string& text) {
    auto parsed = std::make_shared<Parsed>();
    parsed->root = isFunctionName(text) ? resolve(text + "(x)", parsed->letters, 0) : resolve(text, parsed->letters, 0);
    if (!parsed->root) {
        _parsed.reset();
        return false;
    }
    _parsed = std::move(parsed);
    return true;
}

std::string Expression::get() const { return _parsed ? _parsed->root->str() : std::string(); }

double Expression::evaluate(const std::map<char, double>& variables) const {
    return _parsed ? _parsed->root->evaluate(variables) : 0.0;
}

std::set<char> Expression::variablesUsed() const { return _parsed ? _parsed->letters : std::set<char>(); }

bool Expression::usesVariable(char letter) const { return _parsed && _parsed->letters.count(letter) != 0; }

bool Expression::operator==(const Expression& other) const { return _parsed == other._parsed; }

bool Expression::operator!=(const Expression& other) const { return !(*this == other); }

}  // namespace sy
