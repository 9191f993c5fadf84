#include "core/foundation/expression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/expressionAtoms.h"
#include "core/foundation/expressionFunctions.h"
#include "core/foundation/random.h"
#include "tests/support/capturingHandler.h"

namespace {

const std::map<char, double> X3 = {{'x', 3.0}, {'u', 0.5}};

struct ValueCase {
    const char* text;
    bool valid;
    double value;  // with x = 3 and u = 0.5
};

const ValueCase valueCases[] = {
    // Every operator is left-associative; a leading minus binds tightest.
    {"2^3^2", true, 64},
    {"8/4/2", true, 1},
    {"10-4-3", true, 3},
    {"-2^2", true, 4},
    {"-x^2", true, 9},
    {"2^-1", true, 0.5},
    {"2+3*4", true, 14},
    {"2*3+4^2", true, 22},
    {"2^3*2", true, 16},
    {"-x", true, -3},
    {"2*-x", true, -6},
    {"x---x", true, 6},  // several minus signs after an operator negate once
    {"x-(-x)", true, 6},
    {"(x+1)*2", true, 8},
    {"u*x+u", true, 2},
    {"y", true, 0},  // a letter missing from the map counts as 0
    {"1.2.3", true, 1.2},
    {".5", true, 0.5},
    {".", true, 0},
    {"5.", true, 5},
    {"007", true, 7},
    {"sin", true, std::sin(3.0)},
    {"sin(x", true, std::sin(3.0)},  // an unmatched group takes the rest
    {"sin((x))", true, std::sin(3.0)},
    {"sin(x)^2", true, std::sin(3.0) * std::sin(3.0)},
    {"-sin(x)*2", true, -2 * std::sin(3.0)},
    {"id", true, 3},
    {"x()+1", true, 3},  // reading stops at the first empty group
    {"x()", true, 3},
    // Invalid texts.
    {"x + 1", false, 0},
    {" x", false, 0},
    {"1e5", false, 0},
    {"2x", false, 0},
    {"ab", false, 0},
    {"2(x)", false, 0},
    {"(x)(y)", false, 0},
    {"sin x", false, 0},
    {"sin-x", false, 0},
    {"sin()", false, 0},
    {"2*sin", false, 0},  // a trailing function name is dropped
    {"sin(x)(y)", false, 0},
    {"Sin(x)", false, 0},
    {"x+", false, 0},
    {"*x", false, 0},
    {"+x", false, 0},
    {"--x", false, 0},  // only one leading minus negates
    {"-*x", false, 0},
    {"x*+y", false, 0},
    {"x+-", false, 0},
    {"exp2(x)", false, 0},
    {"rndabs(x)", false, 0},
    {"exp2", false, 0},
    {"rndabs", false, 0},
    {"", false, 0},
    {"()", false, 0},
    {"()+x", false, 0},
    {"x+()", false, 0},
    {"(", false, 0},
    {"sin(x+)", false, 0},
    {"((ab))", false, 0},
};

TEST(Expression, ValuesAndValidity) {
    for (const ValueCase& c : valueCases) {
        SCOPED_TRACE(c.text);
        sy::Expression e;
        ASSERT_EQ(e.set(c.text), c.valid);
        EXPECT_EQ(!e, !c.valid);
        EXPECT_EQ(static_cast<void*>(e) != nullptr, c.valid);
        if (c.valid)
            EXPECT_DOUBLE_EQ(e.evaluate(X3), c.value);
        else
            EXPECT_EQ(e.evaluate(X3), 0.0);
    }
}

TEST(Expression, AConstantBeyondTheLargestDoubleIsInvalid) {
    sy::Expression e;
    // 10^308 fits a double; 10^309 and a 309-digit run of nines do not.
    const std::string fits = "1" + std::string(308, '0');
    ASSERT_TRUE(e.set(fits + ".5"));
    EXPECT_EQ(e.evaluate({}), 1e308);
    for (const std::string& text : {"1" + std::string(309, '0'), std::string(309, '9'), "x+" + fits + "0.25"}) {
        EXPECT_FALSE(e.set(text)) << text.size();
        EXPECT_TRUE(!e);
    }
    // Tiny values are not too large: they read as 0.
    ASSERT_TRUE(e.set("0." + std::string(400, '0') + "1"));
    EXPECT_EQ(e.evaluate({}), 0.0);
}

TEST(Expression, AllTwentyFunctions) {
    // Reference values at 0.5 from Python's math module.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"id(0.5)", 0.5},
        {"sin(0.5)", 0.47942553860420301},
        {"cos(0.5)", 0.87758256189037276},
        {"tan(0.5)", 0.54630248984379048},
        {"asin(0.5)", 0.52359877559829893},
        {"acos(0.5)", 1.0471975511965979},
        {"atan(0.5)", 0.46364760900080609},
        {"sinh(0.5)", 0.52109530549374738},
        {"cosh(0.5)", 1.1276259652063807},
        {"tanh(0.5)", 0.46211715726000974},
        {"exp(0.5)", 1.6487212707001282},
        {"log(0.5)", -0.69314718055994529},
        {"sqr(0.5)", 0.25},
        {"sqrt(0.5)", 0.70710678118654757},
        {"ceil(0.5)", 1},
        {"floor(0-0.5)", -1},
        {"abs(0-0.5)", 0.5},
        {"phi(0.5)", 0.80901699437494745},
        {"rnd(0)", 0},
        {"noise(1)", (sy::ExprFuncNoise::vnoise.tableEntry(0) / 2 +
                      sy::ExprFuncNoise::vnoise.tableEntry(1) +
                      sy::ExprFuncNoise::vnoise.tableEntry(2) / 2) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sy::Expression e;
        ASSERT_TRUE(e.set(c.text));
        EXPECT_DOUBLE_EQ(e.evaluate({}), c.value);
    }
}

TEST(Expression, OutOfDomainFollowsTheFloatingPointLibrary) {
    sy::Expression e;
    for (const char* text : {"sqrt(0-1)", "log(0-1)", "asin(2)", "0/0", "(0-2)^0.5", "noise(1/0)"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(e.set(text));
        EXPECT_TRUE(std::isnan(e.evaluate({})));
    }
    ASSERT_TRUE(e.set("1/0"));
    EXPECT_EQ(e.evaluate({}), std::numeric_limits<double>::infinity());
    ASSERT_TRUE(e.set("log(0)"));
    EXPECT_EQ(e.evaluate({}), -std::numeric_limits<double>::infinity());
}

struct PrintCase {
    const char* text;
    const char* printed;
};

const PrintCase printCases[] = {
    {"sin", "sin(x)"},
    {"(x)", "x"},
    {"((x))", "(x)"},  // a longer group keeps one pair
    {"(x+1)*2", "(x+1)*2"},
    {"sin((x))", "sin(x)"},
    {"sin(x", "sin(x)"},
    {"2*-x", "2*-x"},
    {"x---y", "x--y"},
    {"-2^2", "-2^2"},
    {"x()+1", "x"},
    {"0.5", "0.5"},
    {"100", "100"},
    {"0.0001", "0.0001"},
    // Where the shortest form would take an exponent, the digits are written out, so the text
    // reads back.
    {"0.00001", "0.00001"},
    {"1234567", "1234570"},
    {"123456", "123456"},
    {"999999.5", "1000000"},
    {"0.000012345678", "0.0000123457"},
    {"0.1234567", "0.123457"},
    {"1.2.3", "1.2"},
    {".", "0"},
    {"0012.50", "12.5"},
};

TEST(Expression, PrintsFromTheTree) {
    for (const PrintCase& c : printCases) {
        SCOPED_TRACE(c.text);
        sy::Expression e;
        ASSERT_TRUE(e.set(c.text));
        EXPECT_EQ(e.get(), c.printed);
    }
    sy::Expression e;
    EXPECT_EQ(e.get(), "");
    EXPECT_FALSE(e.set("1.23457e+06"));  // the grammar reads no exponent
    // Every printed constant reads back to the same six digits.
    for (const char* text : {"0.00001", "1234567", "0.000000000123", "98765432100000"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(e.set(text));
        sy::Expression again;
        ASSERT_TRUE(again.set(e.get()));
        EXPECT_EQ(again.get(), e.get());
    }
}

TEST(Expression, TreeShape) {
    std::set<char> letters;
    // The exponent groups to the left: (2^3)^2.
    std::unique_ptr<sy::ExpressionAtom> tree = sy::resolve("2^3^2", letters, 0);
    auto* pow = dynamic_cast<const sy::ExprOpPow*>(tree.get());
    ASSERT_NE(pow, nullptr);
    EXPECT_NE(dynamic_cast<const sy::ExprOpPow*>(pow->left()), nullptr);
    EXPECT_NE(dynamic_cast<const sy::ExprConstant*>(pow->right()), nullptr);
    // A one-letter group yields no parenthesis atom, a longer one does.
    tree = sy::resolve("(x)", letters, 0);
    EXPECT_NE(dynamic_cast<const sy::ExprVariable*>(tree.get()), nullptr);
    tree = sy::resolve("(x+1)", letters, 0);
    EXPECT_NE(dynamic_cast<const sy::ExprParenthesis*>(tree.get()), nullptr);
    EXPECT_EQ(letters, (std::set<char>{'x'}));
    EXPECT_EQ(sy::resolve("x+", letters, 0), nullptr);
}

TEST(Expression, GetFunctionKnowsTwentyNames) {
    for (const char* name : {"id", "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh",
                             "tanh", "exp", "log", "sqr", "sqrt", "ceil", "floor", "abs", "phi",
                             "rnd", "noise"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<sy::ExpressionAtom> argument = std::make_unique<sy::ExprVariable>('x');
        std::unique_ptr<sy::ExpressionAtom> function = sy::getFunction(name, argument);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(argument, nullptr);  // taken
        EXPECT_EQ(dynamic_cast<const sy::ExprFunction&>(*function).name(), name);
        EXPECT_EQ(function->str(), std::string(name) + "(x)");
    }
    for (const char* name : {"exp2", "rndabs", "SIN", ""}) {
        SCOPED_TRACE(name);
        std::unique_ptr<sy::ExpressionAtom> argument = std::make_unique<sy::ExprVariable>('x');
        EXPECT_EQ(sy::getFunction(name, argument), nullptr);
        EXPECT_NE(argument, nullptr);  // left with the caller
    }
}

TEST(Expression, MissingChildrenAreHarmless) {
    const sy::ExprOpAdd add(nullptr, std::make_unique<sy::ExprConstant>(1));
    const sy::ExprOpPow pow(std::make_unique<sy::ExprConstant>(2), nullptr);
    const sy::ExprOpNeg neg(nullptr);
    const sy::ExprParenthesis group(nullptr);
    const sy::ExprFuncCos cos(nullptr);
    for (const sy::ExpressionAtom* atom : {static_cast<const sy::ExpressionAtom*>(&add),
                                           static_cast<const sy::ExpressionAtom*>(&pow),
                                           static_cast<const sy::ExpressionAtom*>(&neg),
                                           static_cast<const sy::ExpressionAtom*>(&group)}) {
        EXPECT_EQ(atom->evaluate({}), 0.0);
        EXPECT_EQ(atom->str(), "");
    }
    EXPECT_EQ(cos.evaluate({}), 1.0);  // the function of 0
    EXPECT_EQ(cos.str(), "cos(0)");
}

TEST(Expression, LettersFollowTheCurrentText) {
    sy::Expression e;
    ASSERT_TRUE(e.set("x*u+sin(t)"));
    EXPECT_EQ(e.variablesUsed(), (std::set<char>{'t', 'u', 'x'}));
    const sy::Expression copy = e;
    for (char letter : {'t', 'u', 'x'}) EXPECT_TRUE(copy.usesVariable(letter)) << letter;
    EXPECT_FALSE(copy.usesVariable('i'));
    ASSERT_TRUE(e.set("i*x"));
    EXPECT_TRUE(e.usesVariable('i'));
    EXPECT_FALSE(copy.usesVariable('i'));  // a copy keeps the letters of its own text
    ASSERT_TRUE(e.set("x*2"));
    EXPECT_EQ(e.variablesUsed(), (std::set<char>{'x'}));
    ASSERT_TRUE(e.set("sin"));  // the appended (x)
    EXPECT_EQ(e.variablesUsed(), (std::set<char>{'x'}));
    EXPECT_FALSE(e.set("y+"));
    EXPECT_TRUE(e.variablesUsed().empty());
    EXPECT_FALSE(e.usesVariable('x'));
    EXPECT_FALSE(e.usesVariable('y'));
    EXPECT_EQ(e.get(), "");
}

TEST(Expression, EqualityIsIdentityOfTheTree) {
    sy::Expression a, b;
    EXPECT_TRUE(a == b);  // both empty
    ASSERT_TRUE(a.set("x+1"));
    ASSERT_TRUE(b.set("x+1"));
    EXPECT_TRUE(a != b);  // separate parses
    sy::Expression copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.get(), "x+1");
    ASSERT_TRUE(a.set("x"));  // the copy keeps the shared tree alive
    EXPECT_TRUE(copy != a);
    EXPECT_EQ(copy.evaluate(X3), 4.0);
    EXPECT_FALSE(a.set("x+"));
    EXPECT_TRUE(a == sy::Expression());
}

TEST_F(WithMessages, SetReportsNothing) {
    sy::Expression e;
    e.set("x+");
    e.set("x+1");
    EXPECT_TRUE(_captured.empty());
}

// rnd draws from a process-wide generator; a copy of it steps alongside, so the checks hold
// whatever was drawn before.
double uniform(mt::Random& shadow) { return 2.0 * shadow.get() - 1.0; }

TEST(Expression, RndDrawsInTheFixedOrder) {
    sy::Expression e;
    mt::Random shadow = sy::ExprFuncRnd::random;

    ASSERT_TRUE(e.set("rnd(1)"));
    EXPECT_EQ(e.evaluate({}), uniform(shadow));

    ASSERT_TRUE(e.set("rnd(0)"));  // still draws
    EXPECT_EQ(e.evaluate({}), 0.0);
    shadow.next();
    ASSERT_TRUE(e.set("rnd"));
    EXPECT_EQ(e.evaluate(X3), 3.0 * uniform(shadow));

    ASSERT_TRUE(e.set("rnd(1)-rnd(2)"));  // left before right
    double first = uniform(shadow), second = uniform(shadow);
    EXPECT_EQ(e.evaluate({}), first - 2.0 * second);

    ASSERT_TRUE(e.set("(2+rnd(1))^rnd(1)"));  // the exponent first
    first = uniform(shadow);
    second = uniform(shadow);
    EXPECT_EQ(e.evaluate({}), std::pow(2.0 + second, first));

    ASSERT_TRUE(e.set("rnd(1+rnd(1))"));  // the draw comes before the argument
    first = uniform(shadow);
    second = uniform(shadow);
    EXPECT_EQ(e.evaluate({}), (1.0 + second) * first);

    const sy::ExprFuncRnd bare(nullptr);  // draws without an argument too
    EXPECT_EQ(bare.evaluate({}), 0.0);
    shadow.next();
    EXPECT_EQ(sy::ExprFuncRnd::random.next(), shadow.next());
}

// Rebuilds on several threads share rnd's generator: together they draw exactly the values one
// thread would have drawn, none twice and none lost.
TEST(ExpressionThreads, RndDrawsWholeValuesOfTheOneSequence) {
    const int THREADS = 4, DRAWS = 20000;
    mt::Random shadow = sy::ExprFuncRnd::random;
    sy::Expression e;
    ASSERT_TRUE(e.set("rnd(1)"));
    std::vector<std::vector<double>> drawn(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&drawn, t, e] {
            for (int k = 0; k < DRAWS; ++k) drawn[t].push_back(e.evaluate({}));
        });
    for (std::thread& t : threads) t.join();
    std::vector<double> all, expected;
    for (const std::vector<double>& d : drawn) all.insert(all.end(), d.begin(), d.end());
    for (int k = 0; k < THREADS * DRAWS; ++k) expected.push_back(uniform(shadow));
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    // The generator goes on where the single sequence would.
    EXPECT_EQ(sy::ExprFuncRnd::random.next(), shadow.next());
}

TEST(Expression, ProcessWideGeneratorsStartFromSeed4357) {
    mt::Random fresh(4357);
    // The first rnd(1) after load answers 2 * 0.81733006 - 1; the noise table starts with its
    // negative.
    EXPECT_DOUBLE_EQ(uniform(fresh), 0.63466012003707228);
    EXPECT_DOUBLE_EQ(sy::ExprFuncNoise::vnoise.tableEntry(0), -0.63466012003707228);
}

std::string nested(int depth, const std::string& inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')');
}

std::string chain(int terms, const std::string& op) {
    std::string text = "x";
    for (int i = 1; i < terms; ++i) text += op + "x";
    return text;
}

TEST(Expression, NestingIsBounded) {
    sy::Expression e;
    // k groups around x+1 put its parse at depth k.
    ASSERT_TRUE(e.set(nested(sy::EXPR_MAX_NESTING, "x+1")));
    EXPECT_EQ(e.get(), nested(sy::EXPR_MAX_NESTING - 1, "(x+1)"));
    EXPECT_EQ(e.evaluate(X3), 4.0);
    EXPECT_FALSE(e.set(nested(sy::EXPR_MAX_NESTING + 1, "x+1")));

    std::string functions = "x";
    for (int i = 0; i < sy::EXPR_MAX_NESTING; ++i) functions = "abs(" + functions + ")";
    EXPECT_TRUE(e.set(functions));
    EXPECT_FALSE(e.set("abs(" + functions + ")"));

    EXPECT_FALSE(e.set(std::string(100000, '(')));
    EXPECT_FALSE(e.set(nested(100000, "x")));
}

TEST(Expression, TreeHeightIsBounded) {
    sy::Expression e;
    // A chain of n terms is a left-deep tree n atoms tall.
    ASSERT_TRUE(e.set(chain(sy::EXPR_MAX_HEIGHT, "+")));
    EXPECT_EQ(e.evaluate(X3), 3.0 * sy::EXPR_MAX_HEIGHT);
    EXPECT_EQ(e.get(), chain(sy::EXPR_MAX_HEIGHT, "+"));
    EXPECT_FALSE(e.set(chain(sy::EXPR_MAX_HEIGHT + 1, "+")));
    EXPECT_FALSE(e.set(chain(100000, "^")));
    EXPECT_FALSE(e.set(chain(1000000, "/")));
    EXPECT_FALSE(e.set(chain(100000, "--")));
    // Chains within groups add up.
    const std::string half = chain(sy::EXPR_MAX_HEIGHT / 2, "*");
    EXPECT_FALSE(e.set("(" + half + ")*" + half + "*x"));
    // Wide but shallow trees are fine.
    std::string wide = "(" + chain(500, "+") + ")";
    for (int i = 1; i < 100; ++i) wide += "+(" + chain(500, "+") + ")";
    ASSERT_TRUE(e.set(wide));
    EXPECT_EQ(e.evaluate(X3), 3.0 * 500 * 100);
}

}  // namespace
