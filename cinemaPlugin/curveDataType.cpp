/*
 * Lets the host store and edit core curves as custom data. The type class casts the host's opaque
 * value to CurveDataType and works on its sy::CurveParam part: WriteData and ReadData turn it into
 * a flat record and back, and _GetDescription lists its limits, expression and vertices as
 * sub-parameters, which GetParameter and SetDParameter then read and change by number. Those three
 * share the VERTEX_FIELDS table, so numbering, labels and access stay in step. Copying and loading
 * build a separate curve first and swap it in at the end, so a failure midway leaves the target
 * unchanged.
 */
#include "cinemaPlugin/curveDataType.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/curveGuiData.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/hostText.h"
#include "core/foundation/expression.h"
#include "host/files/description.h"
#include "host/files/hyperFile.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/interface/registry.h"
#include "host/values/baseContainer.h"
#include "host/values/hostMemory.h"

CustomProperty g_CurveDataTypeGuiProps[] = {
    {CUSTOMTYPE_LONG, CURVE_PROPERTY_UNIT, "UNIT"},
    {CUSTOMTYPE_FLAG, CURVE_PROPERTY_FIXEDLIMITS, "FIXEDLIMITS"},
    {CUSTOMTYPE_END, 0, nullptr},
};

namespace {

using CVert = sy::CurveParam::CVert;

// The cast is unchecked: callers must pass values of this data type. A null pointer stays null.
CurveDataType* curve(CustomDataType* d) { return static_cast<CurveDataType*>(d); }
const CurveDataType* curve(const CustomDataType* d) { return static_cast<const CurveDataType*>(d); }

// Two doubles differ only when one is less or greater than the other (NaNs count as equal).
bool differ(double a, double b) { return a < b || a > b; }

// The id is left out, so vertices of equal shape match even when they were numbered differently.
bool differ(const CVert& a, const CVert& b) {
    return differ(a.x, b.x) || differ(a.y, b.y) || differ(a.leftX, b.leftX) || differ(a.leftY, b.leftY) ||
           differ(a.rightX, b.rightX) || differ(a.rightY, b.rightY) || a.interpolation != b.interpolation;
}

// A vertex with both handles on it.
CVert vertexAt(double x, double y, sy::Interpolation interpolation, std::uint32_t id) {
    CVert v;
    v.x = v.leftX = v.rightX = x;
    v.y = v.leftY = v.rightY = y;
    v.interpolation = interpolation;
    v.id = id;
    return v;
}

// The fields that follow the vertices; levels 1 and 2 also carry one interpolation.
bool readTail(HyperFile& hf, sy::CurveParam& c, bool withInterpolation) {
    String text;
    Real max = 0.0f, min = 0.0f;
    LONG interpolation = 0, limit = 0;
    if (!hf.ReadString(&text) || !hf.ReadReal(&max) || !hf.ReadReal(&min)) return false;
    // The order on disk is expression, maximum, minimum, the shared interpolation for levels 1 and
    // 2, then the limit mode. It has to follow WriteData, because the values are read purely by
    // position.
    if (withInterpolation && !hf.ReadLong(&interpolation)) return false;
    if (!hf.ReadLong(&limit)) return false;
    // A curve without an expression stores the empty text; any other text must parse, else the
    // record would read as the target's previous expression. Its printed form, which is what a
    // record stores, must parse too, or the curve could be written but never read back.
    const std::string expression = ToStdString(text);
    if (expression.empty())
        c.clearExpression();
    else if (!c.setExpression(expression) || !sy::Expression().set(c.getExpression()))
        return false;
    c.setMax(max);
    c.setMin(min);
    // Runs once the vertices are in place, since it gives this one code to all of them; a level 3
    // record has already set a code per vertex.
    if (withInterpolation) c.setInterpolation(interpolation);
    c.setLimit(limit);
    return true;
}

// Reads the vertex count, the vertices, then the tail. A vertex is x and y at level 1; id, x and y
// at level 2; id, x, y, both handles and the interpolation at level 3. On false, c may be half
// filled, so ReadData passes a scratch copy.
bool readRecord(HyperFile& hf, sy::CurveParam& c, LONG level) {
    LONG n = 0;
    // The count is checked before the loop, so a damaged record cannot demand a huge number of
    // reads. Zero is accepted.
    if (!hf.ReadLong(&n) || n < 0 || n > CURVE_RECORD_MAX_VERTICES) return false;
    c.clearCvs();
    for (LONG i = 0; i < n; ++i) {
        LONG id = 0, interpolation = 1;
        Real x = 0.0f, y = 0.0f;
        if (level >= 2 && !hf.ReadLong(&id)) return false;
        if (!hf.ReadReal(&x) || !hf.ReadReal(&y)) return false;
        if (level == 1) {
            // Level 1 stores no ids, so the numbering is left to the curve.
            c.addCv(x, y, 1);
            continue;
        }
        CVert v = vertexAt(x, y, 1, static_cast<std::uint32_t>(id));
        if (level == 3) {
            Real lx = 0.0f, ly = 0.0f, rx = 0.0f, ry = 0.0f;
            // Handles are stored as absolute positions, unlike the offsets that GetParameter
            // answers.
            if (!hf.ReadReal(&lx) || !hf.ReadReal(&ly) || !hf.ReadReal(&rx) || !hf.ReadReal(&ry) ||
                !hf.ReadLong(&interpolation))
                return false;
            v.leftX = lx, v.leftY = ly, v.rightX = rx, v.rightY = ry;
            v.interpolation = interpolation;
        }
        c.setCv(v, true);  // a vertex the curve refuses is skipped
    }
    return readTail(hf, c, level < 3);
}

// The sub-parameters of one vertex, at CURVE_SUB_VERTEX + 10 * its id + the field's index: the
// one table the description, GetParameter and SetDParameter read.
enum HandleSide { NO_HANDLE, LEFT_HANDLE, RIGHT_HANDLE };
struct VertexField {
    // The label's string at the start vertex, the end vertex and an interior one. 0 at an end:
    // the field is not listed at that vertex; 0 for the interior: the label "X".
    LONG startText, endText, interiorText;
    LONG type;
    bool withinUnitRange;  // between 0 and 1, both excluded (an interior vertex's x)
    bool isY;              // in the curve's unit, and held inside a limited range
    HandleSide side;       // a handle: listed for mirrored and free vertices only
    double CVert::*coordinate;  // the vertex's own; null for the interpolation code
    double CVert::*handle;      // a handle's, answered relative to the vertex's own
};

constexpr int VERTEX_FIELD_COUNT = 7;
// A row's index is the last digit of the sub-id, so moving a row changes which parameter existing
// ids address. The handle rows must also stay last, because _GetDescription stops at the first of
// them for a vertex without handles.
constexpr VertexField VERTEX_FIELDS[VERTEX_FIELD_COUNT] = {
    {0, 0, 0, DTYPE_REAL, true, false, NO_HANDLE, &CVert::x, nullptr},
    {10035, 10036, 10030, DTYPE_REAL, false, true, NO_HANDLE, &CVert::y, nullptr},
    {10037, 10038, 10039, DTYPE_LONG, false, false, NO_HANDLE, nullptr, nullptr},
    {0, 10041, 10042, DTYPE_REAL, false, false, LEFT_HANDLE, &CVert::x, &CVert::leftX},
    {0, 10044, 10045, DTYPE_REAL, false, true, LEFT_HANDLE, &CVert::y, &CVert::leftY},
    {10046, 0, 10048, DTYPE_REAL, false, false, RIGHT_HANDLE, &CVert::x, &CVert::rightX},
    {10049, 0, 10051, DTYPE_REAL, false, true, RIGHT_HANDLE, &CVert::y, &CVert::rightY},
};

// Decides only what is listed: GetParameter and SetDParameter reach a handle by its id whatever
// the vertex's interpolation.
bool hasHandles(const CVert& v) {
    return v.interpolation == sy::INTERPOLATION_MIRRORED || v.interpolation == sy::INTERPOLATION_FREE;
}

// The vertex a sub-parameter id at or above CURVE_SUB_VERTEX names, and its field; null for none.
const CVert* subVertex(const sy::CurveParam& c, LONG id, int& field) {
    // For example, id 1234 gives k = 34, so field 4 (the left handle's y) of the vertex with id 3.
    // Id 1237 gives field 7, which has no row, so the answer is null. The field is meaningful only
    // when a vertex is returned.
    if (id < CURVE_SUB_VERTEX) return nullptr;
    const LONG k = id - CURVE_SUB_VERTEX;
    field = static_cast<int>(k % 10);
    if (field >= VERTEX_FIELD_COUNT) return nullptr;
    const std::uint32_t vertexId = static_cast<std::uint32_t>(k / 10);
    // Searched by id because a vertex's index in the curve need not equal its id.
    for (unsigned int i = 0; i < c.getCvCount(); ++i)
        if (c.getCv(i)->id == vertexId) return c.getCv(i);
    return nullptr;
}


// Adds entries directly under the description's root, with the curve type as their creator.
// Callers take a named container from entry, add their own settings, then pass it to add. It holds
// a reference, so the description must outlive it.
class DescriptionWriter {
public:
    DescriptionWriter(Description& desc) : _desc(desc) {}

    BaseContainer entry(const String& name) const {
        BaseContainer props;
        props.SetString(DESC_NAME, name);
        props.SetString(DESC_SHORT_NAME, name);
        return props;
    }
    void add(LONG subId, LONG dtype, const BaseContainer& props) {
        _desc.SetParameter(DescID(DescLevel(subId, dtype, ID_CURVEDATATYPE)), props, DescID(DescLevel(DESCID_ROOT)));
    }

private:
    Description& _desc;
};

}  // namespace

CurveDataType::CurveDataType(float min, float max, float startY, float endY, const String& expression)
    : sy::CurveParam(min, max, startY, endY, ToStdString(expression)) {}

CurveDataType::CurveDataType(float min, float max, const std::map<double, double>& points, const String& expression,
                             int smooth)
    : sy::CurveParam(min, max, points, false, ToStdString(expression)) {
    setInterpolation(smooth ? 1 : 0);
}

LONG CurveDataTypeClass::GetId() { return ID_CURVEDATATYPE; }

CustomDataType* CurveDataTypeClass::AllocData() {
    return withoutExceptions("a curve", static_cast<CustomDataType*>(nullptr),
                             [&]() -> CustomDataType* { return HostNew<CurveDataType>(); });
}

// Deleting through the full type destroys the curve part along with the host part; null is
// harmless.
void CurveDataTypeClass::FreeData(CustomDataType* d) { delete curve(d); }

Bool CurveDataTypeClass::CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* /*aliasTrans*/) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        if (!src || !dst) return false;
        // Copying a value onto itself succeeds without work; SetDParameter may come here with its
        // own value.
        if (src == dst) return true;
        // Copied aside first, so that running out of memory leaves the target as it was.
        sy::CurveParam copy = *curve(src);
        curve(dst)->swap(copy);
        return true;
    });
}

// Answers 0 for equal and 1 for different, never an order, so it cannot serve for sorting. A null
// on either side counts as equal. Both curves need at least one vertex, since the first and last
// are read without a check.
LONG CurveDataTypeClass::Compare(const CustomDataType* a, const CustomDataType* b) {
    if (!a || !b) return 0;
    const CurveDataType& ca = *curve(a);
    const CurveDataType& cb = *curve(b);
    const unsigned int na = ca.getCvCount(), nb = cb.getCvCount();
    if (differ(*ca.getCv(0), *cb.getCv(0))) return 1;
    if (differ(*ca.getCv(na - 1), *cb.getCv(nb - 1))) return 1;
    if (na != nb) return 1;
    // The ends were compared above, so this covers the interior. Writing i + 1 < na avoids an
    // unsigned wrap; with two vertices the loop does not run.
    for (unsigned int i = 1; i + 1 < na; ++i)
        if (differ(*ca.getCv(i), *cb.getCv(i))) return 1;
    if (ca.getExpressionObject() != cb.getExpressionObject()) return 1;
    if (differ(ca.getMin(), cb.getMin()) || differ(ca.getMax(), cb.getMax())) return 1;
    return ca.getLimit() != cb.getLimit() ? 1 : 0;
}

Bool CurveDataTypeClass::WriteData(const CustomDataType* d, HyperFile* hf) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        if (!d || !hf) return false;
        const CurveDataType& c = *curve(d);
        // A record that could not be read back is not written at all.
        if (c.getCvCount() > static_cast<unsigned int>(CURVE_RECORD_MAX_VERTICES)) return false;
        // Once a write fails, ok stays false and the && chains skip all later writes, so the
        // failure reaches the host as false. The field order is the one readRecord expects at
        // level 3.
        bool ok = hf->WriteLong(static_cast<LONG>(c.getCvCount()));
        for (unsigned int i = 0; i < c.getCvCount(); ++i) {
            const CVert& v = *c.getCv(i);
            ok = ok && hf->WriteLong(static_cast<LONG>(v.id)) && hf->WriteReal(ToReal(v.x)) &&
                 hf->WriteReal(ToReal(v.y)) && hf->WriteReal(ToReal(v.leftX)) && hf->WriteReal(ToReal(v.leftY)) &&
                 hf->WriteReal(ToReal(v.rightX)) && hf->WriteReal(ToReal(v.rightY)) && hf->WriteLong(v.interpolation);
        }
        ok = ok && hf->WriteString(ToHostString(c.getExpression())) && hf->WriteReal(ToReal(c.getMax())) &&
             hf->WriteReal(ToReal(c.getMin())) && hf->WriteLong(c.getLimit());
        return ok;
    });
}

Bool CurveDataTypeClass::ReadData(CustomDataType* d, HyperFile* hf, LONG level) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        if (!d || !hf) return false;
        // These are the layouts readRecord knows. Another number would be read with the wrong
        // fields, so it is refused before anything is taken from the file.
        if (level < 1 || level > 3) {
            GePrint("Sylvo Error: Invalid Instance Data Version");
            return false;
        }
        // Read into a copy, so that a faulty record leaves the value as it was.
        sy::CurveParam read = *curve(d);
        if (!readRecord(*hf, read, level)) return false;
        // Pairs of a level-1 or level-2 record may all become interior vertices beside the start
        // and end; what is read must stay small enough to be written and read again.
        if (read.getCvCount() > static_cast<unsigned int>(CURVE_RECORD_MAX_VERTICES)) return false;
        // Reached only by a complete record within the limit. For example, 1000 level 1 pairs that
        // all became interior vertices would make 1002 with the two ends and be refused above.
        curve(d)->swap(read);
        return true;
    });
}

const CHAR* CurveDataTypeClass::GetResourceSym() { return "CURVE"; }

CustomProperty* CurveDataTypeClass::GetProperties() { return g_CurveDataTypeGuiProps; }

void CurveDataTypeClass::GetDefaultProperties(BaseContainer* bc) {
    withoutExceptions("a curve", [&] {
        if (!bc) return;
        // Ties the parameter to the curve editor that RegisterCurveGui registers.
        bc->SetLong(DESC_CUSTOMGUI, ID_CURVEGUI);
        bc->SetLong(DESC_ANIMATE, 1);
        bc->SetLong(CURVE_PROPERTY_UNIT, 0);
        bc->SetBool(CURVE_PROPERTY_FIXEDLIMITS, false);
    });
}

// Lists the two limits and the expression, then the fields of each addressable vertex. Display
// names and units are settled here, while values travel through GetParameter and SetDParameter
// under the same sub-ids.
Bool CurveDataTypeClass::_GetDescription(const CustomDataType* d, Description& desc, LONG& flags,
                                         const BaseContainer& settings, DescID* /*singleId*/) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        const LONG unit = CurveUnitFormat(settings.GetLong(CURVE_PROPERTY_UNIT, 0));
        DescriptionWriter w(desc);

        BaseContainer max = w.entry(GeLoadString(10032));
        max.SetLong(DESC_UNIT, unit);
        max.SetLong(DESC_ANIMATE, 0);
        w.add(CURVE_SUB_MAX, DTYPE_REAL, max);
        BaseContainer min = w.entry(GeLoadString(10034));
        min.SetLong(DESC_UNIT, unit);
        min.SetLong(DESC_ANIMATE, 0);
        w.add(CURVE_SUB_MIN, DTYPE_REAL, min);
        w.add(CURVE_SUB_EXPRESSION, DTYPE_STRING, w.entry(GeLoadString(10053)));
        // Without a value, the three fixed entries have been added but the description is not
        // marked as loaded.
        if (!d) return false;

        const CurveDataType& c = *curve(d);
        std::vector<CVert> byId;
        // A copy is sorted, so the curve keeps its own order. By id, the start (0) and the end (1)
        // come first, then the interior vertices, and an entry does not change place when its
        // vertex moves.
        for (unsigned int i = 0; i < c.getCvCount(); ++i) byId.push_back(*c.getCv(i));
        std::sort(byId.begin(), byId.end(), [](const CVert& a, const CVert& b) { return a.id < b.id; });

        BaseContainer cycle;
        // The menu's codes 0 to 3 are the interpolation values themselves, with their names in
        // strings 10095 to 10098.
        for (LONG code = 0; code < 4; ++code) cycle.SetString(code, GeLoadString(10095 + code));

        for (const CVert& v : byId) {
            // Vertices whose sub-ids would not fit a LONG cannot be addressed, so they are not listed.
            if (v.id > (0x7fffffff - CURVE_SUB_VERTEX - (VERTEX_FIELD_COUNT - 1)) / 10) continue;
            // The highest id let through is 214748244: its base is 2147483640 and its last field
            // 2147483646, which still fits.
            const LONG base = CURVE_SUB_VERTEX + 10 * static_cast<LONG>(v.id);
            // Ids 0 and 1 belong to the ends, so the interior vertex with id 2 is shown as "[1]".
            const bool start = v.id == 0, end = v.id == 1;
            // An interior vertex's labels: its number, then the text.
            const String prefix = ToHostString("[" + std::to_string(static_cast<long long>(v.id) - 1) + "] ");
            for (int field = 0; field < VERTEX_FIELD_COUNT; ++field) {
                const VertexField& f = VERTEX_FIELDS[field];
                // Ending the loop is enough, because all remaining rows are handles too.
                if (f.side != NO_HANDLE && !hasHandles(v)) break;
                // The zeros in the table hide x at both ends, the left handle at the start and the
                // right handle at the end.
                if ((start && !f.startText) || (end && !f.endText)) continue;
                const String interior = f.interiorText ? GeLoadString(f.interiorText) : ToHostString("X");
                const String label = start ? GeLoadString(f.startText) : end ? GeLoadString(f.endText) : prefix + interior;
                BaseContainer entry = w.entry(label);
                if (f.withinUnitRange) {
                    entry.SetReal(DESC_MIN, 0.0f);
                    entry.SetReal(DESC_MAX, 1.0f);
                    entry.SetBool(DESC_MINEX, true);
                    entry.SetBool(DESC_MAXEX, true);
                }
                if (f.type == DTYPE_REAL) entry.SetReal(DESC_STEP, 0.05f);
                if (f.isY) entry.SetLong(DESC_UNIT, unit);
                if (f.type == DTYPE_LONG) {
                    entry.SetContainer(DESC_CYCLE, cycle);
                    entry.SetLong(DESC_ANIMATE, 0);
                }
                w.add(base + field, f.type, entry);
            }
        }
        // Set only after all entries are in, so an exception midway does not leave the description
        // marked as loaded.
        flags |= DESCFLAGS_LOADED;
        return true;
    });
}

Bool CurveDataTypeClass::GetParameter(const CustomDataType* d, const DescID& id, GeData& value, LONG& flags) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        if (!d) return false;
        const CurveDataType& c = *curve(d);
        const LONG sub = id[0].id;
        bool answered = true;
        int field = 0;
        if (sub == CURVE_SUB_WHOLE)
            value = GeData(ID_CURVEDATATYPE, c);
        else if (sub == CURVE_SUB_EXPRESSION)
            value = GeData(ToHostString(c.getExpression()));
        else if (sub == CURVE_SUB_MIN)
            value = GeData(ToReal(c.getMin()));
        else if (sub == CURVE_SUB_MAX)
            value = GeData(ToReal(c.getMax()));
        else if (const CVert* v = subVertex(c, sub, field)) {
            // A handle is answered as an offset from its vertex: with the vertex at y 0.5 and its
            // left handle at 0.3, the value is -0.2. SetDParameter adds the vertex's position
            // back.
            const VertexField& f = VERTEX_FIELDS[field];
            if (!f.coordinate)
                value = GeData(static_cast<int>(v->interpolation));
            else
                value = GeData(ToReal(f.handle ? v->*f.handle - v->*f.coordinate : v->*f.coordinate));
        } else
            answered = false;
        if (answered) flags |= DESCFLAGS_HANDLED;
        // Also true for an unknown id when the caller passed the flag already set.
        return (flags & DESCFLAGS_HANDLED) != 0;
    });
}

Bool CurveDataTypeClass::SetDParameter(CustomDataType* d, const DescID& id, const GeData& value, LONG& flags) {
    return withoutExceptions("a curve", Bool(false), [&]() -> Bool {
        // Marked as handled before anything is checked: a null value, an unknown id or a refused
        // edit still answers true and changes nothing.
        flags |= DESCFLAGS_HANDLED;
        if (!d) return true;
        CurveDataType& c = *curve(d);
        const LONG sub = id[0].id;
        int field = 0;
        if (sub == CURVE_SUB_WHOLE) {
            // A value holding no curve is ignored.
            if (const CustomDataType* src = value.GetCustomDataType(ID_CURVEDATATYPE)) CopyData(src, d, nullptr);
        } else if (sub == CURVE_SUB_EXPRESSION) {
            c.setExpression(ToStdString(value.GetString()));
        } else if (sub == CURVE_SUB_MIN) {
            c.setMin(value.GetReal());
        } else if (sub == CURVE_SUB_MAX) {
            c.setMax(value.GetReal());
        } else if (const CVert* found = subVertex(c, sub, field)) {
            const VertexField& f = VERTEX_FIELDS[field];
            // Edits start from a copy, since found points into the curve and must not be changed
            // behind its back.
            CVert v = *found;
            const double r = value.GetReal();
            if (!f.coordinate) {
                // A code out of range is moved to the nearest valid one, not refused.
                c.setCvInterpolationById(
                    v.id, std::min(std::max(value.GetLong(), sy::INTERPOLATION_LINEAR), sy::INTERPOLATION_FREE));
            } else if (!f.handle && !f.isY) {
                c.setCvXById(v.id, r);
            } else if (!f.handle) {
                c.setCvYById(v.id, CurveClampY(c, r));
                // With both sides fixed, the clamp already keeps y inside. Otherwise a free side
                // may have been passed and the range may have to grow: with the maximum fixed at 1
                // and a free minimum at 0, an input of 1.4 becomes 1, but -0.5 stays and lies
                // below the old minimum.
                if (!(c.hasMinLimit() && c.hasMaxLimit())) c.limitsEnlarge();
            } else {
                // The input is an offset, so the vertex's own coordinate is added before clamping;
                // the clamp works on absolute y values.
                const double moved = v.*f.coordinate + r;
                v.*f.handle = f.isY ? CurveClampY(c, moved) : moved;
                // The opposite handle is reflected through the vertex: with the vertex at y 0.5
                // and the left handle moved to 0.3, the right one goes to 2 * 0.5 - 0.3 = 0.7. A
                // free vertex keeps its other handle as it was.
                if (v.interpolation == sy::INTERPOLATION_MIRRORED) {
                    if (f.side == LEFT_HANDLE) {
                        v.rightX = 2.0 * v.x - v.leftX;
                        v.rightY = 2.0 * v.y - v.leftY;
                    } else {
                        v.leftX = 2.0 * v.x - v.rightX;
                        v.leftY = 2.0 * v.y - v.rightY;
                    }
                }
                c.setCv(v, false);  // a refused edit leaves the curve as it was
            }
        }
        return true;
    });
}

Bool CurveDataTypeClass::GetEnabling(const CustomDataType* /*d*/, const DescID& /*id*/, const GeData& /*tData*/,
                                     LONG& /*flags*/, const BaseContainer* /*itemDesc*/) {
    // No sub-parameter is ever greyed out.
    return true;
}

// A side that is not fixed does not bound the value: with only a minimum of 0 fixed, -2 becomes 0
// while 5 stays 5.
double CurveClampY(const sy::CurveParam& c, double y) {
    if (c.hasMaxLimit() && y > c.getMax()) return c.getMax();
    if (c.hasMinLimit() && y < c.getMin()) return c.getMin();
    return y;
}

LONG CurveUnitFormat(LONG unit) {
    switch (unit) {
        case 1:
            return DESC_UNIT_PERCENT;
        case 2:
            return DESC_UNIT_DEGREE;
        case 3:
            return DESC_UNIT_METER;
        default:
            return DESC_UNIT_REAL;
    }
}

Bool RegisterCurveDataType() {
    const String title = GeLoadString(10028);
    if (!title.Content()) return true;
    RegisterDescription(ID_CURVEDATATYPE, "Dcurve");
    CurveDataTypeClass* cls = HostNew<CurveDataTypeClass>();
    // The final 3 is the level the host stores with each record and hands back to ReadData. A
    // change to the layout in WriteData needs a higher number here, a branch in readRecord and a
    // wider level check in ReadData.
    if (!cls || !RegisterCustomDataTypePlugin(title, 7, cls, 3)) return false;
    return RegisterCurveGui();
}
