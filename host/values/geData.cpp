/*
 * Stores one value of a changing kind in a variant and answers typed reads, with a default or null
 * when another kind is held. Containers and custom values are owned: Box clones its container,
 * while Custom passes each copy and release through the class object stored beside the data. Links
 * hold only a serial number, which GetLink turns back into a node and then checks against the
 * caller's document and type. Equality first demands the same kind, then compares the contents.
 */
#include "host/values/geData.h"

#include <cmath>

#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/baseTag.h"
#include "host/standin/registry.h"
#include "host/values/baseContainer.h"
#include "host/values/customDataType.h"

GeData::Box::Box(const BaseContainer& bc) : container(std::make_unique<BaseContainer>(bc)) {}
GeData::Box::Box(const Box& other) : container(std::make_unique<BaseContainer>(*other.container)) {}
GeData::Box& GeData::Box::operator=(const Box& other) {
    // The new container is built before the old one is released, so a throw here leaves the old
    // value intact.
    if (this != &other) container = std::make_unique<BaseContainer>(*other.container);
    return *this;
}
GeData::Box::~Box() = default;

namespace {

// A fresh value of the class's type holding a copy of src; null when that fails.
CustomDataType* copyThrough(CustomDataTypeClass* cls, const CustomDataType* src) {
    if (!cls || !src) return nullptr;
    CustomDataType* d = cls->AllocData();
    // A half-made value goes back to the class that allocated it, so the caller gets either a
    // complete copy or null.
    if (d && !cls->CopyData(src, d, nullptr)) {
        cls->FreeData(d);
        d = nullptr;
    }
    return d;
}

}  // namespace

// If the copy fails, cls is still set and data is null; GetType then still answers the class's id,
// while GetCustomDataType answers null.
GeData::Custom::Custom(const Custom& other) : cls(other.cls), data(copyThrough(other.cls, other.data)) {}

GeData::Custom& GeData::Custom::operator=(const Custom& other) {
    if (this != &other) {
        // A value of the same class is copied into in place, without a fresh one.
        if (data && other.data && cls == other.cls) {
            // The target may be partly overwritten after a failed copy, so it is freed and the
            // null marks it as having no value.
            if (!cls->CopyData(other.data, data, nullptr)) {
                cls->FreeData(data);
                data = nullptr;
            }
            return *this;
        }
        CustomDataType* copy = copyThrough(other.cls, other.data);
        // The old value must be freed through its own class, so this comes before cls is replaced.
        if (data) cls->FreeData(data);
        cls = other.cls;
        data = copy;
    }
    return *this;
}

GeData::Custom& GeData::Custom::operator=(Custom&& other) noexcept {
    if (this != &other) {
        if (data) cls->FreeData(data);
        cls = other.cls;
        data = other.data;
        // Ownership moves with the pointer; without this reset both destructors would free the
        // same value.
        other.data = nullptr;
    }
    return *this;
}

GeData::Custom::~Custom() {
    if (data) cls->FreeData(data);
}

GeData::GeData(const BaseContainer& bc) : _value(Box(bc)) {}

GeData::GeData(LONG type, const CustomDataType& value) {
    CustomDataTypeClass* cls = standin::customDataTypeClass(type);
    // On failure _value keeps its initial empty state, so the type reads DA_NIL.
    if (CustomDataType* d = copyThrough(cls, &value)) _value = Custom(cls, d);
}

LONG GeData::GetType() const {
    // Custom is the variant's last alternative, index 9, and has no entry in the table below, so
    // it must be answered first.
    if (const Custom* c = std::get_if<Custom>(&_value)) return c->cls->GetId();
    // The order must match the variant's alternatives: index 0 is the empty state, index 7 the
    // Box, index 8 the Link.
    static const LONG kinds[] = {DA_NIL, DA_LONG, DA_REAL, DA_VECTOR, DA_MATRIX, DA_STRING, DA_FILENAME, DA_CONTAINER, DA_LINK};
    return kinds[_value.index()];
}

LONG GeData::GetLong() const {
    if (const LONG* v = std::get_if<LONG>(&_value)) return *v;
    if (const Real* r = std::get_if<Real>(&_value)) {
        if (std::isnan(*r)) return 0;
        // As a float this limit rounds up to 2147483648, the first value too large for a LONG. The
        // next float below it, 2147483520, still converts exactly. Casting an out-of-range real
        // would be undefined, hence both clamps and the earlier test for not-a-number.
        if (*r >= 2147483647.0f) return 2147483647;
        if (*r <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<LONG>(*r);
    }
    return 0;
}

Real GeData::GetReal() const {
    if (const Real* r = std::get_if<Real>(&_value)) return *r;
    // Longs beyond 24 bits may round: 16777217 reads as 16777216.
    if (const LONG* v = std::get_if<LONG>(&_value)) return static_cast<Real>(*v);
    return 0.0f;
}

Vector GeData::GetVector() const {
    const Vector* v = std::get_if<Vector>(&_value);
    return v ? *v : Vector();
}

Matrix GeData::GetMatrix() const {
    const Matrix* m = std::get_if<Matrix>(&_value);
    return m ? *m : Matrix();
}

String GeData::GetString() const {
    const String* s = std::get_if<String>(&_value);
    return s ? *s : String();
}

Filename GeData::GetFilename() const {
    const Filename* f = std::get_if<Filename>(&_value);
    return f ? *f : Filename();
}

BaseContainer* GeData::GetContainer() {
    Box* b = std::get_if<Box>(&_value);
    return b ? b->container.get() : nullptr;
}

const BaseContainer* GeData::GetContainer() const {
    const Box* b = std::get_if<Box>(&_value);
    return b ? b->container.get() : nullptr;
}

CustomDataType* GeData::GetCustomDataType(LONG type) const {
    const Custom* c = std::get_if<Custom>(&_value);
    return c && c->cls->GetId() == type ? c->data : nullptr;
}

// The value keeps no pointer to the node, so it neither owns it nor extends its life.
void GeData::SetBaseList2D(const BaseList2D* node) { _value = Link{node ? node->standinSerial() : 0}; }

namespace {

// The document a node sits in: an object's own, a tag's object's; null for anything else.
const BaseDocument* documentOf(const BaseList2D* node) {
    if (const BaseObject* op = dynamic_cast<const BaseObject*>(node)) return op->GetDocument();
    if (const BaseTag* tag = dynamic_cast<const BaseTag*>(node)) {
        const BaseObject* op = tag->GetObject();
        return op ? op->GetDocument() : nullptr;
    }
    return nullptr;
}

}  // namespace

BaseList2D* GeData::GetLink(const BaseDocument* doc, LONG instanceOf) const {
    const Link* l = std::get_if<Link>(&_value);
    BaseList2D* node = l ? BaseList2D::standinFind(l->serial) : nullptr;
    // A node that is neither object nor tag has a null document here, so it resolves only when doc
    // is null too.
    if (!node || documentOf(node) != doc) return nullptr;
    if (instanceOf != 0 && !node->IsInstanceOf(instanceOf)) return nullptr;
    return node;
}

// GetLink runs without a type filter; the cast does the filtering and passes null through.
BaseObject* GeData::GetObjectLink(const BaseDocument* doc) const { return dynamic_cast<BaseObject*>(GetLink(doc)); }

bool operator==(const GeData& a, const GeData& b) {
    // Kinds are never converted for comparison, so long 1 and real 1.0 differ. Past this test,
    // reading b as a's kind is valid.
    if (a._value.index() != b._value.index()) return false;
    if (const BaseContainer* ca = a.GetContainer()) return *ca == *b.GetContainer();
    if (const Vector* v = std::get_if<Vector>(&a._value)) return *v == std::get<Vector>(b._value);
    if (const Matrix* m = std::get_if<Matrix>(&a._value)) return *m == std::get<Matrix>(b._value);
    if (const LONG* l = std::get_if<LONG>(&a._value)) return *l == std::get<LONG>(b._value);
    if (const Real* r = std::get_if<Real>(&a._value)) return *r == std::get<Real>(b._value);
    if (const String* s = std::get_if<String>(&a._value)) return *s == std::get<String>(b._value);
    if (const Filename* f = std::get_if<Filename>(&a._value)) return *f == std::get<Filename>(b._value);
    if (const GeData::Link* k = std::get_if<GeData::Link>(&a._value)) return k->serial == std::get<GeData::Link>(b._value).serial;
    if (const GeData::Custom* c = std::get_if<GeData::Custom>(&a._value)) {
        const GeData::Custom& d = std::get<GeData::Custom>(b._value);
        if (c->cls != d.cls) return false;
        // Compare is reached only with two real values; two failed copies of one class count as
        // equal, one failed copy equals no value.
        if (!c->data || !d.data) return c->data == d.data;
        return c->cls->Compare(c->data, d.data) == 0;
    }
    return true;  // both empty
}
