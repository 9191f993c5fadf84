#include "cinemaPlugin/sylImport.h"

#include <map>
#include <string>

#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/c4dSylLoader.h"
#include "cinemaPlugin/ffdFitting.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/hostMaterials.h"
#include "cinemaPlugin/hostOwned.h"
#include "cinemaPlugin/hostText.h"
#include "cinemaPlugin/pluginMain.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sceneGraph.h"
#include "core/scene/sylSceneLoader.h"
#include "host/files/description.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/interface/pluginMessage.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/uvwTag.h"
#include "host/nodes/variableTag.h"
#include "host/values/hostMemory.h"

namespace {

const LONG TITLE_STRING = 10009;
// Phong angle of the imported mesh: 89 degrees.
const Real MESH_PHONG_ANGLE = 1.553343f;

// The settings and their defaults.
void writeDefaults(BaseContainer& bc) {
    bc.SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_MESH);
    bc.SetReal(SYLIMPORT_SCALE, 100.0f);
    bc.SetBool(1000, false);
    bc.SetBool(1001, false);
    bc.SetBool(1002, false);
    bc.SetBool(1003, true);
    bc.SetLong(2002, 1);
    bc.SetBool(2005, true);
    bc.SetBool(2006, false);
    bc.SetBool(2007, false);
    bc.SetBool(2008, false);
    bc.SetBool(2009, false);
    bc.SetLong(2010, 0);
}

// u / scale - offset per coordinate; a coordinate whose scale is 0 stays as it is.
Real rescaled(Real value, double scale, double offset) {
    if (scale == 0.0) return value;
    return static_cast<Real>(value / scale - offset);
}

void rescaleUvws(PolygonObject& poly, const BaseSelect& selection, const sy::SylMaterial& record) {
    auto* uvw = static_cast<UVWTag*>(poly.GetTag(TAG_UVW));
    if (!uvw) return;
    const auto* polygons = static_cast<const VariableTag*>(poly.GetTag(TAG_POLYGON));
    const LONG count = polygons ? polygons->GetDataCount() : 0;
    const mt::Vector& s = record.textureScale;
    const mt::Vector& o = record.textureOffset;
    for (LONG i = 0; i < count; ++i) {
        if (!selection.IsSelected(i)) continue;
        UVWStruct q = uvw->Get(i);
        for (Vector* v : {&q.a, &q.b, &q.c, &q.d})
            *v = Vector(rescaled(v->x, s.x, o.x), rescaled(v->y, s.y, o.y), rescaled(v->z, s.z, o.z));
        uvw->Set(i, q);
    }
}

// The polygon selection tags of poly by the material index their name gives, taken before any
// of them is renamed: a material named like a later index is not found again.
std::map<int, SelectionTag*> selectionsByIndex(PolygonObject& poly, const std::map<int, sy::SylMaterial>& records) {
    std::map<int, SelectionTag*> found;
    for (const auto& entry : records) {
        const String wanted = LongToString(entry.first);
        for (BaseTag* t = poly.GetFirstTag(); t; t = t->GetNext())
            if (t->GetType() == TAG_POLYGONSELECTION && t->GetName() == wanted) {
                found[entry.first] = static_cast<SelectionTag*>(t);
                break;
            }
    }
    return found;
}

// One host material and texture tag per scene material whose selection the mesh holds.
void addMaterials(PolygonObject& poly, const Filename& name, const BaseContainer* settings, BaseDocument* doc,
                  const std::map<int, sy::SylMaterial>& records) {
    const std::map<int, SelectionTag*> selections = selectionsByIndex(poly, records);
    for (const auto& entry : records) {
        auto tag = selections.find(entry.first);
        if (tag == selections.end()) continue;
        const sy::SylMaterial& record = entry.second;
        tag->second->SetName(ToHostString(record.name));
        rescaleUvws(poly, *tag->second->GetBaseSelect(), record);
        BaseMaterial* mat = SylToC4d(name, settings, record);
        if (!mat) continue;
        doc->InsertMaterial(mat);  // the document's from here on
        if (TextureTag* texture = makeTextureTag(mat, mt::Vector{0, 0, 0}, mt::Vector{1, -1, 1}, record.name))
            poly.InsertTag(texture);
    }
}

}  // namespace

LONG meshImport(const Filename& name, BaseDocument* doc, const BaseContainer* container,
                const sy::ParameterSet& settings, const sy::SceneWork& bounds) {
    sy::SceneGraph graph;
    sy::SylSceneLoader builder(graph);
    // A load that stopped early (no file, no key frame, no root, a root not built) holds only
    // part of the scene, if any: like a failed object import it answers the failure code.
    if (!builder.sceneLoad(settings, ToStdString(name.GetString()))) {
        GePrint(String("Sylvo Import Error: The scene could not be loaded; nothing was imported"));
        return FILEERROR_FAILED;
    }
    graph.debugout(0);
    PolygonObject* poly = nullptr;
    {
        C4dPolygonMesh mesh;
        sy::OPolygonStream stream(mesh, true);
        sy::EHierarchyHelp context;
        context.ownWork.maxInstances = bounds.maxInstances;
        context.ownWork.maxPoints = bounds.maxPoints;
        // A pass stopped at a bound holds only part of the scene: nothing of it is kept.
        if (!graph.evaluate(context, stream)) {
            GePrint(String("Sylvo Import Error: The scene's evaluation stopped; nothing was imported"));
            return FILEERROR_FAILED;
        }
        stream.flush();
        mesh.finish();
        poly = mesh.ReleaseObject();
    }
    if (!poly) return FILEERROR_NONE;
    // Ours until the document takes it, should the materials run out of memory.
    HostOwned<PolygonObject> owned(poly);
    addMaterials(*poly, name, container, doc, builder.materialRecords);
    poly->SetName(name.GetFileString());
    poly->SetPhong(true, false, MESH_PHONG_ANGLE);
    doc->InsertObject(owned.release(), nullptr, nullptr);
    return FILEERROR_NONE;
}

namespace {

// The scene's own objects, live, in doc; lattices are fitted only below the roots this import
// inserted, never the user's own.
LONG objectImport(const Filename& name, BaseDocument* doc, LONG filterflags, BaseContainer* container,
                  const sy::ParameterSet& settings) {
    BaseObject* const firstOld = doc->GetFirstObject();
    BaseMaterial* const firstOldMaterial = doc->GetFirstMaterial();
    // The import puts its roots and materials first, ahead of what was there; a load that fails
    // takes them out again, so the document is left as it was.
    const auto takeOut = [&] {
        while (BaseObject* op = doc->GetFirstObject()) {
            if (op == firstOld) break;
            op->Remove();
            BaseObject::Free(op);
        }
        while (BaseMaterial* mat = doc->GetFirstMaterial()) {
            if (mat == firstOldMaterial) break;
            mat->Remove();
            BaseMaterial::Free(mat);
        }
    };
    bool loaded = false;
    try {
        // The builder goes first: it frees what it made but never linked.
        C4dSylLoader builder(name, doc, static_cast<int>(filterflags), container);
        loaded = builder.load(settings, ToStdString(name.GetString()));
    } catch (...) {
        takeOut();
        throw;
    }
    if (!loaded) {
        takeOut();
        return FILEERROR_FAILED;
    }
    for (BaseObject* op = doc->GetFirstObject(); op && op != firstOld; op = op->GetNext()) scaleFfdsToBounds(doc, op);
    return FILEERROR_NONE;
}

}  // namespace

NodeData* SylLoader::Alloc() { return HostNew<SylLoader>(); }

Bool SylLoader::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        auto* list = dynamic_cast<BaseList2D*>(node);
        if (!list) return false;
        writeDefaults(*list->GetDataInstance());
        return true;
    });
}

Bool SylLoader::GetDDescription(GeListNode* /*node*/, Description* description, LONG& flags) {
    return withoutExceptions("a description", Bool(false), [&]() -> Bool {
        if (!description || !description->LoadDescription(ID_SYLIMPORT_DESCRIPTION)) return false;
        const DescID group{DescLevel(SYLIMPORT_GROUP)};
        BaseContainer mode = GetCustomDataTypeDefault(DTYPE_LONG);
        mode.SetString(DESC_NAME, GeLoadString(10108));
        mode.SetString(DESC_SHORT_NAME, GeLoadString(10108));
        BaseContainer cycle;
        // The companion's own modes only while it is there.
        if (classicSylvoPluginLoaded) {
            cycle.SetString(0, GeLoadString(10109));
            cycle.SetString(1, GeLoadString(10110));
        }
        cycle.SetString(SYLIMPORT_MODE_MESH, GeLoadString(10112));
        cycle.SetString(SYLIMPORT_MODE_OBJECTS, GeLoadString(10111));
        mode.SetContainer(DESC_CYCLE, cycle);
        description->SetParameter(DescID(DescLevel(SYLIMPORT_MODE, DTYPE_LONG, 0)), mode, group);
        BaseContainer scale = GetCustomDataTypeDefault(DTYPE_REAL);
        scale.SetString(DESC_NAME, GeLoadString(10113));
        scale.SetString(DESC_SHORT_NAME, GeLoadString(10113));
        scale.SetReal(DESC_MIN, 0.0f);
        scale.SetReal(DESC_MAX, 10000.0f);
        scale.SetBool(DESC_MINEX, true);
        scale.SetReal(DESC_STEP, 1.0f);
        scale.SetLong(DESC_UNIT, DESC_UNIT_REAL);
        description->SetParameter(DescID(DescLevel(SYLIMPORT_SCALE, DTYPE_REAL, 0)), scale, group);
        flags |= DESCFLAGS_LOADED;
        return true;
    });
}

Bool SylLoader::GetDEnabling(GeListNode* node, const DescID& id, GeData& /*data*/, LONG /*flags*/,
                             const BaseContainer* /*itemdesc*/) {
    auto* list = dynamic_cast<BaseList2D*>(node);
    const LONG mode = list ? list->GetDataInstance()->GetLong(SYLIMPORT_MODE) : 0;
    const LONG which = id[0].id;
    if (which == 2002 || (which >= 2005 && which <= 2010)) return mode == SYLIMPORT_MODE_OBJECTS;
    if (which == SYLIMPORT_SCALE) return mode == SYLIMPORT_MODE_OBJECTS || mode == SYLIMPORT_MODE_MESH;
    return true;
}

Bool SylLoader::Identify(PluginSceneLoader* node, const Filename& name, UCHAR* probe, LONG size) {
    return withoutExceptions("an import", Bool(false), [&]() -> Bool {
        BaseContainer* bc = node ? node->GetDataInstance() : nullptr;
        if (!bc) return false;
        if (classicSylvoPluginLoaded && bc->GetLong(SYLIMPORT_MODE) < SYLIMPORT_MODE_MESH) {
            GePluginMessage(MSG_CLASSIC_SYLIMPORT, bc);
            return false;
        }
        if (!name.CheckSuffix("syl")) return false;
        if (!probe || size < 0) return false;
        sy::SceneGraph graph;
        const sy::SylSceneLoader test(graph);
        return test.identify(probe, static_cast<unsigned>(size));
    });
}

LONG SylLoader::Load(PluginSceneLoader* node, const Filename& name, BaseDocument* doc, LONG filterflags,
                     String* /*error*/, BaseThread* /*thread*/) {
    return withoutExceptions("an import", LONG(FILEERROR_FAILED), [&]() -> LONG {
        BaseContainer* bc = node ? node->GetDataInstance() : nullptr;
        if (!bc || !doc) return FILEERROR_FAILED;
        if (!classicSylvoPluginLoaded && bc->GetLong(SYLIMPORT_MODE) < SYLIMPORT_MODE_MESH)
            bc->SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_MESH);
        C4dParameterSet settings;
        settings.InitContainer(bc, doc);
        const LONG mode = bc->GetLong(SYLIMPORT_MODE);
        if (mode == SYLIMPORT_MODE_MESH) return meshImport(name, doc, bc, settings);
        if (mode == SYLIMPORT_MODE_OBJECTS) return objectImport(name, doc, filterflags, bc, settings);
        GePrint(String("Sylvo Import Error: Unknown Import Mode"));
        return FILEERROR_FAILED;
    });
}

Bool RegisterSylLoader() {
    const String title = GeLoadString(TITLE_STRING);
    if (!title.Content()) return true;
    RegisterDescription(ID_SYLIMPORT_DESCRIPTION, String("Fsylimport"));
    return RegisterSceneLoaderPlugin(ID_SYLIMPORT, title, 0, SylLoader::Alloc, String(), nullptr);
}
