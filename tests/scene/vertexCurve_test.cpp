/*
 * Builds a curve from each vertex list twice, in one call to sy::vertexCurve and vertex by vertex
 * through addCv, and expects both to agree. The incremental curve is the reference, so no expected
 * values are written out. Each list runs once smooth and once linear.
 */
#include "core/scene/vertexCurve.h"

#include <gtest/gtest.h>

#include "tests/scene/curveVertices.h"

namespace {

// The same vertices added one by one to the default curve.
sy::CurveParam addedOneByOne(const std::vector<std::pair<double, double>>& vertices, bool linear) {
    sy::CurveParam curve;
    // List order matters: in the third list 0.5 comes first with 2.0, so the later 0.5 with 3.0 is
    // the one refused.
    for (const auto& v : vertices)
        curve.addCv(v.first, v.second, linear ? sy::INTERPOLATION_LINEAR : sy::INTERPOLATION_SMOOTH);
    return curve;
}

TEST(VertexCurve, MatchesAddingTheVerticesOneByOne) {
    const std::vector<std::vector<std::pair<double, double>>> lists = {
        {},
        {{0.0, 0.5}, {0.25, 0.375}, {0.5, 0.25}, {1.0, 0.0}},
        {{0.5, 2.0}, {0.25, 1.0}, {0.5, 3.0}},          // out of order; a second 0.5 is refused
        {{0.0, 1.0}, {1e-9, 2.0}, {0.999999999, 4.0}},  // both ends moved, the last move stays
        {{0.3, -1.0}, {0.6, 8.0}},                      // ends left at 0
    };
    for (bool linear : {false, true})
        for (const auto& vertices : lists) {
            SCOPED_TRACE(testing::Message() << vertices.size() << " vertices, linear " << linear);
            const sy::CurveParam built = sy::vertexCurve(vertices, linear);
            const sy::CurveParam added = addedOneByOne(vertices, linear);
            EXPECT_TRUE(nearVertices(built, curveVertices(added)));
            for (unsigned k = 0; k < added.getCvCount(); ++k)
                EXPECT_EQ(built.getCv(k)->interpolation, added.getCv(k)->interpolation) << k;
            // None of these positions is a vertex in the lists, so interpolated values are
            // compared too.
            for (double u : {0.1, 0.4, 0.7, 0.95}) EXPECT_NEAR(built.evaluate(u), added.evaluate(u), 1e-12) << u;
            EXPECT_EQ(built.getExpression(), added.getExpression());
        }
}

}  // namespace
