#pragma once
// sy::Expression: a parsed infix expression over doubles with single-letter variables and a
// fixed set of named functions. A value type: copies share one immutable tree (the last holder
// frees it), and two expressions are equal exactly when they hold the same tree.

#include <map>
#include <memory>
#include <set>
#include <string>

namespace sy {

class ExpressionAtom;

// The parser's binary operator codes.
enum Operator { OP_ADD = 0, OP_SUB = 1, OP_MULT = 2, OP_DIV = 3, OP_POW = 4 };

// Deepest nesting of sub-texts (groups, function arguments) a text may have; deeper texts are
// invalid. Keeps the parser's recursion bounded.
constexpr int EXPR_MAX_NESTING = 200;
// Most atoms on any path from the root to a leaf of a parsed tree; taller trees are invalid.
// Evaluation, printing and destruction recurse along such paths, so this bounds their stack.
constexpr int EXPR_MAX_HEIGHT = 1000;

class Expression {
public:
    // An empty expression: no tree, no letters.
    Expression();
    Expression(const Expression&) = default;
    Expression(Expression&&) = default;
    Expression& operator=(const Expression&) = default;
    Expression& operator=(Expression&&) = default;
    virtual ~Expression();

    // Non-null exactly when a tree is held.
    virtual operator void*() const;
    // True when no tree is held.
    virtual bool operator!() const;
    // Parses text and replaces tree and letters; a text that is exactly a function name means
    // that function of x. False, leaving the expression empty, when the text is not valid.
    virtual bool set(const std::string& text);
    // The text printed from the tree; empty for an empty expression.
    virtual std::string get() const;
    // The tree's value; a letter missing from the map counts as 0.0; 0.0 when empty.
    virtual double evaluate(const std::map<char, double>& variables) const;

    // The letters the current text uses as variables.
    std::set<char> variablesUsed() const;
    // Whether the current text uses letter as a variable; asks without copying the letters.
    bool usesVariable(char letter) const;
    // Identity of the tree: two empty expressions are equal, two separate parses are not.
    bool operator==(const Expression& other) const;
    bool operator!=(const Expression& other) const;

private:
    struct Parsed;  // a tree with its letters
    std::shared_ptr<const Parsed> _parsed;
};

// The parser: a new tree for text, or null when text is not valid. Adds every variable letter
// it meets to letters. depth is 0 for a whole text and one more for each nested sub-text.
std::unique_ptr<ExpressionAtom> resolve(const std::string& text, std::set<char>& letters,
                                        int depth);

// A new atom of the named function (one of the twenty), which takes argument from the caller.
// Null for any other name, and then argument stays with the caller untouched.
std::unique_ptr<ExpressionAtom> getFunction(const std::string& name,
                                            std::unique_ptr<ExpressionAtom>& argument);

}  // namespace sy
