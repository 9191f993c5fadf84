/*
 * Turns the collected objects and materials into OBJ and MTL text, written as one pair through
 * OutputFiles. Both texts take their material names from mtlName, so a usemtl line in one matches
 * a newmtl line in the other. writeObj numbers points on across objects, and drops polygons and
 * lines with bad indices while counting them. Results of single prints go unchecked, because a
 * failed write shows up in Commit.
 */
#include "host/app/objWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/app/outputFiles.h"

namespace standin {

namespace {

const char* const MATERIAL_NAME = "default";

// The file name after the last '/'.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An OBJ name is one word on its line: blanks and control characters become '_'.
std::string objName(const std::string& name) {
    // The unsigned copy matters where char is signed: bytes of 0x80 and above would be negative
    // there and count as control characters. As it is, they pass unchanged, so UTF-8 names
    // survive.
    std::string out = name;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) c = '_';
    }
    return out.empty() ? "object" : out;
}

double coordinate(Real v, ObjCounts& counts) {
    // A printed "nan" or "inf" is no OBJ number. The count is per coordinate, so one point can add
    // up to three.
    if (std::isfinite(v)) return v;
    ++counts.nonFiniteCoordinates;
    return 0.0;
}

bool inRange(LONG index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// A material name is one word too; the default material's name is kept for the default.
std::string mtlName(const std::string& name) {
    const std::string out = objName(name);
    // "my leaf" becomes "my_leaf", an empty name "object", and "default" becomes "default_", so it
    // cannot redefine the material written first in the MTL.
    return out == MATERIAL_NAME ? out + "_" : out;
}

// Clamps to 0..1: 1.7 gives 1 and -0.2 gives 0. Infinity gives 0, not 1, since the finite test
// comes first.
double channel(Real v) { return std::isfinite(v) ? std::min(1.0, std::max(0.0, double(v))) : 0.0; }

void writeMaterials(std::FILE* f, const std::vector<ShownMaterial>& materials) {
    std::fprintf(f, "# Materials of the stand-in host's output\nnewmtl %s\nKa 0 0 0\nKd 0.8 0.8 0.8\nKs 0 0 0\nd 1\nillum 1\n",
                 MATERIAL_NAME);
    for (const ShownMaterial& m : materials) {
        std::fprintf(f, "newmtl %s\nKa 0 0 0\nKd %.6g %.6g %.6g\nKs 0 0 0\nd 1\nillum 1\n", mtlName(m.name).c_str(),
                     channel(m.colour.x), channel(m.colour.y), channel(m.colour.z));
        if (!m.texture.empty()) std::fprintf(f, "map_Kd %s\n", objName(m.texture).c_str());
    }
}

// The material of polygon i of object.
std::string materialOf(const ShownObject& object, size_t i) {
    // The list may be empty or shorter than the polygons, so the index is tested before it is
    // used. That also lets writeObj ask for polygon 0 of an object without polygons.
    if (i >= object.polygonMaterials.size() || object.polygonMaterials[i].empty()) return MATERIAL_NAME;
    return mtlName(object.polygonMaterials[i]);
}

}  // namespace

std::string materialPathFor(const std::string& objPath) {
    const std::string suffix = ".obj";
    std::string path = objPath + ".mtl";
    // "a/plant.obj" gives "a/plant.mtl". The match is case-sensitive, so "plant.OBJ" gives
    // "plant.OBJ.mtl".
    if (objPath.size() > suffix.size() && objPath.compare(objPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        path = objPath.substr(0, objPath.size() - suffix.size()) + ".mtl";
    // The name goes on the OBJ's mtllib line, where a blank would end it.
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string out = path.substr(0, nameStart);
    for (size_t i = nameStart; i < path.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(path[i]);
        // Escaping '%' itself keeps names apart: "a b.obj" gives "a%20b.mtl", while "a%20b.obj"
        // gives "a%2520b.mtl".
        if (u <= 0x20 || u == 0x7F || u == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            out += escaped;
        } else {
            out += path[i];
        }
    }
    return out;
}

bool writeObj(const std::vector<ShownObject>& objects, const std::string& objPath, ObjCounts& counts,
              std::string& error, const std::vector<std::string>& inputs,
              const std::vector<ShownMaterial>& materials) {
    counts = ObjCounts();
    const std::string mtlPath = materialPathFor(objPath);
    OutputFiles outputs(inputs);
    // The OBJ must be opened before the MTL, because Commit renames the last opened first.
    std::FILE* f = outputs.Open(objPath, error);
    if (!f) return false;
    std::FILE* mtl = outputs.Open(mtlPath, error);
    if (!mtl) return false;
    writeMaterials(mtl, materials);
    std::fprintf(f, "# Written by the stand-in host\nmtllib %s\n", fileNameOf(mtlPath).c_str());
    long long firstPoint = 1;  // OBJ indices count from 1 across the file
    for (const ShownObject& object : objects) {
        // A usemtl stays in force past the next "o" line, so each object states its material anew.
        // After that, a line is written only when the material changes.
        std::string used = materialOf(object, 0);
        std::fprintf(f, "o %s\nusemtl %s\n", objName(object.name).c_str(), used.c_str());
        ++counts.objects;
        for (const Vector& p : object.points) {
            const double x = coordinate(p.x, counts), y = coordinate(p.y, counts), z = coordinate(p.z, counts);
            std::fprintf(f, "v %.9g %.9g %.9g\n", x, y, z);
        }
        counts.points += static_cast<long>(object.points.size());
        const size_t n = object.points.size();
        for (size_t k = 0; k < object.polygons.size(); ++k) {
            const CPolygon& q = object.polygons[k];
            const bool triangle = q.c == q.d;
            if (!inRange(q.a, n) || !inRange(q.b, n) || !inRange(q.c, n) || !inRange(q.d, n)) {
                ++counts.skippedPolygons;
                // The points stay written and k still advances, so later polygons keep their
                // indices and materials.
                continue;
            }
            const std::string material = materialOf(object, k);
            if (material != used) {
                used = material;
                std::fprintf(f, "usemtl %s\n", used.c_str());
            }
            if (triangle)
                std::fprintf(f, "f %lld %lld %lld\n", firstPoint + q.a, firstPoint + q.b, firstPoint + q.c);
            else
                std::fprintf(f, "f %lld %lld %lld %lld\n", firstPoint + q.a, firstPoint + q.b, firstPoint + q.c,
                             firstPoint + q.d);
            ++counts.polygons;
            counts.corners += triangle ? 3 : 4;
        }
        for (const std::vector<LONG>& line : object.lines) {
            // The size test is needed because all_of is true for an empty list. One bad index
            // drops the whole polyline.
            const bool valid = line.size() >= 2 && std::all_of(line.begin(), line.end(), [n](LONG i) { return inRange(i, n); });
            if (!valid) {
                ++counts.skippedLines;
                continue;
            }
            std::fputc('l', f);
            for (LONG i : line) std::fprintf(f, " %lld", firstPoint + i);
            std::fputc('\n', f);
            ++counts.lines;
            counts.linePoints += static_cast<long>(line.size());
        }
        // Advances by all points written, used or not. After a first object of 4 points, index 0
        // of the second is written as 5.
        firstPoint += static_cast<long long>(n);
    }
    // The material library is renamed into place before the OBJ that names it.
    return outputs.Commit(error);
}

}  // namespace standin
