#include "host/app/documentView.h"

#include "host/geometry/hairGuides.h"
#include "host/geometry/hairObject.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/material.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/standin/ffdObject.h"
#include "host/standin/hostString.h"
#include "host/standin/primitives.h"
#include "host/values/hostIds.h"

namespace standin {

namespace {

bool hasTextureTag(const BaseObject& op) {
    for (BaseTag* t = op.GetFirstTag(); t; t = t->GetNext())
        if (t->GetType() == TAG_TEXTURE) return true;
    return false;
}

// The materials the texture tags of source (the object itself, or the nearest object above it
// with texture tags, as the host hands materials down) put on op's polygons: a later tag wins
// over an earlier one, a tag restricted to a selection only on the polygons op's selection of
// that name holds.
std::vector<std::string> polygonMaterials(const BaseObject* source, const BaseObject& op, LONG polygonCount) {
    std::vector<std::string> names;
    for (BaseTag* t = source ? source->GetFirstTag() : nullptr; t; t = t->GetNext()) {
        if (t->GetType() != TAG_TEXTURE) continue;
        const BaseMaterial* mat = static_cast<TextureTag*>(t)->GetMaterial();
        if (!mat) continue;
        if (names.empty()) names.assign(static_cast<size_t>(polygonCount), std::string());
        const String restriction = t->GetDataInstance()->GetString(TEXTURETAG_RESTRICTION);
        const SelectionTag* selection = nullptr;
        if (restriction.Content()) {
            for (BaseTag* s = op.GetFirstTag(); s && !selection; s = s->GetNext())
                if (s->GetType() == TAG_POLYGONSELECTION && s->GetName() == restriction)
                    selection = static_cast<const SelectionTag*>(s);
            if (!selection) continue;
        }
        for (LONG i = 0; i < polygonCount; ++i)
            if (!selection || const_cast<SelectionTag*>(selection)->GetBaseSelect()->IsSelected(i))
                names[static_cast<size_t>(i)] = text(mat->GetName());
    }
    return names;
}

void add(const PolygonObject& poly, const BaseObject* source, const Matrix& world, const String& name,
         std::vector<ShownObject>& shown) {
    ShownObject out;
    out.polygonMaterials = polygonMaterials(hasTextureTag(poly) ? &poly : source, poly, poly.GetPolygonCount());
    out.name = text(name);
    const LONG pointCount = poly.GetPointCount();
    const Vector* points = poly.GetPointR();
    for (LONG i = 0; points && i < pointCount; ++i) out.points.push_back(world * points[i]);
    const LONG polygonCount = poly.GetPolygonCount();
    const CPolygon* polygons = poly.GetPolygonR();
    if (polygons) out.polygons.assign(polygons, polygons + polygonCount);
    shown.push_back(std::move(out));
}

// A hair object's guides, one polyline of segments + 1 points each.
void addGuides(const HairGuides& guides, const Matrix& world, const String& name, std::vector<ShownObject>& shown) {
    ShownObject out;
    out.name = text(name);
    const LONG perGuide = guides.GetSegmentCount() + 1;
    const Vector* points = guides.GetPoints();
    for (LONG g = 0; points && g < guides.GetCount(); ++g) {
        std::vector<LONG> line;
        for (LONG i = 0; i < perGuide; ++i) {
            line.push_back(static_cast<LONG>(out.points.size()));
            out.points.push_back(world * points[g * perGuide + i]);
        }
        out.lines.push_back(std::move(line));
    }
    shown.push_back(std::move(out));
}

bool hidesChildren(const BaseObject& op) {
    const LONG info = op.GetInfo();
    return (info & OBJECT_INFO_GENERATOR) && (info & OBJECT_INFO_INPUT);
}

// What op shows of its own (a cache is walked as a list of its own), in the materials of source
// where it has none; false when a primitive's polygon form cannot be made.
bool showOwn(const BaseObject& op, const BaseObject* source, const Matrix& world, std::vector<ShownObject>& shown,
             std::string& error) {
    if (const auto* poly = dynamic_cast<const PolygonObject*>(&op)) {
        add(*poly, source, world, op.GetName(), shown);
    } else if (isPrimitive(op.GetType())) {
        PolygonObject* form = primitivePolygons(op);
        if (!form) {
            error = "the polygon form of the primitive \"" + text(op.GetName()) + "\" could not be made";
            return false;
        }
        add(*form, source, world, op.GetName(), shown);
        PolygonObject::Free(form);
    } else if (const auto* hair = dynamic_cast<const HairObject*>(&op)) {
        if (hair->GetGuides()) addGuides(*hair->GetGuides(), world, op.GetName(), shown);
    }
    return true;
}

// Depth first: an object (its cache in its place), then its children, then its next sibling.
// The lists being walked are kept on an explicit stack, so a hierarchy of any depth takes no
// stack of its own. An object without texture tags takes the materials of the nearest object
// above it (or of the generator whose cache it is) that has some, starting with firstSource.
bool walk(const BaseObject* first, const Matrix& firstParentWorld, const BaseObject* firstSource,
          std::vector<ShownObject>& shown, std::string& error);

// What shows below a lattice, moved by it.
bool walkDeformed(const BaseObject& ffd, const Matrix& ffdWorld, const BaseObject* source,
                  std::vector<ShownObject>& shown, std::string& error) {
    std::vector<ShownObject> below;
    if (!walk(ffd.GetDown(), ffdWorld, source, below, error)) return false;
    const Matrix toFfd = !ffdWorld;
    for (ShownObject& o : below) {
        for (Vector& p : o.points) p = ffdWorld * ffdDeform(ffd, toFfd * p);
        shown.push_back(std::move(o));
    }
    return true;
}

bool walk(const BaseObject* first, const Matrix& firstParentWorld, const BaseObject* firstSource,
          std::vector<ShownObject>& shown, std::string& error) {
    struct Level {
        const BaseObject* op;
        Matrix parentWorld;
        const BaseObject* parentSource;  // whose texture tags the list's objects inherit
        int stage;
        Matrix world;
        const BaseObject* source;  // whose texture tags op and what it holds use
    };
    std::vector<Level> levels{{first, firstParentWorld, firstSource, 0, Matrix(), nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const BaseObject* op = level.op;
        if (!op) {
            levels.pop_back();
            continue;
        }
        switch (level.stage++) {
            case 0:
                level.world = level.parentWorld * op->GetMl();
                level.source = hasTextureTag(*op) ? op : level.parentSource;
                if (op->standinIsTouched()) break;
                if (const BaseObject* cache = op->GetCache()) {
                    const Matrix world = level.world;
                    const BaseObject* source = level.source;
                    levels.push_back({cache, world, source, 0, Matrix(), nullptr});
                } else if (!showOwn(*op, level.source, level.world, shown, error)) {
                    return false;
                }
                break;
            case 1:
                // A lattice shows what it makes of the objects below it.
                if (op->GetType() == OBJECT_FFD) {
                    if (!walkDeformed(*op, level.world, level.source, shown, error)) return false;
                } else if (!hidesChildren(*op) && op->GetDown()) {
                    const Matrix world = level.world;
                    const BaseObject* source = level.source;
                    levels.push_back({op->GetDown(), world, source, 0, Matrix(), nullptr});
                }
                break;
            default:
                level.op = op->GetNext();
                level.stage = 0;
        }
    }
    return true;
}

}  // namespace

std::vector<ShownMaterial> collectShownMaterials(const BaseDocument& doc) {
    std::vector<ShownMaterial> out;
    for (BaseMaterial* m = doc.GetFirstMaterial(); m; m = m->GetNext()) {
        ShownMaterial shown;
        shown.name = text(m->GetName());
        shown.colour = Vector(0.8f, 0.8f, 0.8f);
        if (auto* mat = dynamic_cast<Material*>(m)) {
            const BaseContainer colour = mat->GetChannel(CHANNEL_COLOR)->GetData();
            shown.colour = colour.GetVector(BASECHANNEL_COLOR_EX, shown.colour);
            shown.texture = text(colour.GetString(BASECHANNEL_TEXTURE));
        }
        out.push_back(std::move(shown));
    }
    return out;
}

bool collectShownObjects(const BaseDocument& doc, std::vector<ShownObject>& shown, std::string& error) {
    return walk(doc.GetFirstObject(), Matrix(), nullptr, shown, error);
}

}  // namespace standin
