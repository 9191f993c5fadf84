/*
 * Turns one struct into one builder call and registers the name that comes back. createComponent
 * first asks the loader for an object of that name, then fills the common parameters, builds the
 * primitive and lets dispatch pick the hook by the component type. The hooks here hand over the
 * first number of a triple as the value and convert ranges to curves, with lengths multiplied by
 * the import scale where the hook does not take that scale itself. Results beyond the created name
 * travel back through primitiveName and links.
 */
#include "core/scene/componentTranslation.h"

#include "core/foundation/message.h"
#include "core/scene/legacyConversion.h"
#include "core/scene/primitiveTranslation.h"

namespace sy {

namespace {

// A leaf of one of these primitives takes the simple hook in dispatch and keeps its primitive as a
// separate object; other leaves go to the leaf hook.
bool isFlatLeafPrimitive(const std::string& type) {
    return type == "Square" || type == "Triangle1" || type == "Triangle2";
}

// K / value; a zero among the angle's numbers would make the curve infinite, so it stands for no
// angle at all.
double phiballAngle(double value) { return value == 0.0 ? 0.0 : PHIBALL_ANGLE_K / value; }

// The one segment holds a single default link and is appended, so entries already in the caller's
// list stay.
std::string createCamera(SylLoader& loader, const ComponentParams& params, std::vector<LinkSegment>& links) {
    appendSegment(links, LINK_NODES, false, {Link()});
    return loader.createClassicSimple(params);
}

std::string createRevo(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                       const ComponentParams& params, const std::string& profile) {
    const double s = settings.getFloat(IMPORT_SCALE);
    std::vector<mt::Point> points;
    points.reserve(record.component.shapeKnots.size());
    // Only z is a length in scene units here; x and y pass unscaled. At an import scale of 0.1 the
    // knot (0.5, 0.6, 2) becomes (0.5, 0.6, 0.2).
    for (const mt::Point& p : record.component.shapeKnots) points.push_back({p.x, p.y, p.z * s});
    return loader.createClassicRevo(params, profile, points, rangeConvert(record.primitive.displace));
}

std::string createPhiball(const ParameterSet& settings, SylLoader& loader, const ComponentData& c,
                          const ComponentParams& params) {
    // Each number is inverted on its own, so for positive values a rising range turns into a
    // falling one: 1 to 2 becomes about 3.88 to 1.94.
    const CurveParam angle(phiballAngle(c.angle.lower), phiballAngle(c.angle.upper), phiballAngle(c.angle.min),
                           phiballAngle(c.angle.max), "id");
    // The fan goes through literalRangeCurve here, while createHydra passes its fan through
    // rangeConvert; the two are not interchangeable without changing the arguments a hook
    // receives.
    return loader.createClassicPhiball(params, settings.getFloat(IMPORT_SCALE), c.number[0], c.radius[0],
                                       c.influence[0], angle, literalRangeCurve(c.fan), rangeConvert(c.scaleRange),
                                       rangeConvert(c.trans));
}

std::string createHydra(const ParameterSet& settings, SylLoader& loader, const ComponentData& c,
                        const ComponentParams& params) {
    return loader.createClassicHydra(params, settings.getFloat(IMPORT_SCALE), c.number[0], rangeConvert(c.spin),
                                     rangeConvert(c.twist), rangeConvert(c.fan), rangeConvert(c.scaleRange));
}

// The hook of the record's type, in the order of the dispatch table.
std::string dispatch(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                     const ComponentParams& params, const std::string& primitive, std::string& primitiveName,
                     std::vector<LinkSegment>& links) {
    // The order of the tests matters for leaves: those with a flat primitive fail the leaf test
    // and are caught further down together with the simple type.
    const ComponentData& c = record.component;
    const std::string& type = c.type;
    const std::string& primitiveType = record.primitive.type;
    if (type == "Camera") return createCamera(loader, params, links);
    if (type == "Prune") {
        // Filling primitiveName tells the caller to link the primitive below the created object;
        // the types that leave it empty give their primitive no such link.
        primitiveName = primitive;
        return loader.createClassicPruning(params, static_cast<int>(c.method));
    }
    if (type == "Tree") return createTreeComponent(settings, loader, record, params, primitive);
    if (type == "Horn") return createHornComponent(settings, loader, record, params, primitive);
    if (type == "Leaf" && !isFlatLeafPrimitive(primitiveType)) {
        return createLeafComponent(settings, loader, record, params, primitive);
    }
    // A Revo with another primitive than a tube matches no later test either and ends in the
    // fallback.
    if (type == "Revo" && primitiveType == "Tube") return createRevo(settings, loader, record, params, primitive);
    if (type == "PhiBall") {
        primitiveName = primitive;
        return createPhiball(settings, loader, c, params);
    }
    if (type == "Hydra") return createHydra(settings, loader, c, params);
    if (type == "Wreath") {
        // The first translation number is a length, so it is scaled; number[0] is a count and is
        // not.
        return loader.createClassicWreath(params, c.number[0], c.translation[0] * settings.getFloat(IMPORT_SCALE));
    }
    if (type == "Simple" || type == "Leaf") {
        primitiveName = primitive;
        return loader.createClassicSimple(params);
    }
    if (type == "HyperPatch") return loader.createClassicHyperpatch(params, c.patchPoints);
    // An unmatched type still yields a simple object, so its children have a parent to be linked
    // to.
    msg.debug("Unknown Component Type");
    msg.debug(type);
    return loader.createClassicSimple(params);
}

}  // namespace

// Takes the first entry of the translation, rotation, scale and strength lists, both for the
// object and for its primitive. Only the object's matrix is built with the import scale here; the
// primitive's transformation is passed on unscaled.
ComponentParams componentParams(const ParameterSet& settings, const StructData& record, const HierarchyHelp& help) {
    const PrimitiveData& primitive = record.primitive;
    ComponentParams params;
    // A hideAll in the context hides the object whatever its own flag says.
    params.hide = help.hideAll || record.hide;
    params.existenceStart = record.existence.min;
    params.existenceEnd = record.existence.max;
    params.name = record.name;
    params.matrix = getTransformation(mt::toVector(record.translation[0]), record.rotation[0], record.scale[0],
                                      settings.getFloat(IMPORT_SCALE));
    params.switchMasks = record.switchMasks;
    // X gives 0 and Z gives 2; anything else, an empty text included, gives 1.
    params.photoAxis = record.photoDir == "X" ? 0 : (record.photoDir == "Z" ? 2 : 1);
    params.photoMode = 0;
    params.photoStrength = record.photo[0];
    params.primitiveType = primitive.type;
    // An object without a defined primitive is not smoothed, nor is one whose primitive is marked
    // flat.
    params.smooth = primitive.type != "Undefined" && !primitive.flat;
    params.attractorMode = primitive.attractorMode;
    params.attractorCenter = primitive.attractorCenter;
    params.attractorStrength = primitive.attractorStrength[0];
    params.primitiveTranslation = mt::toVector(primitive.translation[0]);
    params.primitiveScale = primitive.scale[0];
    params.primitiveRotation = primitive.rotation[0];
    return params;
}

std::string createComponent(const ParameterSet& settings, SylLoader& loader, const StructData& record,
                            HierarchyHelp& help, std::string& primitiveName, std::vector<LinkSegment>& links) {
    msg.debug("createComponent(" + record.name + ", " + record.primitive.type + ")");
    // The lookup comes before any building, so a registered struct gets no second primitive. On
    // this path primitiveName and links stay as the caller passed them.
    const std::string existing = loader.objectExists(record.name);
    if (!existing.empty()) return existing;

    const ComponentParams params = componentParams(settings, record, help);
    // The primitive has to exist before the dispatch, because hooks take its name as an argument.
    const std::string primitive = createPrimitive(settings, loader, record);
    const std::string created = dispatch(settings, loader, record, params, primitive, primitiveName, links);
    // An empty answer is not registered, so a failed struct does not look like an existing one.
    if (!created.empty()) loader.objectRegister(record.name, created);
    return created;
}

}  // namespace sy
