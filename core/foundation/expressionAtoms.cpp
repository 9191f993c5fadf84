#include "core/foundation/expressionAtoms.h"

#include <charconv>
#include <cmath>

namespace sy {

std::string ExpressionAtom::str() const {
    std::string out;
    write(out);
    return out;
}

void ExprConstant::write(std::string& out) const {
    // to_chars with a precision prints as %g does in the "C" locale, whatever the host's locale.
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, _value, std::chars_format::general, 6);
    out.append(buffer, written.ptr);
}

double ExprVariable::evaluate(const std::map<char, double>& variables) const {
    const auto found = variables.find(_letter);
    return found == variables.end() ? 0.0 : found->second;
}

void ExprParenthesis::write(std::string& out) const {
    if (!_inner) return;
    out += '(';
    _inner->write(out);
    out += ')';
}

void ExprOpNeg::write(std::string& out) const {
    if (!_operand) return;
    out += '-';
    _operand->write(out);
}

void ExprBinary::write(std::string& out) const {
    if (!complete()) return;
    _left->write(out);
    out += _symbol;
    _right->write(out);
}

double ExprOpAdd::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    const double left = _left->evaluate(variables);
    return left + _right->evaluate(variables);
}

double ExprOpSub::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    const double left = _left->evaluate(variables);
    return left - _right->evaluate(variables);
}

double ExprOpMult::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    const double left = _left->evaluate(variables);
    return left * _right->evaluate(variables);
}

double ExprOpDiv::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    const double left = _left->evaluate(variables);
    return left / _right->evaluate(variables);
}

double ExprOpPow::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    const double exponent = _right->evaluate(variables);
    return std::pow(_left->evaluate(variables), exponent);
}

}  // namespace sy
