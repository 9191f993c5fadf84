#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveDataType.h"
#include "host/files/hyperFile.h"
#include "host/interface/console.h"
#include "host/interface/registry.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "host/values/baseContainer.h"
#include "tests/support/idTable.h"
#include "tests/support/standinFixture.h"

namespace {

using CVert = sy::CurveParam::CVert;

// Handle positions are absolute here, as in a level 3 record. The id comes last in this argument
// list, whereas the record puts it before the coordinates.
CVert vertex(double x, double y, double lx, double ly, double rx, double ry, sy::Interpolation code, std::uint32_t id) {
    CVert v;
    v.x = x, v.y = y, v.leftX = lx, v.leftY = ly, v.rightX = rx, v.rightY = ry;
    v.interpolation = code;
    v.id = id;
    return v;
}

// Start (0, 0.1) and end (1, 0.9), both linear; a free vertex id 2 at (0.5, 0.3) with handles
// (0.4, 0.35) and (0.6, 0.25); range [-0.5, 2], maximum fixed, expression x*2.
CurveDataType sample() {
    // A default curve already holds the start (id 0) and the end (id 1), so their heights are
    // merely moved. Id 2 does not exist yet, and passing true lets setCv add it.
    CurveDataType c;
    c.setCvYById(0, 0.1);
    c.setCvYById(1, 0.9);
    EXPECT_TRUE(c.setCv(vertex(0.5, 0.3, 0.4, 0.35, 0.6, 0.25, 3, 2), true));
    c.setMin(-0.5);
    c.setMax(2.0);
    c.setLimit(2);
    EXPECT_TRUE(c.setExpression("x*2"));
    return c;
}

// Gives the double that is left after a value has passed through a float. Records store floats, so
// 0.1 comes back as about 0.10000000149, and comparing it with the plain double 0.1 would fail.
double f(double v) { return static_cast<float>(v); }

// The pointer may come straight from a lookup that found nothing. ASSERT_NE then leaves this
// helper before the pointer is used, but the calling test goes on.
void expectVertex(const CVert* v, const CVert& want) {
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->id, want.id);
    EXPECT_DOUBLE_EQ(v->x, want.x);
    EXPECT_DOUBLE_EQ(v->y, want.y);
    EXPECT_DOUBLE_EQ(v->leftX, want.leftX);
    EXPECT_DOUBLE_EQ(v->leftY, want.leftY);
    EXPECT_DOUBLE_EQ(v->rightX, want.rightX);
    EXPECT_DOUBLE_EQ(v->rightY, want.rightY);
    EXPECT_EQ(v->interpolation, want.interpolation);
}

// Takes the first level of each entry's id in the order the entries were added, so a comparison
// with an expected list checks the order as well as the content.
std::vector<LONG> descriptionIds(const Description& desc) {
    std::vector<LONG> ids;
    for (const auto& e : desc.standinEntries()) ids.push_back(e.id[0].id);
    return ids;
}

// Holds its own class object, so reading, writing and parameter calls work without registering the
// type. The flags and value members are the output arguments of the last get or set, there for the
// test to inspect.
class CurveData : public WithStandin {
protected:
    CurveDataTypeClass cls;
    LONG flags = 0;
    GeData value;

    // Clears both outputs first. A refused id can then be recognised by flags 0 and type DA_NIL
    // instead of showing leftovers of the previous call.
    bool get(const CurveDataType& c, LONG id) {
        flags = 0;
        value = GeData();
        return cls.GetParameter(&c, DescID(DescLevel(id)), value, flags);
    }
    // Clears the flags so that DESCFLAGS_HANDLED after the call can only come from SetDParameter
    // itself.
    bool set(CurveDataType& c, LONG id, const GeData& v) {
        flags = 0;
        return cls.SetDParameter(&c, DescID(DescLevel(id)), v, flags);
    }
};

}  // namespace

TEST_F(CurveData, ConstructorsBuildTheCoreCurves) {
    // The arguments are minimum, maximum, start height, end height and expression text, as the
    // getters below confirm.
    const CurveDataType presets(0.0f, 2.0f, 0.5f, 1.5f, String("x*2"));
    EXPECT_EQ(presets.getMin(), 0.0);
    EXPECT_EQ(presets.getMax(), 2.0);
    EXPECT_EQ(presets.getCv(0)->y, 0.5);
    EXPECT_EQ(presets.getCv(1)->y, 1.5);
    EXPECT_EQ(presets.getExpression(), sy::CurveParam(0, 2, 0.5, 1.5, "x*2").getExpression());

    // The form with six numbers yields a curve that also has an interior vertex with id 2; later
    // tests use it wherever they need one.
    const sy::CurveParam core(0, 1, 0, 1, 0, 1);
    const CurveDataType copied(core);
    EXPECT_EQ(copied.getExpressionObject(), core.getExpressionObject());  // the tree is shared
    EXPECT_EQ(copied.getCvById(2)->y, 1.0);

    // One map entry at x 0.5 plus the start and the end makes three vertices. The last argument
    // decides the interpolation code of all three: 1 when set, 0 otherwise.
    for (int smooth : {0, 1}) {
        const CurveDataType points(0.0f, 1.0f, {{0.5, 1.0}}, String("id"), smooth);
        ASSERT_EQ(points.getCvCount(), 3u);
        for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(points.getCv(i)->interpolation, smooth ? 1 : 0);
    }
}

// Compare treats expressions as equal by the identity of their tree, not by their text. Copying
// has to share the tree, or a fresh copy would count as changed.
TEST_F(CurveData, CopiesShareTheTreeAndCompareEqualWhileSeparateParsesDiffer) {
    const CurveDataType a = sample();
    CurveDataType b;
    EXPECT_TRUE(cls.CopyData(&a, &b, nullptr));
    EXPECT_EQ(cls.Compare(&a, &b), 0);
    EXPECT_EQ(b.getCvById(2)->leftY, 0.35);
    EXPECT_EQ(b.getLimit(), 2);
    // The second sample() parses "x*2" again and so owns another tree, which is enough for the
    // answer 1. The cast binds the temporary to a reference so that its address can be taken; it
    // lives until the statement ends.
    EXPECT_EQ(cls.Compare(&a, &static_cast<const CurveDataType&>(sample())), 1);  // same text, own tree
    EXPECT_FALSE(cls.CopyData(nullptr, &b, nullptr));
    EXPECT_FALSE(cls.CopyData(&a, nullptr, nullptr));
    // A missing operand answers 0, the same as equality, so a caller cannot tell the two apart
    // from the result.
    EXPECT_EQ(cls.Compare(&a, nullptr), 0);

    // The allocated object is a default curve with just its start and end. It goes back through
    // FreeData, which also has to accept null.
    CustomDataType* made = cls.AllocData();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CurveDataType*>(made)->getCvCount(), 2u);
    cls.FreeData(made);
    cls.FreeData(nullptr);
}

// Each case applies one change to a copy of the same base. The copy shares the base's tree, so any
// difference Compare reports comes from that change alone.
TEST_F(CurveData, CompareLooksAtVerticesExpressionRangeAndLimitOnly) {
    const CurveDataType base(sy::CurveParam(0, 1, 0, 0.5, 0, 1));
    struct Case {
        const char* what;
        void (*change)(CurveDataType&);
        LONG want;
    };
    const Case cases[] = {
        {"nothing", [](CurveDataType&) {}, 0},
        {"state", [](CurveDataType& c) { c.setState({{'t', 2.0}}, 0); }, 0},
        {"interior id", [](CurveDataType& c) {
             // The vertex is copied by value before it is removed, so nothing is read through the
             // curve's pointer afterwards. Putting it back under id 9 leaves position, handles and
             // code as they were, and Compare must ignore the new id.
             CVert v = *c.getCvById(2);
             c.removeCvById(2);
             v.id = 9;
             c.setCv(v, true);
         }, 0},
        {"start y", [](CurveDataType& c) { c.setCvYById(0, 0.25); }, 1},
        {"end y", [](CurveDataType& c) { c.setCvYById(1, 0.25); }, 1},
        {"interior y", [](CurveDataType& c) { c.setCvYById(2, 0.75); }, 1},
        {"interpolation", [](CurveDataType& c) { c.setCvInterpolationById(2, 3); }, 1},
        {"one more vertex", [](CurveDataType& c) { c.addCv(0.25, 0.1, 1); }, 1},
        {"expression reparsed", [](CurveDataType& c) { c.setExpression(c.getExpression()); }, 1},
        {"min", [](CurveDataType& c) { c.setMin(-1); }, 1},
        {"max", [](CurveDataType& c) { c.setMax(2); }, 1},
        {"limit", [](CurveDataType& c) { c.setLimit(3); }, 1},
    };
    for (const Case& k : cases) {
        CurveDataType c = base;
        k.change(c);
        EXPECT_EQ(cls.Compare(&base, &c), k.want) << k.what;
    }
    // Not-a-number equals not-a-number.
    CurveDataType a = base;
    // With a plain == a not-a-number minimum would differ from itself, and a curve would never
    // equal its own copy.
    a.setMin(std::nan(""));
    const CurveDataType b = a;
    EXPECT_EQ(cls.Compare(&a, &b), 0);
}

// Pins the byte-level order of a level 3 record: vertex count, then per vertex the id, six
// coordinates and the code, then text, maximum, minimum and limit mode. Reading the fields one at
// a time catches a swap that a round trip would hide, since writer and reader could be swapped
// together.
TEST_F(CurveData, WritesLevelThreeFieldByField) {
    const CurveDataType c = sample();
    HyperFile hf;
    ASSERT_TRUE(cls.WriteData(&c, &hf));
    LONG n = 0;
    ASSERT_TRUE(hf.ReadLong(&n));
    EXPECT_EQ(n, 3);
    // In x order, handles absolute: start, the free vertex, end.
    const double want[3][6] = {{0, 0.1, 0, 0.1, 0, 0.1}, {0.5, 0.3, 0.4, 0.35, 0.6, 0.25}, {1, 0.9, 1, 0.9, 1, 0.9}};
    // Ids follow the x order of the vertices, so the end's id 1 comes after the free vertex's id
    // 2.
    const LONG ids[3] = {0, 2, 1}, codes[3] = {0, 3, 0};
    for (int i = 0; i < 3; ++i) {
        LONG id = -1, code = -1;
        ASSERT_TRUE(hf.ReadLong(&id));
        EXPECT_EQ(id, ids[i]);
        for (double w : want[i]) {
            Real r = 0.0f;
            ASSERT_TRUE(hf.ReadReal(&r));
            EXPECT_EQ(r, static_cast<Real>(w)) << i;
        }
        ASSERT_TRUE(hf.ReadLong(&code));
        EXPECT_EQ(code, codes[i]);
    }
    String text;
    Real max = 0.0f, min = 0.0f;
    LONG limit = -1;
    ASSERT_TRUE(hf.ReadString(&text));
    ASSERT_TRUE(hf.ReadReal(&max));  // the maximum comes first
    ASSERT_TRUE(hf.ReadReal(&min));
    ASSERT_TRUE(hf.ReadLong(&limit));
    EXPECT_EQ(standin::text(text), c.getExpression());
    EXPECT_EQ(max, 2.0f);
    EXPECT_EQ(min, -0.5f);
    EXPECT_EQ(limit, 2);
    EXPECT_FALSE(hf.ReadLong(&limit));  // nothing more

    EXPECT_FALSE(cls.WriteData(nullptr, &hf));
    EXPECT_FALSE(cls.WriteData(&c, nullptr));
}

// 1e300 lies far beyond the float range, which ends near 3.4e38, and converting such a double to
// float directly is undefined in C++. The writer has to bring it to the nearest finite limit
// first.
TEST_F(CurveData, HugeValuesAreWrittenAsTheLargestFloat) {
    CurveDataType c;
    c.setMax(1e300);
    c.setMin(-1e300);
    HyperFile hf;
    ASSERT_TRUE(cls.WriteData(&c, &hf));
    CurveDataType read;
    ASSERT_TRUE(cls.ReadData(&read, &hf, 3));
    EXPECT_EQ(read.getMax(), FLT_MAX);
    EXPECT_EQ(read.getMin(), -FLT_MAX);
}

// Values such as 0.5, -0.5 and 2 are exact in a float and are compared as they stand. The others
// go through f, because 0.3 does not survive the narrowing unchanged.
TEST_F(CurveData, RoundTripKeepsEverythingAsFloats) {
    const CurveDataType c = sample();
    HyperFile hf;
    ASSERT_TRUE(cls.WriteData(&c, &hf));
    CurveDataType read;
    ASSERT_TRUE(cls.ReadData(&read, &hf, 3));
    ASSERT_EQ(read.getCvCount(), 3u);
    expectVertex(read.getCv(0), vertex(0, f(0.1), 0, f(0.1), 0, f(0.1), 0, 0));
    expectVertex(read.getCv(1), vertex(0.5, f(0.3), f(0.4), f(0.35), f(0.6), f(0.25), 3, 2));
    expectVertex(read.getCv(2), vertex(1, f(0.9), 1, f(0.9), 1, f(0.9), 0, 1));
    EXPECT_EQ(read.getExpression(), c.getExpression());
    EXPECT_EQ(read.getMin(), -0.5);
    EXPECT_EQ(read.getMax(), 2.0);
    EXPECT_EQ(read.getLimit(), 2);
}

TEST_F(CurveData, ReadsLevelOneAndTwoRecords) {
    // Level 1: pairs without ids; start and end are moved, the pair between gets id 3.
    HyperFile one;
    // Three bare pairs follow: (0, 0.5), (0.4, 0.7) and (1, 0.2). The level has no handles, so
    // every vertex read back has both handles lying on the vertex itself.
    one.WriteLong(3);
    for (Real v : {0.0f, 0.5f, 0.4f, 0.7f, 1.0f, 0.2f}) one.WriteReal(v);
    one.WriteString(String("x+1"));
    one.WriteReal(2.0f);   // max
    one.WriteReal(-1.0f);  // min
    // One code serves the whole curve at this level and it precedes the limit mode, whereas level
    // 3 keeps a code with each vertex.
    one.WriteLong(0);      // interpolation of every vertex
    one.WriteLong(1);      // limit mode
    CurveDataType a;
    ASSERT_TRUE(cls.ReadData(&a, &one, 1));
    ASSERT_EQ(a.getCvCount(), 3u);
    expectVertex(a.getCv(0), vertex(0, 0.5, 0, 0.5, 0, 0.5, 0, 0));
    expectVertex(a.getCv(1), vertex(f(0.4), f(0.7), f(0.4), f(0.7), f(0.4), f(0.7), 0, 3));
    expectVertex(a.getCv(2), vertex(1, f(0.2), 1, f(0.2), 1, f(0.2), 0, 1));
    // The expected text is taken from a curve built with the same input, so the check does not
    // depend on how the tree prints "x+1".
    EXPECT_EQ(a.getExpression(), sy::CurveParam(0, 1, 0, 0, "x+1").getExpression());
    EXPECT_EQ(a.getMax(), 2.0);
    EXPECT_EQ(a.getMin(), -1.0);
    EXPECT_EQ(a.getLimit(), 1);

    // Level 2: ids kept; a vertex the curve refuses (x outside [0, 1]) is skipped.
    HyperFile two;
    // Four vertices are announced, and the one with id 8 at x 1.5 is refused by the curve. That is
    // no fault of the record: reading goes on, answers true and ends with three vertices.
    two.WriteLong(4);
    const LONG ids[] = {0, 7, 8, 1};
    const Real xy[][2] = {{0.0f, 0.5f}, {0.4f, 0.7f}, {1.5f, 0.0f}, {1.0f, 0.2f}};
    for (int i = 0; i < 4; ++i) {
        two.WriteLong(ids[i]);
        two.WriteReal(xy[i][0]);
        two.WriteReal(xy[i][1]);
    }
    two.WriteString(String("id"));
    two.WriteReal(1.0f);
    two.WriteReal(0.0f);
    two.WriteLong(1);
    two.WriteLong(0);
    CurveDataType b;
    ASSERT_TRUE(cls.ReadData(&b, &two, 2));
    ASSERT_EQ(b.getCvCount(), 3u);
    EXPECT_EQ(b.getCv(1)->id, 7u);
    EXPECT_EQ(b.getCv(1)->x, f(0.4));
    // The single code 1 near the end of the record reaches the start and the end as well as the
    // interior vertex.
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(b.getCv(i)->interpolation, 1);
}

// Mended: the record is outside input. An unknown level, a cut record, a value of the wrong
// type or a vertex count out of range answers false and leaves the value as it was.
TEST_F(CurveData, AFaultyRecordAnswersFalseAndChangesNothing) {
    // Every attempt starts from a copy that shares the original's tree. Compare answering 0
    // afterwards therefore shows that even the expression was not replaced by an equal one.
    const CurveDataType original = sample();
    HyperFile good;
    ASSERT_TRUE(cls.WriteData(&original, &good));

    for (LONG level : {0, 4, -1}) {
        // Emptied for each level, so that exactly one message per refused level can be demanded
        // below.
        standin::clearConsole();
        HyperFile hf;
        // The bytes are a complete, valid record, which leaves the level as the sole reason for
        // the refusal.
        hf.standinSetBytes(good.standinBytes().data(), good.standinBytes().size());
        CurveDataType d = original;
        EXPECT_FALSE(cls.ReadData(&d, &hf, level));
        // The level has to be judged before the first read; a reader that checked later would have
        // moved the position.
        EXPECT_EQ(hf.standinReadPosition(), 0u);  // nothing read
        EXPECT_EQ(cls.Compare(&d, &original), 0);
        ASSERT_EQ(standin::consoleLines().size(), 1u);
        EXPECT_EQ(standin::consoleLines()[0], "Sylvo Error: Invalid Instance Data Version");
    }
    // From here on the console stays untouched until the last check, which shows that cut records,
    // bad counts, wrong types and null arguments are refused without a message.
    standin::clearConsole();

    const size_t full = good.standinBytes().size();
    // Tries every proper prefix of the record, from no bytes to all but the last. Reading must
    // therefore collect the whole record before it changes the target, since a cut in the final
    // limit mode has to leave even the first vertex alone.
    for (size_t cut = 0; cut < full; ++cut) {
        HyperFile hf;
        hf.standinSetBytes(good.standinBytes().data(), cut);
        CurveDataType d;
        const CurveDataType before = d;
        EXPECT_FALSE(cls.ReadData(&d, &hf, 3)) << cut;
        EXPECT_EQ(cls.Compare(&d, &before), 0) << cut;
    }

    // One below the range, one above the limit of 1000, and the largest 32-bit value. A count has
    // to be checked before it is used to size or drive anything.
    for (LONG n : {-1, CURVE_RECORD_MAX_VERTICES + 1, 0x7fffffff}) {
        HyperFile hf;
        hf.WriteLong(n);
        CurveDataType d;
        EXPECT_FALSE(cls.ReadData(&d, &hf, 1)) << n;
    }

    HyperFile wrongType;  // a level-1 pair whose x is a long
    wrongType.WriteLong(1);
    wrongType.WriteLong(0);
    wrongType.WriteReal(0.5f);
    CurveDataType d;
    EXPECT_FALSE(cls.ReadData(&d, &wrongType, 1));
    EXPECT_FALSE(cls.ReadData(nullptr, &wrongType, 1));
    EXPECT_FALSE(cls.ReadData(&d, nullptr, 1));
    EXPECT_TRUE(standin::consoleLines().empty());
}

// A record's expression text must parse: one that does not answers false with the value as it
// was, rather than reading as the target's previous expression. The empty text is a curve
// without an expression.
TEST_F(CurveData, ARecordsExpressionMustParse) {
    const CurveDataType original = sample();  // expression x*2
    // The constant is a 1 followed by 309 zeros, which is 1e309, while a double ends near 1.8e308.
    const std::string tooLarge = "x+1" + std::string(309, '0');  // beyond the largest double
    // "(((" parses, but prints as "(()", which does not: such a curve could never be read back.
    for (const std::string& text : {std::string("x+"), std::string("1e5"), tooLarge, std::string("(((")}) {
        // The record is put together by hand around a default curve, because a curve would not
        // accept these texts and so could not write them itself.
        const CurveDataType written;
        // A level-3 record of the default curve with that text.
        HyperFile record;
        // The vertices and everything after the text are valid, so the text is the one thing that
        // can cause the refusal.
        record.WriteLong(2);
        for (const CVert* v : {written.getCv(0), written.getCv(1)}) {
            record.WriteLong(static_cast<LONG>(v->id));
            for (double r : {v->x, v->y, v->leftX, v->leftY, v->rightX, v->rightY}) record.WriteReal(static_cast<Real>(r));
            record.WriteLong(v->interpolation);
        }
        record.WriteString(String(text.c_str()));
        record.WriteReal(1.0f);
        record.WriteReal(0.0f);
        record.WriteLong(0);
        CurveDataType d = original;
        EXPECT_FALSE(cls.ReadData(&d, &record, 3)) << text;
        // Compare goes by tree identity, so 0 means the target still has its own tree. The text
        // check after it would also pass for a tree parsed anew.
        EXPECT_EQ(cls.Compare(&d, &original), 0) << text;
        EXPECT_EQ(d.getExpression(), "x*2") << text;
    }

    CurveDataType none(0, 1, {}, "not an expression", 0);  // the map constructor keeps none
    ASSERT_FALSE(none.hasExpression());
    HyperFile hf;
    // Having no expression is a valid state, unlike a text that fails to parse, so writing
    // succeeds and the text in the record is empty.
    ASSERT_TRUE(cls.WriteData(&none, &hf));
    CurveDataType d = original;
    ASSERT_TRUE(cls.ReadData(&d, &hf, 3));
    // The target had "x*2" before, so reading an empty text must remove the old expression and not
    // just skip it.
    EXPECT_FALSE(d.hasExpression());
    // With no tree on either side there is no identity to differ, so this curve equals its source
    // after a round trip. A curve with an expression would not.
    EXPECT_EQ(cls.Compare(&d, &none), 0);
}

// A vertex field has the id 1200 + 10 * vertex id + field. The fields are 0 for x, 1 for y, 2 for
// the code, 3 and 4 for the left handle, 5 and 6 for the right one. Thus 1213 is the left handle's
// x of vertex 1.
TEST_F(CurveData, GetParameterAnswersRelativeHandlesAndNarrowedValues) {
    CurveDataType c;
    c.setCvYById(1, 1.0);
    c.setInterpolation(1);  // the end's left handle: (1 - 1/3, 1 - 1/3)
    c.setMin(0.1);
    EXPECT_TRUE(get(c, 1213));
    EXPECT_EQ(flags, DESCFLAGS_HANDLED);
    // Handles are answered relative to their vertex: the stored 2/3 less the end's x of 1 gives
    // -1/3.
    EXPECT_FLOAT_EQ(value.GetReal(), -1.0f / 3.0f);
    EXPECT_TRUE(get(c, 1214));
    EXPECT_FLOAT_EQ(value.GetReal(), -1.0f / 3.0f);
    EXPECT_TRUE(get(c, 1211));
    EXPECT_EQ(value.GetReal(), 1.0f);
    EXPECT_TRUE(get(c, 1210));
    EXPECT_EQ(value.GetReal(), 1.0f);
    EXPECT_TRUE(get(c, 1202));
    EXPECT_EQ(value.GetType(), DA_LONG);
    EXPECT_EQ(value.GetLong(), 1);
    EXPECT_TRUE(get(c, 1001));
    // The curve keeps the double 0.1, while the answer is a Real and therefore the nearest float.
    EXPECT_EQ(value.GetReal(), 0.1f);
    EXPECT_TRUE(get(c, 1002));
    EXPECT_EQ(value.GetReal(), 1.0f);
    EXPECT_TRUE(get(c, 1000));
    // The default curve's expression is printed as a call on x, so the text a user sees is the
    // tree's own form.
    EXPECT_EQ(value.GetString(), String("id(x)"));

    // 1230 asks for vertex 3, which this curve lacks; 1207 names a field that does not exist; 1199
    // lies just below the vertex range; the last two are far from any known id.
    for (LONG none : {1230, 1207, 1199, 5, 999999}) {
        EXPECT_FALSE(get(c, none)) << none;
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(value.GetType(), DA_NIL);
    }
    // Vertex 3 is still absent, yet the call answers true because the flag was already set.
    // Callers have to clear the flags first if they want the result to tell them something. A null
    // curve answers false even so.
    flags = DESCFLAGS_HANDLED;  // the answer follows the flag, whoever set it
    EXPECT_TRUE(cls.GetParameter(&c, DescID(DescLevel(1230)), value, flags));
    EXPECT_FALSE(cls.GetParameter(nullptr, DescID(DescLevel(1201)), value, flags));
}

TEST_F(CurveData, SetParameterClampsOnTheFixedSidesAndWidensTheOthers) {
    // The limit mode works as two bits: 1 fixes the minimum, 2 fixes the maximum, and 3 fixes
    // both. With mode 2 a start height of 3 is cut to 1, while with mode 0 it stays 3 and the
    // range grows to hold it.
    struct Case {
        sy::Limits limit;
        Real v;
        double y, min, max;
    };
    // limitsEnlarge with values 3 and 0 (span 3) puts the maximum at 3 + 0.3.
    const Case cases[] = {{0, 3.0f, 3.0, 0.0, 3.3}, {2, 3.0f, 1.0, 0.0, 1.0}, {1, -2.0f, 0.0, 0.0, 1.0}, {3, 5.0f, 1.0, 0.0, 1.0}};
    for (const Case& k : cases) {
        CurveDataType c;
        c.setLimit(k.limit);
        EXPECT_TRUE(set(c, 1201, GeData(k.v)));
        EXPECT_EQ(flags, DESCFLAGS_HANDLED);
        EXPECT_DOUBLE_EQ(c.getCv(0)->y, k.y) << k.limit;
        EXPECT_DOUBLE_EQ(c.getMin(), k.min) << k.limit;
        EXPECT_DOUBLE_EQ(c.getMax(), k.max) << k.limit;
    }

    CurveDataType c(sy::CurveParam(0, 1, 0, 0.5, 0, 1));
    set(c, 1222, GeData(7));
    // Codes are brought into the range 0 to 3, so 7 ends as 3 and the -1 set next ends as 0.
    EXPECT_EQ(c.getCvInterpolationById(2), 3);
    set(c, 1222, GeData(-1));
    EXPECT_EQ(c.getCvInterpolationById(2), 0);
    // The result says that the id was dealt with, not that the value was taken. The code of the
    // start vertex is still 0 afterwards.
    EXPECT_TRUE(set(c, 1202, GeData(2)));  // refused on the start vertex
    EXPECT_EQ(c.getCvInterpolationById(0), 0);
    set(c, 1220, GeData(0.25f));
    EXPECT_EQ(c.getCvById(2)->x, 0.25);
    set(c, 1000, GeData(String("x*3")));
    EXPECT_EQ(c.getExpression(), sy::CurveParam(0, 1, 0, 0, "x*3").getExpression());
    EXPECT_TRUE(set(c, 1000, GeData(String("x+"))));  // refused: the text stays
    EXPECT_EQ(c.getExpression(), sy::CurveParam(0, 1, 0, 0, "x*3").getExpression());
    set(c, 1001, GeData(-0.5f));
    set(c, 1002, GeData(4.0f));
    EXPECT_EQ(c.getMin(), -0.5);
    EXPECT_EQ(c.getMax(), 4.0);
    // Setting differs from getting here: GetParameter answers false for an id it does not know.
    EXPECT_TRUE(set(c, 123456, GeData(1)));  // unknown ids too
    EXPECT_EQ(flags, DESCFLAGS_HANDLED);
}

TEST_F(CurveData, HandleEditsMirrorOnlyMirroredVertices) {
    // The value set is an offset from the vertex and the expected columns are absolute. In the
    // first case 0.5 + 0.2 puts the left handle's y at 0.7, and code 2 mirrors the right one to 2
    // * 0.5 - 0.7 = 0.3. Code 3 leaves the right handle at 0.5. In the clamped case 1.4 becomes
    // 1.0 before mirroring, hence 0.0 on the other side.
    struct Case {
        sy::Interpolation code;
        LONG id;
        Real v;
        sy::Limits limit;
        double lx, ly, rx, ry;
    };
    // The vertex (0.5, 0.5) with handles (0.4, 0.5) and (0.6, 0.5); a mirrored handle is
    // (2x - hx, 2y - hy) of the one just set.
    const Case cases[] = {
        {2, 1224, 0.2f, 0, 0.4, 0.7, 0.6, 0.3},  {3, 1224, 0.2f, 0, 0.4, 0.7, 0.6, 0.5},
        {2, 1223, -0.2f, 0, 0.3, 0.5, 0.7, 0.5}, {2, 1225, 0.3f, 0, 0.2, 0.5, 0.8, 0.5},
        {2, 1226, -0.1f, 0, 0.4, 0.6, 0.6, 0.4}, {2, 1224, 0.9f, 3, 0.4, 1.0, 0.6, 0.0},  // clamped at max 1
        {2, 1223, 0.3f, 0, 0.4, 0.5, 0.6, 0.5},  // left handle right of x: refused
    };
    for (const Case& k : cases) {
        CurveDataType c;
        ASSERT_TRUE(c.setCv(vertex(0.5, 0.5, 0.4, 0.5, 0.6, 0.5, k.code, 2), true));
        c.setLimit(k.limit);
        EXPECT_TRUE(set(c, k.id, GeData(k.v)));
        const CVert* v = c.getCvById(2);
        ASSERT_NE(v, nullptr);
        // The offsets arrive as floats, so 0.5 + 0.2f misses 0.7 by a few billionths and an exact
        // comparison would fail. The refused edit must leave both handles where they were, not
        // just the one addressed.
        EXPECT_NEAR(v->leftX, k.lx, 1e-6) << k.id << " code " << k.code;
        EXPECT_NEAR(v->leftY, k.ly, 1e-6) << k.id << " code " << k.code;
        EXPECT_NEAR(v->rightX, k.rx, 1e-6) << k.id << " code " << k.code;
        EXPECT_NEAR(v->rightY, k.ry, 1e-6) << k.id << " code " << k.code;
    }
}

TEST_F(CurveData, SetParameterZeroCopiesAWholeCurve) {
    // The type is registered before a curve is wrapped in GeData. The resources have to come
    // before that, because registration does nothing without its title string.
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(RegisterCurveDataType());
    const CurveDataType src = sample();
    CurveDataType d;
    EXPECT_TRUE(set(d, 0, GeData(ID_CURVEDATATYPE, src)));
    // Equality by tree identity shows that the curve went through GeData and into the target
    // without being parsed again.
    EXPECT_EQ(cls.Compare(&d, &src), 0);
    EXPECT_TRUE(set(d, 0, GeData(3)));  // no curve: nothing happens
    EXPECT_EQ(cls.Compare(&d, &src), 0);
    EXPECT_TRUE(get(d, 0));
    EXPECT_EQ(cls.Compare(value.GetCustomDataType(ID_CURVEDATATYPE), &src), 0);
}

TEST_F(CurveData, DescriptionListsTheSubParametersOfEveryVertexById) {
    ASSERT_TRUE(loadProjectResources());
    CurveDataType c(sy::CurveParam(0, 1, 0, 0.5, 0, 1));
    BaseContainer settings;
    settings.SetLong(CURVE_PROPERTY_UNIT, 2);
    // Captures settings by reference, so the unit changed further down applies to later calls. The
    // flags are cleared each time to show what this one call sets.
    auto describe = [&](const CurveDataType* d, Description& desc) {
        flags = 0;
        return cls._GetDescription(d, desc, flags, settings, nullptr);
    };
    {
        Description desc;
        EXPECT_TRUE(describe(&c, desc));
        EXPECT_EQ(flags, DESCFLAGS_LOADED);
        // Maximum, minimum and expression come first, then the vertices by id. The start and the
        // end have no x entry (1200, 1210), since their x is fixed, while the interior vertex
        // lists its x as 1220.
        EXPECT_EQ(descriptionIds(desc), (std::vector<LONG>{1002, 1001, 1000, 1201, 1202, 1211, 1212, 1220, 1221, 1222}));
        const auto& e = desc.standinEntries();
        EXPECT_EQ(e[0].id[0], DescLevel(CURVE_SUB_MAX, DTYPE_REAL, ID_CURVEDATATYPE));
        EXPECT_EQ(e[0].group, DescID(DescLevel(DESCID_ROOT)));
        EXPECT_EQ(e[0].props.GetString(DESC_NAME), GeLoadString(10032));
        EXPECT_EQ(e[0].props.GetString(DESC_SHORT_NAME), GeLoadString(10032));
        EXPECT_EQ(e[0].props.GetLong(DESC_UNIT), DESC_UNIT_DEGREE);
        // The fallback is 1, so reading 0 proves that the entry was really stored. The same trick
        // is used for DESC_MIN below with a fallback of -1.
        EXPECT_EQ(e[0].props.GetLong(DESC_ANIMATE, 1), 0);
        EXPECT_EQ(e[1].props.GetString(DESC_NAME), GeLoadString(10034));
        EXPECT_EQ(e[2].id[0].dtype, DTYPE_STRING);
        EXPECT_EQ(e[2].props.GetString(DESC_NAME), GeLoadString(10053));
        EXPECT_EQ(e[3].props.GetString(DESC_NAME), GeLoadString(10035));
        EXPECT_EQ(e[3].props.GetReal(DESC_STEP), 0.05f);
        EXPECT_EQ(e[4].id[0].dtype, DTYPE_LONG);
        EXPECT_EQ(e[4].props.GetString(DESC_NAME), GeLoadString(10037));
        // The keys 0 to 3 are the interpolation codes themselves, so the entry chosen in the list
        // can be stored as the code without a translation.
        const BaseContainer cycle = e[4].props.GetContainer(DESC_CYCLE);
        ASSERT_EQ(cycle.GetCount(), 4);
        for (LONG k = 0; k < 4; ++k) EXPECT_EQ(cycle.GetString(k), GeLoadString(10095 + k));
        EXPECT_EQ(e[5].props.GetString(DESC_NAME), GeLoadString(10036));
        EXPECT_EQ(e[6].props.GetString(DESC_NAME), GeLoadString(10038));
        const BaseContainer& x = e[7].props;
        // Interior vertices are labelled with their id less one: id 2 shows as [1], and id 3
        // further down as [2].
        EXPECT_EQ(x.GetString(DESC_NAME), String("[1] X"));
        EXPECT_EQ(x.GetReal(DESC_MIN, -1.0f), 0.0f);
        EXPECT_EQ(x.GetReal(DESC_MAX), 1.0f);
        // Both bounds are marked as excluded, which keeps an interior vertex strictly between the
        // start at x 0 and the end at x 1.
        EXPECT_TRUE(x.GetBool(DESC_MINEX));
        EXPECT_TRUE(x.GetBool(DESC_MAXEX));
        EXPECT_EQ(x.GetReal(DESC_STEP), 0.05f);
        EXPECT_EQ(e[8].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10030));
        EXPECT_EQ(e[8].props.GetLong(DESC_UNIT), DESC_UNIT_DEGREE);
        EXPECT_EQ(e[9].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10039));
    }
    // Code 3 makes handle entries appear. The interior vertex gets all four, the start just its
    // right handle (1205, 1206) and the end just its left one (1213, 1214). Vertex 3 is added with
    // code 1 and lists none.
    c.setCvInterpolationById(2, 3);
    c.setCvInterpolationById(0, 3);
    c.setCvInterpolationById(1, 3);
    c.addCv(0.25, 0.1, 1);  // id 3
    settings.SetLong(CURVE_PROPERTY_UNIT, 7);  // unknown units are plain numbers
    {
        Description desc;
        EXPECT_TRUE(describe(&c, desc));
        EXPECT_EQ(descriptionIds(desc), (std::vector<LONG>{1002, 1001, 1000, 1201, 1202, 1205, 1206, 1211, 1212, 1213, 1214,
                                                           1220, 1221, 1222, 1223, 1224, 1225, 1226, 1230, 1231, 1232}));
        const auto& e = desc.standinEntries();
        EXPECT_EQ(e[0].props.GetLong(DESC_UNIT), DESC_UNIT_REAL);
        EXPECT_EQ(e[5].props.GetString(DESC_NAME), GeLoadString(10046));
        EXPECT_EQ(e[6].props.GetString(DESC_NAME), GeLoadString(10049));
        EXPECT_EQ(e[9].props.GetString(DESC_NAME), GeLoadString(10041));
        EXPECT_EQ(e[10].props.GetString(DESC_NAME), GeLoadString(10044));
        EXPECT_EQ(e[14].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10042));
        EXPECT_EQ(e[15].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10045));
        EXPECT_EQ(e[16].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10048));
        EXPECT_EQ(e[17].props.GetString(DESC_NAME), String("[1] ") + GeLoadString(10051));
        EXPECT_EQ(e[18].props.GetString(DESC_NAME), String("[2] X"));
    }
    Description none;
    // The entries that do not depend on a vertex are added before the missing curve is noticed, so
    // the description is not empty although the call fails and sets no flag.
    EXPECT_FALSE(describe(nullptr, none));
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(descriptionIds(none), (std::vector<LONG>{1002, 1001, 1000}));
}

TEST_F(CurveData, PropertiesAndDefaults) {
    // The host gets a bare array without a length, so the CUSTOMTYPE_END entry has to stay last.
    const CustomProperty* p = cls.GetProperties();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].type, CUSTOMTYPE_LONG);
    EXPECT_EQ(p[0].id, 1000);
    EXPECT_STREQ(p[0].ident, "UNIT");
    EXPECT_EQ(p[1].type, CUSTOMTYPE_FLAG);
    EXPECT_EQ(p[1].id, 1001);
    EXPECT_STREQ(p[1].ident, "FIXEDLIMITS");
    EXPECT_EQ(p[2].type, CUSTOMTYPE_END);
    BaseContainer bc;
    cls.GetDefaultProperties(&bc);
    EXPECT_EQ(bc.GetLong(DESC_CUSTOMGUI), 1010406);
    EXPECT_EQ(bc.GetLong(DESC_ANIMATE), 1);
    EXPECT_EQ(bc.GetLong(CURVE_PROPERTY_UNIT, -1), 0);
    // The pointer check shows that the property is present, and the fallback of true then shows
    // that the stored value is false and not merely missing.
    ASSERT_NE(bc.GetDataPointer(CURVE_PROPERTY_FIXEDLIMITS), nullptr);
    EXPECT_FALSE(bc.GetBool(CURVE_PROPERTY_FIXEDLIMITS, true));
    EXPECT_EQ(cls.GetId(), 1010405);
    EXPECT_STREQ(cls.GetResourceSym(), "CURVE");
    LONG f = 0;
    EXPECT_TRUE(cls.GetEnabling(nullptr, DescID(DescLevel(1201)), GeData(), f, nullptr));
}

TEST_F(CurveData, RegistersTheTypeAndItsEditor) {
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(RegisterCurveDataType());
    using standin::PluginKind;
    const auto& all = standin::registrations();
    // The order is part of the contract: description, data type, the editor's library, then the
    // editor itself. A refusal part way leaves the later ones out.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, PluginKind::DESCRIPTION);
    EXPECT_EQ(all[0].id, 1010405);
    EXPECT_EQ(all[0].name, String("Dcurve"));
    EXPECT_EQ(all[1].kind, PluginKind::CUSTOM_DATA_TYPE);
    EXPECT_EQ(all[1].id, 1010405);
    EXPECT_EQ(all[1].name, GeLoadString(10028));
    EXPECT_EQ(all[1].info, 7);
    // This is the level the host records with saved data and hands back to ReadData. It has to
    // agree with what WriteData produces and must not exceed what ReadData accepts, which is 3.
    EXPECT_EQ(all[1].level, 3);
    EXPECT_EQ(all[2].kind, PluginKind::LIBRARY);
    EXPECT_EQ(all[2].id, 1010406);
    EXPECT_EQ(all[2].level, 1000);
    EXPECT_EQ(all[2].size, 520);
    EXPECT_EQ(all[3].kind, PluginKind::CUSTOM_GUI);
    EXPECT_EQ(all[3].id, 1010406);
    EXPECT_EQ(all[3].name, String("CurveGuiData"));
    EXPECT_EQ(all[3].info, 1);
    EXPECT_EQ(GeData(ID_CURVEDATATYPE, sample()).GetType(), ID_CURVEDATATYPE);
}

TEST_F(CurveData, RegistrationStopsAtARefusalAndSkipsWithoutATitle) {
    // Missing strings count as a reason to skip, not as a failure, so the answer is true although
    // the registry stays empty.
    EXPECT_TRUE(RegisterCurveDataType());  // no strings loaded: nothing registered
    EXPECT_TRUE(standin::registrations().empty());

    ASSERT_TRUE(loadProjectResources());
    // With the data type refused, the editor must not be registered either, since it would have
    // nothing to edit.
    standin::refuseRegistration(ID_CURVEDATATYPE);
    EXPECT_FALSE(RegisterCurveDataType());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::CUSTOM_GUI, ID_CURVEGUI), nullptr);

    // Clears the refusal and the registrations, and the strings as well, which is why the
    // resources are loaded again.
    standin::reset();
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(ID_CURVEGUI);
    EXPECT_FALSE(RegisterCurveDataType());
    // Nothing is rolled back: when the editor is refused, the data type registered before it stays
    // in place.
    EXPECT_NE(standin::customDataTypeClass(ID_CURVEDATATYPE), nullptr);
}

TEST_F(CurveData, AllocationsThatFailAnswerNull) {
    // Hides the fixture's member of the same name for the rest of this test.
    CurveDataTypeClass cls;
    // The failure applies to one allocation. The first AllocData gets null and the second one
    // succeeds.
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(cls.AllocData(), nullptr);
    CustomDataType* data = cls.AllocData();
    EXPECT_NE(data, nullptr);
    cls.FreeData(data);

    // The type's class itself cannot be made: registration fails and registers nothing.
    ASSERT_TRUE(loadProjectResources());
    // Armed after the resources are loaded, so that the single failure hits the registration and
    // not the loading.
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(RegisterCurveDataType());
    EXPECT_EQ(standin::customDataTypeClass(ID_CURVEDATATYPE), nullptr);
}

TEST_F(CurveData, ACurveInAContainerSurvivesAFileRoundTripNarrowedToFloat) {
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(RegisterCurveDataType());
    BaseContainer bc;
    bc.SetData(1306, GeData(ID_CURVEDATATYPE, sample()));
    bc.SetReal(1103, 0.7);
    // This test goes through a real file on disk, unlike the others, so Open, Close and the
    // container format take part too.
    const std::string path = ::testing::TempDir() + "curveDataType_test.bin";
    HyperFile out;
    ASSERT_TRUE(out.Open(Filename(path.c_str()), HYPERFILE_WRITE));
    ASSERT_TRUE(out.WriteContainer(bc));
    ASSERT_TRUE(out.Close());

    HyperFile in;
    ASSERT_TRUE(in.Open(Filename(path.c_str()), HYPERFILE_READ));
    BaseContainer read;
    ASSERT_TRUE(in.ReadContainer(&read));
    // Removed as soon as the container is read, so a check failing further down leaves no file
    // behind.
    std::remove(path.c_str());
    EXPECT_EQ(read.GetReal(1103), 0.7f);
    const auto* c = static_cast<const CurveDataType*>(read.GetCustomDataType(1306, ID_CURVEDATATYPE));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->getCvCount(), 3u);
    expectVertex(c->getCv(0), vertex(0, f(0.1), 0, f(0.1), 0, f(0.1), 0, 0));
    expectVertex(c->getCv(1), vertex(0.5, f(0.3), f(0.4), f(0.35), f(0.6), f(0.25), 3, 2));
    expectVertex(c->getCv(2), vertex(1, f(0.9), 1, f(0.9), 1, f(0.9), 0, 1));
    EXPECT_EQ(c->getExpression(), sample().getExpression());
    EXPECT_EQ(c->getLimit(), 2);
    EXPECT_EQ(c->getMin(), -0.5);
    EXPECT_EQ(c->getMax(), 2.0);
    // The expression was parsed anew, so by identity the values differ.
    EXPECT_NE(read, bc);

    // Without the registered type the record cannot be read back.
    standin::reset();
    HyperFile again;
    // The file is already gone, so the bytes still held by the writer are used for the second
    // attempt.
    again.standinSetBytes(out.standinBytes().data(), out.standinBytes().size());
    BaseContainer untouched;
    // A marker entry: if the failed read cleared the container or added to it, the count would no
    // longer be 1.
    untouched.SetLong(1, 1);
    EXPECT_FALSE(again.ReadContainer(&untouched));
    EXPECT_EQ(untouched.GetCount(), 1);
}

// Mended as well: nothing is read that could not be written and read again.
TEST_F(CurveData, VertexCountsStayWithinWhatARecordMayHold) {
    CurveDataType big;
    // Baking with 1001 points makes a curve one vertex larger than a record may hold. The curve
    // itself has no such limit; it applies to records.
    ASSERT_TRUE(big.bakeExpression(CURVE_RECORD_MAX_VERTICES + 1, 0));
    ASSERT_EQ(big.getCvCount(), static_cast<unsigned int>(CURVE_RECORD_MAX_VERTICES + 1));
    HyperFile hf;
    EXPECT_FALSE(cls.WriteData(&big, &hf));
    // The count has to be checked before anything is written, or a refused curve would leave half
    // a record in the file.
    EXPECT_TRUE(hf.standinBytes().empty());

    // As many level-1 pairs as the limit, all interior: with start and end two too many.
    HyperFile one;
    // The announced count of 1000 is itself allowed, so the refusal has to come from the total of
    // 1002 after the start and end are added.
    one.WriteLong(CURVE_RECORD_MAX_VERTICES);
    for (LONG k = 0; k < CURVE_RECORD_MAX_VERTICES; ++k) {
        // The positions run from 1/1001 to 1000/1001, strictly between 0 and 1, so no pair is
        // taken for the start or the end.
        one.WriteReal(static_cast<Real>(k + 1) / static_cast<Real>(CURVE_RECORD_MAX_VERTICES + 1));
        one.WriteReal(0.0f);
    }
    one.WriteString(String("id"));
    one.WriteReal(1.0f);
    one.WriteReal(0.0f);
    one.WriteLong(0);
    one.WriteLong(0);
    CurveDataType d;
    EXPECT_FALSE(cls.ReadData(&d, &one, 1));
    // The target keeps its original start and end; none of the thousand pairs may have reached it.
    EXPECT_EQ(d.getCvCount(), 2u);
}

// Two ids share the number 1000, and two others 1001, without a clash: the CURVE_SUB ones address
// parts of a curve value, the CURVE_PROPERTY ones are keys in the settings container.
TEST(CurveDataTypeIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(ID_CURVEDATATYPE, 1010405),
        ID_CASE(ID_CURVEGUI, 1010406),
        ID_CASE(CURVE_SUB_WHOLE, 0),
        ID_CASE(CURVE_SUB_EXPRESSION, 1000),
        ID_CASE(CURVE_SUB_MIN, 1001),
        ID_CASE(CURVE_SUB_MAX, 1002),
        ID_CASE(CURVE_SUB_VERTEX, 1200),
        ID_CASE(CURVE_PROPERTY_UNIT, 1000),
        ID_CASE(CURVE_PROPERTY_FIXEDLIMITS, 1001),
        ID_CASE(CURVE_RECORD_MAX_VERTICES, 1000),
    });
}
