// The tree, horn and leaf hooks: the knot spine, the shape curve, the tree's turn by its version,
// and the long rows of numbers and curves each hook takes.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/scene/componentTranslation.h"
#include "core/scene/legacyConversion.h"

namespace sy {

namespace {

// An eight-digit constant of the files' writer, not twice the golden ratio.
constexpr double TREE_SCREW_FACTOR = 3.2360678;

}  // namespace

ClassicSpline knotSpine(const ComponentData& component) {
    ClassicSpline spine;
    if (!component.spline) return spine;
    const std::vector<mt::Point>& knots = component.knots;
    double total = 0.0;
    for (std::size_t i = 1; i < knots.size(); ++i) total += mt::length(knots[i] - knots[i - 1]);
    double running = 0.0;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (i > 0) running += mt::length(knots[i] - knots[i - 1]);
        double position = 0.0;  // a single knot sits at the start
        if (total > 0.0) {
            position = running / total;
        } else if (knots.size() > 1) {
            position = static_cast<double>(i) / static_cast<double>(knots.size() - 1);
        }
        spine.controlPoints[position] = knots[i];
    }
    return spine;
}

CurveParam shapeCurve(const ComponentData& component) {
    if (!component.applyShape) return literalRangeCurve(component.shape);
    const std::vector<mt::Point>& knots = component.shapeKnots;
    if (knots.size() < 2) return CurveParam(-0.1, 1.1, 1.0, 1.0, "id");
    double xmin = knots[0].x, xmax = knots[0].x, ymin = knots[0].y, ymax = knots[0].y;
    for (const mt::Point& p : knots) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    std::map<double, double> table;
    if (ymax > ymin) {
        // Read sideways: the height is the position along the object, x the value there.
        for (const mt::Point& p : knots) table.emplace((p.y - ymin) / (ymax - ymin), p.x);
    } else {
        // Knots of one height span no length: the first knot's value over the whole length.
        table = {{0.0, knots[0].x}, {1.0, knots[0].x}};
    }
    return CurveParam(xmin, xmax, table, false, "id");
}

std::string createTreeComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                ComponentParams params, const std::string& profile) {
    const ComponentData& c = record.component;
    // Trees of version 5 and earlier grew the other way round.
    params.matrix = turnAboutZ(c.version <= 5 ? mt::PI : -mt::HALF_PI) * params.matrix;
    // Curves are made in argument order, so that their warnings read in that order.
    const CurveParam c1 = profileCurve(c.shapeKnots, true, 1.0);
    const CurveParam c2 = profileCurve(c.deviate, false, 1.0);
    const CurveParam c3 = profileCurve(c.kruschtl, false, 1.0);
    CurveParam c4 = profileCurve(c.branchiness, true, 1.0);
    c4.setInterpolation(INTERPOLATION_LINEAR);
    const CurveParam c5 = profileCurve(c.screwProfile, true, 2.0 * mt::PI, TREE_SCREW_FACTOR);
    const CurveParam c6 = profileCurve(c.angleProfile, true, mt::PI, mt::PI);
    const CurveParam c7 = profileCurve(c.denseProfile, true, 4.0);
    const CurveParam c8 = profileCurve(c.scaleProfile, true, 1.0);
    const CurveParam c9 = profileCurve(c.geomScale, true, 4.0);
    const CurveParam c10 = profileCurve(c.phototropism, true, 1.0);
    const CurveParam c11 = profileCurve(c.gravitropism, true, 1.0);
    const CurveParam c12 = rangeConvert(record.primitive.displace);
    const std::uint16_t pairs = static_cast<std::uint16_t>(static_cast<std::uint32_t>(c.pairs));
    return loader.createClassicTree(params, profile, settings.getFloat(IMPORT_SCALE), c.segments[0], c.length[0],
                                    c.iniScale[0], c.top, c.branchNum[0], c1, c2, c.kruschtlKnots[0], c3, c4, c5, c6,
                                    c7, c8, c9, pairs, c10, c11, c.version, knotSpine(c), c12,
                                    record.primitive.separator);
}

namespace {

// The curves a horn and a leaf share, C1 to C10, in argument order.
std::vector<CurveParam> stemCurves(const ComponentData& c) {
    std::vector<CurveParam> curves;
    curves.reserve(13);
    curves.push_back(shapeCurve(c));
    for (const RangeData* range : {&c.rotX, &c.rotY, &c.rotZ, &c.trX, &c.trY, &c.dense}) {
        curves.push_back(rangeConvert(*range));
    }
    curves.push_back(literalRangeCurve(c.screw));
    curves.push_back(rangeConvert(c.flap));
    curves.push_back(rangeConvert(c.scaleRange));
    return curves;
}

}  // namespace

std::string createHornComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                const ComponentParams& params, const std::string& profile) {
    const ComponentData& c = record.component;
    std::vector<CurveParam> k = stemCurves(c);
    k.push_back(rangeConvert(c.steps));
    k.push_back(rangeConvert(record.primitive.displace));
    return loader.createClassicHorn(params, profile, settings.getFloat(IMPORT_SCALE), c.segments[0], c.moveScale,
                                    c.length[0], c.top, c.smooth, knotSpine(c), k[0], k[1], k[2], k[3], k[4], k[5],
                                    k[6], k[7], k[8], k[9], k[10], k[11], record.primitive.separator);
}

std::string createLeafComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                                const ComponentParams& params, const std::string& profile) {
    const ComponentData& c = record.component;
    std::vector<CurveParam> k = stemCurves(c);
    k.push_back(profileCurve(c.phototropism, true, 1.0));
    k.push_back(profileCurve(c.gravitropism, true, 1.0));
    k.push_back(rangeConvert(record.primitive.displace));
    return loader.createClassicLeaf(params, profile, !record.children.empty(), settings.getFloat(IMPORT_SCALE),
                                    c.segments[0], c.length[0], c.smooth, knotSpine(c), k[0], k[1], k[2], k[3], k[4],
                                    k[5], k[6], k[7], k[8], k[9], k[10], k[11], k[12]);
}

}  // namespace sy
