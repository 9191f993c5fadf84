/*
 * Follows a stream of geometry commands as a state machine: a keyword sets what is expected next,
 * and the numbers, tokens and brackets after it move that expectation on. Transforms, names and
 * materials change the back entry of their stack, which the begin and end keywords push and pop,
 * so a change made inside a block ends with that block. Input that does not fit the current
 * keyword and state is mostly dropped silently; only patches report it.
 */
#include "core/foundation/baseGeomStream.h"

#include <climits>

#include "core/foundation/message.h"

namespace sy {

namespace {
const char* const MSG_UNEXPECTED_VALUE = "Unexpected value for currrent GeometryStream State: ";
}

// Each stack starts with one entry: the identity matrix, and attributes with an empty name and
// material -1.
OBaseGeomStream::OBaseGeomStream() : _matrices(1), _attributes(1) {}

// Equal texts are not merged: declaring one text twice gives two indices.
int OBaseGeomStream::declareString(const std::string& text) {
    // The index must stay representable; a table that large is answered with its last index.
    if (_strings.size() >= static_cast<std::size_t>(INT_MAX)) return INT_MAX - 1;
    _strings.push_back(text);
    return static_cast<int>(_strings.size() - 1);
}

std::string OBaseGeomStream::getString(int i) const {
    // The negative test must come first, because the cast would turn -1 into a huge index.
    if (i < 0 || static_cast<std::size_t>(i) >= _strings.size()) return std::string();
    return _strings[static_cast<std::size_t>(i)];
}

// The first entry of each stack is never popped, so a current matrix and current attributes
// always exist even when a writer pops more than it pushed.
void OBaseGeomStream::pushAttributes() { _attributes.push_back(_attributes.back()); }
void OBaseGeomStream::popAttributes() {
    if (_attributes.size() > 1) _attributes.pop_back();
}
void OBaseGeomStream::pushMatrix() { _matrices.push_back(_matrices.back()); }
void OBaseGeomStream::popMatrix() {
    if (_matrices.size() > 1) _matrices.pop_back();
}

// Reports the state's number and leaves the state alone, so the stream goes on expecting the same
// value.
void OBaseGeomStream::unexpectedValue() const {
    msg.error(MSG_UNEXPECTED_VALUE + std::to_string(static_cast<int>(_state)));
}

// Block keywords push or pop both stacks together, while the transform pair touches the matrices
// only. Neither changes the state.
OGeomStream& OBaseGeomStream::operator<<(GEKeyWord k) {
    _keyword = k;
    switch (k) {
        case GE_BEGIN:
        case GE_ATTRIBUTE_BEGIN:
            pushAttributes();
            pushMatrix();
            break;
        case GE_END:
        case GE_ATTRIBUTE_END:
            popAttributes();
            popMatrix();
            break;
        case GE_TRANSFORM_BEGIN: pushMatrix(); break;
        case GE_TRANSFORM_END: popMatrix(); break;
        case GE_TRANSFORM: _state = GS_TRANSFORM; break;
        case GE_MATERIAL: _state = GS_MATERIAL; break;
        case GE_NAME: _state = GS_PARAMETERS; break;
        case GE_POLYGON:
        case GE_POLYGON_MESH:
            _state = GS_POLYGON_COUNT;
            // Forgets the token of an earlier command. GE_NAME needs no such reset, as its values
            // count only after a fresh token.
            _token = static_cast<GEToken>(0);
            break;
        case GE_PATCH:
            _state = GS_PATCH_U_COUNT;
            _token = static_cast<GEToken>(0);
            break;
        default: break;  // only recorded
    }
    return *this;
}

// A token counts only between value lists; one that arrives while values are still expected is
// ignored.
OGeomStream& OBaseGeomStream::operator<<(GEToken t) {
    if (_state == GS_PARAMETERS) {
        _token = t;
        _state = GS_PARAMETER_VALUES;
    }
    return *this;
}

OGeomStream& OBaseGeomStream::operator<<(char c) {
    if (c != ']') return *this;  // '[' changes no state, other characters are ignored
    // Tested before the keywords, because a parameter's value list closes the same way under each
    // of them.
    if (_state == GS_PARAMETER_VALUES) {
        _state = GS_PARAMETERS;
    } else if (_keyword == GE_PATCH) {
        if (_state == GS_PATCH_U_KNOTS)
            _state = GS_PATCH_U_MIN;
        else if (_state == GS_PATCH_V_KNOTS)
            _state = GS_PATCH_V_MIN;
    } else if (_keyword == GE_POLYGON || _keyword == GE_POLYGON_MESH) {
        if (_state == GS_POLYGON_INDICES) _state = GS_PARAMETERS;
    }
    return *this;
}

// Moves the state on for one number. For a patch, two ints lead from U_COUNT (0) over U_ORDER (1)
// to U_KNOTS (2), ']' leads to U_MIN (3), and two numbers more reach V_COUNT (5), where the V half
// repeats the pattern.
void OBaseGeomStream::number(bool isInt, int value) {
    if (_keyword == GE_PATCH) {
        switch (_state) {
            case GS_PATCH_U_COUNT:
            case GS_PATCH_U_ORDER:
            case GS_PATCH_V_COUNT:
            case GS_PATCH_V_ORDER:
                // Counts and orders must be ints.
                if (!isInt) {
                    unexpectedValue();
                    return;
                }
                // Adding 1 relies on the patch states being numbered in the order they are
                // written.
                _state = static_cast<GEStreamState>(_state + 1);
                return;
            // The number of knots is not checked against count and order; only ']' ends the list.
            case GS_PATCH_U_KNOTS:
            case GS_PATCH_V_KNOTS:
            case GS_PARAMETER_VALUES: return;
            case GS_PATCH_U_MIN:
            case GS_PATCH_U_MAX:
            case GS_PATCH_V_MIN: _state = static_cast<GEStreamState>(_state + 1); return;
            case GS_PATCH_V_MAX: _state = GS_PARAMETERS; return;
            default: unexpectedValue(); return;
        }
    }
    if (_keyword == GE_POLYGON || _keyword == GE_POLYGON_MESH) {
        // The first int is the count; the indices after it leave the state as it is until ']'.
        if (isInt && _state == GS_POLYGON_COUNT) _state = GS_POLYGON_INDICES;
        return;
    }
    // Doubles stop here, so the placeholder 0 they arrive with is never stored as a material or
    // name id.
    if (!isInt) return;
    if (_state == GS_MATERIAL) {
        _attributes.back().material = value;
    } else if (_keyword == GE_NAME && _state == GS_PARAMETER_VALUES && _token == GE_TOKEN_NAME) {
        _attributes.back().nameId = value;
        // An int ends the value list by itself, so a second int is ignored until another token
        // comes.
        _state = GS_PARAMETERS;
    }
}

OGeomStream& OBaseGeomStream::operator<<(int i) {
    number(true, i);
    return *this;
}

OGeomStream& OBaseGeomStream::operator<<(double d) {
    (void)d;
    number(false, 0);
    return *this;
}

OGeomStream& OBaseGeomStream::operator<<(const std::string& s) {
    // Unlike an int name, a string leaves the state unchanged, so ']' or a new keyword must follow
    // before the next token counts.
    if (_keyword == GE_NAME && _state == GS_PARAMETER_VALUES && _token == GE_TOKEN_NAME) _attributes.back().name = s;
    return *this;
}

OGeomStream& OBaseGeomStream::operator<<(const mt::BaseMatrix<double>& m) {
    // Row vectors: the matrix written later acts after the current one.
    if (_state == GS_TRANSFORM && _keyword == GE_TRANSFORM) _matrices.back() = _matrices.back() * m;
    return *this;
}

OGeomStream& OBaseGeomStream::operator<<(const mt::Normal&) { return *this; }
OGeomStream& OBaseGeomStream::operator<<(const mt::Hpoint&) { return *this; }

// These forwarders go through the virtual operators, so a derived stream that overrides an
// operator changes the matching Add method too. AddPoint is the exception and must be overridden
// itself.
void OBaseGeomStream::AddNormal(const mt::Normal& n) { *this << n; }
void OBaseGeomStream::AddHpoint(const mt::Hpoint& p) { *this << p; }
void OBaseGeomStream::AddPoint(const mt::Point&) {}
void OBaseGeomStream::AddMatrix(const mt::BaseMatrix<double>& m) { *this << m; }
void OBaseGeomStream::AddString(const std::string& s) { *this << s; }
void OBaseGeomStream::AddNumber(int i) { *this << i; }
void OBaseGeomStream::AddFloat(double d) { *this << d; }
void OBaseGeomStream::AddKeyWord(GEKeyWord k) { *this << k; }
void OBaseGeomStream::AddToken(GEToken t) { *this << t; }
void OBaseGeomStream::Begin() { *this << '['; }
void OBaseGeomStream::End() { *this << ']'; }

}  // namespace sy
