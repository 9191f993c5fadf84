#pragma once
// The host value of a core curve: CurveDataType is a sy::CurveParam that the host stores in
// its containers as custom data, and CurveDataTypeClass the type class through which the
// host makes, copies, compares, saves, loads and describes those values.

#include <map>

#include "core/foundation/curveParam.h"
#include "host/values/customDataType.h"
#include "host/values/hostString.h"

enum : LONG {
    ID_CURVEDATATYPE = 1010405,
    ID_CURVEGUI = 1010406,  // the curve editor widget
};

// Sub-parameter ids of a curve parameter (the first DescID level below the parameter).
enum : LONG {
    CURVE_SUB_WHOLE = 0,
    CURVE_SUB_EXPRESSION = 1000,
    CURVE_SUB_MIN = 1001,
    CURVE_SUB_MAX = 1002,
    CURVE_SUB_VERTEX = 1200,  // + 10 * vertex id + field 0..6
};

// Custom properties of a curve parameter's description.
enum : LONG {
    CURVE_PROPERTY_UNIT = 1000,  // 0 plain, 1 percent, 2 degree, 3 metre
    CURVE_PROPERTY_FIXEDLIMITS = 1001,
};

class CurveDataType final : public CustomDataType, public sy::CurveParam {
public:
    CurveDataType() = default;
    // Every part of c, the expression sharing c's parse tree.
    CurveDataType(const sy::CurveParam& c) : sy::CurveParam(c) {}
    CurveDataType(float min, float max, float startY, float endY, const String& expression);
    // Every vertex then gets interpolation 1 when smooth is non-zero, else 0.
    CurveDataType(float min, float max, const std::map<double, double>& points, const String& expression, int smooth);
};

class CurveDataTypeClass : public CustomDataTypeClass {
public:
    LONG GetId() override;
    CustomDataType* AllocData() override;
    void FreeData(CustomDataType* d) override;
    Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* aliasTrans) override;
    LONG Compare(const CustomDataType* a, const CustomDataType* b) override;
    // Writes the level-3 record; false for a curve of more than CURVE_RECORD_MAX_VERTICES.
    Bool WriteData(const CustomDataType* d, HyperFile* hf) override;
    // Reads a record of level 1, 2 or 3. A stored record is outside input: an unknown level,
    // a record cut short or of the wrong shape, or a vertex count out of range answers false
    // and leaves d as it was.
    Bool ReadData(CustomDataType* d, HyperFile* hf, LONG level) override;
    const CHAR* GetResourceSym() override;
    CustomProperty* GetProperties() override;
    void GetDefaultProperties(BaseContainer* bc) override;
    Bool _GetDescription(const CustomDataType* d, Description& desc, LONG& flags, const BaseContainer& settings,
                         DescID* singleId) override;
    Bool GetParameter(const CustomDataType* d, const DescID& id, GeData& value, LONG& flags) override;
    Bool SetDParameter(CustomDataType* d, const DescID& id, const GeData& value, LONG& flags) override;
    Bool GetEnabling(const CustomDataType* d, const DescID& id, const GeData& tData, LONG& flags,
                     const BaseContainer* itemDesc) override;
};

// The property table: UNIT and FIXEDLIMITS, then the end mark.
extern CustomProperty g_CurveDataTypeGuiProps[];

// Most vertices a stored record may hold, start and end included: fifty times what the
// editor's bake makes. Placing each vertex checks it against all others, so loading time
// grows with the square of the count; a larger limit would let a stored record stall loading. A curve with more
// vertices is not written (WriteData answers false), and no record yields one.
constexpr LONG CURVE_RECORD_MAX_VERTICES = 1000;

// A y value held inside the fixed sides of the curve's range (the sides its limit mode fixes).
double CurveClampY(const sy::CurveParam& c, double y);
// The number format of a display unit: 1 percent, 2 degree, 3 metre, any other plain real.
LONG CurveUnitFormat(LONG unit);

// Registers the type and its editor widget; true without registering when the title string
// is empty, false when the host refuses either.
Bool RegisterCurveDataType();
