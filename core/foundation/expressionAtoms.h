#pragma once
// sy::ExpressionAtom: a node of a parsed expression tree. An atom owns its children; a tree is
// immutable once built. A missing child is harmless: the atom evaluates to 0.0 and prints as
// the empty text.

#include <map>
#include <memory>
#include <string>

namespace sy {

class ExpressionAtom {
public:
    virtual ~ExpressionAtom() = default;
    virtual double evaluate(const std::map<char, double>& variables) const = 0;
    // The atom's text; built by write, so a tree prints in time linear in its text.
    virtual std::string str() const;
    // Appends the atom's text to out.
    virtual void write(std::string& out) const = 0;
};

using AtomPtr = std::unique_ptr<ExpressionAtom>;

// A constant as expression text: six significant digits, in fixed notation even where the
// shortest form would take an exponent (1e-05 is written 0.00001, 1.23457e+06 as 1234570),
// because the grammar reads no exponent and a printed text must read back. Non-finite values
// print as inf or nan.
std::string formatConstant(double value);

class ExprConstant : public ExpressionAtom {
public:
    explicit ExprConstant(double value) : _value(value) {}
    double evaluate(const std::map<char, double>&) const override { return _value; }
    // formatConstant of the value.
    void write(std::string& out) const override;
    double value() const { return _value; }

private:
    double _value;
};

class ExprVariable : public ExpressionAtom {
public:
    explicit ExprVariable(char letter) : _letter(letter) {}
    double evaluate(const std::map<char, double>& variables) const override;
    void write(std::string& out) const override { out += _letter; }
    char letter() const { return _letter; }

private:
    char _letter;
};

class ExprParenthesis : public ExpressionAtom {
public:
    explicit ExprParenthesis(AtomPtr inner) : _inner(std::move(inner)) {}
    double evaluate(const std::map<char, double>& variables) const override {
        return _inner ? _inner->evaluate(variables) : 0.0;
    }
    void write(std::string& out) const override;
    const ExpressionAtom* inner() const { return _inner.get(); }

private:
    AtomPtr _inner;
};

class ExprOpNeg : public ExpressionAtom {
public:
    explicit ExprOpNeg(AtomPtr operand) : _operand(std::move(operand)) {}
    double evaluate(const std::map<char, double>& variables) const override {
        return _operand ? -_operand->evaluate(variables) : 0.0;
    }
    void write(std::string& out) const override;
    const ExpressionAtom* operand() const { return _operand.get(); }

private:
    AtomPtr _operand;
};

// Shared by the five binary operators: two children and the operator character between them.
class ExprBinary : public ExpressionAtom {
public:
    ExprBinary(AtomPtr left, AtomPtr right, char symbol)
        : _left(std::move(left)), _right(std::move(right)), _symbol(symbol) {}
    void write(std::string& out) const override;
    const ExpressionAtom* left() const { return _left.get(); }
    const ExpressionAtom* right() const { return _right.get(); }

protected:
    bool complete() const { return _left && _right; }
    AtomPtr _left;
    AtomPtr _right;

private:
    char _symbol;
};

class ExprOpAdd : public ExprBinary {
public:
    ExprOpAdd(AtomPtr left, AtomPtr right) : ExprBinary(std::move(left), std::move(right), '+') {}
    double evaluate(const std::map<char, double>& variables) const override;
};

class ExprOpSub : public ExprBinary {
public:
    ExprOpSub(AtomPtr left, AtomPtr right) : ExprBinary(std::move(left), std::move(right), '-') {}
    double evaluate(const std::map<char, double>& variables) const override;
};

class ExprOpMult : public ExprBinary {
public:
    ExprOpMult(AtomPtr left, AtomPtr right) : ExprBinary(std::move(left), std::move(right), '*') {}
    double evaluate(const std::map<char, double>& variables) const override;
};

class ExprOpDiv : public ExprBinary {
public:
    ExprOpDiv(AtomPtr left, AtomPtr right) : ExprBinary(std::move(left), std::move(right), '/') {}
    double evaluate(const std::map<char, double>& variables) const override;
};

// Evaluates the exponent before the base: the order matters once rnd draws on both sides.
class ExprOpPow : public ExprBinary {
public:
    ExprOpPow(AtomPtr left, AtomPtr right) : ExprBinary(std::move(left), std::move(right), '^') {}
    double evaluate(const std::map<char, double>& variables) const override;
};

}  // namespace sy
