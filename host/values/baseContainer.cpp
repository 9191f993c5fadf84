/*
 * Keeps values by id in a plain vector of pairs, searched from the front. The setters overwrite
 * the first entry with the id or else hand over to InsData, which appends. The typed getters go
 * through GetDataPointer, check the stored kind and fall back to the preset. Pointers handed out
 * lead straight into the vector, so adding or removing entries can leave them dangling.
 */
#include "host/values/baseContainer.h"

namespace {

// The value stored under id, const as the entries are; null when there is none.
template <class Entries>
auto findEntry(Entries& entries, LONG id) -> decltype(&entries.front().second) {
    // The first match wins, so of several entries sharing an id only the earliest is reachable by
    // id.
    for (auto& e : entries)
        if (e.first == id) return &e.second;
    return nullptr;
}

}  // namespace

GeData* BaseContainer::SetData(LONG id, const GeData& d) {
    if (GeData* e = findEntry(_entries, id)) {
        *e = d;
        return e;
    }
    return InsData(id, d);
}

GeData* BaseContainer::SetData(LONG id, GeData&& d) {
    if (GeData* e = findEntry(_entries, id)) {
        *e = std::move(d);
        // A move may leave something behind in d, so it is emptied explicitly, as the caller is
        // promised.
        d = GeData();
        return e;
    }
    return InsData(id, std::move(d));
}

GeData* BaseContainer::InsData(LONG id, const GeData& d) {
    // Reserving at the first entry spares the vector from regrowing, and moving its values, during
    // the first few appends.
    if (_entries.empty()) _entries.reserve(FIRST_ROOM);
    _entries.emplace_back(id, d);
    return &_entries.back().second;
}

GeData* BaseContainer::InsData(LONG id, GeData&& d) {
    if (_entries.empty()) _entries.reserve(FIRST_ROOM);
    _entries.emplace_back(id, std::move(d));
    d = GeData();
    return &_entries.back().second;
}

const GeData* BaseContainer::GetDataPointer(LONG id) const { return findEntry(_entries, id); }

namespace {

// Accepts null, so one test covers both a missing id and a kind that does not convert; a stored
// string "3" gives the preset, not 3.
bool numeric(const GeData* d) { return d && (d->GetType() == DA_LONG || d->GetType() == DA_REAL); }

}  // namespace

Bool BaseContainer::GetBool(LONG id, Bool preset) const {
    const GeData* d = GetDataPointer(id);
    return numeric(d) ? d->GetBool() : preset;
}

LONG BaseContainer::GetLong(LONG id, LONG preset) const {
    const GeData* d = GetDataPointer(id);
    return numeric(d) ? d->GetLong() : preset;
}

Real BaseContainer::GetReal(LONG id, Real preset) const {
    const GeData* d = GetDataPointer(id);
    return numeric(d) ? d->GetReal() : preset;
}

Vector BaseContainer::GetVector(LONG id, const Vector& preset) const {
    const GeData* d = GetDataPointer(id);
    return d && d->GetType() == DA_VECTOR ? d->GetVector() : preset;
}

Matrix BaseContainer::GetMatrix(LONG id, const Matrix& preset) const {
    const GeData* d = GetDataPointer(id);
    return d && d->GetType() == DA_MATRIX ? d->GetMatrix() : preset;
}

String BaseContainer::GetString(LONG id, const String& preset) const {
    const GeData* d = GetDataPointer(id);
    return d && d->GetType() == DA_STRING ? d->GetString() : preset;
}

Filename BaseContainer::GetFilename(LONG id, const Filename& preset) const {
    const GeData* d = GetDataPointer(id);
    return d && d->GetType() == DA_FILENAME ? d->GetFilename() : preset;
}

void BaseContainer::SetLink(LONG id, const BaseList2D* node) {
    GeData d;
    d.SetBaseList2D(node);
    SetData(id, d);
}

BaseList2D* BaseContainer::GetLink(LONG id, const BaseDocument* doc, LONG instanceOf) const {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetLink(doc, instanceOf) : nullptr;
}

BaseObject* BaseContainer::GetObjectLink(LONG id, const BaseDocument* doc) const {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetObjectLink(doc) : nullptr;
}

CustomDataType* BaseContainer::GetCustomDataType(LONG id, LONG type) {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetCustomDataType(type) : nullptr;
}

const CustomDataType* BaseContainer::GetCustomDataType(LONG id, LONG type) const {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetCustomDataType(type) : nullptr;
}

BaseContainer BaseContainer::GetContainer(LONG id) const {
    const GeData* d = GetDataPointer(id);
    const BaseContainer* bc = d ? d->GetContainer() : nullptr;
    return bc ? *bc : BaseContainer();
}

BaseContainer* BaseContainer::GetContainerInstance(LONG id) {
    // Searched directly because GetDataPointer answers a const value, while this sub-container may
    // be changed in place.
    GeData* d = findEntry(_entries, id);
    return d ? d->GetContainer() : nullptr;
}

GeData BaseContainer::GetData(LONG id) const {
    const GeData* d = GetDataPointer(id);
    return d ? *d : GeData();
}

Bool BaseContainer::RemoveData(LONG id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here. Later duplicates stay:
            // ids 0, 5, 0 become 5, 0.
            _entries.erase(it);
            return true;
        }
    return false;
}

LONG BaseContainer::GetIndexId(LONG index) const {
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    return index >= 0 && index < GetCount() ? _entries[static_cast<size_t>(index)].first : NOTOK;
}

const GeData* BaseContainer::GetIndexData(LONG index) const {
    return index >= 0 && index < GetCount() ? &_entries[static_cast<size_t>(index)].second : nullptr;
}

LONG BaseContainer::FindIndex(LONG id) const {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].first == id) return static_cast<LONG>(i);
    return NOTOK;
}

bool operator==(const BaseContainer& a, const BaseContainer& b) {
    return a._id == b._id && a._entries == b._entries;
}

void BaseContainer::MergeContainer(const BaseContainer& src) {
    // Goes through SetData, so duplicates in src collapse: two entries with id 0 end up as one,
    // holding the later value.
    for (const auto& e : src._entries) SetData(e.first, e.second);
}
