/*
 * Collects streamed patches, polygons and polygon meshes and writes them as points and polygons
 * into an OMesh. The << overloads ask the base class for the current keyword and state and store
 * each value in the list it belongs to. Nothing reaches the mesh until flush, which runs at the
 * next keyword, on destruction or when called, and picks the flush method for the current keyword.
 * _pending marks a command still to be written; the flush methods clear it and the lists on every
 * return, so a second flush adds nothing.
 */
#include "core/foundation/polygonStream.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/message.h"
#include "core/foundation/triangulate.h"

namespace sy {

namespace {

const char* const MSG_WRONG_NUMBER = "Wrong Number of Parameters supplied!";
const char* const MSG_PATCH_INVALID = " Patch Data may be invalid.";
const char* const MSG_ALLOCATION = "Memory Allocation failed!";
const char* const MSG_TRIANGULATION = "Triangulation Error";

// Rows whose ends lie this close count as closed when welding.
const double WELD_DISTANCE = 1e-6;

std::string coordinates(const mt::Point& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

mt::Vector uvw(double u, double v) { return {u, v, 0.0}; }

// Points a patch header may have reserved before they arrive: the header's counts are only a
// promise, so a larger one grows with the points as they come.
const std::size_t MOST_RESERVED_POINTS = std::size_t(1) << 22;

// Grid points mapped per run handed to the mesh: few enough to stay in cache.
const long long POINTS_PER_RUN = 1024;

// The mesh counts with unsigned ints.
bool fitsMesh(std::size_t count) { return count <= static_cast<std::size_t>(UINT_MAX); }

}  // namespace

OPolygonStream::OPolygonStream(OMesh& mesh, bool weld) : _mesh(mesh), _weld(weld) {}

// Writes the last command, which has no following keyword to trigger its flush; the mesh must
// therefore outlive the stream.
OPolygonStream::~OPolygonStream() { flush(); }

bool OPolygonStream::collectingParameters(GEToken token) const {
    return getStreamState() == GS_PARAMETER_VALUES && getCurrentToken() == token;
}

bool OPolygonStream::collectingPositions() const {
    const GEKeyWord k = getCurrentKeyword();
    return (k == GE_PATCH || k == GE_POLYGON || k == GE_POLYGON_MESH) && collectingParameters(GE_TOKEN_POSITION);
}

bool OPolygonStream::collectingTexCoords() const {
    const GEKeyWord k = getCurrentKeyword();
    return (k == GE_PATCH || k == GE_POLYGON || k == GE_POLYGON_MESH) && collectingParameters(GE_TOKEN_TEXCOORD);
}

OGeomStream& OPolygonStream::operator<<(const mt::Normal& n) {
    if (getCurrentKeyword() == GE_PATCH && getStreamState() == GS_PARAMETER_VALUES) _normals.push_back(n);
    return OBaseGeomStream::operator<<(n);
}

OGeomStream& OPolygonStream::operator<<(const mt::Hpoint& p) {
    // Homogeneous points are collected for a patch only; under other keywords they just go to the
    // base.
    if (getCurrentKeyword() == GE_PATCH && collectingParameters(GE_TOKEN_POSITION))
        _positions.push_back({p.x, p.y, p.z});  // w is dropped
    return OBaseGeomStream::operator<<(p);
}

OGeomStream& OPolygonStream::operator<<(const mt::Point& p) {
    // The point ends here: unlike the other overloads, this one does not call the base.
    if (collectingPositions()) _positions.push_back(p);
    return *this;
}

void OPolygonStream::AddPoint(const mt::Point& p) { *this << p; }

void OPolygonStream::AddPoints(const mt::Point* points, std::size_t count) {
    // One test serves the whole run, because collecting a point leaves the stream state alone; the
    // result is the same as sending the points singly.
    if (collectingPositions())
        _positions.insert(_positions.end(), points, points + count);
    else
        OGeomStream::AddPoints(points, count);
}

void OPolygonStream::AddFloats(const double* values, std::size_t count) {
    // While texture coordinates are collected a number moves the grammar nowhere.
    if (collectingTexCoords())
        _texCoords.insert(_texCoords.end(), values, values + count);
    else
        OGeomStream::AddFloats(values, count);
}

OGeomStream& OPolygonStream::operator<<(int i) {
    const GEKeyWord k = getCurrentKeyword();
    const GEStreamState s = getStreamState();
    if (k == GE_PATCH) {
        if (s == GS_PATCH_U_COUNT)
            _nu = i;
        else if (s == GS_PATCH_U_ORDER)
            _uOrder = i;
        else if (s == GS_PATCH_V_COUNT)
            _nv = i;
        else if (s == GS_PATCH_V_ORDER)
            _vOrder = i;
    } else if (k == GE_POLYGON || k == GE_POLYGON_MESH) {
        if (s == GS_POLYGON_COUNT)
            _polygonCount = i;
        else if (s == GS_POLYGON_INDICES)
            _indices.push_back(static_cast<unsigned int>(i));  // a negative index becomes out of range
    }
    // Passed on last, since the base may move to the next state and the tests above need the state
    // in which the number arrived.
    return OBaseGeomStream::operator<<(i);
}

OGeomStream& OPolygonStream::operator<<(double d) {
    const GEKeyWord k = getCurrentKeyword();
    const GEStreamState s = getStreamState();
    if (k == GE_PATCH) {
        switch (s) {
            case GS_PATCH_U_KNOTS: _uKnots.push_back(d); break;
            case GS_PATCH_V_KNOTS: _vKnots.push_back(d); break;
            case GS_PATCH_U_MIN: _uMin = d; break;
            case GS_PATCH_U_MAX: _uMax = d; break;
            case GS_PATCH_V_MIN: _vMin = d; break;
            case GS_PATCH_V_MAX: _vMax = d; break;
            default:
                if (collectingParameters(GE_TOKEN_TEXCOORD)) _texCoords.push_back(d);
                break;
        }
    } else if (collectingTexCoords()) {
        _texCoords.push_back(d);
    }
    return OBaseGeomStream::operator<<(d);
}

OGeomStream& OPolygonStream::operator<<(char c) {
    // clearPatch leaves the knot lists alone, so the opening bracket is what drops the knots of an
    // earlier patch.
    if (c == '[' && getCurrentKeyword() == GE_PATCH) {
        if (getStreamState() == GS_PATCH_U_KNOTS)
            _uKnots.clear();
        else if (getStreamState() == GS_PATCH_V_KNOTS)
            _vKnots.clear();
    }
    return OBaseGeomStream::operator<<(c);
}

OGeomStream& OPolygonStream::operator<<(GEToken t) {
    const long long count = static_cast<long long>(_nu) * _nv;
    if (getCurrentKeyword() == GE_PATCH && getStreamState() == GS_PARAMETERS && _nu > 0 && _nv > 0 &&
        count <= INT_MAX) {
        // Reserving only saves reallocations. A 100 by 50 patch gets room for 5000 points, or for
        // 10000 numbers when texture coordinates follow, two per point.
        const std::size_t announced = std::min(static_cast<std::size_t>(count), MOST_RESERVED_POINTS);
        try {
            if (t == GE_TOKEN_POSITION) _positions.reserve(announced);
            if (t == GE_TOKEN_TEXCOORD) _texCoords.reserve(2 * announced);
        } catch (const std::bad_alloc&) {
            // Without the room reserved the list grows as the values arrive.
        }
    }
    return OBaseGeomStream::operator<<(t);
}

OGeomStream& OPolygonStream::operator<<(GEKeyWord k) {
    // Must come before the base takes in k: the flush still needs the finished command's keyword,
    // transformation and attributes. It also clears _pending, which is therefore set again only
    // afterwards.
    flush();
    OBaseGeomStream::operator<<(k);
    if (k == GE_PATCH || k == GE_POLYGON || k == GE_POLYGON_MESH) _pending = true;
    return *this;
}

// False means that the command was dropped; a keyword without geometry of its own gives true. The
// keyword overload and the destructor ignore the result.
bool OPolygonStream::flush() {
    switch (getCurrentKeyword()) {
        case GE_PATCH: return flushPatch();
        case GE_POLYGON: return flushPolygon();
        case GE_POLYGON_MESH: return flushPolygonMesh();
        default: return true;
    }
}

void OPolygonStream::clearPatch() {
    _pending = false;
    _nu = _nv = 0;
    _positions.clear();
    _normals.clear();
    _texCoords.clear();
}

void OPolygonStream::clearPolygon() {
    _pending = false;
    _polygonCount = 0;
    _indices.clear();
    _positions.clear();
    _normals.clear();
    _texCoords.clear();
}

// Lays quads over nv rows of nu points. When welding finds every row closed, the last column is
// left out and the last quads reach back to column 0. With nu = 5, nv = 3 and orders of 2, an open
// grid gives 15 points and 4 * 2 = 8 quads; a closed one gives 12 points and the same 8 quads.
bool OPolygonStream::flushPatch() {
    // Products in 64 bits: counts come from components and may be anything.
    const long long nu = _nu, nv = _nv;
    const long long count = nu * nv;
    // A product of 0 or less covers an empty direction and counts of opposite sign; both are
    // dropped quietly and count as success.
    if (!_pending || count <= 0) {
        clearPatch();
        return true;
    }
    // Two negative counts, a grid beyond what the mesh can index, or a point list of another size.
    if (nu < 0 || count > INT_MAX || static_cast<long long>(_positions.size()) != count) {
        msg.error(std::string(MSG_WRONG_NUMBER) + MSG_PATCH_INVALID);
        clearPatch();
        return false;
    }

    bool closed = false;
    if (_weld) {
        // A single open row keeps the whole patch open, since all rows must have the same width in
        // the mesh. Distances are measured before the transformation, so scaling does not affect
        // the decision.
        closed = true;
        for (long long r = 0; r < nv && closed; ++r) {
            const mt::Point& first = _positions[static_cast<std::size_t>(r * nu)];
            const mt::Point& last = _positions[static_cast<std::size_t>(r * nu + nu - 1)];
            // A row whose ends are not numbers is no ring either.
            if (!(length(last - first) <= WELD_DISTANCE)) closed = false;
        }
    }
    // Points kept per row: a closed row gives up its last one, which repeats the first.
    const long long w = closed ? nu - 1 : nu;
    // Orders other than 2 must not make quads reach past the grid: a ring may use every column
    // (the last one wraps), an open grid one column and one row fewer than it has points.
    const long long qu = std::clamp(nu + 1 - static_cast<long long>(_uOrder), 0LL, closed ? w : nu - 1);
    // With nv = 5, order 2 gives 4 rows of quads, order 4 gives 2, and order 1 would give 5 but is
    // held at 4.
    const long long qv = std::clamp(nv + 1 - static_cast<long long>(_vOrder), 0LL, nv - 1);

    unsigned int firstPoly = 0;
    // The casts lose nothing: qu * qv stays below count, which was checked against INT_MAX.
    if (!enlargeWithGrid(nu, nv, w, static_cast<unsigned int>(qu * qv), firstPoly)) {
        msg.error(MSG_ALLOCATION);
        clearPatch();
        return false;
    }

    const int material = getCurrentAttributes().material;
    const unsigned int first = _firstPoint;
    // Streamed texture coordinates are used only if there is one u, v pair for each grid point;
    // with any other amount they are generated.
    const bool givenUv = _texCoords.size() == static_cast<std::size_t>(2 * count);
    // Texture coordinates of grid position (row, column) on the full grid of nu columns.
    auto uvAt = [&](long long row, long long column) {
        const std::size_t k = static_cast<std::size_t>(2 * (row * nu + column));
        return uvw(_texCoords[k], _texCoords[k + 1]);
    };
    // One row of quads is filled and handed over at a time; each pass overwrites corners, material
    // and texture coordinates, so the buffers can be reused.
    std::vector<Polygon> rowPolygons(static_cast<std::size_t>(qu));
    std::vector<TexturePolygon> rowUvws(static_cast<std::size_t>(qu));
    for (long long r = 0; r < qv; ++r) {
        for (long long c = 0; c < qu; ++c) {
            // The last quad of a ring takes its right side from column 0. With w = 4 and qu = 4,
            // quad 3 of row 0 has a = 7, b = 4, c = 0 and d = 3, counted from first.
            const bool wraps = closed && c == qu - 1;
            Polygon& q = rowPolygons[static_cast<std::size_t>(c)];
            q.a = first + static_cast<unsigned int>((r + 1) * w + c);
            q.b = first + static_cast<unsigned int>(wraps ? (r + 1) * w : (r + 1) * w + c + 1);
            q.c = first + static_cast<unsigned int>(wraps ? r * w : r * w + c + 1);
            q.d = first + static_cast<unsigned int>(r * w + c);
            q.material = material;

            TexturePolygon& t = rowUvws[static_cast<std::size_t>(c)];
            if (givenUv) {
                // Column c + 1 is read on the full grid even at the seam: the point is shared
                // there, but the texture keeps its own end value instead of jumping back to that
                // of column 0.
                t.a = uvAt(r + 1, c);
                t.b = uvAt(r + 1, c + 1);
                t.c = uvAt(r, c + 1);
                t.d = uvAt(r, c);
            } else {
                // Generated coordinates run from 0 to 1 across the patch: with qu = 4, quad 1
                // spans u from 0.25 to 0.5.
                const double u0 = static_cast<double>(c) / qu, u1 = static_cast<double>(c + 1) / qu;
                const double v0 = static_cast<double>(r) / qv, v1 = static_cast<double>(r + 1) / qv;
                t.a = uvw(u0, v1);
                t.b = uvw(u1, v1);
                t.c = uvw(u1, v0);
                t.d = uvw(u0, v0);
            }
        }
        _mesh.setPolygons(firstPoly + static_cast<unsigned int>(r * qu), rowPolygons.data(), rowUvws.data(),
                          static_cast<unsigned int>(qu));
    }
    clearPatch();
    return true;
}

// Adds the first w points of each row, transformed, and room for addPolys polygons, leaving the
// start indices in _firstPoint and firstPoly. The caller must not read _positions afterwards: one
// path compacts the list in place and gives it to the mesh.
bool OPolygonStream::enlargeWithGrid(long long nu, long long nv, long long w, unsigned int addPolys,
                                     unsigned int& firstPoly) {
    const mt::Matrix m = getCurrentTransformation();
    if (_mesh.takesPoints()) {
        // The rows are compacted forwards (w <= nu), so each point is read before its place is
        // written; the mapped list then becomes the mesh's.
        std::size_t k = 0;
        for (long long r = 0; r < nv; ++r) {
            const std::size_t row = static_cast<std::size_t>(r * nu);
            for (long long c = 0; c < w; ++c) _positions[k++] = _positions[row + static_cast<std::size_t>(c)] * m;
        }
        // Cuts off what compacting left behind: with nu = 5, w = 4 and nv = 3, 12 of 15 points
        // remain.
        _positions.resize(k);
        return _mesh.enlargeTaking(_positions, addPolys, _firstPoint, firstPoly);
    }

    if (!_mesh.enlarge(static_cast<unsigned int>(w * nv), addPolys, _firstPoint, firstPoly)) return false;
    const unsigned int first = _firstPoint;
    // The rows lie one after another in the mesh: mapped a few at a time into a small buffer that
    // stays in cache and handed over through the mesh's bulk form.
    // (A welded patch of one column keeps no points.)
    const long long rowsPerRun = w > 0 ? std::max(1LL, POINTS_PER_RUN / w) : nv;
    // With w = 100 a run holds 10 rows, or 1000 points. A row wider than POINTS_PER_RUN still
    // forms a run of its own, and a patch with fewer rows than a run gets a smaller buffer.
    std::vector<mt::Point> run(static_cast<std::size_t>(std::min(rowsPerRun, nv) * w));
    for (long long r0 = 0; r0 < nv && w > 0; r0 += rowsPerRun) {
        const long long rows = std::min(rowsPerRun, nv - r0);
        mt::Point* out = run.data();
        for (long long r = r0; r < r0 + rows; ++r) {
            // Rows start nu points apart in the collected list but w apart in the mesh.
            const mt::Point* row = &_positions[static_cast<std::size_t>(r * nu)];
            for (long long c = 0; c < w; ++c) *out++ = row[c] * m;
        }
        _mesh.setPoints(first + static_cast<unsigned int>(r0 * w), run.data(), static_cast<unsigned int>(rows * w));
    }
    return true;
}

// Transforms the collected points and adds them all. A mesh that takes the list must get it
// already transformed, while the other kind is enlarged first, since setPoints needs the start
// index. The count is cast to unsigned int, so callers check fitsMesh beforehand, and they must
// not rely on _positions afterwards.
bool OPolygonStream::enlargeWithPositions(unsigned int addPolys, unsigned int& firstPoly) {
    const bool taken = _mesh.takesPoints();
    const unsigned int count = static_cast<unsigned int>(_positions.size());
    if (!taken && !_mesh.enlarge(count, addPolys, _firstPoint, firstPoly)) return false;
    const mt::Matrix m = getCurrentTransformation();
    for (mt::Point& p : _positions) p = p * m;
    if (taken) return _mesh.enlargeTaking(_positions, addPolys, _firstPoint, firstPoly);
    _mesh.setPoints(_firstPoint, _positions.data(), count);
    return true;
}

// Splits one polygon into triangles and writes these as its polygons; a malformed command is
// dropped with false and no message.
bool OPolygonStream::flushPolygon() {
    if (!_pending) {
        clearPolygon();
        return true;
    }
    // Exactly one polygon of n >= 1 points: anything else would leave polygons unwritten in the mesh.
    const std::size_t n = _indices.empty() ? 0 : _indices[0];
    // The single entry of _indices is the number of corners here, not a point index, and must
    // match the points received.
    if (_polygonCount != 1 || _indices.size() != 1 || n < 1 || _positions.size() != n || !fitsMesh(n)) {
        clearPolygon();
        return false;
    }

    // A polygon of n corners splits into n - 2 triangles, so a pentagon gives 3. One or two points
    // give none, yet the buffer keeps one row.
    const std::size_t triangleCount = n >= 3 ? n - 2 : 0;
    std::unique_ptr<int[][3]> triangles(new (std::nothrow) int[std::max<std::size_t>(triangleCount, 1)][3]);
    if (!triangles) {
        msg.error(MSG_ALLOCATION);
        clearPolygon();
        return false;
    }
    // Runs before the mesh is enlarged, so a failure leaves the mesh as it was, and while
    // _positions still holds the points as streamed.
    if (!::Triangulate(_positions, triangles.get(), true)) {
        msg.debug(MSG_TRIANGULATION);
        for (const mt::Point& p : _positions) msg.debug(coordinates(p));
        clearPolygon();
        return false;
    }

    unsigned int firstPoly = 0;
    if (!enlargeWithPositions(static_cast<unsigned int>(triangleCount), firstPoly)) {
        msg.error(MSG_ALLOCATION);
        clearPolygon();
        return false;
    }

    const Attributes attributes = getCurrentAttributes();
    const unsigned int first = _firstPoint;

    const bool givenUv = _texCoords.size() == 2 * n;
    auto uvOf = [&](int i) {
        const std::size_t k = 2 * static_cast<std::size_t>(i);
        return uvw(_texCoords[k], _texCoords[k + 1]);
    };
    // Gathers the mesh indices of this polygon's triangles, which become a selection only if the
    // attributes carry a name.
    std::set<int> selection;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        // Corners are numbered within this polygon: they pick the texture pair directly and need
        // first added to become mesh points.
        const int* corner = triangles[t];
        Polygon q;
        q.a = first + static_cast<unsigned int>(corner[0]);
        q.b = first + static_cast<unsigned int>(corner[1]);
        q.c = first + static_cast<unsigned int>(corner[2]);
        // A triangle fills the four-corner record by repeating c as d, and its texture polygon
        // does the same.
        q.d = q.c;
        q.material = attributes.material;
        const unsigned int index = firstPoly + static_cast<unsigned int>(t);
        _mesh.setPolygon(index, q);
        // Unlike a patch, a polygon without matching texture coordinates gets no generated ones.
        if (givenUv) {
            TexturePolygon uv;
            uv.a = uvOf(corner[0]);
            uv.b = uvOf(corner[1]);
            uv.c = uvOf(corner[2]);
            uv.d = uv.c;
            _mesh.setTexturePolygon(index, uv);
        }
        selection.insert(static_cast<int>(index));
    }
    if (!attributes.name.empty()) _mesh.setSelection(attributes.name, selection);
    clearPolygon();
    return true;
}

// Writes the indexed quads in two passes, first counting the usable ones, then filling exactly
// that many.
bool OPolygonStream::flushPolygonMesh() {
    if (!_pending) {
        clearPolygon();
        return true;
    }
    // The number of quads comes from the indices received, not from the announced polygon count;
    // an incomplete last group is ignored, so 10 indices give 2 quads.
    const std::size_t m = _indices.size() / 4;
    const std::size_t pointCount = _positions.size();
    msg.debug("PolygonStream: Polygons " + std::to_string(m) + " Points " + std::to_string(pointCount));

    // Quads that name a point the mesh does not carry are left out rather than written.
    std::vector<char> valid(m, 1);
    // Needed before enlarging, so that the mesh gains no polygon that stays unwritten.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m; ++k) {
        for (std::size_t corner = 0; corner < 4; ++corner)
            if (_indices[4 * k + corner] >= pointCount) valid[k] = 0;
        kept += valid[k];
    }
    if (kept < m)
        msg.debug("PolygonStream: Skipped " + std::to_string(m - kept) + " Polygons with Point Indices out of Range");

    unsigned int firstPoly = 0;
    // The size test stands first because enlargeWithPositions narrows the point count; a list too
    // long is reported like a refused enlargement.
    if (!fitsMesh(pointCount) || !enlargeWithPositions(static_cast<unsigned int>(kept), firstPoly)) {
        msg.error(MSG_ALLOCATION);
        clearPolygon();
        return false;
    }

    const int material = getCurrentAttributes().material;
    const unsigned int first = _firstPoint;

    // Four u, v pairs per quad, counted over all m quads including skipped ones, so quad k reads
    // from 8 * k: quad 2 starts at number 16.
    const bool givenUv = _texCoords.size() == 8 * m;
    unsigned int index = firstPoly;
    for (std::size_t k = 0; k < m; ++k) {
        // index does not advance for a skipped quad, so the written ones stay contiguous: if quad
        // 1 of 3 is left out, quads 0 and 2 go to firstPoly and firstPoly + 1.
        if (!valid[k]) continue;
        const unsigned int* corner = &_indices[4 * k];
        Polygon q;
        q.a = first + corner[0];
        q.b = first + corner[1];
        q.c = first + corner[2];
        q.d = first + corner[3];
        q.material = material;
        _mesh.setPolygon(index, q);
        if (givenUv) {
            const double* uv = &_texCoords[8 * k];
            TexturePolygon t;
            t.a = uvw(uv[0], uv[1]);
            t.b = uvw(uv[2], uv[3]);
            t.c = uvw(uv[4], uv[5]);
            t.d = uvw(uv[6], uv[7]);
            _mesh.setTexturePolygon(index, t);
        }
        ++index;
    }
    clearPolygon();
    return true;
}

}  // namespace sy
