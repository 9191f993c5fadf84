/*
 * Fills one component record from its block through two tables that pair a key with a reader, one
 * table for single lines and one for nested blocks. The same key may stand in both and fill
 * different fields: a Scale line sets a range or three axes, a Scale block a profile. Some line
 * readers choose their target by the record's type, so the type must be set before reading starts.
 * A key the block lacks leaves its field as it was.
 */
#include "core/scene/componentData.h"

#include "core/scene/recordRules.h"

namespace sy {

namespace {

using C = ComponentData;
using namespace field;

// For these types a Scale line holds a range and goes to scaleRange; readScale sends it to the
// three axis vectors for the others.
bool scaleIsRange(const C& r) { return r.type == "Horn" || r.type == "PhiBall" || r.type == "Hydra"; }

// A count triple, each number kept within the components' count bound.
template <std::array<double, 3> C::*F>
void countTriple(C& r, std::string_view v) {
    // The bound comes after the read, so it covers whatever numbers the line has put into the
    // array.
    getBracketArray3(v, (r.*F).data());
    boundCounts((r.*F).data(), SCENE_COUNT_LIMIT);
}

void readSegments(C& r, std::string_view v) {
    if (r.type == "Leaf") {
        // A leaf writes its segments as one real, which stands for value and limits alike.
        const double segments = boundedCount(readReal(v), SCENE_COUNT_LIMIT);
        // With a real of 8 the record holds {8, 8, 8}.
        r.segments = {segments, segments, segments};
    } else {
        countTriple<&C::segments>(r, v);
    }
}

void readScale(C& r, std::string_view v) {
    // One of the two fields is written and the other keeps its earlier value, so code that uses
    // the scale must choose by the same types.
    if (scaleIsRange(r))
        r.scaleRange.getFromString(v);
    else
        readThreeAxis(v, r.scale.data());
}

// A tree keeps its shape and density as profiles only: their lines mean nothing to it.
template <RangeData C::*F>
void unlessTree(C& r, std::string_view v) {
    // A tree's line still matches its rule here and is dropped; the profiles come from the block
    // rules.
    if (r.type != "Tree") (r.*F).getFromString(v);
}

// The names land in a set, so a repeated name counts once and later walks go in sorted order, not
// in file order.
void readRibs(C& r, const Chunk& block, unsigned) { readNameList(block, r.ribs); }

// Length and Len are two spellings of one field.
const LineRule<C> lineRules[] = {
    {"Segments", readSegments},
    {"Top", flag<C, &C::top>},
    {"Scale", readScale},
    {"Shape", unlessTree<&C::shape>},
    {"Dense", unlessTree<&C::dense>},
    {"Steps", range<C, &C::steps>},
    {"Flap", range<C, &C::flap>},
    {"Screw", range<C, &C::screw>},
    {"RotX", range<C, &C::rotX>},
    {"RotY", range<C, &C::rotY>},
    {"RotZ", range<C, &C::rotZ>},
    {"TrX", range<C, &C::trX>},
    {"TrY", range<C, &C::trY>},
    {"TrZ", range<C, &C::trZ>},
    {"Smooth", present<C, &C::smooth>},
    {"Characteristic", integer<C, &C::characteristic>},
    {"Spline", present<C, &C::spline>},
    {"ApplyShape", present<C, &C::applyShape>},
    {"MoveScale", real<C, &C::moveScale>},
    {"Length", triple<C, &C::length>},
    {"Len", triple<C, &C::length>},
    {"Pairs", integer<C, &C::pairs>},
    {"Branch_Num", countTriple<&C::branchNum>},
    {"KruschtlKnots", triple<C, &C::kruschtlKnots>},
    {"IniScale", triple<C, &C::iniScale>},
    {"Version", word<C, &C::version>},
    {"Number", countTriple<&C::number>},
    {"Radius", triple<C, &C::radius>},
    {"Influence", triple<C, &C::influence>},
    {"Fan", range<C, &C::fan>},
    {"Trans", range<C, &C::trans>},
    {"Angle", range<C, &C::angle>},
    {"Twist", range<C, &C::twist>},
    {"Spin", range<C, &C::spin>},
    {"Translation", triple<C, &C::translation>},
    {"Basis", word<C, &C::basis>},
    {"Deform_Points", flag<C, &C::deformPoints>},
    {"Separator", flag<C, &C::separator>},
    {"Method", word<C, &C::method>},
    {"Operation", word<C, &C::operation>},
};

// Shape and ShapeKnots fill the same profile, as Ribs and Branches fill the same name set. Shape,
// Scale, Screw, Angle and Dense are line keys too, with other fields behind them.
const BlockRule<C> blockRules[] = {
    {"Knots", profile<C, &C::knots>},
    {"Shape", profile<C, &C::shapeKnots>},
    {"ShapeKnots", profile<C, &C::shapeKnots>},
    {"Branchiness", profile<C, &C::branchiness>},
    {"Scale", profile<C, &C::scaleProfile>},
    {"GeomScale", profile<C, &C::geomScale>},
    {"Deviate", profile<C, &C::deviate>},
    {"Screw", profile<C, &C::screwProfile>},
    {"Angle", profile<C, &C::angleProfile>},
    {"Phototropism", profile<C, &C::phototropism>},
    {"Gravitropism", profile<C, &C::gravitropism>},
    {"Kruschtl", profile<C, &C::kruschtl>},
    {"Dense", profile<C, &C::denseProfile>},
    {"Ribs", readRibs},
    {"Branches", readRibs},
    {"Patch_Points", profile<C, &C::patchPoints>},
};

}  // namespace

void readComponentBlock(unsigned, const Chunk& chunk, ComponentData& component) {
    readLines(chunk, component, lineRules);
    readBlocks(chunk, component, blockRules);
}

}  // namespace sy
