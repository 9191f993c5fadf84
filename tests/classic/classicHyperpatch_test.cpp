/*
 * Deforms small meshes through control lattices and compares each point with a closed formula. The
 * deformer lays a cube around the mesh, centred on its bound and as wide as its largest extent,
 * turns a point into coordinates from 0 to 1 in that cube, and lets the lattice answer the new
 * place. The table covers lattices that deform; further tests cover a flat mesh, input that must
 * be refused with the mesh untouched, and the model's flags.
 */
#include "core/classic/classicHyperpatch.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/near.h"

namespace {

// Bound (-1, 0, 0) to (2, 3, 4): centre (0.5, 1.5, 2), largest extent 4 along z.
const std::vector<mt::Point> meshPoints = {{0, 0, 0}, {2, 1, 0}, {1, 3, 4}, {-1, 0, 2}, {0.5, 2, 1}};
const mt::Point centre{0.5, 1.5, 2};
// The cube's low corner is the centre less 2 on every axis, (-1.5, -0.5, 0). The point (0, 0, 0)
// thus has the cube coordinates (0.375, 0.125, 0).
const double side = 4.0;

// The lattice that leaves space as it is: (a, b, c) / (m - 1) at a + b m + c m^2.
std::vector<mt::Point> identityLattice(int m) {
    std::vector<mt::Point> lattice;
    for (int c = 0; c < m; ++c)
        for (int b = 0; b < m; ++b)
            for (int a = 0; a < m; ++a) lattice.push_back(mt::Point{double(a), double(b), double(c)} * (1.0 / (m - 1)));
    return lattice;
}

sy::MeshData meshOf(const std::vector<mt::Point>& points) {
    sy::MeshData mesh;
    mesh.init(static_cast<unsigned>(points.size()), 0);
    for (unsigned i = 0; i < points.size(); ++i) mesh.setPoint(i, points[i]);
    return mesh;
}

// The expected place is a function of the original point, since deform overwrites the mesh.
struct Case {
    const char* name;
    std::vector<mt::Point> lattice;
    std::function<mt::Point(const mt::Point&)> expected;
};

std::vector<Case> cases() {
    std::vector<Case> table;
    const auto same = [](const mt::Point& q) { return q; };
    // Covers every accepted size: 8, 27, 64 and 125 control points.
    for (int m = 2; m <= 5; ++m) table.push_back({"the identity lattice leaves every point", identityLattice(m), same});

    std::vector<mt::Point> doubled = identityLattice(2);
    for (mt::Point& p : doubled) p = p * 2.0;
    // Twice the cube coordinate: o + 2 (q - o) + L/2, the mesh doubled about the cube's low corner.
    table.push_back({"a doubled lattice doubles the mesh about the cube's low corner", doubled, [](const mt::Point& q) {
                         return mt::Point{2 * q.x - centre.x + side / 2, 2 * q.y - centre.y + side / 2,
                                          2 * q.z - centre.z + side / 2};
                     }});

    // Corner (1, 1, 1) moved by (0.5, 0.5, 0.5): each point moves by ux uy uz * 0.5 * L on every axis.
    std::vector<mt::Point> corner = identityLattice(2);
    // Index 7 = 1 + 2 + 4 is the corner where all three coordinates are 1.
    corner[7] = {1.5, 1.5, 1.5};
    table.push_back({"one moved corner pulls by the product of the coordinates", corner, [](const mt::Point& q) {
                         const double ux = (q.x - centre.x) / side + 0.5, uy = (q.y - centre.y) / side + 0.5,
                                      uz = (q.z - centre.z) / side + 0.5;
                         // For (1, 3, 4) the coordinates are 0.625, 0.875 and 1, so the shift is
                         // 0.546875 * 0.5 * 4 = 1.09375. Points at z = 0 have uz = 0 and stay put.
                         const double shift = ux * uy * uz * 0.5 * side;
                         return mt::Point{q.x + shift, q.y + shift, q.z + shift};
                     }});
    return table;
}

}  // namespace

TEST(ClassicHyperpatch, DeformsThroughTheLattice) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The identity rows share one name, so the lattice size tells them apart in a failure
        // message.
        SCOPED_TRACE(c.lattice.size());
        sy::ClassicHyperpatch patch;
        patch.patchPoints = c.lattice;
        sy::MeshData mesh = meshOf(meshPoints);
        ASSERT_TRUE(patch.deform(sy::ParameterSetData(), mesh));
        ASSERT_EQ(mesh.getPointCount(), meshPoints.size());
        for (unsigned i = 0; i < meshPoints.size(); ++i)
            EXPECT_TRUE(nearPoint(mesh.getPoint(i), c.expected(meshPoints[i]), 1e-12)) << i;
    }
}

TEST(ClassicHyperpatch, AFlatMeshWeighsTheLayersBinomially) {
    // All z equal: uz = 0.5, so the three layers of a 3-lattice weigh 1/4, 1/2, 1/4. The middle layer
    // shifted by 1 in x moves every point by half the extent along x.
    std::vector<mt::Point> lattice = identityLattice(3);
    // Indices 9 to 17 are the layer c = 1. The largest extent of the flat mesh is 2, so the shift
    // is 1 * 1/2 * 2 = 1.
    for (int k = 9; k < 18; ++k) lattice[k].x += 1.0;
    sy::ClassicHyperpatch patch;
    patch.patchPoints = lattice;
    const std::vector<mt::Point> flat = {{0, 0, 1}, {2, 0, 1}, {0, 1, 1}, {1.5, 0.25, 1}};
    sy::MeshData mesh = meshOf(flat);
    ASSERT_TRUE(patch.deform(sy::ParameterSetData(), mesh));
    for (unsigned i = 0; i < flat.size(); ++i)
        EXPECT_TRUE(nearPoint(mesh.getPoint(i), {flat[i].x + 1.0, flat[i].y, 1}, 1e-12)) << i;
}

TEST(ClassicHyperpatch, LeavesTheMeshWithoutExtentOrLattice) {
    struct Refusal {
        const char* name;
        std::vector<mt::Point> points;
        std::size_t latticePoints;
    };
    // A row spoils one input at a time: the first three pair a valid lattice of 8 with a mesh
    // lacking extent, the others a valid mesh with a number of control points that is not a usable
    // cube.
    const Refusal refusals[] = {
        {"no point", {}, 8},
        {"one point", {{1, 2, 3}}, 8},
        {"points closer than 1e-8", {{1, 2, 3}, {1 + 1e-9, 2, 3 - 1e-9}}, 8},
        {"9 control points", meshPoints, 9},
        {"no control point", meshPoints, 0},
        {"126 control points", meshPoints, 126},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        sy::ClassicHyperpatch patch;
        // With all control points in one place, a deformation that went ahead would gather the
        // mesh into a single point, so the exact comparison below would notice it.
        patch.patchPoints.assign(r.latticePoints, mt::Point{5, 5, 5});
        sy::MeshData mesh = meshOf(r.points);
        EXPECT_FALSE(patch.deform(sy::ParameterSetData(), mesh));
        for (unsigned i = 0; i < r.points.size(); ++i) EXPECT_EQ(mesh.getPoint(i), r.points[i]);
    }
}

TEST(ClassicHyperpatch, IsAMeshDeformerPlacingItsChildrenAsTheBase) {
    sy::ParameterSetData params;
    sy::ClassicHyperpatch patch;
    ASSERT_TRUE(patch.init(params, 1.0));
    EXPECT_EQ(params.getFloat(sy::CLASSIC_SCALE), 1.0);
    EXPECT_EQ(patch.type(), "ClassicHyperpatch");
    EXPECT_EQ(patch.isDeformer(), 1);
    EXPECT_FALSE(patch.makesMesh(params));
    // Init supplies no lattice; until patchPoints is filled, deform refuses as in the case without
    // control points.
    EXPECT_TRUE(patch.patchPoints.empty());
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(patch.getLinkBehaviour(params, flags, 2));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_STANDARD, sy::LINK_STANDARD}));
}
