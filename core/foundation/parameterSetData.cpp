/*
 * Keeps parameters in one map per kind, so the same id can hold a value of several kinds at once.
 * The float, int, matrix and node getters first compare the id with the context ids they serve and
 * answer those from the public fields; a value set under such an id stays in its map unseen. Other
 * ids go to the map, and a missing one gives the neutral value.
 */
#include "core/foundation/parameterSetData.h"

namespace sy {

namespace {

// Uses find, so asking for a missing id adds no entry. The result is a copy and outlives later
// changes to the map.
template <class Map>
typename Map::mapped_type lookUp(const Map& map, long id, bool* found, typename Map::mapped_type neutral) {
    const auto it = map.find(id);
    if (found) *found = it != map.end();
    return it != map.end() ? it->second : neutral;
}

// A context field counts as found even if it was never written: an objectLink still null comes
// back as null with found = true.
template <class T>
T context(const T& field, bool* found) {
    if (found) *found = true;
    return field;
}

}  // namespace

bool ParameterSetData::setString(long id, const std::string& value) {
    _strings[id] = value;
    return true;
}

bool ParameterSetData::setFloat(long id, double value) {
    _doubles[id] = value;
    return true;
}

bool ParameterSetData::setInt(long id, int value) {
    _ints[id] = value;
    return true;
}

bool ParameterSetData::setVector(long id, const mt::Vector& value) {
    _vectors[id] = value;
    return true;
}

bool ParameterSetData::setMatrix(long, const mt::Matrix&) { return true; }

bool ParameterSetData::setCurve(long id, const CurveParam& value) {
    // Assigned in place, so a curve lent earlier under this id stays a valid pointer.
    _curves[id] = value;
    return true;
}

bool ParameterSetData::setBool(long id, bool value) {
    _bools[id] = value;
    return true;
}

bool ParameterSetData::setObject(long id, const BaseNode* value) {
    _nodes[id] = value;
    return true;
}

std::string ParameterSetData::getString(long id, bool* found) const { return lookUp(_strings, id, found, {}); }

double ParameterSetData::getFloat(long id, bool* found) const {
    switch (id) {
    case CONTEXT_LINK_VALUE: return context(linkValue, found);
    case CONTEXT_LINK_VALUE2: return context(linkValue2, found);
    case CONTEXT_LINK_VALUE3: return context(linkValue3, found);
    default: return lookUp(_doubles, id, found, 0.0);
    }
}

int ParameterSetData::getInt(long id, bool* found) const {
    switch (id) {
    case CONTEXT_LINK_INDEX: return context(linkIndex, found);
    case CONTEXT_LINK_COUNT: return context(linkCount, found);
    default: return lookUp(_ints, id, found, 0);
    }
}

mt::Vector ParameterSetData::getVector(long id, bool* found) const { return lookUp(_vectors, id, found, {}); }

mt::Matrix ParameterSetData::getMatrix(long id, bool* found) const {
    switch (id) {
    case CONTEXT_WORLD_PLACEMENT: return context(worldPlacement, found);
    case CONTEXT_PARENT_PLACEMENT: return context(parentPlacement, found);
    default:
        // There is no matrix map to ask, so an ordinary id is reported missing even after
        // setMatrix answered true for it.
        if (found) *found = false;
        return mt::Matrix();
    }
}

const CurveParam* ParameterSetData::getCurve(long id, bool* found) const {
    const auto it = _curves.find(id);
    if (found) *found = it != _curves.end();
    // Lends the address of the map's own entry; std::map does not move entries when others are
    // added or removed, so setting another id leaves the pointer good.
    return it != _curves.end() ? &it->second : nullptr;
}

bool ParameterSetData::getBool(long id, bool* found) const { return lookUp(_bools, id, found, false); }

const BaseNode* ParameterSetData::getObject(long id, bool* found) const {
    switch (id) {
    case CONTEXT_OBJECT_LINK: return context(objectLink, found);
    case CONTEXT_PATH_LINK: return context(pathLink, found);
    case CONTEXT_COLLISION: return context(collision, found);
    // A null node stored by setObject also gives found = true, so callers must test the pointer
    // itself.
    default: return lookUp(_nodes, id, found, nullptr);
    }
}

void ParameterSetData::clear() {
    _strings.clear();
    _doubles.clear();
    _ints.clear();
    _vectors.clear();
    _curves.clear();
    _bools.clear();
    _nodes.clear();
}

}  // namespace sy
