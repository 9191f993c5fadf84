#pragma once
// GeData: one tagged host value. Plain kinds only for now: none, long, real, vector, matrix,
// string, filename and container. A bool is kept as the long 0 or 1. Copies are deep.

#include <memory>
#include <variant>

#include "host/filename.h"
#include "host/hostString.h"
#include "host/matrix.h"

class BaseContainer;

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
};

class GeData {
public:
    GeData() = default;
    GeData(int v) : _value(static_cast<LONG>(v)) {}
    GeData(bool v) : _value(static_cast<LONG>(v ? 1 : 0)) {}
    GeData(float v) : _value(v) {}
    GeData(double v) : _value(static_cast<Real>(v)) {}  // narrowed, as every host real
    GeData(const Vector& v) : _value(v) {}
    GeData(const Matrix& m) : _value(m) {}
    GeData(const String& s) : _value(s) {}
    GeData(const CHAR* s) : _value(String(s)) {}
    GeData(const Filename& f) : _value(f) {}
    GeData(const BaseContainer& bc);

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

    friend bool operator==(const GeData& a, const GeData& b);
    friend bool operator!=(const GeData& a, const GeData& b) { return !(a == b); }

private:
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
    std::variant<std::monostate, LONG, Real, Vector, Matrix, String, Filename, Box> _value;
};
