/*
 * Keeps a description as a plain list of added parameters and accepts a resource id only when a
 * matching registration exists.
 */
#include "host/files/description.h"

#include "host/standin/registry.h"

const DescLevel& DescID::operator[](LONG index) const {
    // One static zero level serves indexes outside the path, negative ones included, so the
    // returned reference stays valid.
    static const DescLevel none;
    return index >= 0 && index < GetDepth() ? _levels[static_cast<size_t>(index)] : none;
}

Bool Description::SetParameter(const DescID& id, const BaseContainer& props, const DescID& group) {
    _entries.push_back(Entry{id, props, group});
    return true;
}

Bool Description::LoadDescription(LONG id) {
    if (!standin::findRegistration(standin::PluginKind::DESCRIPTION, id)) return false;
    _loaded = id;
    return true;
}

BaseContainer GetCustomDataTypeDefault(LONG type) {
    BaseContainer bc(type);
    if (type == DTYPE_LONG || type == DTYPE_REAL) bc.SetLong(DESC_ANIMATE, 1);
    return bc;
}
