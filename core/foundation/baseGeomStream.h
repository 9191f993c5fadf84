#pragma once
// sy::OBaseGeomStream: the command grammar of the geometry stream as a state machine, with a
// stack of transformation matrices, a stack of attributes (name and material) and a table of
// declared strings. It stores no geometry; a derived stream collects the values it needs and
// supplies the point operator.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/foundation/geomStream.h"

namespace sy {

// What the stream expects next; the numbers are what getStreamState answers.
enum GEStreamState : std::int32_t {
    GS_PATCH_U_COUNT = 0,
    GS_PATCH_U_ORDER = 1,
    GS_PATCH_U_KNOTS = 2,
    GS_PATCH_U_MIN = 3,
    GS_PATCH_U_MAX = 4,
    GS_PATCH_V_COUNT = 5,
    GS_PATCH_V_ORDER = 6,
    GS_PATCH_V_KNOTS = 7,
    GS_PATCH_V_MIN = 8,
    GS_PATCH_V_MAX = 9,
    GS_POLYGON_COUNT = 10,
    GS_POLYGON_INDICES = 11,
    GS_MATERIAL = 12,
    // 13 is never entered.
    GS_PARAMETERS = 14,
    GS_PARAMETER_VALUES = 15,
    GS_TRANSFORM = 16
};

class OBaseGeomStream : public OGeomStream {
public:
    // One entry of the attribute stack.
    struct Attributes {
        std::string name;
        int material = -1;
        float reserved[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // carried along, never used
        int nameId = -1;  // set by an int in the name position
    };

    OBaseGeomStream();
    ~OBaseGeomStream() override = default;

    int declareString(const std::string& text) override;

    OGeomStream& operator<<(const mt::Normal& n) override;
    OGeomStream& operator<<(const mt::Hpoint& p) override;
    // operator<<(const mt::Point&) stays pure: the derived stream decides what a point means.
    using OGeomStream::operator<<;
    OGeomStream& operator<<(const mt::BaseMatrix<double>& m) override;
    OGeomStream& operator<<(const std::string& s) override;
    OGeomStream& operator<<(int i) override;
    OGeomStream& operator<<(double d) override;
    OGeomStream& operator<<(GEKeyWord k) override;
    OGeomStream& operator<<(GEToken t) override;
    OGeomStream& operator<<(char c) override;

    void AddNormal(const mt::Normal& n) override;
    void AddHpoint(const mt::Hpoint& p) override;
    void AddPoint(const mt::Point& p) override;  // does nothing here
    void AddMatrix(const mt::BaseMatrix<double>& m) override;
    void AddString(const std::string& s) override;
    void AddNumber(int i) override;
    void AddFloat(double d) override;
    void AddKeyWord(GEKeyWord k) override;
    void AddToken(GEToken t) override;
    void Begin() override;
    void End() override;

    GEStreamState getStreamState() const { return _state; }
    GEKeyWord getCurrentKeyword() const { return _keyword; }
    GEToken getCurrentToken() const { return _token; }
    mt::BaseMatrix<double> getCurrentTransformation() const { return _matrices.back(); }
    Attributes getCurrentAttributes() const { return _attributes.back(); }

    // A copy of entry i of the string table; an empty string for an index outside it.
    std::string getString(int i) const;

private:
    void number(bool isInt, int value);
    void unexpectedValue() const;
    void pushAttributes();
    void popAttributes();
    void pushMatrix();
    void popMatrix();

    GEStreamState _state = GS_PATCH_U_COUNT;
    GEKeyWord _keyword = GE_BEGIN;
    GEToken _token = static_cast<GEToken>(0);
    std::deque<mt::BaseMatrix<double>> _matrices;  // the back is the current matrix
    std::deque<Attributes> _attributes;            // the back is the current attributes
    std::vector<std::string> _strings;
};

}  // namespace sy
