/*
 * Builds an object with everything below it and links the results, one createAndRecurse call per
 * object. The context is passed by value, so a material settled for an object reaches its
 * descendants but not its siblings, while the built names, the path and the material lookup sit
 * behind pointers that all levels share. Each call settles the material, creates the object,
 * descends into children and then ribs, and links last, when the names of everything below are
 * known. The path stops loops and excessive depth; the built names keep a shared object from being
 * translated twice.
 */
#include "core/scene/hierarchyTranslation.h"

#include <algorithm>

#include "core/foundation/message.h"
#include "core/scene/componentTranslation.h"

namespace sy {

namespace {

// Stem types may carry ribs, and their ordinary children go to the special list instead of the
// standard one.
bool isStem(const std::string& type) { return type == "Tree" || type == "Horn" || type == "Leaf"; }
bool hasStandardGroup(const std::string& type) {
    return type == "Tree" || type == "Horn" || type == "Hydra" || type == "Wreath";
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Keeps the object on the path for the time of its translation.
class PathEntry {
public:
    // Holds a reference, so the vector must outlive the entry, and entries must end in reverse
    // order of their making, as nested calls do.
    PathEntry(std::vector<std::string>& path, const std::string& name) : _path(path) { _path.push_back(name); }
    ~PathEntry() { _path.pop_back(); }
    // A copy would pop the path a second time.
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;

private:
    std::vector<std::string>& _path;
};

// The object's own material into the context, when its primitive asks for one; false otherwise.
bool settleMaterial(SylLoader& loader, const StructData& object, HierarchyHelp& context) {
    const PrimitiveData& p = object.primitive;
    const bool colour = p.useGfxColor;
    const bool texture = p.textureHandler == 1;
    if (!colour && !texture) return false;
    // Starts from the inherited material, so an object that asks for a texture alone keeps the
    // colours of the level above, and the other way round.
    SylMaterial m = context.material;
    if (colour) {
        m.colorName = p.color;
        m.ambient = p.ambient;
        m.diffuse = p.diffuse;
        m.specular = p.specular;
        m.emission = p.emission;
        m.alpha = p.alpha[0];
    }
    if (texture) {
        m.texture = p.texture;
        // The word None in the file stands for no texture file and becomes an empty name.
        m.textureFile = p.textureFile == "None" ? std::string() : p.textureFile;
        m.textureOffset = {p.textureShiftS[0], p.textureShiftT[0], 0.0};
        m.textureScale = {p.textureScaleS[0], p.textureScaleT[0], 0.0};
    }
    // An object Stem with colour Red gives Stem_Red; without a colour the name is Stem.
    m.name = object.name + (p.color.empty() ? std::string() : "_" + p.color);
    std::vector<SylMaterial>& list = context.materials ? *context.materials : loader.materials;
    // A result equal to the list's size means not found. The index is taken before the append, so
    // it fits in both cases: it names the existing entry or the one about to be added.
    const std::size_t found = context.materialLookup->find(list, m.name);
    context.materialIndex = static_cast<int>(found);
    if (found == list.size()) list.push_back(m);
    context.material = m;
    return true;
}

// The texture's scale and offset as the builder receives them: a swept stem spreads its texture
// over its segments.
void addObjectMaterial(SylLoader& loader, const StructData& object, const std::string& created,
                       const HierarchyHelp& context) {
    const PrimitiveData& p = object.primitive;
    const std::string& type = object.component.type;
    mt::Vector scale{1.0, 1.0, 1.0};
    mt::Vector offset;
    if ((isStem(type) || type == "Revo") && (p.type == "Area" || p.type == "Tube")) {
        // A tree counts one segment less than its number. With 5 segments, a T scale of 2 and a T
        // shift of 0.5, w is 4, so the T scale becomes -0.5 and the T offset 0.25.
        double w = object.component.segments[0] - (type == "Tree" ? 1.0 : 0.0);
        if (w == 0.0) w = 1.0;  // no segment to spread over: the texture once
        scale = {p.textureScaleS[0], -p.textureScaleT[0] / w, 1.0};
        offset = {p.textureShiftS[0], p.textureShiftT[0] * p.textureScaleT[0] / w, 0.0};
    }
    // A failed material costs a warning only; the object stays and its subtree is still built.
    if (!loader.addMaterial(created, context.material, scale, offset, context.materialIndex)) {
        msg.warning("Could not create Material for Object " + quoted(created));
    }
}

// One child or rib, unless it would close a loop or nest too deep.
std::string translateBelow(const ParameterSet& settings, SylLoader& loader, const StructData& object,
                           const StructData& child, const HierarchyHelp& context,
                           const std::map<std::string, StructData>& objects) {
    const std::vector<std::string>& path = *context.path;
    // The path holds the current object and its ancestors, not all objects met so far, so one
    // child may still be shared by several branches.
    if (std::find(path.begin(), path.end(), child.name) != path.end()) {
        msg.warning("Skipped " + quoted(child.name) + " below " + quoted(object.name) +
                    ": it would become its own ancestor");
        return std::string();
    }
    // Checked before the call, which bounds the recursion itself and not just the links.
    if (path.size() >= SCENE_HIERARCHY_DEPTH_LIMIT) {
        msg.error("Skipped " + quoted(child.name) + " below " + quoted(object.name) + ": the hierarchy is nested deeper than " +
                  std::to_string(SCENE_HIERARCHY_DEPTH_LIMIT) + " levels");
        return std::string();
    }
    return createAndRecurse(settings, loader, child, context, objects);
}

// Links every name of the list below the group, or below the object without one, and then the
// group below the object.
void linkList(SylLoader& loader, const std::vector<std::string>& names, const std::string& group,
              const std::string& created, const std::map<std::string, StructData>& objects) {
    // An empty group name means the members go straight below the object.
    const std::string& parent = group.empty() ? created : group;
    for (const std::string& name : names) {
        const auto found = objects.find(name);
        if (found != objects.end()) {
            // The start of -1 lets bit 0 count as well. A name that is not among the objects, as a
            // primitive's may be, has no masks to look up and is linked plainly.
            insertWithSwitchRec(loader, name, parent, found->second.switchMasks, -1);
        } else {
            loader.insertUnder(name, parent);
        }
    }
    // The group joins the object after its members are in it; an empty list with a group still
    // links that group.
    if (!group.empty()) loader.insertUnder(group, created);
}

}  // namespace

std::string createAndRecurse(const ParameterSet& settings, SylLoader& loader, const StructData& object,
                             HierarchyHelp context, const std::map<std::string, StructData>& objects) {
    // The outermost call lends its own locals where the context brings none. Nested calls get the
    // pointers with the copied context, and the locals live until the outermost call returns.
    std::map<std::string, std::string> ownBuilt;
    if (!context.built) context.built = &ownBuilt;
    std::vector<std::string> ownPath;
    if (!context.path) context.path = &ownPath;
    MaterialLookup ownLookup;
    if (!context.materialLookup) context.materialLookup = &ownLookup;

    const auto shared = context.built->find(object.name);
    // An object already built answers its name without a new descent; the caller then links the
    // same object once more. This comes before the path entry, so nothing needs undoing.
    if (shared != context.built->end()) return shared->second;
    // Removed again on every return below, the early ones included.
    const PathEntry entry(*context.path, object.name);

    // Settled before the object is created, so the context that goes down to the children already
    // carries it; it can be attached only later, when the created name is known.
    const bool ownMaterial = settleMaterial(loader, object, context);
    std::string primitiveName;
    std::vector<LinkSegment> links;
    const std::string created = createComponent(settings, loader, object, context, primitiveName, links);
    // Cancelling is tested after each created object, and the empty answer keeps the callers from
    // linking this one.
    if (created.empty() || (context.progress && context.progress->getCancel())) return std::string();
    // Recorded before the descent, so a later use finds the object even if a rib ends this call
    // early.
    context.built->emplace(object.name, created);
    if (ownMaterial) addObjectMaterial(loader, object, created, context);

    const std::string& type = object.component.type;
    std::vector<std::string> standard, special;
    if (!primitiveName.empty()) standard.push_back(primitiveName);
    for (const std::string& name : object.children) {
        const auto child = objects.find(name);
        // A child name without an object in this key frame is passed over silently.
        if (child == objects.end()) continue;
        const std::string made = translateBelow(settings, loader, object, child->second, context, objects);
        if (!made.empty()) (isStem(type) ? special : standard).push_back(made);
    }
    for (const std::string& name : object.component.ribs) {
        const auto rib = objects.find(name);
        if (rib == objects.end()) continue;
        // Reached only for a rib that exists among the objects; unknown rib names do no harm to
        // other types.
        if (!isStem(type)) {
            msg.error("Found Branch/Rib Link in non Tree/Horn Object " + quoted(object.name));
            return std::string();
        }
        const std::string made = translateBelow(settings, loader, object, rib->second, context, objects);
        if (!made.empty()) standard.push_back(made);
    }

    std::string standardGroup;
    // Two or more standard links are gathered in a group. A group is also made when there are none
    // but special ones exist, so the object still gets a standard link ahead of the special one. A
    // single standard link needs no group.
    if (hasStandardGroup(type) && (standard.size() >= 2 || (standard.empty() && !special.empty()))) {
        standardGroup = loader.createClassicSimple(systemParams("Standard_Link"));
    }
    linkList(loader, standard, standardGroup, created, objects);
    std::string specialGroup;
    // A single special child is linked directly. For types that are not stems the list is empty
    // and nothing happens here.
    if (special.size() >= 2) specialGroup = loader.createClassicSimple(systemParams("Special_Link"));
    linkList(loader, special, specialGroup, created, objects);
    return created;
}

bool insertWithSwitchRec(SylLoader& loader, const std::string& name, const std::string& parent,
                         const std::vector<std::bitset<16>>& masks, int start) {
    // The cleared bits above start, each one group, the outermost first.
    // Each link of a shared object makes its groups again, so their number is capped: deeper
    // nesting could not be evaluated anyway, and a file must not multiply its size into builder
    // calls.
    std::vector<int> bits;
    // Collecting may run past the limit by design: more bits than allowed is how the cut below is
    // noticed. The loop stops at the next mask then, so a long mask list costs little.
    for (std::size_t k = 0; k < masks.size() && bits.size() <= SCENE_SWITCH_GROUP_LIMIT; ++k) {
        for (int j = 0; j < 16; ++j) {
            const long long number = static_cast<long long>(k) * 16 + j;
            // With bit 0 cleared in mask 0 and bit 3 in mask 1 the numbers are 0 and 19; a start
            // of 0 would leave 19 alone.
            if (number > start && !masks[k].test(static_cast<std::size_t>(j))) bits.push_back(static_cast<int>(number));
        }
    }
    if (bits.size() > SCENE_SWITCH_GROUP_LIMIT) {
        bits.resize(SCENE_SWITCH_GROUP_LIMIT);
        msg.warning("Linked " + quoted(name) + " through its first " + std::to_string(SCENE_SWITCH_GROUP_LIMIT) +
                    " switch groups; its masks clear more bits");
    }
    if (bits.empty()) return loader.insertUnder(name, parent);
    // Groups are linked from the outside in, the object into the deepest, and the empty
    // alternatives made from the inside out; kept iterative, since a file may clear many bits.
    std::vector<std::string> groups;
    std::string outer = parent;
    for (int b : bits) {
        // The bit's number goes into both the name and the last argument, so each group stays tied
        // to its own bit.
        const std::string group = loader.createVariation("Switch_" + std::to_string(b), 3, 4357, b);
        if (group.empty()) return false;
        loader.insertUnder(group, outer);
        groups.push_back(group);
        outer = group;
    }
    // The object goes in before the empty alternatives, so in each group the way to the object is
    // the first link and the empty one the second.
    if (!loader.insertUnder(name, outer)) return false;
    // Counts down inside the test, because an unsigned index can't go below zero; bits and groups
    // have the same length here and share the index.
    for (std::size_t k = bits.size(); k-- > 0;) {
        const std::string empty = loader.createClassicSimple(systemParams("Switch_" + std::to_string(bits[k]) + "_Null"));
        if (empty.empty()) return false;
        loader.insertUnder(empty, groups[k]);
    }
    return true;
}

}  // namespace sy
