#pragma once
// GeData: one tagged host value: none, long, real, vector, matrix, string, filename,
// container, link, or a value of a registered custom data type. A bool is kept as the long
// 0 or 1. Copies are deep; a custom value is made, copied, compared and freed through its
// type's class. A link is weak: it names a node and is resolved through a document.

#include <memory>
#include <variant>

#include "host/values/filename.h"
#include "host/values/hostString.h"
#include "host/values/matrix.h"

class BaseContainer;
class BaseDocument;
class BaseList2D;
class BaseObject;
class CustomDataType;
class CustomDataTypeClass;

// Value kinds answered by GeData::GetType (the stand-in's own numbers).
enum : LONG {
    DA_NIL = 0,
    DA_LONG = 1,
    DA_REAL = 2,
    DA_VECTOR = 3,
    DA_MATRIX = 4,
    DA_STRING = 5,
    DA_FILENAME = 6,
    DA_CONTAINER = 7,
    DA_LINK = 8,
    // A custom value answers its type's registered id.
};

class GeData {
public:
    GeData() = default;
    GeData(int v) : _value(static_cast<LONG>(v)) {}
    GeData(bool v) : _value(static_cast<LONG>(v ? 1 : 0)) {}
    GeData(float v) : _value(v) {}
    // Narrowed, as every host real; beyond the float range to the largest float of its sign.
    GeData(double v) : _value(narrow(v)) {}
    GeData(const Vector& v) : _value(v) {}
    GeData(const Matrix& m) : _value(m) {}
    GeData(const String& s) : _value(s) {}
    GeData(const CHAR* s) : _value(String(s)) {}
    GeData(const Filename& f) : _value(f) {}
    GeData(const BaseContainer& bc);
    // A copy of value made through the registered class of type; DA_NIL when the type is
    // not registered or the copy fails.
    GeData(LONG type, const CustomDataType& value);

    LONG GetType() const;

    // Longs and reals convert into each other: a real becomes a long truncated toward zero,
    // clamped to the long range, and 0 when it is not a number. Other kinds answer 0.
    LONG GetLong() const;
    Real GetReal() const;
    Bool GetBool() const { return GetType() == DA_REAL ? GetReal() != 0.0f : GetLong() != 0; }
    // Other kinds answer the zero vector, the identity, the empty string or filename.
    Vector GetVector() const;
    Matrix GetMatrix() const;
    String GetString() const;
    Filename GetFilename() const;
    // The held container, lent; null when the value holds another kind.
    BaseContainer* GetContainer();
    const BaseContainer* GetContainer() const;

    // The held custom value of that type, lent and writable; null for any other value.
    CustomDataType* GetCustomDataType(LONG type) const;
    void SetCustomDataType(LONG type, const CustomDataType& value) { *this = GeData(type, value); }

    // Makes the value a link to node (an empty link for null).
    void SetBaseList2D(const BaseList2D* node);
    // The linked node when it is alive, sits in doc (a null doc: in no document) and, for a
    // non-zero instanceOf, has that type; else null, also when the value is no link.
    BaseList2D* GetLink(const BaseDocument* doc, LONG instanceOf = 0) const;
    // GetLink for a node that is an object; null for any other.
    BaseObject* GetObjectLink(const BaseDocument* doc) const;

    friend bool operator==(const GeData& a, const GeData& b);
    friend bool operator!=(const GeData& a, const GeData& b) { return !(a == b); }

private:
    static Real narrow(double v) {
        if (v > 3.4028234663852886e38 && v <= 1.7976931348623157e308) return 3.4028234663852886e38f;
        if (v < -3.4028234663852886e38 && v >= -1.7976931348623157e308) return -3.4028234663852886e38f;
        return static_cast<Real>(v);
    }
    // A container held by value through a pointer (BaseContainer holds GeData in turn).
    class Box {
    public:
        explicit Box(const BaseContainer& bc);
        Box(const Box& other);
        Box& operator=(const Box& other);
        Box(Box&&) noexcept = default;
        Box& operator=(Box&&) noexcept = default;
        ~Box();
        std::unique_ptr<BaseContainer> container;
    };
    // A value of a custom type, owned through the class that made it.
    class Custom {
    public:
        Custom(CustomDataTypeClass* cls, CustomDataType* data) : cls(cls), data(data) {}
        Custom(const Custom& other);
        Custom& operator=(const Custom& other);
        Custom(Custom&& other) noexcept : cls(other.cls), data(other.data) { other.data = nullptr; }
        Custom& operator=(Custom&& other) noexcept;
        ~Custom();
        CustomDataTypeClass* cls;
        CustomDataType* data;  // null only when a copy failed
    };
    // The serial number of the linked node (0 for an empty link).
    struct Link {
        unsigned long long serial = 0;
    };
    std::variant<std::monostate, LONG, Real, Vector, Matrix, String, Filename, Box, Link, Custom> _value;
};
