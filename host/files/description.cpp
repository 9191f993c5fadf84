#include "host/files/description.h"

const DescLevel& DescID::operator[](LONG index) const {
    static const DescLevel none;
    return index >= 0 && index < GetDepth() ? _levels[static_cast<size_t>(index)] : none;
}

Bool Description::SetParameter(const DescID& id, const BaseContainer& props, const DescID& group) {
    _entries.push_back(Entry{id, props, group});
    return true;
}
