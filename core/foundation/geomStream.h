#pragma once
// sy::OGeomStream: the command stream every component writes its geometry into. A keyword opens
// a command, numbers, points, strings and matrices follow as its values, tokens name the
// parameter lists inside it and the characters '[' and ']' delimit lists. Interface only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// 32 bits wide with a fixed underlying type, so any value a writer sends can be held and
// recorded, not only the named ones.
enum GEKeyWord : std::int32_t {
    GE_BEGIN = 0,
    GE_END = 1,
    GE_ATTRIBUTE_BEGIN = 2,
    GE_ATTRIBUTE_END = 3,
    GE_TRANSFORM_BEGIN = 4,
    GE_TRANSFORM_END = 5,
    GE_TRANSFORM = 6,
    GE_MATERIAL = 7,
    GE_NAME = 8,
    GE_POLYGON = 9,
    GE_POLYGON_MESH = 10,
    GE_PATCH = 16
};

enum GEToken : std::int32_t {
    GE_TOKEN_POSITION = 1,  // points
    GE_TOKEN_TEXCOORD = 2,  // numbers, u then v per point
    GE_TOKEN_NAME = 4       // the name after GE_NAME
};

class OGeomStream {
public:
    virtual ~OGeomStream() = default;

    // Appends a text to the stream's string table and answers its index.
    virtual int declareString(const std::string& text) = 0;

    virtual OGeomStream& operator<<(const mt::Normal& n) = 0;
    virtual OGeomStream& operator<<(const mt::Hpoint& p) = 0;
    virtual OGeomStream& operator<<(const mt::Point& p) = 0;
    virtual OGeomStream& operator<<(const mt::BaseMatrix<double>& m) = 0;
    virtual OGeomStream& operator<<(const std::string& s) = 0;
    virtual OGeomStream& operator<<(int i) = 0;
    virtual OGeomStream& operator<<(double d) = 0;
    virtual OGeomStream& operator<<(GEKeyWord k) = 0;
    virtual OGeomStream& operator<<(GEToken t) = 0;
    virtual OGeomStream& operator<<(char c) = 0;

    // Each has exactly the effect of operator<< for the same kind of value.
    virtual void AddNormal(const mt::Normal& n) = 0;
    virtual void AddHpoint(const mt::Hpoint& p) = 0;
    virtual void AddPoint(const mt::Point& p) = 0;
    virtual void AddMatrix(const mt::BaseMatrix<double>& m) = 0;
    virtual void AddString(const std::string& s) = 0;
    virtual void AddNumber(int i) = 0;
    virtual void AddFloat(double d) = 0;
    virtual void AddKeyWord(GEKeyWord k) = 0;
    virtual void AddToken(GEToken t) = 0;
    // As the characters '[' and ']'.
    virtual void Begin() = 0;
    virtual void End() = 0;

    // Bulk forms for writers of long lists: each has exactly the effect of operator<< for every
    // value in turn (the defaults make those calls); a stream may take a list that it collects at once.
    virtual void AddPoints(const mt::Point* points, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) *this << points[i];
    }
    virtual void AddFloats(const double* values, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) *this << values[i];
    }
};

}  // namespace sy
