#include "host/app/plantDocument.h"

#include "host/files/description.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/modelingCommand.h"
#include "host/nodes/activeDocument.h"
#include "host/standin/activeDocument.h"
#include "host/values/hostIds.h"
#include "host/values/matrix.h"

namespace standin {

namespace {

// The plug-in's objects as its menu offers them.
enum : LONG {
    MENU_BRANCH = 1009761,
    MENU_VARIATION = 1011514,
    MENU_HYDRA = 1010598,
    MENU_TROPISM = 1011500,
    TAG_GRASS = 1019021,
};

// Their parameters the plant sets.
enum : LONG {
    BRANCH_GROWTH_FROM_PLACEMENT = 1106,  // bool
    BRANCH_NODE_COUNT = 1301,             // real
    HYDRA_ARMS = 1500,         // real
    HYDRA_ARM_LENGTH = 1501,   // real
    VARIATION_MODE = 1000,     // long: 2 random
    TROPISM_AXIS = 7000,       // long: 0 core +x, the host's +x
    GRASS_OBJECT = 1000,       // link: the polygon object the grass grows on
};

// The ground's side; the trunk stands at its centre.
const Real GROUND_SIDE = 600.0f;

// Edits one parameter as the attribute editor does.
void set(BaseList2D* node, LONG id, const GeData& value) { node->SetParameter(DescID(DescLevel(id)), value, 0); }

// A menu creation, named; null when the object cannot be made.
BaseObject* create(BaseDocument& doc, LONG type, const char* name) {
    BaseObject* op = createFromMenu(&doc, type);
    if (op) op->SetName(name);
    return op;
}

// Drags op in the object list to the end of parent's children.
void dragUnder(BaseObject* op, BaseObject* parent) {
    op->Remove();
    op->InsertUnderLast(parent);
}

// A Variation choosing at random between a leaf blade and a berry, both host primitives.
BaseObject* makeLeafChoice(BaseDocument& doc) {
    BaseObject* blade = create(doc, OBJECT_PLANE, "Blade");
    if (!blade) return nullptr;
    set(blade, PRIM_PLANE_WIDTH, 24.0f);
    set(blade, PRIM_PLANE_HEIGHT, 60.0f);
    BaseObject* berry = create(doc, OBJECT_SPHERE, "Berry");
    if (!berry) return nullptr;
    set(berry, PRIM_SPHERE_RAD, 9.0f);
    set(berry, PRIM_SPHERE_SUB, 8);
    BaseObject* choice = create(doc, MENU_VARIATION, "Leaf choice");
    if (!choice) return nullptr;
    set(choice, VARIATION_MODE, 2);
    dragUnder(blade, choice);
    dragUnder(berry, choice);
    return choice;
}

// A Hydra made while the leaf choice is selected, so that it carries it at its arm ends.
BaseObject* makeLeafFan(BaseDocument& doc, BaseObject* choice, int arms, float armLength) {
    doc.SetActiveObject(choice);
    BaseObject* fan = create(doc, MENU_HYDRA, "Leaf fan");
    if (!fan || fan->GetDown() != choice) return nullptr;
    set(fan, HYDRA_ARMS, static_cast<float>(arms));
    set(fan, HYDRA_ARM_LENGTH, armLength);
    return fan;
}

// A Branch from the menu, with its default children: the profile circle and the path, the
// second child.
BaseObject* makeBranch(BaseDocument& doc, const char* name, int nodes) {
    BaseObject* branch = create(doc, MENU_BRANCH, name);
    if (!branch || !branch->GetDown() || !branch->GetDown()->GetNext()) return nullptr;
    set(branch, BRANCH_NODE_COUNT, static_cast<float>(nodes));
    return branch;
}

// A plane made editable: its polygon object takes the plane's place in the document.
BaseObject* makeGround(BaseDocument& doc) {
    BaseObject* plane = create(doc, OBJECT_PLANE, "Ground");
    if (!plane) return nullptr;
    set(plane, PRIM_PLANE_WIDTH, GROUND_SIDE);
    set(plane, PRIM_PLANE_HEIGHT, GROUND_SIDE);
    ModelingCommandData command;
    command.doc = &doc;
    command.op = plane;
    if (!SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, command) || !command.result) return nullptr;
    doc.InsertObject(command.result, nullptr, plane);
    BaseObject::Free(plane);
    return command.result;
}

// A hair object growing on the ground, its grass tag planting tufts of blades there.
bool makeGrass(BaseDocument& doc, BaseObject* ground) {
    BaseObject* hair = create(doc, OBJECT_HAIR, "Grass");
    if (!hair) return false;
    hair->GetDataInstance()->SetLink(HAIR_ROOT_OBJECT, ground);
    BaseTag* grass = hair->MakeTag(TAG_GRASS);
    if (!grass) return false;
    GeData link;
    link.SetBaseList2D(ground);
    set(grass, GRASS_OBJECT, link);
    return true;
}

}  // namespace

// The plant: a trunk whose path a Tropism bends towards +x; side branches at the trunk's nodes;
// at each side branch's nodes a fan of leaves, each a Variation's choice between a blade and a
// berry. It stands on a ground of grass.
bool buildPlantDocument(BaseDocument& doc, int nodeScale) {
    const int scale = nodeScale < 1 ? 1 : nodeScale;
    BaseObject* ground = makeGround(doc);
    if (!ground || !makeGrass(doc, ground)) return false;
    BaseObject* choice = makeLeafChoice(doc);
    if (!choice) return false;
    BaseObject* fan = makeLeafFan(doc, choice, 6, 40.0f);
    if (!fan) return false;

    BaseObject* side = makeBranch(doc, "Side branch", 3);
    if (!side) return false;
    // A third of the trunk's length; the fan becomes its third child, placed at its nodes.
    side->SetMl(MatrixScale(Vector(0.35f, 0.35f, 0.35f)));
    // Every side branch grows its full length, wherever on the trunk it sits.
    set(side, BRANCH_GROWTH_FROM_PLACEMENT, false);
    fan->SetMl(MatrixScale(Vector(2.5f, 2.5f, 2.5f)));
    dragUnder(fan, side);

    BaseObject* trunk = makeBranch(doc, "Trunk", 6 * scale);
    if (!trunk) return false;
    // The Tropism made while the trunk's path is selected, then dragged under the path.
    BaseObject* path = trunk->GetDown()->GetNext();
    doc.SetActiveObject(path);
    BaseObject* tropism = create(doc, MENU_TROPISM, "Lean");
    if (!tropism) return false;
    set(tropism, TROPISM_AXIS, 0);
    dragUnder(tropism, path);
    dragUnder(side, trunk);
    doc.SetActiveObject(trunk);
    return true;
}

}  // namespace standin
