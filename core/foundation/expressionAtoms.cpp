/*
 * Turns parsed expression trees into numbers and back into text. Both jobs walk the tree
 * recursively: evaluate asks the children for their values and combines them, while write appends
 * to one string shared by the whole walk, which str creates. Neither walk changes an atom, and
 * constants go through formatConstant so that finite values come out in plain digits.
 */
#include "core/foundation/expressionAtoms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sy {

std::string ExpressionAtom::str() const {
    std::string out;
    write(out);
    return out;
}

std::string formatConstant(double value) {
    // to_chars with a precision prints as %g does in the "C" locale, whatever the host's locale.
    char buffer[64];
    const std::string general(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                                    std::chars_format::general, 6).ptr);
    // General format switches to an exponent only for a decimal exponent below -4 or of 6 and
    // more, so 0.0001 and 123457 return here as they are.
    if (general.find('e') == std::string::npos || !std::isfinite(value)) return general;

    // "-d.ddddde+XX": the rounded digits and the decimal exponent, written out in full.
    const std::string scientific(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::scientific, 5).ptr);
    const std::size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    // Collects the digits without sign and point, then drops trailing zeros: 0.00001 arrives as
    // 1.00000e-05 and leaves just 1.
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (scientific[k] != '.') digits += scientific[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);

    std::string plain = negative ? "-" : "";
    if (exponent < 0) {
        plain += "0.";
        // The first digit takes one decimal place itself, so exponent -5 needs four zeros before
        // it: 0.00001.
        plain.append(static_cast<std::size_t>(-exponent - 1), '0');
        plain += digits;
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        // 1234567 rounds to digits 123457 with exponent 6, so seven integer places need one zero
        // of padding: 1234570.
        if (digits.size() <= intDigits) {
            plain += digits;
            plain.append(intDigits - digits.size(), '0');
        } else {
            plain += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return plain;
}

void ExprConstant::write(std::string& out) const { out += formatConstant(_value); }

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

// Adds no parentheses of its own; grouping shows only where the tree holds an ExprParenthesis.
void ExprBinary::write(std::string& out) const {
    if (!complete()) return;
    _left->write(out);
    out += _symbol;
    _right->write(out);
}

double ExprOpAdd::evaluate(const std::map<char, double>& variables) const {
    if (!complete()) return 0.0;
    // The left value gets its own statement because C++ leaves the operand order of + open, and
    // rnd draws on both sides must come in a fixed order.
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
