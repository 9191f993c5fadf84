/*
 * Gives range-checked access to a tag's UVW records and makes, frees and clones such tags, leaving
 * the record storage to VariableTag.
 */
#include "host/nodes/uvwTag.h"

#include <new>

#include "host/standin/failureInjection.h"

UVWStruct UVWTag::Get(LONG i) const {
    if (i < 0 || i >= GetDataCount()) return UVWStruct();
    return static_cast<const UVWStruct*>(GetDataAddressR())[i];
}

void UVWTag::Set(LONG i, const UVWStruct& uvw) {
    if (i < 0 || i >= GetDataCount()) return;
    static_cast<UVWStruct*>(GetDataAddressW())[i] = uvw;
}

UVWTag* UVWTag::standinAlloc(LONG count) {
    return withRecords(new (std::nothrow) UVWTag(), count);
}

UVWTag* UVWTag::Alloc(LONG count) {
    // Injected TAG failures are asked for here, so standinAlloc and cloneSelf do not meet them.
    if (standin::allocationFails(standin::AllocKind::TAG)) return nullptr;
    return standinAlloc(count);
}

void UVWTag::Free(UVWTag*& tag) {
    delete tag;
    tag = nullptr;
}

BaseTag* UVWTag::cloneSelf() const {
    UVWTag* copy = new (std::nothrow) UVWTag();
    // Without room for the records the clone is null, not an empty tag.
    if (copy && !copyRecordsTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}
