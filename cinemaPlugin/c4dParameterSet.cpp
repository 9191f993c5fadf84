#include "cinemaPlugin/c4dParameterSet.h"

#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/components/branch.h"
#include "core/components/tropism.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/curveParam.h"
#include "host/nodes/baseTag.h"

namespace {

void setFound(bool* found, bool value) {
    if (found) *found = value;
}

bool isTreeOrSweep(const BaseObject* op) {
    return op->GetType() == OBJECT_SWEEP || op->GetType() == SYLVO_ID_BRANCH;
}

// The parent's parent when that is a Branch object, else null.
BaseObject* branchTwoUp(const BaseObject* op) {
    BaseObject* up = op ? op->GetUp() : nullptr;
    BaseObject* upUp = up ? up->GetUp() : nullptr;
    return upUp && upUp->GetType() == SYLVO_ID_BRANCH ? upUp : nullptr;
}

// Objects inside a generator's cache reach the world only through their cache parent.
BaseObject* placementParent(const BaseObject* op) {
    BaseObject* cacheParent = op->GetCacheParent();
    return cacheParent ? cacheParent : op->GetUp();
}

// The frame at the document's time: int(floor(fps * n) / floor(d)). A denominator below 1
// floors to 0 and leaves no frame to count, so the frame is 0 then, as the time is; a
// quotient beyond the int range is clamped.
double frameAt(const BaseTime& time, LONG fps) {
    const Real denominator = std::floor(time.GetDenominator());
    if (denominator == 0.0f) return 0.0;
    const Real q = std::floor(static_cast<Real>(fps) * time.GetNumerator()) / denominator;
    if (std::isnan(q)) return 0.0;
    if (q >= 2147483648.0f) return INT_MAX;
    if (q <= -2147483648.0f) return INT_MIN;
    return static_cast<double>(static_cast<int>(q));
}

// The curve stored under id, lent; null when the entry holds no curve.
sy::CurveParam* storedCurve(BaseContainer* bc, long id) {
    CustomDataType* data = bc->GetCustomDataType(id, ID_CURVEDATATYPE);
    return data ? static_cast<CurveDataType*>(data) : nullptr;
}

}  // namespace

BaseTag* FindDataTag(BaseObject* op, int depth) {
    (void)depth;
    // Depth first, a node's parent before its cache parent: the order of searching op, then
    // its parent in the same way, then continuing from its cache parent. An explicit stack
    // keeps a deep hierarchy off the call stack.
    std::vector<BaseObject*> pending{op};
    while (!pending.empty()) {
        BaseObject* n = pending.back();
        pending.pop_back();
        if (!n) continue;
        if (BaseTag* tag = n->GetTag(SYLVO_ID_DATA_TAG, 0)) return tag;
        pending.push_back(n->GetCacheParent());
        pending.push_back(n->GetUp());
    }
    return nullptr;
}

BaseObject* FindTreeOrSweepParent(BaseObject* op, int depth) {
    for (int k = 0; op; ++k) {
        if (depth - k <= 0) return nullptr;
        if (isTreeOrSweep(op)) return op;
        if (BaseObject* r = FindTreeOrSweepParent(op->GetUp(), depth - k - 1)) return r;
        op = op->GetCacheParent();
    }
    return nullptr;
}

C4dParameterSet::~C4dParameterSet() {
    for (sy::BaseNode*& link : _links) {
        delete link;
        link = nullptr;
    }
}

void C4dParameterSet::InitObject(BaseObject* op, BaseDocument* doc) {
    _object = op;
    _document = doc;
    _container = op ? op->GetDataInstance() : nullptr;
}

void C4dParameterSet::InitContainer(BaseContainer* bc, BaseDocument* doc) {
    _container = bc;
    _object = nullptr;
    _document = doc;
}

int C4dParameterSet::linkSlot(long id) {
    switch (id) {
        case sy::CONTEXT_OBJECT_LINK:
            return 0;
        case sy::CONTEXT_PATH_LINK:
            return 1;
        case sy::DEFORMER_LINK:
            return 2;
        case sy::CONTEXT_COLLISION:
            return 3;
        default:
            return -1;
    }
}

bool C4dParameterSet::SetLinkObject(long id, sy::BaseNode* node) {
    const int slot = linkSlot(id);
    if (slot < 0) {
        delete node;
        return false;
    }
    // Replacing a filled slot would otherwise lose the earlier wrapper.
    if (_links[slot] != node) delete _links[slot];
    _links[slot] = node;
    return true;
}

void C4dParameterSet::FreeLinkObject(long id) {
    const int slot = linkSlot(id);
    if (slot < 0) return;
    delete _links[slot];
    _links[slot] = nullptr;
}

bool C4dParameterSet::setString(long /*id*/, const std::string& /*value*/) { return _container != nullptr; }

bool C4dParameterSet::setFloat(long id, double value) {
    if (!_container) return false;
    _container->SetReal(id, ToReal(value));
    return true;
}

bool C4dParameterSet::setInt(long id, int value) {
    if (!_container) return false;
    _container->SetLong(id, value);
    return true;
}

bool C4dParameterSet::setVector(long /*id*/, const mt::Vector& /*value*/) { return _container != nullptr; }

bool C4dParameterSet::setMatrix(long /*id*/, const mt::Matrix& /*value*/) { return _container != nullptr; }

bool C4dParameterSet::setCurve(long id, const sy::CurveParam& value) {
    if (!_container) return false;
    GeData data(ID_CURVEDATATYPE, CurveDataType(value));
    // A value the host could not make (type not registered, copy failed) must not replace
    // what the container holds.
    if (!data.GetCustomDataType(ID_CURVEDATATYPE)) return false;
    _container->SetData(id, std::move(data));
    return true;
}

bool C4dParameterSet::setBool(long id, bool value) {
    if (!_container) return false;
    _container->SetBool(id, value);
    return true;
}

bool C4dParameterSet::setObject(long /*id*/, const sy::BaseNode* /*value*/) { return _container != nullptr; }

std::string C4dParameterSet::getString(long id, bool* found) const {
    if (id != C4D_PARAM_NAME || !_object) {
        setFound(found, false);
        return {};
    }
    // Names longer than the buffer are cut.
    CHAR buffer[1024];
    _object->GetName().GetCString(buffer, sizeof buffer, 1);
    setFound(found, true);
    return buffer;
}

double C4dParameterSet::getFloat(long id, bool* found) const {
    switch (id) {
        case sy::CONTEXT_LINK_VALUE:
        case sy::CONTEXT_LINK_VALUE2:
        case sy::CONTEXT_LINK_VALUE3: {
            setFound(found, true);
            BaseTag* tag = _object ? FindDataTag(_object, 0) : nullptr;
            return tag ? tag->GetDataInstance()->GetReal(id, 1.0f) : 1.0;
        }
        case sy::CONTEXT_GROWTH: {
            BaseObject* target = nullptr;
            if (_object) {
                if (isTreeOrSweep(_object)) target = _object;
                if (!target) target = FindTreeOrSweepParent(_object->GetUp(), 2);
                if (!target) target = FindTreeOrSweepParent(_object->GetCacheParent(), 2);
            }
            setFound(found, target != nullptr);
            if (!target) return 1.0;
            const long growth = target->GetType() == OBJECT_SWEEP ? long{C4D_SWEEP_GROWTH} : long{sy::BRANCH_GROWTH};
            return target->GetDataInstance()->GetReal(growth, 1.0f);
        }
        case sy::CONTEXT_PARENT_NODE_COUNT: {
            BaseObject* branch = branchTwoUp(_object);
            setFound(found, branch != nullptr);
            return branch ? branch->GetDataInstance()->GetReal(sy::BRANCH_NODE_COUNT, 0.0f) : 10.0;
        }
        default:
            setFound(found, _container != nullptr);
            return _container ? _container->GetReal(id, 0.0f) : 0.0;
    }
}

int C4dParameterSet::getInt(long id, bool* found) const {
    if (id == sy::CONTEXT_LINK_INDEX || id == sy::CONTEXT_LINK_COUNT) {
        setFound(found, true);
        BaseTag* tag = _object ? FindDataTag(_object, 0) : nullptr;
        return tag ? tag->GetDataInstance()->GetLong(id, 0) : 1;
    }
    setFound(found, _container != nullptr);
    return _container ? _container->GetLong(id, 0) : 0;
}

mt::Vector C4dParameterSet::getVector(long id, bool* found) const {
    Vector v;
    bool answered = _object != nullptr;
    if (answered) {
        if (id == C4D_PARAM_POSITION)
            v = _object->GetPos();
        else if (id == C4D_PARAM_ROTATION)
            v = _object->GetRot();
        else if (id == C4D_PARAM_SCALE)
            v = _object->GetScale();
        else
            answered = false;
    }
    setFound(found, answered);
    // Raw components: these vectors are not positions, so no axes are exchanged.
    return mt::Vector{v.x, v.y, v.z};
}

mt::Matrix C4dParameterSet::getMatrix(long id, bool* found) const {
    if (_object && id == sy::CONTEXT_WORLD_PLACEMENT) {
        Matrix m = _object->GetMl();
        for (const BaseObject* p = placementParent(_object); p; p = placementParent(p)) m = p->GetMl() * m;
        setFound(found, true);
        return C4dToSylvo(m);
    }
    if (_object && id == sy::CONTEXT_PARENT_PLACEMENT) {
        setFound(found, true);
        return C4dToSylvo(_object->GetMl());
    }
    setFound(found, false);
    return mt::Matrix();
}

const sy::CurveParam* C4dParameterSet::getCurve(long id, bool* found) const {
    setFound(found, false);
    if (!_document) return nullptr;
    sy::CurveParam* curve = nullptr;
    if (id == sy::CONTEXT_PARENT_DISTRIBUTION || id == sy::CONTEXT_PARENT_SCREW) {
        // The enclosing Branch's own curve of the same kind, 1306 or 1309.
        if (BaseObject* branch = branchTwoUp(_object)) curve = storedCurve(branch->GetDataInstance(), id - 7000);
    } else if (_container) {
        curve = storedCurve(_container, id);
    }
    if (!curve) return nullptr;

    const sy::Expression& expression = curve->getExpressionObject();
    std::map<char, double> state;
    if (expression.usesVariable('f')) state['f'] = frameAt(_document->GetTime(), _document->GetFps());
    if (expression.usesVariable('i')) state['i'] = getInt(sy::CONTEXT_LINK_INDEX, nullptr);
    if (expression.usesVariable('n')) state['n'] = getInt(sy::CONTEXT_LINK_COUNT, nullptr);
    if (expression.usesVariable('t')) state['t'] = _document->GetTime().Get();
    // The host's curve keeps these for its next evaluations.
    curve->setState(state, 4357);
    setFound(found, true);
    return curve;
}

bool C4dParameterSet::getBool(long id, bool* found) const {
    setFound(found, _container != nullptr);
    return _container ? _container->GetBool(id, true) : false;
}

const sy::BaseNode* C4dParameterSet::getObject(long id, bool* found) const {
    const int slot = linkSlot(id);
    if (!_object || slot < 0) {
        setFound(found, false);
        return nullptr;
    }
    setFound(found, true);
    return _links[slot];
}
