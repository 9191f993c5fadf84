// A Branch run the way the host runs it: its defaults written into a host object's
// container, its parameters read back through the host adapter (with a per-copy value from
// the data tag of the generator whose cache holds it), its profile and path handed over as
// host line objects, and its tube written into a host polygon object.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/components/branch.h"
#include "core/foundation/message.h"
#include "core/foundation/polygonStream.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/hostLines.h"
#include "tests/support/standinFixture.h"

namespace {

class BranchThroughHost : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        sy::msg.setHandler(&_captured);
        ASSERT_TRUE(RegisterCustomDataTypePlugin(String("Curve"), 7, new CurveDataTypeClass, 3));
    }
    void TearDown() override {
        sy::msg.freeHandler();
        WithStandin::TearDown();
    }
    CapturingHandler _captured;
};

// A closed square of radius 20 in the host's XY plane, and a straight path of 400 up host Y.
const Vector PROFILE[] = {{20, 0, 0}, {0, 20, 0}, {-20, 0, 0}, {0, -20, 0}};

}  // namespace

TEST_F(BranchThroughHost, TubeFromHostParametersAndLines) {
    BaseDocument* doc = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    // generator (carrying the data tag of its placement) > its cache root > the Branch.
    BaseObject* generator = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(generator, nullptr, nullptr);
    BaseTag* dataTag = BaseTag::standinMakePlain(SYLVO_ID_DATA_TAG);
    dataTag->GetDataInstance()->SetReal(sy::CONTEXT_LINK_VALUE2, 0.5f);  // thickness of this copy
    generator->InsertTag(dataTag);
    BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
    ASSERT_TRUE(generator->standinSetCache(root));
    BaseObject* op = BaseObject::standinAllocPlain(SYLVO_ID_BRANCH);
    op->InsertUnder(root);

    sy::Branch branch;
    {
        // As at the object's initialisation: no document yet.
        C4dParameterSet ps;
        ps.InitObject(op, nullptr);
        EXPECT_TRUE(branch.init(ps, 100.0));
    }
    const BaseContainer* bc = op->GetDataInstance();
    EXPECT_EQ(bc->GetReal(sy::BRANCH_GROWTH), 1.0f);
    EXPECT_EQ(bc->GetReal(sy::BRANCH_NODE_COUNT), 10.0f);
    EXPECT_FALSE(bc->GetBool(sy::BRANCH_START_CAP, true));
    EXPECT_NE(bc->GetCustomDataType(sy::BRANCH_THICKNESS, ID_CURVEDATATYPE), nullptr);
    EXPECT_NE(bc->GetCustomDataType(sy::BRANCH_NODE_DISTRIBUTION, ID_CURVEDATATYPE), nullptr);

    LineObject* profile = makeLine({PROFILE[0], PROFILE[1], PROFILE[2], PROFILE[3]}, {{4, 1}}, {0, 0.25f, 0.5f, 0.75f});
    LineObject* path = makeLine({{0, 0, 0}, {0, 200, 0}, {0, 400, 0}}, {{3, 0}}, {0, 0.5f, 1});
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(path, nullptr);

    C4dPolygonMesh mesh;
    {
        C4dParameterSet ps;
        ps.InitObject(op, doc);
        // The profile turned by -90 degrees about x, as a Branch's profile child is.
        ps.SetLinkObject(sy::CONTEXT_OBJECT_LINK, new C4dObject(profile, MatrixRotX(-1.5707964f) * Matrix()));
        ps.SetLinkObject(sy::CONTEXT_PATH_LINK, new C4dObject(path, Matrix()));
        ASSERT_TRUE(branch.makesMesh(ps));
        sy::OPolygonStream stream(mesh, true);
        std::vector<sy::LinkSegment> segments;
        EXPECT_EQ(branch.evaluate(ps, stream, sy::LINK_OBJECT | sy::LINK_PATH, segments, 1.0), sy::LINK_OBJECT);
        EXPECT_TRUE(stream.flush());
    }
    PolygonObject* result = mesh.ReleaseObject();
    ASSERT_NE(result, nullptr);

    // Three rings (one per path point) of four points, the closing column welded away:
    // 12 points and 4 quads between each pair of rings.
    ASSERT_EQ(result->GetPointCount(), 12);
    ASSERT_EQ(result->GetPolygonCount(), 8);
    // Ring r sits at height 200 r with the profile scaled by the copy's 0.5 times the default
    // thickness cos(pi/2 u), u = r / 2. Host (x, y, 0) turned about x lies at (x, 0, y).
    const Vector* points = result->GetPointR();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(::testing::Message() << "ring " << r << " column " << c);
            const Real s = static_cast<Real>(0.5 * std::cos(3.14159265358979 / 4 * r));
            const Vector& p = points[r * 4 + c];
            EXPECT_NEAR(p.x, PROFILE[c].x * s, 1e-4);
            EXPECT_NEAR(p.y, 200.0f * r, 1e-3);
            EXPECT_NEAR(p.z, PROFILE[c].y * s, 1e-4);
        }
    // Quads run from ring r + 1 back to ring r; the last column wraps to column 0.
    const CPolygon* polys = result->GetPolygonR();
    EXPECT_EQ(polys[0].a, 4);
    EXPECT_EQ(polys[0].b, 5);
    EXPECT_EQ(polys[0].c, 1);
    EXPECT_EQ(polys[0].d, 0);
    EXPECT_EQ(polys[3].a, 7);
    EXPECT_EQ(polys[3].b, 4);
    EXPECT_EQ(polys[3].c, 0);
    EXPECT_EQ(polys[3].d, 3);
    EXPECT_TRUE(_captured.empty());

    BaseObject* handedOver = result;
    BaseObject::Free(handedOver);
    LineObject::Free(profile);
    LineObject::Free(path);
    BaseDocument::Free(doc);
}
