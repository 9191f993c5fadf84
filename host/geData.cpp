/*
 * Answers a tagged value in the kind the caller asks for and compares two such values. A getter
 * looks for its own alternative in the variant and falls back to a neutral default, so a wrong
 * kind is never an error. Containers are the exception: they are lent by pointer, and null tells
 * that another kind is held.
 */
#include "host/geData.h"

#include <cmath>

#include "host/baseContainer.h"

GeData::Box::Box(const BaseContainer& bc) : container(std::make_unique<BaseContainer>(bc)) {}
GeData::Box::Box(const Box& other) : container(std::make_unique<BaseContainer>(*other.container)) {}
GeData::Box& GeData::Box::operator=(const Box& other) {
    // The copy is complete before the old container is released, so a source nested inside this
    // container is still alive while it is read.
    if (this != &other) container = std::make_unique<BaseContainer>(*other.container);
    return *this;
}
GeData::Box::~Box() = default;

GeData::GeData(const BaseContainer& bc) : _value(Box(bc)) {}

LONG GeData::GetType() const {
    // Indexed by the variant's alternative, so the order must follow the declaration of _value: a
    // Vector is at index 3 and answers DA_VECTOR.
    static const LONG kinds[] = {DA_NIL, DA_LONG, DA_REAL, DA_VECTOR, DA_MATRIX, DA_STRING, DA_FILENAME, DA_CONTAINER};
    return kinds[_value.index()];
}

LONG GeData::GetLong() const {
    if (const LONG* v = std::get_if<LONG>(&_value)) return *v;
    if (const Real* r = std::get_if<Real>(&_value)) {
        if (std::isnan(*r)) return 0;
        // Clamped before the cast, because converting a real outside the long range is undefined:
        // 3e9 stops here, while -2.7 passes both tests and becomes -2.
        if (*r >= 2147483647.0f) return 2147483647;
        if (*r <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<LONG>(*r);
    }
    return 0;
}

Real GeData::GetReal() const {
    if (const Real* r = std::get_if<Real>(&_value)) return *r;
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

bool operator==(const GeData& a, const GeData& b) {
    // A long 1 and a real 1.0 differ here. Equal kinds are also what lets the lines below read b
    // without checking it.
    if (a._value.index() != b._value.index()) return false;
    if (const BaseContainer* ca = a.GetContainer()) return *ca == *b.GetContainer();
    if (const Vector* v = std::get_if<Vector>(&a._value)) return *v == std::get<Vector>(b._value);
    if (const Matrix* m = std::get_if<Matrix>(&a._value)) return *m == std::get<Matrix>(b._value);
    if (const LONG* l = std::get_if<LONG>(&a._value)) return *l == std::get<LONG>(b._value);
    if (const Real* r = std::get_if<Real>(&a._value)) return *r == std::get<Real>(b._value);
    if (const String* s = std::get_if<String>(&a._value)) return *s == std::get<String>(b._value);
    if (const Filename* f = std::get_if<Filename>(&a._value)) return *f == std::get<Filename>(b._value);
    return true;  // both empty
}
