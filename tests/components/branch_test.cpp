/*
 * Tests the branch component from its defaults to its geometry. The first tests run init on a
 * fresh parameter set and read back what it stored. Later ones take a BranchScene, whose path and
 * profile are already linked, remove or hide an input and compare the answer, the segments and the
 * captured messages. RecordingSet sits between the component and the stored values and notes what
 * passes. In the masks bit 1 goes with LINK_OBJECT, 4 with the nodes and 8 with LINK_TIP, and the
 * returned answer uses the same bits.
 */
#include "core/components/branch.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/curveParam.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "tests/components/branchScene.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/recordingStream.h"

namespace {

const double PI = 3.14159265358979323846;

// Records the kind and id of every write, in order, and every node id asked for.
class RecordingSet : public sy::ParameterSetData {
public:
    // log runs first and answers true, so && goes on to the base class: the write is noted, then
    // stored, and the caller gets the base's answer. A false from log would keep the value out of
    // the set.
    bool setFloat(long id, double v) override { return log("f", id) && ParameterSetData::setFloat(id, v); }
    bool setInt(long id, int v) override { return log("i", id) && ParameterSetData::setInt(id, v); }
    bool setBool(long id, bool v) override { return log("b", id) && ParameterSetData::setBool(id, v); }
    bool setCurve(long id, const sy::CurveParam& v) override { return log("c", id) && ParameterSetData::setCurve(id, v); }
    bool setString(long id, const std::string& v) override { return log("s", id) && ParameterSetData::setString(id, v); }
    bool setVector(long id, const mt::Vector& v) override { return log("v", id) && ParameterSetData::setVector(id, v); }
    bool setMatrix(long id, const mt::Matrix& v) override { return log("m", id) && ParameterSetData::setMatrix(id, v); }
    bool setObject(long id, const sy::BaseNode* v) override { return log("o", id) && ParameterSetData::setObject(id, v); }
    // The id is noted before the lookup, so asking for a node that is not linked leaves a trace
    // too. The method is const, hence the mutable list.
    const sy::BaseNode* getObject(long id, bool* found = nullptr) const override {
        asked.push_back(id);
        return ParameterSetData::getObject(id, found);
    }
    std::vector<std::string> writes;
    mutable std::vector<long> asked;

private:
    bool log(const char* kind, long id) {
        writes.push_back(kind + std::to_string(id));
        return true;
    }
};

// The count is compared first because the loop indexes the curve by the size of xy. A mismatch
// leaves only this helper; the calling test goes on. y has an absolute tolerance, since samples
// such as cos(pi/2) lie next to zero, where a relative one is of little use.
void expectVertices(const sy::CurveParam& c, const std::vector<std::pair<double, double>>& xy, const char* name) {
    ASSERT_EQ(c.getCvCount(), xy.size()) << name;
    for (unsigned i = 0; i < xy.size(); ++i) {
        EXPECT_DOUBLE_EQ(c.getCv(i)->x, xy[i].first) << name << " vertex " << i;
        EXPECT_NEAR(c.getCv(i)->y, xy[i].second, 1e-15) << name << " vertex " << i;
    }
}

}  // namespace

TEST(Branch, InitWritesTheDefaultsInOrder) {
    for (double unit : {1.0, 100.0}) {
        RecordingSet ps;
        sy::Branch branch;
        EXPECT_TRUE(branch.init(ps, unit));
        // The letter tells the setter, the number the id. The whole list is compared, for both
        // units, so a repeated, extra or swapped write fails just as a missing one does.
        const std::vector<std::string> order = {
            "f1103", "b1106", "c1104", "b1114", "b1134", "f1301", "b1302", "i1311", "i1308", "c1304", "c1305",
            "c1306", "c1307", "c1309", "b1323", "c1303", "b1330", "c1310", "i1121", "b1130", "b1131"};
        EXPECT_EQ(ps.writes, order) << unit;
        EXPECT_EQ(ps.getFloat(sy::BRANCH_GROWTH), 1.0);
        EXPECT_EQ(ps.getFloat(sy::BRANCH_NODE_COUNT), 10.0);
        for (long id : {1106, 1114, 1134, 1302, 1323, 1330}) EXPECT_TRUE(ps.getBool(id)) << id;
        // A plain false could also mean that the value is absent; found tells the two apart.
        for (long id : {1130, 1131}) {
            bool found = false;
            EXPECT_FALSE(ps.getBool(id, &found)) << id;
            EXPECT_TRUE(found) << id;
        }
        EXPECT_EQ(ps.getInt(sy::BRANCH_NODE_ARRANGEMENT), 0);
        EXPECT_EQ(ps.getInt(sy::BRANCH_WHORL_SIZE), 1);
        EXPECT_EQ(ps.getInt(sy::BRANCH_NORMALISE_AFTER_CUT), 1);
    }
}

TEST(Branch, DefaultCurves) {
    sy::ParameterSetData ps;
    sy::Branch().init(ps, 1.0);

    // cos(pi/2 u) baked at u = 0, 0.25, 0.5, 0.75, 1; the range spans the samples by 0.1.
    const sy::CurveParam& thickness = *ps.getCurve(sy::BRANCH_THICKNESS);
    expectVertices(thickness,
                   {{0, 1.0}, {0.25, std::cos(PI / 8)}, {0.5, std::cos(PI / 4)}, {0.75, std::cos(3 * PI / 8)},
                    {1, std::cos(PI / 2)}},
                   "thickness");
    // The expected values above use the same cosine, so two samples are also checked against
    // written numbers. The last one stays at the cosine of the rounded PI / 2 and is not forced to
    // zero.
    EXPECT_NEAR(thickness.getCv(2)->y, 0.70711, 1e-5);
    EXPECT_NEAR(thickness.getCv(4)->y, 6.123e-17, 1e-19);
    for (unsigned i = 1; i <= 3; ++i) EXPECT_EQ(thickness.getCv(i)->interpolation, 1) << i;
    // The margin goes outwards at both ends: about 0 - 0.1 = -0.1 below and 1 + 0.1 = 1.1 above.
    EXPECT_NEAR(thickness.getMin(), std::cos(PI / 2) - 0.1, 1e-15);
    EXPECT_NEAR(thickness.getMax(), 1.1, 1e-15);
    EXPECT_DOUBLE_EQ(thickness.evaluate(0.3), thickness.evaluateCurve(0.3));  // the expression is the identity

    struct Flat {
        long id;
        double min, max, y;
    } flats[] = {{1304, 0, PI, PI / 2}, {1305, -PI / 2, PI, 0.0}, {1307, 0, 4, 1.0},
                 {1309, 0, 2 * PI, 3.883221519818898}, {1310, 0, 4, 1.0}};
    for (const Flat& f : flats) {
        const sy::CurveParam& c = *ps.getCurve(f.id);
        expectVertices(c, {{0, f.y}, {1, f.y}}, std::to_string(f.id).c_str());
        EXPECT_DOUBLE_EQ(c.getMin(), f.min) << f.id;
        EXPECT_DOUBLE_EQ(c.getMax(), f.max) << f.id;
        EXPECT_DOUBLE_EQ(c.evaluate(0.4), f.y) << f.id;
    }
    // The screw is this constant, not 2 pi over the golden ratio.
    EXPECT_EQ(ps.getCurve(sy::BRANCH_NODE_SCREW)->getCv(0)->y, 3.883221519818898);
    // The two numbers part in the sixth decimal place, about 5.6e-7 from each other, which is far
    // more than the tolerance of expectVertices.
    EXPECT_NE(ps.getCurve(sy::BRANCH_NODE_SCREW)->getCv(0)->y, 2 * PI / 1.618033988749895);

    const sy::CurveParam& distribution = *ps.getCurve(sy::BRANCH_NODE_DISTRIBUTION);
    expectVertices(distribution, {{0, 0.0}, {0.5, 0.5}, {1, 0.2}}, "distribution");
    EXPECT_EQ(distribution.getCv(1)->interpolation, 0);
    const sy::CurveParam& growth = *ps.getCurve(sy::PARAM_GROWTH);
    expectVertices(growth, {{0, 0.5}, {0.5, 0.5}, {1, 0.0}}, "growth");
    EXPECT_EQ(growth.getCv(1)->interpolation, 1);
}

TEST(Branch, TypeAndLinkBehaviour) {
    sy::Branch branch;
    sy::ParameterSetData ps;
    EXPECT_EQ(branch.type(), "Branch");
    EXPECT_EQ(branch.isDeformer(), 0);
    using F = std::vector<sy::LinkTypeFlag>;
    // The entry already in the list shows that getLinkBehaviour appends and does not clear: five
    // children add five flags behind it.
    F flags = {sy::LINK_TIP};
    EXPECT_TRUE(branch.getLinkBehaviour(ps, flags, 5));
    EXPECT_EQ(flags, (F{sy::LINK_TIP, sy::LINK_OBJECT, sy::LINK_PATH, sy::LINK_NODES, sy::LINK_TIP,
                        sy::LINK_STANDARD}));
    F one, none;
    branch.getLinkBehaviour(ps, one, 1);
    EXPECT_EQ(one, F{sy::LINK_OBJECT});
    EXPECT_TRUE(branch.getLinkBehaviour(ps, none, 0));
    EXPECT_TRUE(none.empty());
    // A reader of one flag per child finds none beyond what was appended.
    EXPECT_EQ(sy::flagOfChild(one, 3), sy::LINK_NONE);
}

TEST(Branch, MakesMeshNeedsProfileAndPath) {
    BranchScene scene;
    EXPECT_TRUE(scene.branch.makesMesh(scene.ps));
    scene.usePath(nullptr);
    EXPECT_FALSE(scene.branch.makesMesh(scene.ps));
    scene.usePath(&scene.pathNode);
    scene.useProfile(&scene.pathNode);  // any spline will do as profile
    EXPECT_TRUE(scene.branch.makesMesh(scene.ps));

    // init has not run on this set and no node is linked. The single recorded id, that of the
    // profile, shows that the check stops at the first missing node.
    RecordingSet bare;
    EXPECT_FALSE(sy::Branch().makesMesh(bare));
    EXPECT_EQ(bare.asked, std::vector<long>{1006});  // the path is not asked without a profile
}

using BranchEvaluate = WithMessages;

// init has written the curves, so only the nodes are absent. One message is allowed for both calls
// together, so the question put to makesMesh must not add a second one.
TEST_F(BranchEvaluate, WithoutPathReportsAndAnswersZero) {
    sy::ParameterSetData ps;
    sy::Branch branch;
    branch.init(ps, 100.0);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    EXPECT_FALSE(branch.makesMesh(ps));
    EXPECT_EQ(branch.evaluate(ps, stream, 31, segments, 1.0), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(stream.items.empty());
    EXPECT_EQ(_captured.errors, std::vector<std::string>{"Parameter Retrieval failed!Branch::pathSpline"});
}

TEST_F(BranchEvaluate, MissingCurvesAreNamed) {
    // A row hides one curve and asks for one mask. Curves looked up together share a message, so
    // 1306 and 1307 give the same text. The last two rows hide the same screw: mask 4 needs it and
    // is answered with 0, while mask 9 has no node bit, reports nothing and is answered in full.
    struct Case {
        long id;
        int mask;
        const char* text;  // empty: no message
        int answer;
        std::vector<sy::LinkTypeFlag> types;  // of the segments after the one already there
    } cases[] = {
        {1104, 15, "Branch::thickness", 0, {}},
        {1303, 15, "Branch::nodeGrowth", 0, {}},
        {1310, 15, "Branch::nodeDensity", 0, {}},
        {1306, 15, "Branch::nodeDistribution,nodeScale,thickness", 0, {}},
        {1307, 1, "Branch::nodeDistribution,nodeScale,thickness", 0, {}},
        // Angle, flap and screw are needed only for nodes; the type-1 segment stays.
        {1304, 15, "Branch::nodeAngle,nodeFlap,nodeScrew", 0, {sy::LINK_OBJECT}},
        {1305, 5, "Branch::nodeAngle,nodeFlap,nodeScrew", 0, {sy::LINK_OBJECT}},
        {1309, 4, "Branch::nodeAngle,nodeFlap,nodeScrew", 0, {}},
        {1309, 9, "", 9, {sy::LINK_OBJECT, sy::LINK_TIP}},
    };
    for (const Case& c : cases) {
        _captured.clear();
        BranchScene scene;
        scene.ps.hidden.insert(c.id);
        std::vector<sy::LinkSegment> segments(1);  // a segment from an earlier component
        // An answer of 0 does not mean that segments is unchanged. With 1304 hidden and mask 15
        // the LINK_OBJECT segment is already in the list when the node curves are missed, so the
        // size is 1 + 1 = 2.
        EXPECT_EQ(scene.branch.linkCSys(scene.ps, c.mask, segments, 1.0), c.answer) << c.id;
        ASSERT_EQ(segments.size(), 1 + c.types.size()) << c.id;
        for (std::size_t k = 0; k < c.types.size(); ++k) EXPECT_EQ(segments[1 + k].type, c.types[k]) << c.id;
        if (*c.text)
            EXPECT_EQ(_captured.errors, std::vector<std::string>{std::string("Parameter Retrieval failed!") + c.text})
                << c.id;
        else
            EXPECT_TRUE(_captured.empty()) << c.id;
    }
}

TEST_F(BranchEvaluate, TubeFollowsTheTypeOneFrames) {
    BranchScene scene;
    RecordingStream withTube, without;
    std::vector<sy::LinkSegment> a, b;
    // Mask 15 is answered with 13 = 1 + 4 + 8, so bit 2 may be asked for but is not in the answer.
    // Without bit 1 the stream stays empty, although path and profile are still linked.
    EXPECT_EQ(scene.branch.evaluate(scene.ps, withTube, 1 | 2 | 4 | 8, a, 1.0), 13);
    EXPECT_FALSE(withTube.items.empty());
    EXPECT_EQ(withTube.items.front(), "K16");
    EXPECT_EQ(scene.branch.evaluate(scene.ps, without, 2 | 4 | 8, b, 1.0), 12);
    EXPECT_TRUE(without.items.empty());
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchEvaluate, EvaluateLinksGivesWhatLinkCSysGives) {
    BranchScene scene;
    std::vector<sy::LinkSegment> a, b;
    // The calls differ in their last argument, 1.0 against 0.25, which must not influence the
    // result. Matrices and positions are compared exactly, so even a rounding difference fails.
    const int ra = scene.branch.linkCSys(scene.ps, 15, a, 1.0);
    const int rb = scene.branch.evaluateLinks(scene.ps, 15, b, 0.25);
    EXPECT_EQ(ra, rb);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t s = 0; s < a.size(); ++s) {
        EXPECT_EQ(a[s].type, b[s].type);
        ASSERT_EQ(a[s].links.size(), b[s].links.size());
        for (std::size_t k = 0; k < a[s].links.size(); ++k) {
            EXPECT_EQ(a[s].links[k].matrix, b[s].links[k].matrix);
            EXPECT_EQ(a[s].links[k].position, b[s].links[k].position);
        }
    }
}

// Values are stored under these numbers, and the tests above use some of them bare, such as 1304.
// The last four entries are not ids but two arrangement values and two limits.
TEST(BranchIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::BRANCH_GROWTH, 1103),
        ID_CASE(sy::BRANCH_GROWTH_USES_CONTEXT, 1106),
        ID_CASE(sy::BRANCH_THICKNESS, 1104),
        ID_CASE(sy::BRANCH_THICKNESS_USES_CONTEXT, 1114),
        ID_CASE(sy::BRANCH_NODE_THICKNESS, 1134),
        ID_CASE(sy::BRANCH_NORMALISE_AFTER_CUT, 1121),
        ID_CASE(sy::BRANCH_START_CAP, 1130),
        ID_CASE(sy::BRANCH_END_CAP, 1131),
        ID_CASE(sy::BRANCH_NODE_COUNT, 1301),
        ID_CASE(sy::BRANCH_NODE_COUNT_USES_CONTEXT, 1302),
        ID_CASE(sy::BRANCH_NODE_ANGLE, 1304),
        ID_CASE(sy::BRANCH_NODE_FLAP, 1305),
        ID_CASE(sy::BRANCH_NODE_DISTRIBUTION, 1306),
        ID_CASE(sy::BRANCH_NODE_SCALE, 1307),
        ID_CASE(sy::BRANCH_WHORL_SIZE, 1308),
        ID_CASE(sy::BRANCH_NODE_SCREW, 1309),
        ID_CASE(sy::BRANCH_NODE_ARRANGEMENT, 1311),
        ID_CASE(sy::BRANCH_NODE_DENSITY_FROM_CURVE, 1330),
        ID_CASE(sy::BRANCH_NODE_DENSITY, 1310),
        ID_CASE(sy::BRANCH_ARRANGEMENT_WHORL, 0),
        ID_CASE(sy::BRANCH_ARRANGEMENT_OPPOSITE, 1),
        ID_CASE(sy::BRANCH_NODE_COUNT_CAP, 100000),
        ID_CASE(sy::BRANCH_NODE_LINK_CAP, 100000),
    });
}
