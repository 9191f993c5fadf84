#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/components/tropism.h"
#include "core/foundation/baseNode.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/baseTag.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/standinFixture.h"

namespace {

// A link object that counts its deletions.
class CountedNode : public sy::BaseNode {
public:
    explicit CountedNode(int* deleted) : _deleted(deleted) {}
    ~CountedNode() override { ++*_deleted; }
    std::string getName() const override { return "counted"; }
    mt::Matrix getWorldToObject() const override { return {}; }
    mt::Matrix getParentToObject() const override { return {}; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }

private:
    int* _deleted;
};

BaseObject* plain(LONG type, BaseObject* parent = nullptr) {
    BaseObject* op = BaseObject::standinAllocPlain(type);
    if (parent) op->InsertUnderLast(parent);
    return op;
}

// A data tag as the placement of copies leaves it, first on op.
BaseTag* addDataTag(BaseObject* op, Real linkValue) {
    BaseTag* tag = BaseTag::standinMakePlain(SYLVO_ID_DATA_TAG);
    tag->GetDataInstance()->SetReal(sy::CONTEXT_LINK_VALUE, linkValue);
    op->InsertTag(tag);
    return tag;
}

void fillParameters(BaseContainer& bc) {
    bc.SetReal(1101, 2.5f);
    bc.SetLong(1201, 7);
    bc.SetBool(1401, false);
}

class ParameterSetAdapter : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        _doc = BaseDocument::Alloc();
        _op = BaseObject::Alloc(OBJECT_NULL);
        _doc->InsertObject(_op, nullptr, nullptr);
        _op->SetName(String("Leaf"));
        fillParameters(*_op->GetDataInstance());
        fillParameters(_bare);
    }
    void TearDown() override {
        BaseDocument::Free(_doc);
        WithStandin::TearDown();
    }

    BaseDocument* _doc = nullptr;
    BaseObject* _op = nullptr;
    BaseContainer _bare;
};

enum class Binding { NONE, CONTAINER, OBJECT };
enum class Getter { FLOAT, INT, BOOL };

struct NumberCase {
    Binding binding;
    Getter getter;
    long id;
    double value;
    bool found;
};

// Bound means a container is bound; the context ids answer their defaults even unbound.
const NumberCase numberCases[] = {
    {Binding::NONE, Getter::FLOAT, 1101, 0.0, false},
    {Binding::NONE, Getter::FLOAT, 6000, 1.0, true},
    {Binding::NONE, Getter::FLOAT, 6004, 1.0, true},
    {Binding::NONE, Getter::FLOAT, 1010, 1.0, false},
    {Binding::NONE, Getter::FLOAT, 8301, 10.0, false},
    {Binding::NONE, Getter::INT, 1201, 0, false},
    {Binding::NONE, Getter::INT, 6001, 1, true},
    {Binding::NONE, Getter::INT, 6002, 1, true},
    {Binding::NONE, Getter::BOOL, 1401, 0, false},
    {Binding::CONTAINER, Getter::FLOAT, 1101, 2.5, true},
    {Binding::CONTAINER, Getter::FLOAT, 4711, 0.0, true},
    {Binding::CONTAINER, Getter::FLOAT, 1201, 7.0, true},  // a long reads as a real
    {Binding::CONTAINER, Getter::FLOAT, 6003, 1.0, true},
    {Binding::CONTAINER, Getter::FLOAT, 1010, 1.0, false},
    {Binding::CONTAINER, Getter::FLOAT, 8301, 10.0, false},
    {Binding::CONTAINER, Getter::INT, 1201, 7, true},
    {Binding::CONTAINER, Getter::INT, 1101, 2, true},  // a real reads as a long, truncated
    {Binding::CONTAINER, Getter::INT, 4711, 0, true},
    {Binding::CONTAINER, Getter::INT, 6001, 1, true},
    {Binding::CONTAINER, Getter::BOOL, 1401, 0, true},
    {Binding::CONTAINER, Getter::BOOL, 4711, 1, true},  // missing bools are true
    {Binding::OBJECT, Getter::FLOAT, 1101, 2.5, true},
    {Binding::OBJECT, Getter::FLOAT, 4711, 0.0, true},
    {Binding::OBJECT, Getter::FLOAT, 6000, 1.0, true},  // no data tag anywhere
    {Binding::OBJECT, Getter::FLOAT, 1010, 1.0, false},
    {Binding::OBJECT, Getter::FLOAT, 8301, 10.0, false},
    {Binding::OBJECT, Getter::INT, 6001, 1, true},  // 1, not 0, without a data tag
    {Binding::OBJECT, Getter::INT, 6002, 1, true},
    {Binding::OBJECT, Getter::INT, 4711, 0, true},
    {Binding::OBJECT, Getter::BOOL, 1401, 0, true},
    {Binding::OBJECT, Getter::BOOL, 4711, 1, true},
};

double ask(const sy::ParameterSet& ps, Getter g, long id, bool* found) {
    switch (g) {
        case Getter::FLOAT:
            return ps.getFloat(id, found);
        case Getter::INT:
            return ps.getInt(id, found);
        case Getter::BOOL:
            return ps.getBool(id, found) ? 1.0 : 0.0;
    }
    return -1.0;
}

}  // namespace

TEST_F(ParameterSetAdapter, NumberGettersAnswerDefaultsAndFound) {
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(::testing::Message() << "binding " << static_cast<int>(c.binding) << " getter "
                                          << static_cast<int>(c.getter) << " id " << c.id);
        C4dParameterSet ps;
        if (c.binding == Binding::CONTAINER) ps.InitContainer(&_bare, _doc);
        if (c.binding == Binding::OBJECT) ps.InitObject(_op, _doc);
        bool found = !c.found;
        EXPECT_EQ(ask(ps, c.getter, c.id, &found), c.value);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(ask(ps, c.getter, c.id, nullptr), c.value);  // the flag is optional
    }
}

TEST_F(ParameterSetAdapter, BareContainerAnswersNoObjectValues) {
    C4dParameterSet ps;
    ps.InitContainer(&_bare, _doc);
    EXPECT_EQ(ps.GetDataInstance(), &_bare);
    EXPECT_EQ(ps.GetObject(), nullptr);
    EXPECT_EQ(ps.GetDocument(), _doc);
    bool found = true;
    EXPECT_EQ(ps.getObject(sy::CONTEXT_OBJECT_LINK, &found), nullptr);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(ps.getVector(C4D_PARAM_POSITION, &found), (mt::Vector{0, 0, 0}));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(ps.getMatrix(sy::CONTEXT_WORLD_PLACEMENT, &found), mt::Matrix());
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(ps.getString(C4D_PARAM_NAME, &found), "");
    EXPECT_FALSE(found);
}

TEST_F(ParameterSetAdapter, ObjectAnswersItsNameVectorsAndMatrices) {
    _op->SetMl(MatrixMove(Vector(1, 2, 3)) * MatrixScale(Vector(2, 4, 8)));
    _op->SetRot(Vector(0.5f, -0.25f, 0.125f));
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    EXPECT_EQ(ps.GetDataInstance(), _op->GetDataInstance());
    bool found = false;
    EXPECT_EQ(ps.getString(C4D_PARAM_NAME, &found), "Leaf");
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getString(C4D_PARAM_POSITION, &found), "");
    EXPECT_FALSE(found);

    // Raw host components, y and z not exchanged.
    EXPECT_EQ(ps.getVector(C4D_PARAM_POSITION, &found), (mt::Vector{1, 2, 3}));
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getVector(C4D_PARAM_ROTATION), (mt::Vector{0.5, -0.25, 0.125}));
    EXPECT_EQ(ps.getVector(C4D_PARAM_SCALE), (mt::Vector{2, 4, 8}));
    EXPECT_EQ(ps.getVector(sy::CONTEXT_WORLD_PLACEMENT, &found), (mt::Vector{0, 0, 0}));
    EXPECT_FALSE(found);

    EXPECT_EQ(ps.getMatrix(sy::CONTEXT_PARENT_PLACEMENT, &found), C4dToSylvo(_op->GetMl()));
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getMatrix(sy::CONTEXT_WORLD_PLACEMENT), C4dToSylvo(_op->GetMl()));  // at the top: its own matrix
    EXPECT_EQ(ps.getMatrix(sy::CONTEXT_OBJECT_LINK, &found), mt::Matrix());
    EXPECT_FALSE(found);

    // A name longer than the 1024-byte buffer is cut to 1023 bytes.
    _op->SetName(String(std::string(1500, 'a').c_str()));
    EXPECT_EQ(ps.getString(C4D_PARAM_NAME), std::string(1023, 'a'));
}

TEST_F(ParameterSetAdapter, SettersWriteTheContainerNarrowed) {
    C4dParameterSet ps;
    EXPECT_FALSE(ps.setFloat(1101, 1.0));
    EXPECT_FALSE(ps.setInt(1201, 1));
    EXPECT_FALSE(ps.setBool(1401, true));
    EXPECT_FALSE(ps.setString(1, "x"));
    EXPECT_FALSE(ps.setVector(1, mt::Vector{1, 2, 3}));
    EXPECT_FALSE(ps.setMatrix(1, mt::Matrix()));
    EXPECT_FALSE(ps.setObject(1, nullptr));

    ps.InitObject(_op, nullptr);
    BaseContainer* bc = _op->GetDataInstance();
    EXPECT_TRUE(ps.setFloat(1101, 0.1));
    EXPECT_EQ(bc->GetReal(1101), 0.1f);
    EXPECT_EQ(ps.getFloat(1101), static_cast<double>(0.1f));  // single precision on the way back
    EXPECT_TRUE(ps.setInt(1201, -3));
    EXPECT_EQ(bc->GetLong(1201), -3);
    EXPECT_TRUE(ps.setBool(1401, true));
    EXPECT_TRUE(bc->GetBool(1401));

    // Strings, vectors, matrices and nodes are never stored.
    const BaseContainer before = *bc;
    EXPECT_TRUE(ps.setString(2000, "x"));
    EXPECT_TRUE(ps.setVector(2001, mt::Vector{1, 2, 3}));
    EXPECT_TRUE(ps.setMatrix(2002, mt::translation(mt::Vector{1, 0, 0})));
    EXPECT_TRUE(ps.setObject(2003, nullptr));
    EXPECT_EQ(*bc, before);
}

TEST_F(ParameterSetAdapter, LinkSlotsOwnWhatTheyHold) {
    int deleted = 0;
    {
        C4dParameterSet ps;
        sy::BaseNode* profile = new CountedNode(&deleted);
        sy::BaseNode* path = new CountedNode(&deleted);
        sy::BaseNode* linked = new CountedNode(&deleted);
        sy::BaseNode* collision = new CountedNode(&deleted);
        EXPECT_TRUE(ps.SetLinkObject(sy::CONTEXT_OBJECT_LINK, profile));
        EXPECT_TRUE(ps.SetLinkObject(sy::CONTEXT_PATH_LINK, path));
        EXPECT_TRUE(ps.SetLinkObject(sy::DEFORMER_LINK, linked));
        EXPECT_TRUE(ps.SetLinkObject(sy::CONTEXT_COLLISION, collision));
        EXPECT_FALSE(ps.SetLinkObject(42, new CountedNode(&deleted)));  // no slot: deleted at once
        EXPECT_EQ(deleted, 1);

        // Slots answer only while an object is bound; rebinding keeps them.
        EXPECT_EQ(ps.getObject(sy::CONTEXT_OBJECT_LINK), nullptr);
        ps.InitObject(_op, _doc);
        bool found = false;
        EXPECT_EQ(ps.getObject(sy::CONTEXT_OBJECT_LINK, &found), profile);
        EXPECT_TRUE(found);
        EXPECT_EQ(ps.getObject(sy::CONTEXT_PATH_LINK), path);
        EXPECT_EQ(ps.getObject(sy::DEFORMER_LINK), linked);
        EXPECT_EQ(ps.getObject(sy::CONTEXT_COLLISION), collision);
        EXPECT_EQ(ps.getObject(1008, &found), nullptr);
        EXPECT_FALSE(found);

        // A new wrapper replaces the old one, which is deleted rather than lost.
        sy::BaseNode* profile2 = new CountedNode(&deleted);
        ps.SetLinkObject(1006, profile2);
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(ps.getObject(sy::CONTEXT_OBJECT_LINK), profile2);
        ps.FreeLinkObject(1007);
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(ps.getObject(sy::CONTEXT_PATH_LINK, &found), nullptr);
        EXPECT_TRUE(found);  // an empty slot is still answered
        ps.InitObject(nullptr, nullptr);
        EXPECT_EQ(ps.getObject(sy::CONTEXT_OBJECT_LINK), nullptr);
    }
    EXPECT_EQ(deleted, 6);  // the three left in the slots went with the set
}

TEST_F(ParameterSetAdapter, DataTagIsFoundThroughParentsAndCacheParents) {
    // generator G (in the document) holds the cache root R; the copy C sits under R.
    BaseObject* g = plain(OBJECT_NULL, _op);
    BaseObject* r = plain(OBJECT_NULL);
    ASSERT_TRUE(g->standinSetCache(r));
    BaseObject* c = plain(OBJECT_NULL, r);
    EXPECT_EQ(FindDataTag(nullptr, 0), nullptr);
    EXPECT_EQ(FindDataTag(c, 0), nullptr);

    // On the generator that made the object, reached through the cache parent of C's root.
    BaseTag* onG = addDataTag(g, 0.25f);
    EXPECT_EQ(FindDataTag(c, 0), onG);
    // Further up the generator's own parents.
    BaseTag* onOp = addDataTag(_op, 0.5f);
    g->KillTag(SYLVO_ID_DATA_TAG);
    EXPECT_EQ(FindDataTag(c, 0), onOp);
    // The nearer parent comes before anything beyond the cache.
    BaseTag* onR = addDataTag(r, 0.75f);
    EXPECT_EQ(FindDataTag(c, 0), onR);
    // The object's own first data tag comes first of all.
    BaseTag* second = addDataTag(c, 2.0f);
    BaseTag* first = addDataTag(c, 3.0f);
    EXPECT_EQ(FindDataTag(c, 0), first);
    EXPECT_NE(first, second);

    // The adapter reads the found tag: reals default to 1.0, longs to 0.
    first->GetDataInstance()->SetLong(sy::CONTEXT_LINK_INDEX, 4);
    C4dParameterSet ps;
    ps.InitObject(c, _doc);
    bool found = false;
    EXPECT_EQ(ps.getFloat(sy::CONTEXT_LINK_VALUE, &found), 3.0);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getFloat(sy::CONTEXT_LINK_VALUE2), 1.0);
    EXPECT_EQ(ps.getInt(sy::CONTEXT_LINK_INDEX, &found), 4);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getInt(sy::CONTEXT_LINK_COUNT), 0);
}

TEST_F(ParameterSetAdapter, WorldPlacementRunsThroughCacheParents) {
    // P (document) > G, G's cache root R > C. GetMg of C stops at R; 1004 does not.
    BaseObject* g = plain(OBJECT_NULL, _op);
    BaseObject* r = plain(OBJECT_NULL);
    ASSERT_TRUE(g->standinSetCache(r));
    BaseObject* c = plain(OBJECT_NULL, r);
    _op->SetMl(MatrixMove(Vector(0, 0, 5)));
    g->SetMl(MatrixMove(Vector(0, 10, 0)));
    r->SetMl(MatrixScale(Vector(2, 2, 2)));
    c->SetMl(MatrixMove(Vector(1, 0, 0)));
    C4dParameterSet ps;
    ps.InitObject(c, _doc);
    // C's origin: (1,0,0) in R, scaled to (2,0,0), moved to (2,10,0) and (2,10,5) in host
    // space; (2,5,10) in core space with y and z exchanged.
    const mt::Matrix world = ps.getMatrix(sy::CONTEXT_WORLD_PLACEMENT);
    EXPECT_TRUE(nearPoint(mt::origin(world), mt::Point{2, 5, 10}, 1e-5));
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * world, mt::Point{4, 5, 10}, 1e-5));  // scaled axis
    EXPECT_TRUE(nearPoint(mt::origin(ps.getMatrix(sy::CONTEXT_PARENT_PLACEMENT)), mt::Point{1, 0, 0}, 1e-6));
}

namespace {

struct GrowthCase {
    const char* name;
    int level;      // where the Branch or sweep sits: 0 the object, 1 its parent, ...;
                    // -1 the generator whose cache holds the object's root
    LONG type;      // OBJECT_SWEEP or the Branch
    bool stored;    // whether the growth value is set
    double value;   // answer
    bool found;
};

const GrowthCase growthCases[] = {
    {"the object is a sweep", 0, OBJECT_SWEEP, true, 0.5, true},
    {"the object is a Branch", 0, SYLVO_ID_BRANCH, true, 0.25, true},
    {"the parent is a Branch", 1, SYLVO_ID_BRANCH, true, 0.25, true},
    {"the grandparent is a sweep", 2, OBJECT_SWEEP, true, 0.5, true},
    {"three levels up is out of reach", 3, SYLVO_ID_BRANCH, true, 1.0, false},
    {"a sweep without growth", 1, OBJECT_SWEEP, false, 1.0, true},
    {"the generator of the cache", -1, SYLVO_ID_BRANCH, true, 0.25, true},
};

}  // namespace

TEST_F(ParameterSetAdapter, GrowthComesFromTheEnclosingBranchOrSweep) {
    for (const GrowthCase& c : growthCases) {
        SCOPED_TRACE(c.name);
        // A chain top > a > b > leaf, the leaf being the object; or, for level -1, a
        // generator holding the root of a cache that has the object under it.
        BaseObject* top = plain(c.level == 3 ? c.type : OBJECT_NULL);
        BaseObject* a = plain(c.level == 2 ? c.type : OBJECT_NULL, top);
        BaseObject* b = plain(c.level == 1 ? c.type : OBJECT_NULL, a);
        BaseObject* leaf = plain(c.level == 0 ? c.type : OBJECT_NULL, b);
        BaseObject* generator = plain(c.type);
        BaseObject* root = plain(OBJECT_NULL);
        BaseObject* copy = plain(OBJECT_NULL, root);
        generator->standinSetCache(root);
        BaseObject* target = c.level == -1 ? generator : c.level == 0 ? leaf : c.level == 1 ? b : c.level == 2 ? a : top;
        if (c.stored) target->GetDataInstance()->SetReal(c.type == OBJECT_SWEEP ? 1002 : 1103, static_cast<Real>(c.value));
        // The other's growth id is never read.
        target->GetDataInstance()->SetReal(c.type == OBJECT_SWEEP ? 1103 : 1002, 9.0f);

        C4dParameterSet ps;
        ps.InitObject(c.level == -1 ? copy : leaf, _doc);
        bool found = !c.found;
        EXPECT_EQ(ps.getFloat(sy::CONTEXT_GROWTH, &found), c.value);
        EXPECT_EQ(found, c.found);
        BaseObject::Free(top);
        BaseObject::Free(generator);
    }
}

TEST_F(ParameterSetAdapter, TreeOrSweepSearchStopsAtItsDepth) {
    BaseObject* sweep = plain(OBJECT_SWEEP);
    BaseObject* child = plain(OBJECT_NULL, sweep);
    EXPECT_EQ(FindTreeOrSweepParent(sweep, 0), nullptr);
    EXPECT_EQ(FindTreeOrSweepParent(sweep, 1), sweep);
    EXPECT_EQ(FindTreeOrSweepParent(child, 1), nullptr);  // only the object itself
    EXPECT_EQ(FindTreeOrSweepParent(child, 2), sweep);
    EXPECT_EQ(FindTreeOrSweepParent(nullptr, 2), nullptr);
    // Along cache parents: the generator one step on, the generator's parent not at depth 2.
    BaseObject* branch = plain(SYLVO_ID_BRANCH);
    BaseObject* generator = plain(OBJECT_NULL, branch);
    BaseObject* root = plain(OBJECT_NULL);
    generator->standinSetCache(root);
    EXPECT_EQ(FindTreeOrSweepParent(root, 2), nullptr);
    EXPECT_EQ(FindTreeOrSweepParent(root, 3), branch);
    BaseObject* generator2 = plain(OBJECT_SWEEP);
    BaseObject* root2 = plain(OBJECT_NULL);
    generator2->standinSetCache(root2);
    EXPECT_EQ(FindTreeOrSweepParent(root2, 2), generator2);
    BaseObject::Free(generator2);
    BaseObject::Free(branch);
    BaseObject::Free(sweep);
}

TEST_F(ParameterSetAdapter, NodeCountOfTheBranchTwoUp) {
    BaseObject* branch = plain(SYLVO_ID_BRANCH, _op);
    BaseObject* mid = plain(OBJECT_NULL, branch);
    BaseObject* leaf = plain(OBJECT_NULL, mid);
    C4dParameterSet ps;
    ps.InitObject(leaf, _doc);
    bool found = false;
    EXPECT_EQ(ps.getFloat(sy::CONTEXT_PARENT_NODE_COUNT, &found), 0.0);  // a Branch without the value
    EXPECT_TRUE(found);
    branch->GetDataInstance()->SetReal(1301, 12.0f);
    EXPECT_EQ(ps.getFloat(sy::CONTEXT_PARENT_NODE_COUNT), 12.0);
    ps.InitObject(mid, _doc);  // the Branch is only one up
    EXPECT_EQ(ps.getFloat(sy::CONTEXT_PARENT_NODE_COUNT, &found), 10.0);
    EXPECT_FALSE(found);
}

namespace {

// The curve type registered as start-up registers it; reset frees the class again.
class ParameterSetCurves : public ParameterSetAdapter {
protected:
    void SetUp() override {
        ParameterSetAdapter::SetUp();
        ASSERT_TRUE(RegisterCustomDataTypePlugin(String("Curve"), 7, new CurveDataTypeClass, 3));
    }
};

// A curve whose value is its expression alone.
sy::CurveParam expressionCurve(const char* text) { return sy::CurveParam(0.0, 1.0, 0.0, 0.0, text); }

}  // namespace

TEST_F(ParameterSetCurves, CurvesAreStoredAsHostValuesAndLent) {
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    const sy::CurveParam ramp(0.0, 2.0, 0.5, 1.5, "");
    ASSERT_TRUE(ps.setCurve(1104, ramp));
    BaseContainer* bc = _op->GetDataInstance();
    const CustomDataType* stored = bc->GetCustomDataType(1104, ID_CURVEDATATYPE);
    ASSERT_NE(stored, nullptr);

    bool found = false;
    const sy::CurveParam* lent = ps.getCurve(1104, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(lent, static_cast<const CurveDataType*>(stored));  // the container's own value
    EXPECT_DOUBLE_EQ(lent->evaluate(0.5), ramp.evaluate(0.5));
    // A second curve replaces the first in place.
    ASSERT_TRUE(ps.setCurve(1104, expressionCurve("0.25")));
    EXPECT_EQ(bc->GetCount(), 4);  // the three plain parameters and the curve
    EXPECT_DOUBLE_EQ(ps.getCurve(1104)->evaluate(0.5), 0.25);

    // No curve: a missing id, another kind, no document.
    EXPECT_EQ(ps.getCurve(1105, &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(ps.getCurve(1101, &found), nullptr);
    EXPECT_FALSE(found);
    ps.InitObject(_op, nullptr);
    found = true;
    EXPECT_EQ(ps.getCurve(1104, &found), nullptr);
    EXPECT_FALSE(found);
    // A bare container with a document lends its curves too.
    ASSERT_TRUE(ps.setCurve(1106, ramp));  // writing needs no document
    C4dParameterSet bare;
    bare.InitContainer(bc, _doc);
    EXPECT_NE(bare.getCurve(1106), nullptr);
}

TEST_F(ParameterSetCurves, StoredCurveKeepsTheParseAndStateOfTheOneGiven) {
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    sy::CurveParam given = expressionCurve("t*2+x");
    given.setState({{'t', 3.0}}, 0);
    for (int round = 0; round < 2; ++round) {  // appended, then over the stored one
        ASSERT_TRUE(ps.setCurve(1104, given));
        const auto* stored =
            static_cast<const CurveDataType*>(_op->GetDataInstance()->GetCustomDataType(1104, ID_CURVEDATATYPE));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getExpressionObject(), given.getExpressionObject());
        EXPECT_EQ(stored->evaluate(0.5), 6.0);
    }
    // The given curve changing later leaves the stored one as it was.
    given.setState({{'t', 1.0}}, 0);
    const auto* stored =
        static_cast<const CurveDataType*>(_op->GetDataInstance()->GetCustomDataType(1104, ID_CURVEDATATYPE));
    EXPECT_EQ(stored->evaluate(0.5), 6.0);
}

TEST_F(ParameterSetAdapter, CurveThatCannotBeMadeLeavesTheContainer) {
    // Without the curve type registered the host makes no value.
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    EXPECT_FALSE(ps.setCurve(1101, expressionCurve("1")));
    EXPECT_EQ(_op->GetDataInstance()->GetReal(1101), 2.5f);
}

namespace {

struct TimeCase {
    Real numerator, denominator;
    LONG fps;
    double frame;
};

// f = int(floor(fps * n) / floor(d)), truncated toward zero, worked by hand.
const TimeCase timeCases[] = {
    {36, 24, 24, 36},     // 864 / 24
    {1, 3, 24, 8},        // 24 / 3
    {10, 7, 25, 35},      // 250 / 7 = 35.71
    {-10, 7, 25, -35},    // -250 / 7, toward zero
    {0.4f, 1, 24, 9},     // floor(9.6) = 9
    {3, 0.5f, 24, 0},     // the denominator floors to 0: no frame
    {3, 0, 24, 0},        // no denominator at all
    {1e30f, 1, 24, 2147483647.0},  // clamped to the int range
};

}  // namespace

TEST_F(ParameterSetCurves, FrameAndTimeReachTheExpression) {
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    ps.setCurve(2001, expressionCurve("f"));
    ps.setCurve(2002, expressionCurve("t"));
    for (const TimeCase& c : timeCases) {
        SCOPED_TRACE(::testing::Message() << c.numerator << "/" << c.denominator << " at " << c.fps);
        _doc->SetTime(BaseTime(c.numerator, c.denominator));
        _doc->SetFps(c.fps);
        EXPECT_EQ(ps.getCurve(2001)->evaluate(0.5), c.frame);
        // t: n / d in single precision, 0 without a denominator.
        const double t = c.denominator != 0.0f ? static_cast<double>(c.numerator / c.denominator) : 0.0;
        EXPECT_EQ(ps.getCurve(2002)->evaluate(0.5), t);
    }
}

TEST_F(ParameterSetCurves, IndexAndCountComeFromTheDataTag) {
    C4dParameterSet ps;
    ps.InitObject(_op, _doc);
    ps.setCurve(2003, expressionCurve("i*100+n"));
    EXPECT_EQ(ps.getCurve(2003)->evaluate(0.5), 101.0);  // no data tag: 1 and 1
    BaseTag* tag = addDataTag(_op, 1.0f);
    tag->GetDataInstance()->SetLong(sy::CONTEXT_LINK_INDEX, 3);
    tag->GetDataInstance()->SetLong(sy::CONTEXT_LINK_COUNT, 8);
    const sy::CurveParam* curve = ps.getCurve(2003);
    EXPECT_EQ(curve->evaluate(0.5), 308.0);
    // The state stays with the host's curve for later evaluations.
    tag->GetDataInstance()->SetLong(sy::CONTEXT_LINK_INDEX, 5);
    const CustomDataType* stored = _op->GetDataInstance()->GetCustomDataType(2003, ID_CURVEDATATYPE);
    EXPECT_EQ(static_cast<const CurveDataType*>(stored)->evaluate(0.5), 308.0);
}

TEST_F(ParameterSetCurves, EnclosingBranchCurvesTwoLevelsUp) {
    BaseObject* branch = plain(SYLVO_ID_BRANCH, _op);
    BaseObject* mid = plain(OBJECT_NULL, branch);
    BaseObject* leaf = plain(OBJECT_NULL, mid);
    C4dParameterSet onBranch;
    onBranch.InitObject(branch, _doc);
    ASSERT_TRUE(onBranch.setCurve(1306, expressionCurve("0.5")));
    ASSERT_TRUE(onBranch.setCurve(sy::CONTEXT_PARENT_DISTRIBUTION, expressionCurve("0.75")));  // never read back

    C4dParameterSet ps;
    ps.InitObject(leaf, _doc);
    bool found = false;
    const sy::CurveParam* distribution = ps.getCurve(sy::CONTEXT_PARENT_DISTRIBUTION, &found);
    ASSERT_NE(distribution, nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(distribution, static_cast<const CurveDataType*>(branch->GetDataInstance()->GetCustomDataType(1306, ID_CURVEDATATYPE)));
    EXPECT_EQ(ps.getCurve(sy::CONTEXT_PARENT_SCREW, &found), nullptr);  // no screw curve 1309 stored
    EXPECT_FALSE(found);
    ASSERT_TRUE(onBranch.setCurve(1309, expressionCurve("2")));
    EXPECT_DOUBLE_EQ(ps.getCurve(sy::CONTEXT_PARENT_SCREW)->evaluate(0.5), 2.0);

    // One level down the Branch is only the parent: nothing.
    ps.InitObject(mid, _doc);
    EXPECT_EQ(ps.getCurve(sy::CONTEXT_PARENT_DISTRIBUTION, &found), nullptr);
    EXPECT_FALSE(found);
    // 8306 always means the Branch two up, never the bound container's own entry.
    EXPECT_EQ(onBranch.getCurve(sy::CONTEXT_PARENT_DISTRIBUTION), nullptr);
}

TEST(C4dParameterSetIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(C4D_PARAM_NAME, 1000),
        ID_CASE(C4D_PARAM_POSITION, 1001),
        ID_CASE(C4D_PARAM_ROTATION, 1002),
        ID_CASE(C4D_PARAM_SCALE, 1003),
        ID_CASE(C4D_SWEEP_GROWTH, 1002),
    });
}
