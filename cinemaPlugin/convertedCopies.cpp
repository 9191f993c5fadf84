#include "cinemaPlugin/convertedCopies.h"

#include <algorithm>

#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/hierarchyWalk.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/link.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/baseTag.h"
#include "host/values/baseContainer.h"
#include "host/values/hostIds.h"

namespace {

// Choices kept per placement: a Variation rarely has more children than this; past it the
// copies of further choices are converted at their links as any other.
const std::size_t MOST_KEPT = 256;

// Tags that change nothing of an object's converted form (its material and selections are
// carried along, the same at every link; a data tag is read by generators only).
bool isInertTag(LONG type) {
    switch (type) {
        case TAG_POINT:
        case TAG_POLYGON:
        case TAG_PHONG:
        case TAG_DISPLAY:
        case TAG_UVW:
        case TAG_POLYGONSELECTION:
        case TAG_TEXTURE:
        case TAG_SEGMENT:
        case TAG_LINE:
        case TAG_TANGENT:
        case SYLVO_ID_DATA_TAG:
            return true;
        default:
            return false;
    }
}

bool hasOnlyInertTags(BaseObject* op) {
    for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext())
        if (!isInertTag(tag->GetType())) return false;
    return true;
}

// Objects whose converted form depends on their own parameters alone, never on where they are
// placed or on the link they receive: plain objects and the host's solid and spline primitives.
bool isInertObject(BaseObject* op) {
    switch (op->GetType()) {
        case OBJECT_NULL:
        case OBJECT_POLYGON:
        case OBJECT_SPLINE:
        case OBJECT_CUBE:
        case OBJECT_SPHERE:
        case OBJECT_PLANE:
        case OBJECT_CONE:
        case OBJECT_CYLINDER:
        case OBJECT_DISC:
        case OBJECT_SINGLEPOLY:
        case OBJECT_CIRCLE:
        case OBJECT_ARC:
        case OBJECT_NSIDE:
            return hasOnlyInertTags(op);
        default:
            return false;
    }
}

bool isInertHierarchy(BaseObject* top) {
    bool inert = true;
    forHierarchy(top, [&inert](BaseObject* o) { inert = inert && isInertObject(o); });
    return inert;
}

bool allInert(BaseObject* op, unsigned& children) {
    children = 0;
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) {
        if (!isInertHierarchy(child)) return false;
        ++children;
    }
    return true;
}

// Whether a curve among op's parameters reads the link's index or count through its expression.
bool curvesReadTheLink(BaseObject* op) {
    BaseContainer* bc = op->GetDataInstance();
    for (LONG k = 0; k < bc->GetCount(); ++k) {
        const LONG id = bc->GetIndexId(k);
        const CustomDataType* data = bc->GetCustomDataType(id, ID_CURVEDATATYPE);
        if (!data) continue;
        const sy::Expression& expression = static_cast<const CurveDataType*>(data)->getExpressionObject();
        if (expression.usesVariable('i') || expression.usesVariable('n')) return true;
    }
    return false;
}

// op's generator when what it makes reads nothing of the link but what the given answer of
// the generator allows, its curves reading neither the link's index nor its count.
SylvoObjectData* generatorOf(BaseObject* op) {
    if (!op || !hasOnlyInertTags(op)) return nullptr;
    auto* generator = dynamic_cast<SylvoObjectData*>(op->GetNodeData());
    return generator && !curvesReadTheLink(op) ? generator : nullptr;
}

// A generator choosing among children that read nothing of the link: it reads the link's
// index and count and never its values.
SylvoObjectData* choosingGenerator(BaseObject* op, unsigned& children) {
    SylvoObjectData* generator = generatorOf(op);
    if (!generator || !generator->placesChosenChildAsItIs() || !allInert(op, children)) return nullptr;
    return generator;
}

// A generator whose converted form is the same at every link: it only hands the link value
// on, to children that ignore it (objects reading nothing of the link, or choosers among them).
bool isSameAtEveryLink(BaseObject* op) {
    SylvoObjectData* generator = generatorOf(op);
    if (!generator || !generator->handsOnLinkValueOnly()) return false;
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) {
        unsigned unused = 0;
        if (!isInertHierarchy(child) && !choosingGenerator(child, unused)) return false;
    }
    return true;
}

}  // namespace

ConvertedCopies::ConvertedCopies(BaseObject* templateObject) : _template(templateObject) {
    _generator = choosingGenerator(templateObject, _children);
    _same = !_generator && isSameAtEveryLink(templateObject);
}

ConvertedCopies::~ConvertedCopies() {
    for (auto& kept : _kept) BaseObject::Free(kept.second);
}

bool ConvertedCopies::choiceOf(BaseDocument* doc, long long& choice) const {
    if (_same) {
        choice = 0;
        return true;
    }
    // Without a data tag of its own the template would read the link from above, where its
    // converted copy stands elsewhere than the template itself.
    if (!_generator || !_template->GetTag(SYLVO_ID_DATA_TAG)) return false;
    C4dParameterSet params;
    params.InitObject(_template, doc);
    std::vector<sy::LinkTypeFlag> flags;
    if (!_generator->getLinkBehaviour(params, flags, _children)) return false;
    choice = -1;
    for (unsigned i = 0; i < _children; ++i) {
        const sy::LinkTypeFlag flag = sy::flagOfChild(flags, i);
        if (flag == sy::LINK_NONE) continue;
        // More than one child placed: not a choice this reuse knows.
        if (choice >= 0) return false;
        choice = static_cast<long long>(i) * 32 + flag;
    }
    return true;
}

BaseObject* ConvertedCopies::find(long long choice) const {
    const auto hit = std::find_if(_kept.begin(), _kept.end(), [choice](const auto& k) { return k.first == choice; });
    return hit == _kept.end() ? nullptr : hit->second;
}

void ConvertedCopies::keep(long long choice, BaseObject* converted) {
    if (!converted) return;
    if (_kept.size() >= MOST_KEPT || find(choice)) {
        BaseObject::Free(converted);
        return;
    }
    _kept.emplace_back(choice, converted);
}
