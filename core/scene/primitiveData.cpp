/*
 * Fills a primitive's record by table lookup. getFromChunk runs the block's lines through one
 * table and its child blocks through another, and a GFXColor block runs its own lines through a
 * third. The tables write to separate fields and no key repeats within one, so the result depends
 * on the order of lines in the file, not on the order of entries here.
 */
#include "core/scene/primitiveData.h"

#include "core/scene/recordRules.h"

namespace sy {

namespace {

using P = PrimitiveData;
using namespace field;

// Three comma-separated reals as a colour, missing ones 0, not clamped.
void readColor(std::string_view value, mt::Color& color) {
    // nextField consumes the front of value, so the three reads must stay in this order.
    color.r = static_cast<float>(readReal(nextField(value, ',')));
    color.g = static_cast<float>(readReal(nextField(value, ',')));
    color.b = static_cast<float>(readReal(nextField(value, ',')));
}

// Texture_Handler and Texture_Mode share one field, so the later line wins: handler 3 followed by
// a mode line ends as 0. Keys read with present can only switch a flag on, so a reused record
// keeps it from an earlier block. A Displace line with an empty field keeps the old values from
// that field on.
const LineRule<P> lineRules[] = {
    {"Type", text<P, &P::type>},
    {"Points", [](P& r, std::string_view v) { r.points = boundedCount(readReal(v), SCENE_SEGMENT_LIMIT); }},
    {"Separator", flag<P, &P::separator>},
    {"Deformable", flag<P, &P::deformable>},
    {"TorusMinor", triple<P, &P::torusMinor>},
    {"Resolution", [](P& r, std::string_view v) { r.resolution = boundedCount(readReal(v), SCENE_SEGMENT_LIMIT); }},
    {"Displace", range<P, &P::displace>},
    {"Color", text<P, &P::color>},
    {"Texture", text<P, &P::texture>},
    {"Texture_File", text<P, &P::textureFile>},
    {"Texture_Handler", integer<P, &P::textureHandler>},
    {"Texture_Mode", [](P& r, std::string_view) { r.textureHandler = 0; }},  // whatever its value
    {"Texture_ScaleS", triple<P, &P::textureScaleS>},
    {"Texture_ScaleT", triple<P, &P::textureScaleT>},
    {"Texture_ShiftS", triple<P, &P::textureShiftS>},
    {"Texture_ShiftT", triple<P, &P::textureShiftT>},
    {"Texture_Speed", triple<P, &P::textureSpeed>},
    {"Alpha", triple<P, &P::alpha>},
    {"Attractor_Center", real<P, &P::attractorCenter>},
    {"Attractor_Strength", triple<P, &P::attractorStrength>},
    {"Attractor_Mode", integer<P, &P::attractorMode>},
    {"Use_GFXColor", present<P, &P::useGfxColor>},
    {"Flat", present<P, &P::flat>},
    {"ApplyProfil3D", present<P, &P::applyProfil3D>},
    {"ApplyProfil", present<P, &P::applyProfil>},
};

// ALPHA sets gfxAlpha and is distinct from the Alpha line key. Reading these colours leaves
// useGfxColor alone.
const LineRule<P> colorRules[] = {
    {"AMBIENT", [](P& r, std::string_view v) { readColor(v, r.ambient); }},
    {"DIFFUSE", [](P& r, std::string_view v) { readColor(v, r.diffuse); }},
    {"SPECULAR", [](P& r, std::string_view v) { readColor(v, r.specular); }},
    {"EMISSION", [](P& r, std::string_view v) { readColor(v, r.emission); }},
    {"ALPHA", real<P, &P::gfxAlpha>},
};

const BlockRule<P> blockRules[] = {
    {"Transform",
     [](P& r, const Chunk& block, unsigned depth) {
         processTransformationChunk(depth, block, r.scale.data(), r.rotation.data(), r.translation.data());
     }},
    {"GFXColor", [](P& r, const Chunk& block, unsigned) { readLines(block, r, colorRules); }},
    {"Profil", profile<P, &P::profile>},
};

}  // namespace

bool PrimitiveData::getFromChunk(unsigned, const Chunk& chunk) {
    readLines(chunk, *this, lineRules);
    readBlocks(chunk, *this, blockRules);
    return true;
}

}  // namespace sy
