#pragma once
// Custom data types: a plug-in registers a CustomDataTypeClass, and the host makes, copies,
// compares, stores and frees the values of that type only through it. CustomDataType is
// an empty base without a virtual destructor: values must be freed by their class.

#include "host/files/description.h"

class AliasTrans;
class HyperFile;

class CustomDataType {};

// Kinds of entries in a property table; the table ends with a CUSTOMTYPE_END entry.
enum : LONG {
    CUSTOMTYPE_END = 0,
    CUSTOMTYPE_FLAG = 1,
    CUSTOMTYPE_LONG = 2,
};

struct CustomProperty {
    LONG type;
    LONG id;
    const CHAR* ident;
};

class CustomDataTypeClass {
public:
    virtual ~CustomDataTypeClass() = default;

    virtual LONG GetId() = 0;
    // A new default value, null when the allocation fails.
    virtual CustomDataType* AllocData() = 0;
    virtual void FreeData(CustomDataType* d) = 0;
    virtual Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* aliasTrans) = 0;
    // 0 equal, anything else different.
    virtual LONG Compare(const CustomDataType* a, const CustomDataType* b) = 0;
    virtual Bool WriteData(const CustomDataType* d, HyperFile* hf) = 0;
    // level: the disk level the value was written with.
    virtual Bool ReadData(CustomDataType* d, HyperFile* hf, LONG level) = 0;
    // The keyword by which descriptions declare a parameter of this type.
    virtual const CHAR* GetResourceSym() = 0;
    virtual CustomProperty* GetProperties() { return nullptr; }
    virtual void GetDefaultProperties(BaseContainer* /*bc*/) {}
    virtual Bool _GetDescription(const CustomDataType* /*d*/, Description& /*desc*/, LONG& /*flags*/,
                                 const BaseContainer& /*settings*/, DescID* /*singleId*/) {
        return false;
    }
    virtual Bool GetParameter(const CustomDataType* /*d*/, const DescID& /*id*/, GeData& /*value*/, LONG& /*flags*/) {
        return false;
    }
    virtual Bool SetDParameter(CustomDataType* /*d*/, const DescID& /*id*/, const GeData& /*value*/, LONG& /*flags*/) {
        return false;
    }
    virtual Bool GetEnabling(const CustomDataType* /*d*/, const DescID& /*id*/, const GeData& /*tData*/, LONG& /*flags*/,
                             const BaseContainer* /*itemDesc*/) {
        return true;
    }
};
