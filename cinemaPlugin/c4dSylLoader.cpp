/*
 * Builds the host objects of an imported scene and keeps them in a map from key to object until
 * they are linked. The create methods return the key an object was registered under, or an empty
 * string on failure; later calls name paths, profiles, parents and children by that key, so those
 * must be made first. insertUnder, createBranch and createPhyllotaxis link objects and record
 * their keys in inserted, which decides whether a further link moves the object or makes an
 * instance. Whatever is never linked is freed by the destructor.
 */
#include "cinemaPlugin/c4dSylLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/ffdFitting.h"
#include "cinemaPlugin/hostMaterials.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/hostText.h"
#include "host/geometry/lineObject.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/interface/console.h"
#include "host/nodes/sceneLoaderData.h"
#include "host/values/hostIds.h"
#include "host/values/matrix.h"

namespace {

const LONG DISPLAY_TAG_USE_VISIBILITY = 1012;
// Phong angle of smooth components: 89 degrees.
const Real COMPONENT_PHONG_ANGLE = 1.553343f;
// Again 89 degrees, used for the imported mesh and the primitives.
const Real PRIMITIVE_PHONG_ANGLE = 1.5533431f;

// A node over a line it owns: the line the host made for getObject goes with the node.
class OwnedLineNode : public C4dObject {
public:
    OwnedLineNode(LineObject* line, const Matrix& m) : C4dObject(line, m), _owned(line) {}
    ~OwnedLineNode() override {
        BaseObject* op = _owned;
        BaseObject::Free(op);
    }
    // A copy would free the same line a second time.
    OwnedLineNode(const OwnedLineNode&) = delete;
    OwnedLineNode& operator=(const OwnedLineNode&) = delete;

private:
    LineObject* _owned;
};

// op and everything below it, without recursion: a scene's depth comes from the file.
std::set<const BaseObject*> subtree(const BaseObject* op) {
    std::set<const BaseObject*> found;
    // Holds the objects still to visit. op itself is part of the result and must not be null, as
    // its children are asked for at once.
    std::vector<const BaseObject*> stack{op};
    while (!stack.empty()) {
        const BaseObject* o = stack.back();
        stack.pop_back();
        found.insert(o);
        for (const BaseObject* c = o->GetDown(); c; c = c->GetNext()) stack.push_back(c);
    }
    return found;
}

// Linked below something or into a document already.
bool placed(const BaseObject& op) { return op.GetUp() || op.GetDocument(); }

// Counts handed to the host as longs.
const unsigned MAX_LONG_COUNT = 0x7fffffffu;

LONG clampedLong(long long v) {
    // Clamped while still 64 bits wide: 2147483647 + 5 comes out as 2147483647 instead of wrapping
    // to a negative count.
    return static_cast<LONG>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v)));
}

// The scene loader's setting that chooses circles over n-sides.
const LONG IMPORT_CIRCLES = 2005;

// The host's orientation code of a plane: the core's with y and z exchanged.
LONG hostOrientation(int core) {
    // Codes 2 and 3 change places with 4 and 5, while 0 and 1 stay. The default serves code 5 and
    // also catches values outside 0 to 5, which become 3.
    switch (core) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 4;
        case 3: return 5;
        case 4: return 2;
        default: return 3;
    }
}

// The core's turn by -pi/2 about y, applied before a circle's placement.
mt::Matrix quarterTurnY() {
    // With this angle entry (0, 2) becomes 1, (2, 0) becomes -1, and (0, 0) and (2, 2) become
    // nearly 0. The other entries stay as a default matrix has them.
    const double a = -mt::HALF_PI;
    mt::Matrix r;
    r.at(0, 0) = std::cos(a);
    r.at(0, 2) = -std::sin(a);
    r.at(2, 0) = std::sin(a);
    r.at(2, 2) = std::cos(a);
    return r;
}

void setCurve(BaseContainer& bc, LONG id, const sy::CurveParam& curve) {
    const CurveDataType copy(curve);
    bc.SetData(id, GeData(ID_CURVEDATATYPE, copy));
}

}  // namespace

std::string registerObject(const std::string& name, BaseObject* object, std::map<std::string, BaseObject*>& objects) {
    HostOwned<BaseObject> held(object);  // freed should the entry run out of memory
    // A taken name gets the first free number: with Leaf and Leaf1 registered, the next Leaf gets
    // the key Leaf2. Only the key changes, not the name the object shows, so callers must go on
    // with the returned key.
    std::string candidate = name;
    for (unsigned long k = 1; objects.count(candidate); ++k) candidate = name + std::to_string(k);
    objects[candidate] = object;
    held.release();
    return candidate;
}

// The document and the settings are lent: nothing here frees them, and they must stay valid for as
// long as the methods are called.
C4dSylLoader::C4dSylLoader(Filename file_, BaseDocument* document_, int loadFlags_, BaseContainer* settings_)
    : document(document_), hostSettings(settings_), file(std::move(file_)), loadFlags(loadFlags_) {}

C4dSylLoader::~C4dSylLoader() {
    // The roots of what was made but never reached the document; all are found before any is
    // freed, since freeing one frees the registered objects below it too.
    std::set<BaseObject*> roots;
    // An object with a parent goes when that parent is freed, and one in a document belongs to the
    // document. An unlinked Branch is thus a root that takes its path and profile with it,
    // although these have entries of their own.
    for (const auto& entry : objects) {
        BaseObject* op = entry.second;
        if (op && !inserted.count(entry.first) && !op->GetUp() && !op->GetDocument()) roots.insert(op);
    }
    for (BaseObject* op : roots) BaseObject::Free(op);
}

BaseObject* C4dSylLoader::CreateComponent(int type, const sy::ComponentParams& params, std::string& name) {
    // Held until it is registered, so the early return for a missing document frees it. name is
    // written only on success.
    HostOwned<BaseObject> op(BaseObject::Alloc(type));
    if (!op || !document) return nullptr;
    // MODE_UNDEF leaves visibility to the parent, so a component that is not hidden itself still
    // disappears below a hidden one.
    const LONG mode = params.hide ? MODE_OFF : MODE_UNDEF;
    op->SetEditorMode(mode);
    op->SetRenderMode(mode);
    op->SetName(ToHostString(params.name));
    op->SetMl(SylvoToC4d(params.matrix));
    // The full range from 0 to 1 needs no tag, while 0.25 to 1 gets one. If the host refuses the
    // tag, the component is still made.
    if (params.existenceStart != 0.0 || params.existenceEnd != 1.0) {
        if (BaseTag* tag = op->MakeTag(TAG_DISPLAY)) {
            BaseContainer use;
            use.SetBool(DISPLAY_TAG_USE_VISIBILITY, true);
            tag->GetDataInstance()->MergeContainer(use);
        }
    }
    if (params.smooth) op->SetPhong(true, false, COMPONENT_PHONG_ANGLE);
    // registerObject guards the object from its first line on, so the holder here has to let go
    // first; otherwise both would free it on a failure.
    BaseObject* made = op.release();
    name = registerObject(params.name, made, objects);
    return made;
}

BaseObject* C4dSylLoader::registered(const std::string& name) const {
    // An empty name stands for no object, which is how a Branch without a profile arrives here.
    if (name.empty()) return nullptr;
    auto found = objects.find(name);
    return found == objects.end() ? nullptr : found->second;
}

// Recorded by key: from now on insertUnder makes an instance for this key, and the destructor
// leaves its object alone.
void C4dSylLoader::markLinked(const std::string& name) { inserted.insert(name); }

bool C4dSylLoader::setNFrames(int count) {
    if (!document) return false;
    document->SetMinTime(BaseTime(0.0f, 1.0f));
    const double fps = document->GetFps();
    if (fps <= 0.0) return false;
    // The length passes through whole milliseconds before it becomes a frame again. 100 frames at
    // 25 per second are 4000 ms and end at frame 100; at 30 per second they are 3333 ms, which
    // gives 99.99 and, rounded down, frame 99.
    const double seconds = static_cast<double>(count) / fps;
    const double num = std::floor(seconds * 1000.0);
    const double frame = std::floor(std::floor(fps * num) / 1000.0);
    document->SetMaxTime(BaseTime(static_cast<Real>(frame), static_cast<Real>(fps)));
    return true;
}

// Only reported: the document keeps its own background.
bool C4dSylLoader::setBackgroundColor(const mt::Color& color) {
    if (!document) return false;
    std::ostringstream line;
    line << "Background : (" << static_cast<double>(color.r) << ", " << static_cast<double>(color.g) << ", "
         << static_cast<double>(color.b) << ")";
    GePrint(ToHostString(line.str()));
    return true;
}

// The material over the whole object; the material index only matters to the mesh import.
bool C4dSylLoader::addMaterial(const std::string& name, const sy::SylMaterial& material,
                               const mt::Vector& textureScale, const mt::Vector& textureOffset,
                               int /*materialIndex*/) {
    // With materials filtered out there is nothing to do, which counts as success.
    if (!(loadFlags & SCENEFILTER_MATERIALS)) return true;
    if (!document || !hostSettings) return false;
    BaseObject* op = registered(name);
    if (!op) return false;
    HostOwned<BaseMaterial> mat(SylToC4d(file, hostSettings, material));
    if (!mat) return false;
    // The tag is made while the material is still held here, and only then does the document take
    // the material over. Without a tag the material still reaches the document, just not assigned
    // to the object.
    if (TextureTag* tag = makeTextureTag(mat.get(), textureOffset, textureScale, std::string())) op->InsertTag(tag);
    document->InsertMaterial(mat.release());
    return true;
}

bool C4dSylLoader::insertUnder(const std::string& child, const std::string& parent) {
    auto found = objects.find(child);
    if (found == objects.end() || !found->second) return false;
    BaseObject* op = found->second;
    BaseObject* target = nullptr;
    // An empty parent means the top level of the document, which must then exist; a named parent
    // must be registered already.
    if (!parent.empty()) {
        auto up = objects.find(parent);
        if (up == objects.end() || !up->second) return false;
        target = up->second;
    } else if (!document) {
        return false;
    }
    // Also true for a path or profile that createBranch or createPhyllotaxis has taken, so
    // inserting one of these leaves it in place and makes an instance.
    const bool again = inserted.count(child) != 0;
    // A first link moves the object itself: it must not land below itself.
    if (!again && target)
        for (const BaseObject* a = target; a; a = a->GetUp())
            if (a == op) return false;
    BaseObject* linked = op;
    if (again) {
        HostOwned<BaseObject> instance(BaseObject::Alloc(OBJECT_INSTANCE));
        if (!instance) return false;
        // The instance only points to the object, so its placement and visibility are copied over.
        // A second link of Leaf adds Leaf_Instance beside whatever the new parent already holds.
        instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op);
        instance->SetName(op->GetName() + String("_Instance"));
        instance->SetMl(op->GetMl());
        instance->SetRenderMode(op->GetRenderMode());
        instance->SetEditorMode(op->GetEditorMode());
        // The instance gets no entry in objects: it belongs to the parent or document it is linked
        // into next.
        linked = instance.release();
    }
    // Appended as the last child, so siblings keep the order in which they are inserted.
    if (target)
        linked->InsertUnderLast(target);
    else
        document->InsertObject(linked, nullptr, nullptr);
    inserted.insert(child);
    return true;
}

std::string C4dSylLoader::createMesh(const std::string& name, bool hide, const mt::Matrix& matrix,
                                     const sy::IMesh& mesh, bool smooth) {
    if (name.empty()) return {};
    HostOwned<PolygonObject> op;
    {
        // The mesh's material ids become its selections.
        C4dPolygonMesh adapter;
        // Merged with a default matrix, since the placement is set on the object below rather than
        // worked into the points.
        if (!adapter.merge(mesh, mt::Matrix(), -1)) return {};
        // Null when the mesh made no object or could not trim it; the adapter then frees what it
        // still holds at the end of this block.
        op.reset(adapter.ReleaseObject());
    }
    if (!op) return {};
    op->SetName(ToHostString(name));
    op->SetMl(SylvoToC4d(matrix));
    if (smooth) op->SetPhong(true, true, PRIMITIVE_PHONG_ANGLE);
    const LONG mode = hide ? MODE_OFF : MODE_UNDEF;
    op->SetEditorMode(mode);
    op->SetRenderMode(mode);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createSpline(const std::string& name, bool bake, const mt::Matrix& matrix,
                                       sy::ImportSplineType type, unsigned subdivision, const sy::Spline& spline) {
    if (name.empty()) return {};
    const bool linear = type == sy::SPLINE_LINEAR;
    // Allocated empty and sized below, once both counts are known to fit a host count.
    HostOwned<SplineObject> op(SplineObject::Alloc(0, linear ? 0 : 1));
    if (!op) return {};
    const unsigned pointCount = spline.getLinearPointCount();
    const unsigned segmentCount = spline.getSegmentCount();
    if (pointCount > MAX_LONG_COUNT || segmentCount > MAX_LONG_COUNT ||
        !op->ResizeObject(static_cast<LONG>(pointCount), static_cast<LONG>(segmentCount)))
        return {};
    op->SetName(ToHostString(name));
    BaseContainer* bc = op->GetDataInstance();
    if (!linear) {
        // Its points cut into spans by a fixed count.
        bc->SetLong(PRIM_SPLINE_INTERMEDIATE, 1);
        bc->SetLong(PRIM_SPLINE_COUNT, static_cast<LONG>(std::min<unsigned>(subdivision, MAX_LONG_COUNT)));
    }
    // The object's own flag follows the first segment alone and stays off when there is none;
    // further down each segment gets its own.
    bc->SetBool(SPLINEOBJECT_CLOSED, segmentCount > 0 && spline.isSegmentClosed(0));
    // Baked: the placement goes into the points and the object stays where its parent is.
    if (!bake) op->SetMl(SylvoToC4d(matrix));
    Vector* points = op->GetPointW();
    for (unsigned i = 0; i < pointCount; ++i) {
        double u = 0.0;
        mt::Point p;
        spline.getLinearPoint(i, u, p);
        // The matrix is in core axes, so it has to be applied before the point is converted to the
        // host's.
        points[i] = SylvoToC4d(bake ? p * matrix : p, 1);
    }
    Segment* segments = op->GetSegmentW();
    for (unsigned i = 0; i < segmentCount; ++i) {
        const unsigned count = spline.getSegmentPointCount(i);
        // The host divides the points by these counts in order: with 3 and 4, the first segment
        // takes points 0 to 2 and the second 3 to 6.
        segments[i].cnt = static_cast<LONG>(std::min<unsigned>(count, MAX_LONG_COUNT));
        segments[i].closed = spline.isSegmentClosed(i) ? 1 : 0;
    }
    // The points were written straight into the array, so the host must be told to refresh what it
    // derives from them.
    op->Message(MSG_UPDATE);
    return registerObject(name, op.release(), objects);
}

// A primitive of the type with the name and placement; null for an empty name or no object.
HostOwned<BaseObject> C4dSylLoader::primitive(LONG type, const std::string& name, const mt::Matrix* matrix) {
    // The result is held but not registered yet: each caller fills in its settings and then hands
    // it to registerObject. A null matrix leaves the object at the host's default placement.
    if (name.empty()) return {};
    HostOwned<BaseObject> op(BaseObject::Alloc(type));
    if (!op) return {};
    op->SetName(ToHostString(name));
    if (matrix) op->SetMl(SylvoToC4d(*matrix));
    return op;
}

std::string C4dSylLoader::createBox(const std::string& name, const mt::Matrix& matrix, double size, int subdivision) {
    HostOwned<BaseObject> op = primitive(OBJECT_CUBE, name, &matrix);
    if (!op) return {};
    op->SetPhong(true, true, PRIMITIVE_PHONG_ANGLE);
    BaseContainer* bc = op->GetDataInstance();
    // A subdivision of zero or less leaves the host's own segment counts in place.
    if (subdivision > 0)
        for (LONG id : {1102, 1103, 1104}) bc->SetLong(id, subdivision);
    const Real edge = static_cast<Real>(size);
    bc->SetVector(1100, Vector(edge, edge, edge));
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createCone(const std::string& name, const mt::Matrix& matrix, double height, double radius,
                                     int segments, int rings, int caps) {
    HostOwned<BaseObject> op = primitive(OBJECT_CONE, name, &matrix);
    if (!op) return {};
    op->SetPhong(true, true, PRIMITIVE_PHONG_ANGLE);
    BaseContainer* bc = op->GetDataInstance();
    // Rings and caps have a floor of 1, and the segments around one of 3, the fewest that enclose
    // an area.
    bc->SetLong(1133, rings > 0 ? rings : 1);
    bc->SetLong(1134, caps > 0 ? caps : 1);
    bc->SetLong(1135, segments < 3 ? 3 : segments);
    bc->SetReal(1131, static_cast<Real>(radius));
    bc->SetReal(1132, static_cast<Real>(height));
    return registerObject(name, op.release(), objects);
}

// Segments around and along, as the scene's own cylinder has them.
std::string C4dSylLoader::createCylinder(const std::string& name, const mt::Matrix& matrix, double radius,
                                         double height, int segments) {
    HostOwned<BaseObject> op = primitive(OBJECT_CYLINDER, name, &matrix);
    if (!op) return {};
    op->SetPhong(true, true, PRIMITIVE_PHONG_ANGLE);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(PRIM_CYLINDER_RADIUS, static_cast<Real>(radius));
    bc->SetReal(PRIM_CYLINDER_HEIGHT, static_cast<Real>(height));
    // One count serves both directions but with different floors: 2 gives 3 segments around and 2
    // along, 0 gives 3 and 1.
    bc->SetLong(PRIM_CYLINDER_ROTATION_SEGMENTS, segments < 3 ? 3 : segments);
    bc->SetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS, segments < 1 ? 1 : segments);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createSphere(const std::string& name, const mt::Matrix& matrix, double radius,
                                       int segments) {
    HostOwned<BaseObject> op = primitive(OBJECT_SPHERE, name, &matrix);
    if (!op) return {};
    // Smooth shading without an angle limit, so the angle of 0 plays no part.
    op->SetPhong(true, false, 0.0f);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetLong(1111, segments);
    bc->SetReal(1110, static_cast<Real>(radius));
    // Copied from the import settings when there are some; otherwise the new sphere keeps its own
    // value.
    if (hostSettings) bc->SetBool(1113, hostSettings->GetBool(2006));
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createPlane(const std::string& name, const mt::Matrix& matrix, int orientation,
                                      double size, int subdivision) {
    HostOwned<BaseObject> op = primitive(OBJECT_SINGLEPOLY, name, &matrix);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    bc->SetLong(PRIM_SINGLEPOLY_ORIENTATION, hostOrientation(orientation));
    bc->SetReal(PRIM_SINGLEPOLY_WIDTH, static_cast<Real>(size));
    bc->SetReal(PRIM_SINGLEPOLY_HEIGHT, static_cast<Real>(size));
    bc->SetReal(1272, static_cast<Real>(subdivision));
    bc->SetReal(1273, 0.0f);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createDisk(const std::string& name, const mt::Matrix& matrix, double radius,
                                     int segments) {
    HostOwned<BaseObject> op = primitive(OBJECT_DISC, name, &matrix);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(PRIM_DISC_INNER_RADIUS, 0.0f);
    bc->SetReal(PRIM_DISC_OUTER_RADIUS, static_cast<Real>(radius));
    // In long long: a count near the largest int cannot overflow.
    bc->SetLong(PRIM_DISC_RING_SEGMENTS, static_cast<LONG>((static_cast<long long>(segments) + 1) / 2));
    // 12 segments give (12 + 1) / 2 = 6 rings and 12 + 5 = 17 segments around. Halving always
    // brings the first back into range, but the second can pass the largest long and is clamped.
    bc->SetLong(PRIM_DISC_ROTATION_SEGMENTS, clampedLong(static_cast<long long>(segments) + 5));
    return registerObject(name, op.release(), objects);
}

// A circle when the settings ask for circles always or the segments come in fours, else an
// n-side; both turned a quarter about y before their placement.
std::string C4dSylLoader::createCircle(const std::string& name, const mt::Matrix& matrix, double radius,
                                       int segments) {
    if (!hostSettings) return {};
    // The setting holds a number (1 by default, 2 for circles always): read as stored.
    const bool alwaysCircles = hostSettings->GetLong(IMPORT_CIRCLES) == 2;
    // 12 segments give 3.0 and a circle, 10 give 2.5 and an n-side. The product is exact, since
    // 0.25 is a power of two.
    const float quarters = static_cast<float>(segments) * 0.25f;
    const bool circle = alwaysCircles || quarters == std::floor(quarters);
    const mt::Matrix placed = quarterTurnY() * matrix;
    HostOwned<BaseObject> op = primitive(circle ? OBJECT_CIRCLE : OBJECT_NSIDE, name, &placed);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    if (circle) {
        bc->SetBool(2010, false);
        bc->SetBool(2011, false);
        bc->SetReal(PRIM_CIRCLE_RADIUS, static_cast<Real>(radius));
        bc->SetLong(PRIM_CIRCLE_PLANE, 0);
        bc->SetLong(PRIM_SPLINE_INTERMEDIATE, PRIM_SPLINE_UNIFORM);
        // Counts the points between the circle's four own points: 12 segments give 2, and 4 times
        // (2 + 1) is 12 again. With circles forced, 10 segments give 1.5, rounded to 2. The floor
        // of 4 keeps the count from going below 0.
        const double between = std::round(std::max(static_cast<double>(segments), 4.0) * 0.25 - 1.0);
        bc->SetLong(PRIM_SPLINE_COUNT, static_cast<LONG>(between));
    } else {
        // Only counts that are no multiple of four arrive here: 5, 6 and 7 keep their number of
        // sides, while 1, 2 and negative ones become a triangle.
        bc->SetBool(PRIM_NSIDE_ROUNDING, false);
        // Past 2^26 every count is a multiple of four as a float: the sides fit a long.
        bc->SetLong(PRIM_NSIDE_SIDES, static_cast<LONG>(std::floor(std::max(static_cast<float>(segments), 3.0f))));
        bc->SetReal(PRIM_NSIDE_RADIUS, static_cast<Real>(radius));
        bc->SetLong(PRIM_CIRCLE_PLANE, 0);
    }
    return registerObject(name, op.release(), objects);
}

// The arc's radius, end and start angle; it is moved along the host's y axis only.
std::string C4dSylLoader::createArc(const std::string& name, double radius, double end, double start,
                                    double offset) {
    // No matrix is passed, because the arc's only placement is the move set at the end.
    HostOwned<BaseObject> op = primitive(OBJECT_ARC, name, nullptr);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    bc->SetLong(2000, 0);
    bc->SetReal(PRIM_ARC_START, static_cast<Real>(start));
    bc->SetReal(PRIM_ARC_END, static_cast<Real>(end));
    bc->SetReal(PRIM_ARC_RADIUS, static_cast<Real>(radius));
    op->SetMl(MatrixMove(Vector(0.0f, static_cast<Real>(offset), 0.0f)));
    return registerObject(name, op.release(), objects);
}

// A small sphere marks the attractor; its placement is the host's default.
std::string C4dSylLoader::createAttractorPrim(const std::string& name, const mt::Matrix&, double, double, int) {
    HostOwned<BaseObject> op = primitive(OBJECT_SPHERE, name, nullptr);
    if (!op) return {};
    op->SetPhong(true, false, 0.0f);
    op->GetDataInstance()->SetLong(1111, 3);
    op->GetDataInstance()->SetReal(1110, 1.0f);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createVariation(const std::string& name, int mode, int seed, int index) {
    std::string key;
    // CreateComponent registers the object and sets key, which differs from name when that was
    // taken; it must not be registered again here.
    BaseObject* op = CreateComponent(SYLVO_ID_VARIATION, sy::systemParams(name), key);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    bc->SetLong(1000, mode);
    bc->SetLong(1001, seed);
    bc->SetLong(1002, index);
    return key;
}

std::string C4dSylLoader::createNull(const sy::ComponentParams& params) {
    // Stays empty when CreateComponent fails, so a failure looks the same as in the other create
    // methods.
    std::string name;
    CreateComponent(OBJECT_NULL, params, name);
    return name;
}

std::string C4dSylLoader::createBranch(const sy::ComponentParams& params, const std::string& profile,
                                       const std::string& path, double length, bool growthUsesContext,
                                       bool thicknessUsesContext, bool nodeThickness, const sy::CurveParam& thickness,
                                       double nodeCount, bool pairs, bool nodeCountUsesContext,
                                       const sy::CurveParam& nodeAngle, bool useGrowth, const sy::CurveParam& growth,
                                       const sy::CurveParam& flap, const sy::CurveParam& distribution,
                                       const sy::CurveParam& nodeScale, const sy::CurveParam& screw,
                                       bool useDensity, const sy::CurveParam& density, int preset) {
    // A path already placed elsewhere is not taken away from there.
    BaseObject* pathObject = registered(path);
    // Tested before anything is made, so a missing or taken path leaves no half-built Branch
    // behind.
    if (!pathObject || placed(*pathObject)) return {};
    std::string key;
    BaseObject* op = CreateComponent(SYLVO_ID_BRANCH, params, key);
    if (!op) return {};
    BaseObject* profileObject = registered(profile);
    // A profile placed elsewhere (or the path itself) gets a placeholder: the Branch's order stays.
    if (profileObject && (placed(*profileObject) || profileObject == pathObject)) profileObject = nullptr;
    // Has no entry in objects, so until the Branch takes it as a child only this holder would free
    // it.
    HostOwned<BaseObject> placeholder;
    if (!profileObject) {
        placeholder.reset(BaseObject::Alloc(OBJECT_NULL));
        if (!placeholder) {
            // Without its first child the path would be taken as the profile.
            freeObject(key);
            return {};
        }
        placeholder->SetName(ToHostString(params.name + "_Undefined"));
        profileObject = placeholder.get();
    } else {
        // A later insertUnder of the profile then makes an instance instead of pulling it out of
        // the Branch.
        markLinked(profile);
        // A spline made from scene points lies across the core's z, which is the host's x-z
        // plane; the Branch turns its profile out of the host's x-y plane, where circles are
        // drawn, so the spline is turned back into that plane first.
        if (profileObject->GetType() == OBJECT_SPLINE)
            profileObject->SetMl(MatrixRotX(HOST_HALF_PI) * profileObject->GetMl());
    }
    profileObject->InsertUnderLast(op);
    placeholder.release();  // the Branch's from here on
    // Has to come second, after the profile or its placeholder, because the Branch tells the two
    // apart by their order.
    pathObject->InsertUnderLast(op);
    markLinked(path);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(1103, static_cast<Real>(length));
    bc->SetBool(1106, growthUsesContext);
    bc->SetBool(1114, thicknessUsesContext);
    bc->SetBool(1134, nodeThickness);
    setCurve(*bc, 1104, thickness);
    bc->SetReal(1301, static_cast<Real>(nodeCount));
    bc->SetBool(1302, nodeCountUsesContext);
    setCurve(*bc, 1304, nodeAngle);
    bc->SetBool(1323, useGrowth);
    setCurve(*bc, 1303, growth);
    setCurve(*bc, 1305, flap);
    setCurve(*bc, 1306, distribution);
    setCurve(*bc, 1307, nodeScale);
    setCurve(*bc, 1309, screw);
    bc->SetLong(1308, pairs ? 2 : 1);
    bc->SetBool(1330, useDensity);
    setCurve(*bc, 1310, density);
    bc->SetLong(1349, preset);
    bc->SetLong(1005, 4);
    return key;
}

std::string C4dSylLoader::createPhyllotaxis(const sy::ComponentParams& params, const std::string& path, double count,
                                            const sy::CurveParam& divergence, const sy::CurveParam& scale,
                                            double spacingBlend, bool roundUp, bool makesMesh,
                                            const sy::CurveParam& tilt, bool followPath) {
    BaseObject* pathObject = registered(path);
    // Refused before anything is made, as in createBranch. A path already below a Branch has a
    // parent and is therefore refused as well.
    if (!pathObject || placed(*pathObject)) return {};
    std::string key;
    BaseObject* op = CreateComponent(SYLVO_ID_PHYLLOTAXIS, params, key);
    if (!op) return {};
    pathObject->InsertUnderLast(op);
    // Marked after linking, so that another placement of this path becomes an instance.
    markLinked(path);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(1500, static_cast<Real>(count));
    setCurve(*bc, 1506, divergence);
    setCurve(*bc, 1503, scale);
    bc->SetReal(1505, static_cast<Real>(spacingBlend));
    bc->SetBool(1105, roundUp);
    bc->SetBool(1504, makesMesh);
    setCurve(*bc, 1508, tilt);
    bc->SetBool(1507, followPath);
    return key;
}

std::string C4dSylLoader::createHydra(const sy::ComponentParams& params, double count, double armLength,
                                      bool roundUp, const sy::CurveParam& angle, const sy::CurveParam& twist,
                                      int mode, const sy::CurveParam& spin, const sy::CurveParam& scale) {
    std::string key;
    BaseObject* op = CreateComponent(SYLVO_ID_HYDRA, params, key);
    if (!op) return {};
    BaseContainer* bc = op->GetDataInstance();
    // Ids 1500, 1105 and 1503 carry the count, the rounding and the scale, as they do for the
    // phyllotaxis. No path is needed, so nothing is linked below.
    bc->SetReal(1500, static_cast<Real>(count));
    bc->SetReal(1501, static_cast<Real>(armLength));
    bc->SetBool(1105, roundUp);
    setCurve(*bc, 1603, angle);
    setCurve(*bc, 1601, twist);
    bc->SetLong(1605, mode);
    setCurve(*bc, 1602, spin);
    setCurve(*bc, 1503, scale);
    return key;
}

std::string C4dSylLoader::createTropism(const std::string& name, int mode, int axis, const sy::CurveParam& strength) {
    // Like the other hooks: no name, no object, no entry.
    if (name.empty() || !document) return {};
    // Made without CreateComponent, as there are no component parameters: the object keeps the
    // host's default placement, visibility and shading.
    HostOwned<BaseObject> op(BaseObject::Alloc(SYLVO_ID_TROPISM));
    if (!op) return {};
    op->SetName(ToHostString(name));
    BaseContainer* bc = op->GetDataInstance();
    bc->SetLong(1101, mode);
    bc->SetLong(7000, axis);
    setCurve(*bc, 7001, strength);
    bc->SetBool(7003, false);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createCurvature(const std::string& name, double steps, bool roundUp, double advance,
                                          double length, const sy::CurveParam& rotX, const sy::CurveParam& rotY,
                                          const sy::CurveParam& rotZ, const sy::CurveParam& moveX,
                                          const sy::CurveParam& moveY, const sy::CurveParam& moveZ) {
    // The document is not used further down; the test makes a loader without one fail here just as
    // CreateComponent does.
    if (name.empty() || !document) return {};
    HostOwned<BaseObject> op(BaseObject::Alloc(SYLVO_ID_CURVATURE_SPLINE));
    if (!op) return {};
    op->SetName(ToHostString(name));
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(1102, static_cast<Real>(steps));
    bc->SetBool(1105, roundUp);
    bc->SetReal(1201, static_cast<Real>(advance));
    bc->SetReal(1202, static_cast<Real>(length));
    // The host object keeps its curves for x, z, y: the second and third of each three change places.
    setCurve(*bc, 1203, rotX);
    setCurve(*bc, 1205, rotY);
    setCurve(*bc, 1204, rotZ);
    // The moves follow the same exchange as the turns: y goes to 1208 and z to 1207.
    setCurve(*bc, 1206, moveX);
    setCurve(*bc, 1208, moveY);
    setCurve(*bc, 1207, moveZ);
    return registerObject(name, op.release(), objects);
}

std::string C4dSylLoader::createFFD(const sy::ComponentParams& params, const std::vector<mt::Point>& points) {
    std::string key;
    BaseObject* op = CreateComponent(OBJECT_FFD, params, key);
    if (!op) return {};
    // The lattice is written as points, so the object must be a point object; the cast gives null
    // for one that is not.
    auto* lattice = dynamic_cast<PointObject*>(op);
    // Without its lattice the deformer would stand for nothing of the patch.
    if (!lattice || !fillLattice(*lattice, points)) {
        // The object is registered already, so it is removed through freeObject; freeing it
        // directly would leave an entry pointing to nothing.
        freeObject(key);
        return {};
    }
    return key;
}

std::unique_ptr<sy::BaseNode> C4dSylLoader::getObject(const std::string& name) const {
    auto found = objects.find(name);
    if (found == objects.end() || !found->second) return nullptr;
    BaseObject* op = found->second;
    // Only objects that act as splines can be given back to the core; for a mesh or a null the
    // answer is null.
    if (!(op->GetInfo() & OBJECT_INFO_SPLINE)) return nullptr;
    // A primitive such as a circle has no editable points itself, so the spline the host generates
    // for it is used. It may be absent, hence the test.
    SplineObject* spline = op->GetRealSpline();
    if (!spline) return nullptr;
    LineObject* line = spline->GetLineObject(document, 1.0f, nullptr);
    if (!line) return nullptr;
    // The local placement first, then the turn about x.
    const Matrix m = MatrixRotX(-1.5707964f) * op->GetMl();
    // Without an exception on failure, the line can still be freed below; once the node exists,
    // its destructor does that.
    auto* node = new (std::nothrow) OwnedLineNode(line, m);
    if (!node) {
        BaseObject* lost = line;
        BaseObject::Free(lost);
        return nullptr;
    }
    // The caller owns the node and its line, while the object it was made from stays registered
    // here.
    return std::unique_ptr<sy::BaseNode>(node);
}

bool C4dSylLoader::freeObject(const std::string& name) {
    auto found = objects.find(name);
    if (found == objects.end()) return false;
    BaseObject* op = found->second;
    if (op) {
        // Gathered before anything is freed, as the host frees the children along with op. Freeing
        // a Branch thus also removes the entries of its path and profile, which would otherwise
        // point to freed objects.
        const std::set<const BaseObject*> gone = subtree(op);
        for (auto it = objects.begin(); it != objects.end();)
            if (gone.count(it->second)) {
                // Erased first, since the key is stored in the entry that goes next. Forgetting
                // the link matters when the name is used again: the new object's first link must
                // move it, not make an instance.
                inserted.erase(it->first);
                it = objects.erase(it);
            } else {
                ++it;
            }
        // Comes last, after no entry refers to the object or its children any more.
        BaseObject::Free(op);
    } else {
        objects.erase(found);
    }
    return true;
}
