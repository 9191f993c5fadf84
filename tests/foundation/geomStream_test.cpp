#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/baseGeomStream.h"
#include "core/foundation/nuCurve.h"
#include "core/foundation/nuPrimitives.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/near.h"

namespace {

const double PI = 3.14159265358979323846;

// The base stream leaves points to a derived stream; this one only counts them.
struct BaseStream : sy::OBaseGeomStream {
    using sy::OBaseGeomStream::operator<<;
    sy::OGeomStream& operator<<(const mt::Point&) override {
        ++points;
        return *this;
    }
    int points = 0;
};

// One step of a walk through the state machine: a value and the state it must leave behind.
struct Step {
    enum Kind { INT, DOUBLE, OPEN, CLOSE, KEYWORD, TOKEN } kind;
    int value;
    int state;
};

void send(sy::OGeomStream& s, const Step& step) {
    switch (step.kind) {
        case Step::INT: s << step.value; break;
        case Step::DOUBLE: s << static_cast<double>(step.value); break;
        case Step::OPEN: s << '['; break;
        case Step::CLOSE: s << ']'; break;
        case Step::KEYWORD: s << static_cast<sy::GEKeyWord>(step.value); break;
        case Step::TOKEN: s << static_cast<sy::GEToken>(step.value); break;
    }
}

void walk(sy::OBaseGeomStream& s, const std::vector<Step>& steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        send(s, steps[k]);
        EXPECT_EQ(s.getStreamState(), steps[k].state);
    }
}

const std::string UNEXPECTED = "Unexpected value for currrent GeometryStream State: ";

}  // namespace

// Every test sees the messages it causes.
class GeomStream : public WithMessages {};
class NuRecords : public WithMessages {};

TEST_F(GeomStream, StartsIgnoringValues) {
    BaseStream s;
    EXPECT_EQ(s.getStreamState(), 0);
    EXPECT_EQ(s.getCurrentKeyword(), sy::GE_BEGIN);
    EXPECT_EQ(s.getCurrentToken(), 0);
    s << 3 << 2.5 << sy::GE_TOKEN_POSITION << ']';
    EXPECT_EQ(s.getStreamState(), 0);
    EXPECT_EQ(s.getCurrentToken(), 0);
    EXPECT_TRUE(_captured.empty());
    EXPECT_EQ(s.getCurrentTransformation(), mt::Matrix());
    EXPECT_EQ(s.getCurrentAttributes().material, -1);
    EXPECT_EQ(s.getCurrentAttributes().name, "");
}

TEST_F(GeomStream, PatchWalksEveryState) {
    using S = Step;
    BaseStream s;
    walk(s, {{S::KEYWORD, 16, 0},
              {S::DOUBLE, 3, 0},  // a count must be an int: error, state kept
              {S::INT, 3, 1},     {S::DOUBLE, 2, 1},  {S::INT, 2, 2},    {S::OPEN, 0, 2},
              {S::INT, 0, 2},     {S::DOUBLE, 0, 2},  {S::CLOSE, 0, 3},  {S::INT, 0, 4},
              {S::DOUBLE, 2, 5},  {S::DOUBLE, 2, 5},  {S::INT, 2, 6},    {S::DOUBLE, 2, 6},
              {S::INT, 2, 7},     {S::OPEN, 0, 7},    {S::DOUBLE, 0, 7}, {S::INT, 1, 7},
              {S::CLOSE, 0, 8},   {S::DOUBLE, 0, 9},  {S::INT, 1, 14},   {S::INT, 1, 14},
              {S::TOKEN, 1, 15},  {S::INT, 1, 15},    {S::DOUBLE, 1, 15}, {S::CLOSE, 0, 14},
              {S::TOKEN, 2, 15},  {S::CLOSE, 0, 14},  {S::CLOSE, 0, 14}});
    // The double in state 0, the double in state 1, the double in state 5, the double in
    // state 6 and the int in state 14, each reported with the state number.
    EXPECT_EQ(_captured.errors, (std::vector<std::string>{UNEXPECTED + "0", UNEXPECTED + "1", UNEXPECTED + "5",
                                                           UNEXPECTED + "6", UNEXPECTED + "14"}));
    EXPECT_EQ(s.getCurrentToken(), sy::GE_TOKEN_TEXCOORD);
}

TEST_F(GeomStream, PatchFirstValuesFromTheExamples) {
    BaseStream s;
    s << sy::GE_PATCH << 3.0;
    ASSERT_EQ(_captured.errors, std::vector<std::string>{UNEXPECTED + "0"});
    EXPECT_EQ(s.getStreamState(), 0);
    s << 3 << 2;
    EXPECT_EQ(s.getStreamState(), 2);
}

TEST_F(GeomStream, PolygonGrammar) {
    using S = Step;
    BaseStream s;
    walk(s, {{S::KEYWORD, 9, 10}, {S::DOUBLE, 1, 10}, {S::INT, 1, 11},   {S::OPEN, 0, 11},
              {S::INT, 4, 11},     {S::DOUBLE, 4, 11}, {S::CLOSE, 0, 14}, {S::INT, 4, 14},
              {S::TOKEN, 1, 15},   {S::CLOSE, 0, 14},  {S::TOKEN, 2, 15}, {S::DOUBLE, 0, 15},
              {S::CLOSE, 0, 14},   {S::KEYWORD, 10, 10}, {S::INT, 2, 11}, {S::CLOSE, 0, 14}});
    // Numbers out of place in a polygon are ignored, never reported.
    EXPECT_TRUE(_captured.empty());
    EXPECT_EQ(s.getCurrentToken(), 0);  // keyword 10 resets the token
}

TEST_F(GeomStream, PointsReachTheDerivedStreamInAnyState) {
    BaseStream s;
    s << mt::Point{1, 2, 3};
    s.AddPoint(mt::Point{1, 2, 3});  // the base's AddPoint does nothing
    EXPECT_EQ(s.points, 1);
}

TEST_F(GeomStream, GroupKeywordsKeepStateAndToken) {
    BaseStream s;
    s << sy::GE_PATCH << 2 << 2 << '[' << ']' << 0 << 1 << 2 << 2 << '[' << ']' << 0 << 1 << sy::GE_TOKEN_POSITION;
    ASSERT_EQ(s.getStreamState(), 15);
    for (int k : {0, 2, 4, 5, 3, 1, 11, 12, 13, 15, 17, 1000, -3}) {
        SCOPED_TRACE(k);
        s << static_cast<sy::GEKeyWord>(k);
        EXPECT_EQ(s.getCurrentKeyword(), k);
        EXPECT_EQ(s.getStreamState(), 15);
        EXPECT_EQ(s.getCurrentToken(), sy::GE_TOKEN_POSITION);
    }
}

TEST_F(GeomStream, KeywordsSetTheirStates) {
    struct Case {
        sy::GEKeyWord keyword;
        int state;
        bool tokenReset;
    };
    const Case cases[] = {{sy::GE_TRANSFORM, 16, false}, {sy::GE_MATERIAL, 12, false}, {sy::GE_NAME, 14, false},
                          {sy::GE_POLYGON, 10, true},    {sy::GE_POLYGON_MESH, 10, true}, {sy::GE_PATCH, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        BaseStream s;
        s << sy::GE_NAME << sy::GE_TOKEN_NAME;  // token 4, state 15
        s << c.keyword;
        EXPECT_EQ(s.getStreamState(), c.state);
        EXPECT_EQ(s.getCurrentToken(), c.tokenReset ? 0 : sy::GE_TOKEN_NAME);
    }
}

TEST_F(GeomStream, TransformConcatenatesAfterTheCurrentMatrix) {
    BaseStream s;
    s << sy::GE_TRANSFORM << mt::translation({1, 0, 0}) << mt::translation({0, 2, 0});
    EXPECT_TRUE(nearMatrix(s.getCurrentTransformation(), mt::translation({1, 2, 0}), 1e-15));

    // T * M: a point is moved by the earlier matrix first. (1, 0, 0) translated to (2, 0, 0),
    // then turned a quarter about z, lands on (0, 2, 0).
    BaseStream r;
    r << sy::GE_TRANSFORM << mt::translation({1, 0, 0}) << mt::rotationZ(PI / 2);
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * r.getCurrentTransformation(), mt::Point{0, 2, 0}, 1e-12));

    // A group restores the matrix before it; a matrix outside a transform is ignored.
    const mt::Matrix before = r.getCurrentTransformation();
    r << sy::GE_ATTRIBUTE_BEGIN << sy::GE_TRANSFORM << mt::scaling(2, 2, 2);
    EXPECT_NE(r.getCurrentTransformation(), before);
    r << sy::GE_ATTRIBUTE_END;
    EXPECT_EQ(r.getCurrentTransformation(), before);
    r << sy::GE_MATERIAL << mt::scaling(3, 3, 3);
    EXPECT_EQ(r.getCurrentTransformation(), before);
    // Keyword 2 keeps state 16 but is no transform command.
    r << sy::GE_TRANSFORM << sy::GE_BEGIN << mt::scaling(3, 3, 3);
    EXPECT_EQ(r.getCurrentTransformation(), before);
}

TEST_F(GeomStream, StacksPushAndPopInPairs) {
    BaseStream s;
    s << sy::GE_TRANSFORM_BEGIN << sy::GE_TRANSFORM << mt::translation({1, 0, 0}) << sy::GE_MATERIAL << 4;
    s << sy::GE_TRANSFORM_END;  // pops the matrix only
    EXPECT_EQ(s.getCurrentTransformation(), mt::Matrix());
    EXPECT_EQ(s.getCurrentAttributes().material, 4);

    s << sy::GE_BEGIN << sy::GE_TRANSFORM << mt::translation({0, 1, 0}) << sy::GE_MATERIAL << 5;
    s << sy::GE_END;
    EXPECT_EQ(s.getCurrentTransformation(), mt::Matrix());
    EXPECT_EQ(s.getCurrentAttributes().material, 4);

    // More pops than pushes keep the first entries.
    s << sy::GE_END << sy::GE_ATTRIBUTE_END << sy::GE_TRANSFORM_END << sy::GE_END;
    EXPECT_EQ(s.getCurrentTransformation(), mt::Matrix());
    EXPECT_EQ(s.getCurrentAttributes().material, 4);
}

TEST_F(GeomStream, MaterialBelongsToTheGroup) {
    BaseStream s;
    s << sy::GE_ATTRIBUTE_BEGIN << sy::GE_MATERIAL << 5;
    EXPECT_EQ(s.getCurrentAttributes().material, 5);
    s << 6;  // further ints overwrite
    EXPECT_EQ(s.getCurrentAttributes().material, 6);
    s << 7.0;  // a double is no material id
    EXPECT_EQ(s.getCurrentAttributes().material, 6);
    s << sy::GE_ATTRIBUTE_END;
    EXPECT_EQ(s.getCurrentAttributes().material, -1);
}

TEST_F(GeomStream, Names) {
    BaseStream s;
    s << sy::GE_TOKEN_NAME << std::string("X");  // no token expected, no name
    EXPECT_EQ(s.getCurrentAttributes().name, "");
    s << sy::GE_NAME << std::string("X");  // no token yet
    EXPECT_EQ(s.getCurrentAttributes().name, "");
    s << sy::GE_TOKEN_NAME << std::string("C1");
    EXPECT_EQ(s.getCurrentAttributes().name, "C1");
    EXPECT_EQ(s.getStreamState(), 15);  // until ']' or the next keyword
    s << ']';
    EXPECT_EQ(s.getStreamState(), 14);
    s << std::string("C2");  // outside the list
    EXPECT_EQ(s.getCurrentAttributes().name, "C1");

    const int id = s.declareString("node");
    s << sy::GE_NAME << sy::GE_TOKEN_NAME << id;
    EXPECT_EQ(s.getCurrentAttributes().nameId, id);
    EXPECT_EQ(s.getStreamState(), 14);
    EXPECT_EQ(s.getCurrentAttributes().name, "C1");

    // Only keyword 8 names: a group keyword in between keeps state and token but not the command.
    s << sy::GE_NAME << sy::GE_TOKEN_NAME << sy::GE_BEGIN << std::string("C3") << 9;
    EXPECT_EQ(s.getCurrentAttributes().name, "C1");
    EXPECT_EQ(s.getCurrentAttributes().nameId, id);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(GeomStream, StringTable) {
    BaseStream s;
    EXPECT_EQ(s.declareString("a"), 0);
    EXPECT_EQ(s.declareString("b"), 1);
    EXPECT_EQ(s.declareString("a"), 2);  // never merged
    EXPECT_EQ(s.getString(0), "a");
    EXPECT_EQ(s.getString(1), "b");
    EXPECT_EQ(s.getString(2), "a");
    // Unknown ids answer an empty string rather than failing.
    EXPECT_EQ(s.getString(3), "");
    EXPECT_EQ(s.getString(-1), "");
}

TEST_F(GeomStream, AddOperationsMatchTheOperators) {
    BaseStream a, b;
    const mt::Matrix m = mt::translation({1, 2, 3});
    a << sy::GE_PATCH << 2.0 << 2 << sy::GE_TRANSFORM << m << sy::GE_NAME << sy::GE_TOKEN_NAME << std::string("n")
      << ']' << sy::GE_MATERIAL << 3 << sy::GE_POLYGON << 1 << '[' << 3 << ']' << mt::Normal{} << mt::Hpoint{};
    b.AddKeyWord(sy::GE_PATCH);
    b.AddFloat(2.0);
    b.AddNumber(2);
    b.AddKeyWord(sy::GE_TRANSFORM);
    b.AddMatrix(m);
    b.AddKeyWord(sy::GE_NAME);
    b.AddToken(sy::GE_TOKEN_NAME);
    b.AddString("n");
    b.End();
    b.AddKeyWord(sy::GE_MATERIAL);
    b.AddNumber(3);
    b.AddKeyWord(sy::GE_POLYGON);
    b.AddNumber(1);
    b.Begin();
    b.AddNumber(3);
    b.End();
    b.AddNormal(mt::Normal{});
    b.AddHpoint(mt::Hpoint{});
    EXPECT_EQ(a.getStreamState(), b.getStreamState());
    EXPECT_EQ(a.getStreamState(), 14);
    EXPECT_EQ(a.getCurrentKeyword(), b.getCurrentKeyword());
    EXPECT_EQ(a.getCurrentTransformation(), b.getCurrentTransformation());
    EXPECT_EQ(b.getCurrentTransformation(), m);
    EXPECT_EQ(b.getCurrentAttributes().name, "n");
    EXPECT_EQ(b.getCurrentAttributes().material, 3);
    EXPECT_EQ(_captured.errors, (std::vector<std::string>{UNEXPECTED + "0", UNEXPECTED + "0"}));
}

namespace {

// Writes every value as one short text, to compare what a record sends with a hand-written list.
struct RecordingStream : BaseStream {
    using BaseStream::operator<<;
    sy::OGeomStream& operator<<(const mt::Point& p) override {
        points.push_back(p);
        log.push_back("P");
        return *this;
    }
    sy::OGeomStream& operator<<(int i) override {
        log.push_back(std::to_string(i));
        return BaseStream::operator<<(i);
    }
    sy::OGeomStream& operator<<(char c) override {
        log.push_back(std::string(1, c));
        return BaseStream::operator<<(c);
    }
    sy::OGeomStream& operator<<(sy::GEKeyWord k) override {
        log.push_back("K" + std::to_string(k));
        return BaseStream::operator<<(k);
    }
    sy::OGeomStream& operator<<(sy::GEToken t) override {
        log.push_back("T" + std::to_string(t));
        return BaseStream::operator<<(t);
    }
    std::vector<std::string> log;
    std::vector<mt::Point> points;
};

}  // namespace

TEST_F(NuRecords, PlaneWritesOnePatch) {
    RecordingStream s;
    s << sy::NuPlane{2.0, 1};
    const std::vector<std::string> expected = {"K16", "2", "2", "[", "0", "0", "1", "1", "]", "0", "1",
                                               "2",   "2", "[", "0", "0", "1", "1", "]", "0", "1",
                                               "T1",  "[", "P", "P", "P", "P", "]"};
    EXPECT_EQ(s.log, expected);
    // (s (0.5 - j / n), s (i / n - 0.5), 0), rows i, j fastest.
    const std::vector<mt::Point> corners = {{1, -1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    ASSERT_EQ(s.points.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(nearPoint(s.points[k], corners[k], 1e-15)) << k;
    EXPECT_EQ(s.getStreamState(), 14);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(NuRecords, SolidsPlaceTheirPoints) {
    struct Case {
        const char* name;
        std::vector<mt::Point> points;
        std::size_t index;  // i * (nu + 1) + j
        mt::Point expected;
    };
    auto patchOf = [](auto record) {
        RecordingStream s;
        s << record;
        return s.points;
    };
    // nu = 4, nv = 2 throughout, so t = pi j / 2 and i / nv = i / 2.
    const Case cases[] = {
        // i = 0, j = 0: p = -pi/2, the south pole.
        {"sphere pole", patchOf(sy::NuSphere{1.0, 4, 2}), 0, {0, 0, -1}},
        // i = 1, j = 1: p = 0, t = pi/2: (-sin t, cos t, 0).
        {"sphere equator", patchOf(sy::NuSphere{1.0, 4, 2}), 6, {-1, 0, 0}},
        // i = 2, j = 2: t = pi: (0, -r, (1 - 0.5) h).
        {"cylinder", patchOf(sy::NuCylinder{2.0, 4.0, 4, 2}), 12, {0, -2, 2}},
        // i = 1, j = 1: q = 0.5 r = 1, height (0.5 - 0.5) h = 0.
        {"cone", patchOf(sy::NuCone{2.0, 4.0, 4, 2}), 6, {-1, 0, 0}},
        // i = 0, j = 3: q = r, t = 3 pi / 2: (r, 0, z).
        {"disk rim", patchOf(sy::NuDisk{2.0, 3.0, 4, 2}), 3, {2, 0, 3}},
        // i = 2: q = 0, the centre at height z.
        {"disk centre", patchOf(sy::NuDisk{2.0, 3.0, 4, 2}), 11, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.points.size(), 15u);
        EXPECT_TRUE(nearPoint(c.points[c.index], c.expected, 1e-12));
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(NuRecords, CountsThatCannotBeWrittenWriteNothing) {
    RecordingStream s;
    s << sy::NuSphere{1.0, 2147483647, 2};
    EXPECT_TRUE(s.log.empty());
}

TEST(NuCurve, DataHoldsPointsButNoKnots) {
    sy::NuCurveData c;
    c.setCvCount(2);
    ASSERT_EQ(c.getCvCount(), 2);
    const mt::Hpoint p = c.getCv(1);
    EXPECT_EQ(p.w, 1.0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_TRUE(c.setCv(1, {1, 2, 3, 4}));
    EXPECT_EQ(c.getCv(1).z, 3.0);
    EXPECT_FALSE(c.setCv(2, {1, 2, 3, 4}));
    EXPECT_FALSE(c.setCv(-1, {1, 2, 3, 4}));
    c.setCvCount(-5);
    EXPECT_EQ(c.getCvCount(), 0);
    c.setOrder(3);
    EXPECT_EQ(c.getOrder(), 3);
    EXPECT_EQ(c.getKnotCount(), 0);
    EXPECT_FALSE(c.setKnot(0, 1.0));
    EXPECT_EQ(c.getKnot(0), 0.0);
    EXPECT_TRUE(nearPoint(c.evaluate(0.5), mt::Point{}, 0.0));
}
