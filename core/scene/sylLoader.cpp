/*
 * Supplies the steps of the importer that need no concrete builder: import defaults, the test of a
 * file's opening bytes, the material index, the point-list form of a spline and the table of
 * created names. Unless a builder overrides it, a point list is turned into a spline here and
 * handed to the overload the builder implements. What objectRegister stores under a struct name,
 * objectExists answers later.
 */
#include "core/scene/sylLoader.h"

#include <cstring>

#include "core/foundation/splineData.h"

namespace sy {

namespace {
constexpr char FILE_HEADER[] = "Version 0.93";
constexpr unsigned FILE_HEADER_LENGTH = 12;
}  // namespace

ComponentParams systemParams(const std::string& name) {
    ComponentParams params;
    params.name = name;
    return params;
}

std::size_t MaterialLookup::find(const std::vector<SylMaterial>& list, const std::string& name) {
    if (indexed > list.size()) {  // the list was emptied or cut: index it anew
        first.clear();
        indexed = 0;
    }
    // Only new entries are read, and emplace keeps the first position of a repeated name: A, B, A
    // gives A 0 and B 1. Entries already indexed must keep their names, since only a list shorter
    // than indexed starts the index anew.
    for (; indexed < list.size(); ++indexed) first.emplace(list[indexed].name, indexed);
    const auto found = first.find(name);
    return found == first.end() ? list.size() : found->second;
}

SylLoader::~SylLoader() = default;

bool SylLoader::init(ParameterSet& settings, double scale) {
    settings.setFloat(IMPORT_SCALE, scale);
    settings.setInt(2005, 1);
    settings.setBool(2007, false);
    settings.setBool(2008, false);
    settings.setBool(2009, false);
    return true;
}

bool SylLoader::identify(const unsigned char* buffer, unsigned length) const {
    // The length is tested first because memcmp reads all 12 bytes.
    if (buffer == nullptr || length < FILE_HEADER_LENGTH) return false;
    return std::memcmp(buffer, FILE_HEADER, FILE_HEADER_LENGTH) == 0;
}

std::string SylLoader::createSpline(const std::string& name, bool bake, const mt::Matrix& matrix,
                                    ImportSplineType type, bool closed, unsigned subdivision,
                                    const std::vector<mt::Point>& points) {
    SplineData spline;
    const unsigned n = static_cast<unsigned>(points.size());
    if (spline.init(n, 1)) {
        spline.setSegment(0, n, closed);
        for (unsigned i = 0; i < n; ++i) {
            // A single point has no parameter range: it sits at 0.
            const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
            spline.setLinearPoint(i, t, points[i]);
        }
    }
    spline.finish();
    return createSpline(name, bake, matrix, type, subdivision, spline);
}

std::string SylLoader::objectExists(const std::string& structName) const {
    if (structName.empty()) return std::string();
    const auto found = registry.find(structName);
    return found == registry.end() ? std::string() : found->second;
}

bool SylLoader::objectRegister(const std::string& structName, const std::string& createdName) {
    if (structName.empty() || createdName.empty()) return false;
    // The answer is true even when the struct already had an entry and createdName was not stored.
    registry.emplace(structName, createdName);
    return true;
}

}  // namespace sy
