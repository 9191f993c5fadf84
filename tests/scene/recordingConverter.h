/*
 * Stands in for a building host in conversion tests, so that what a conversion asked for can be
 * checked without one. A hook that is recorded appends its call first, fills in the arguments and
 * then settles the name to answer, so a request that fails can still be looked at. The names
 * answered form a small registry, which decides whether a Branch finds its path and whether an
 * object can be freed. Splines go one step further: their points are kept under the answered name
 * and come back from getObject as a line object. Answers and names registered by hand have to be
 * in place before the conversion runs.
 */
#pragma once
// A converting builder that keeps in memory what its hooks were asked: one ConverterCall per hook
// with the names, numbers, flags, ints, curves and points in argument order. Created objects are
// registered under the requested name (or the one set in `answers`, where the empty string makes
// the hook fail); a Branch without a registered path makes nothing, as the host builder does.
// Splines are kept so that getObject can show them as lines.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/baseNode.h"
#include "core/foundation/mesh.h"
#include "core/scene/sylToSy4Loader.h"
#include "tests/support/splineBuilder.h"

// One record type serves all recorded hooks, so a hook fills only the lists it needs and the rest
// stay empty. Arguments are sorted by kind and keep their order within the kind: for
// createPhyllotaxis, numbers holds count and blend although a curve pair stands between them.
struct ConverterCall {
    std::string hook;
    std::string name;  // the name asked for
    sy::ComponentParams params;
    // Set by createMesh and createSpline; hooks that take ComponentParams leave it at the default
    // and keep what they were given in params.
    mt::Matrix matrix;
    std::vector<std::string> names;  // profile and path, or child and parent
    std::vector<double> numbers;
    std::vector<bool> flags;
    std::vector<int> ints;
    std::vector<sy::CurveParam> curves;
    std::vector<mt::Point> points;
    unsigned polygons = 0;  // of a mesh
};

// The recorded Branch by meaning.
struct BranchRequest {
    // Holds a reference, not a copy. It ends with the call it was made from, and a further
    // recorded hook may move the calls vector's elements, so build it after the conversion is
    // finished. The accessors index without a check and fit only a createBranch call; a createMesh
    // call, for example, has just two flags.
    explicit BranchRequest(const ConverterCall& c) : call(c) {}
    const ConverterCall& call;
    double length() const { return call.numbers[0]; }
    // Second in numbers although several flags and a curve lie between the two arguments, because
    // only doubles are counted here.
    double nodeCount() const { return call.numbers[1]; }
    // The flag indices follow the list written in createBranch: f1106, f1114, f1134, pairs, f1302,
    // f1323, f1330. Changing that list shifts the meaning of these accessors without a compile
    // error.
    bool growthUsesContext() const { return call.flags[0]; }
    bool thicknessUsesContext() const { return call.flags[1]; }
    bool nodeThickness() const { return call.flags[2]; }
    bool pairs() const { return call.flags[3]; }
    bool nodeCountUsesContext() const { return call.flags[4]; }
    bool useGrowth() const { return call.flags[5]; }
    bool useDensity() const { return call.flags[6]; }
    // The curve indices depend in the same way on the list in createBranch, which starts with
    // thickness and ends with density.
    const sy::CurveParam& thickness() const { return call.curves[0]; }
    const sy::CurveParam& angle() const { return call.curves[1]; }
    const sy::CurveParam& growth() const { return call.curves[2]; }
    const sy::CurveParam& flap() const { return call.curves[3]; }
    const sy::CurveParam& distribution() const { return call.curves[4]; }
    const sy::CurveParam& nodeScale() const { return call.curves[5]; }
    const sy::CurveParam& screw() const { return call.curves[6]; }
    const sy::CurveParam& density() const { return call.curves[7]; }
    int preset() const { return call.ints[0]; }
};

// A registered spline shown as a line; owns its copy of the points.
class RecordedLine : public sy::BaseNode {
public:
    // Builds one open segment through the points with evenly spaced parameters: three points get
    // 0, 0.5 and 1. A single point gets 0, since i / (n - 1) would be 0 / 0 there, and with no
    // points the loop does nothing. Closed segments, several segments and the original parameters
    // of the recorded spline are not reproduced.
    explicit RecordedLine(const std::vector<mt::Point>& points) {
        const unsigned n = static_cast<unsigned>(points.size());
        _spline.init(n, 1);
        _spline.setSegment(0, n, false);
        for (unsigned i = 0; i < n; ++i) _spline.setLinearPoint(i, n > 1 ? double(i) / (n - 1) : 0.0, points[i]);
        _spline.finish();
    }
    std::string getName() const override { return "line"; }
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return mt::Matrix(); }
    // The pointer leads into this object, so the caller has to keep the object from getObject
    // alive while it reads the spline.
    const sy::Spline* getObjSpline() const override { return &_spline; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }

private:
    LinearSpline _spline;
};

class RecordingConverter : public sy::SylToSy4Loader {
public:
    std::vector<ConverterCall> calls;
    // Maps a requested name to the one answered. Names without an entry are answered as they are.
    std::map<std::string, std::string> answers;
    // A test may insert a name here itself, which lets a Branch find a path that no hook has made.
    std::set<std::string> registered;
    // Keyed by the answered name, not the requested one, as that is what a conversion has in hand
    // when it calls getObject.
    std::map<std::string, std::vector<mt::Point>> splines;
    // Names in the order they were freed; a failed freeObject leaves no trace here.
    std::vector<std::string> freed;

    // "hook(name)" per call, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const ConverterCall& c : calls) out.push_back(c.hook + "(" + c.name + ")");
        return out;
    }
    // The n-th call of the hook, null when there is none.
    const ConverterCall* find(const std::string& hook, unsigned n = 0) const {
        // n is counted down only on a match, because && evaluates its right side only then. For
        // find("createNull", 1) the first createNull takes n from 1 to 0 and the second one is
        // returned. The pointer may dangle once another hook is recorded.
        for (const ConverterCall& c : calls)
            if (c.hook == hook && n-- == 0) return &c;
        return nullptr;
    }
    // The first createBranch call, also when that hook answered the empty string. Without any such
    // call this dereferences null, so check find first where that can happen.
    const ConverterCall& branch() const { return *find("createBranch"); }

    bool setNFrames(int) override { return true; }
    bool setBackgroundColor(const mt::Color&) override { return true; }
    bool addMaterial(const std::string&, const sy::SylMaterial&, const mt::Vector&, const mt::Vector&, int) override {
        return true;
    }
    // Neither name is looked up, so linking unregistered objects succeeds as well; a test has to
    // compare names itself.
    bool insertUnder(const std::string& child, const std::string& parent) override {
        ConverterCall& c = record("insertUnder", child);
        c.names = {child, parent};
        return true;
    }
    std::string createMesh(const std::string& name, bool hide, const mt::Matrix& matrix, const sy::IMesh& mesh,
                           bool smooth) override {
        ConverterCall& c = record("createMesh", name);
        c.matrix = matrix;
        c.flags = {hide, smooth};
        // Only the polygon count is taken from the mesh, read during the call, since the mesh
        // belongs to the caller.
        c.polygons = mesh.getPolyCount();
        return made(name);
    }
    using sy::SylLoader::createSpline;
    // Overriding this one overload would hide the others of the base class, which is why the
    // using-declaration stands before it.
    std::string createSpline(const std::string& name, bool bake, const mt::Matrix& matrix, sy::ImportSplineType type,
                             unsigned subdivision, const sy::Spline& spline) override {
        ConverterCall& c = record("createSpline", name);
        c.matrix = matrix;
        c.flags = {bake};
        c.ints = {static_cast<int>(type), static_cast<int>(subdivision)};
        for (unsigned i = 0; i < spline.getLinearPointCount(); ++i) {
            double u = 0.0;
            mt::Point p;
            // The parameter u has to be received but is not stored, and so RecordedLine spaces its
            // points anew.
            spline.getLinearPoint(i, u, p);
            c.points.push_back(p);
        }
        const std::string answered = made(name);
        // A failed hook leaves no spline behind. The reference c is still good at this point
        // because made does not add to calls.
        if (!answered.empty()) splines[answered] = c.points;
        return answered;
    }
    // The simple shapes register their name but make no entry in calls, so a box shows up in
    // registered and not in lines(). createArc is the exception among them.
    std::string createBox(const std::string& name, const mt::Matrix&, double, int) override { return made(name); }
    std::string createCone(const std::string& name, const mt::Matrix&, double, double, int, int, int) override {
        return made(name);
    }
    std::string createCylinder(const std::string& name, const mt::Matrix&, double, double, int) override {
        return made(name);
    }
    std::string createSphere(const std::string& name, const mt::Matrix&, double, int) override { return made(name); }
    std::string createPlane(const std::string& name, const mt::Matrix&, int, double, int) override {
        return made(name);
    }
    std::string createDisk(const std::string& name, const mt::Matrix&, double, int) override { return made(name); }
    std::string createCircle(const std::string& name, const mt::Matrix&, double, int) override { return made(name); }
    std::string createArc(const std::string& name, double radius, double start, double end, double offset) override {
        ConverterCall& c = record("createArc", name);
        c.numbers = {radius, start, end, offset};
        return made(name);
    }
    std::string createAttractorPrim(const std::string& name, const mt::Matrix&, double, double, int) override {
        return made(name);
    }
    std::string createVariation(const std::string& name, int, int, int) override { return made(name); }

    std::string createNull(const sy::ComponentParams& params) override {
        record("createNull", params.name).params = params;
        return made(params.name);
    }
    // The arguments are regrouped by kind into the order that BranchRequest reads.
    std::string createBranch(const sy::ComponentParams& params, const std::string& profile, const std::string& path,
                             double length, bool f1106, bool f1114, bool f1134, const sy::CurveParam& thickness,
                             double nodeCount, bool pairs, bool f1302, const sy::CurveParam& angle, bool f1323,
                             const sy::CurveParam& growth, const sy::CurveParam& flap,
                             const sy::CurveParam& distribution, const sy::CurveParam& nodeScale,
                             const sy::CurveParam& screw, bool f1330, const sy::CurveParam& density,
                             int preset) override {
        ConverterCall& c = record("createBranch", params.name);
        c.params = params;
        c.names = {profile, path};
        c.numbers = {length, nodeCount};
        c.flags = {f1106, f1114, f1134, pairs, f1302, f1323, f1330};
        c.curves = {thickness, angle, growth, flap, distribution, nodeScale, screw, density};
        c.ints = {preset};
        // The check comes after recording, so branch() can still show a request whose path was
        // missing. An entry in answers is not consulted in that case.
        if (registered.count(path) == 0) return std::string();
        return made(params.name);
    }
    std::string createPhyllotaxis(const sy::ComponentParams& params, const std::string& path, double count,
                                  const sy::CurveParam& divergence, const sy::CurveParam& scale, double blend,
                                  bool roundUp, bool makesMesh, const sy::CurveParam& tilt, bool follow) override {
        ConverterCall& c = record("createPhyllotaxis", params.name);
        c.params = params;
        c.names = {path};
        c.numbers = {count, blend};
        c.flags = {roundUp, makesMesh, follow};
        c.curves = {divergence, scale, tilt};
        // Unlike createBranch, this asks only for a path name that is not empty; whether it is
        // registered makes no difference.
        if (path.empty()) return std::string();
        return made(params.name);
    }
    std::string createHydra(const sy::ComponentParams& params, double count, double armLength, bool roundUp,
                            const sy::CurveParam& angle, const sy::CurveParam& twist, int mode,
                            const sy::CurveParam& spin, const sy::CurveParam& scale) override {
        ConverterCall& c = record("createHydra", params.name);
        c.params = params;
        c.numbers = {count, armLength};
        c.flags = {roundUp};
        c.ints = {mode};
        c.curves = {angle, twist, spin, scale};
        return made(params.name);
    }
    std::string createTropism(const std::string& name, int mode, int axis, const sy::CurveParam& strength) override {
        ConverterCall& c = record("createTropism", name);
        c.ints = {mode, axis};
        c.curves = {strength};
        return made(name);
    }
    std::string createCurvature(const std::string& name, double steps, bool roundUp, double advance, double length,
                                const sy::CurveParam& rotX, const sy::CurveParam& rotY, const sy::CurveParam& rotZ,
                                const sy::CurveParam& moveX, const sy::CurveParam& moveY,
                                const sy::CurveParam& moveZ) override {
        ConverterCall& c = record("createCurvature", name);
        c.numbers = {steps, advance, length};
        c.flags = {roundUp};
        c.curves = {rotX, rotY, rotZ, moveX, moveY, moveZ};
        // An empty name fails here even if answers holds an entry for it.
        if (name.empty()) return std::string();
        return made(name);
    }
    std::string createFFD(const sy::ComponentParams& params, const std::vector<mt::Point>& points) override {
        ConverterCall& c = record("createFFD", params.name);
        c.params = params;
        c.points = points;
        return made(params.name);
    }
    // Only splines can be fetched: a registered box or mesh gives null. Each call builds a new
    // object that the caller owns, with its own copy of the points.
    std::unique_ptr<sy::BaseNode> getObject(const std::string& name) const override {
        const auto found = splines.find(name);
        if (found == splines.end()) return nullptr;
        return std::make_unique<RecordedLine>(found->second);
    }
    // Works once per registered name: a second call, or one for an unknown name, answers false and
    // changes nothing. A spline is dropped together with its name, so getObject gives null for it
    // from then on.
    bool freeObject(const std::string& name) override {
        if (registered.erase(name) == 0) return false;
        splines.erase(name);
        freed.push_back(name);
        return true;
    }

    // The settings switches, as the conversions read them.
    bool settingSeen(long id) const { return setting(id); }
    double scaleSeen() const { return importScale(); }

private:
    // The reference points at the last element of calls and holds only until the next record, so a
    // hook has to finish filling it before another one is recorded. The name stored is the
    // requested one.
    ConverterCall& record(const std::string& hook, const std::string& name) {
        calls.push_back(ConverterCall());
        calls.back().hook = hook;
        calls.back().name = name;
        return calls.back();
    }
    // With answers["A"] = "A_2" a request for A registers and returns A_2, and A itself stays
    // unknown. An empty answer registers nothing. Asking twice for one name gives the same name
    // again, as no suffix is added.
    std::string made(const std::string& name) {
        const auto found = answers.find(name);
        const std::string answered = found == answers.end() ? name : found->second;
        if (!answered.empty()) registered.insert(answered);
        return answered;
    }
};
