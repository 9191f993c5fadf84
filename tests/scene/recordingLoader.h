/*
 * Turns the calls of a loader into comparable text, so that a test can state a whole hook call as
 * one string. The plain create hooks write their arguments into a line and go through made, the
 * hooks taking ComponentParams go through classic, and both end in log, which appends to calls.
 * What would be too long for a line, such as curves, points and spines, is copied into the same
 * RecordedCall. The answer is looked up after recording, so a hook set to fail leaves its call
 * behind too. Nothing is registered, and names are answered as often as they are asked for.
 */
#pragma once
// A builder that records every hook call: one line per call with its name and its scalar
// arguments, and beside it the matrices, curves, points and spine it was handed, for the tests to
// look at. Create hooks answer the requested name (or one set per name in `answers`, where the
// empty string makes the hook fail); `links` keeps what insertUnder was asked.

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/foundation/splineData.h"
#include "core/scene/sylLoader.h"

// log fills this by position, with the line first and empty values for the rest. Keep line as the
// first member, and extend that initializer when a member is added.
struct RecordedCall {
    std::string line;
    // Filled by the hooks that take ComponentParams and left at its default by the others.
    sy::ComponentParams params;
    // Holds the one matrix of the call, or nothing for hooks without a matrix, such as createArc
    // and createVariation.
    std::vector<mt::Matrix> matrices;
    std::vector<sy::CurveParam> curves;
    std::vector<mt::Point> points;  // a spline's linear points, a revo's or patch's points
    std::vector<double> parameters; // a spline's linear point parameters
    // A copy, so it stays readable after the loader's own record is gone; it is a default spine
    // for hooks that take none.
    sy::ClassicSpline spine;
};

// "%g", with -0 written as 0.
inline std::string num(double v) {
    // Room enough for the longest text %g gives, such as -1.79769e+308. It keeps six significant
    // digits, so 1.5707963 becomes 1.5708; finer differences have to be checked on the recorded
    // values, not on the line.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v == 0.0 ? 0.0 : v);
    return text;
}
inline std::string flagText(bool b) { return b ? "true" : "false"; }
// "I" for the identity, else the 16 elements (within 1e-12 of 0 written as 0).
inline std::string matrixText(const mt::Matrix& m) {
    // A matrix that does not compare equal to the default one is written out in full, even if its
    // rounded elements look like the identity.
    if (m == mt::Matrix()) return "I";
    std::string out = "[";
    // A quarter turn leaves about 6e-17 where cos(pi / 2) should be 0. Writing such remainders as
    // 0 keeps the expected lines short and independent of rounding in the last bits.
    for (int k = 0; k < 16; ++k) out += (k ? " " : "") + num(std::fabs(m.m[k]) < 1e-12 ? 0.0 : m.m[k]);
    return out + "]";
}

class RecordingLoader : public sy::SylLoader {
public:
    std::vector<RecordedCall> calls;
    std::map<std::string, std::string> answers;  // requested name to the name answered
    // What insertUnder returns. The link is logged for either value, so a test can watch how the
    // caller goes on after a refusal.
    bool insertAnswer = true;
    // What addMaterial returns; the material is logged and kept even when this is false.
    bool materialAnswer = true;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const RecordedCall& c : calls) out.push_back(c.line);
        return out;
    }
    // Returns the first line that starts with the prefix. Include the opening parenthesis where
    // one hook's name begins another's: "createClassicSimple" also matches
    // createClassicSimpleAttractor, "createClassicSimple(" does not. The pointer may dangle after
    // the next hook call.
    const RecordedCall* find(const std::string& prefix) const {
        for (const RecordedCall& c : calls)
            if (c.line.compare(0, prefix.size(), prefix) == 0) return &c;
        return nullptr;
    }

    // log returns nothing; the comma operator runs it and then yields true as the hook's answer.
    bool setNFrames(int frames) override { return log("setNFrames(" + std::to_string(frames) + ")"), true; }
    bool setBackgroundColor(const mt::Color& c) override {
        return log("setBackgroundColor(" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ")"), true;
    }
    // The line shows the name asked for and the material's own name side by side, which may
    // differ. The whole material goes to materialsAdded.
    bool addMaterial(const std::string& name, const sy::SylMaterial& m, const mt::Vector& scale,
                     const mt::Vector& offset, int index) override {
        log("addMaterial(" + name + ", " + m.name + ", scale " + vec(scale) + ", offset " + vec(offset) + ", " +
            std::to_string(index) + ")");
        materialsAdded.push_back(m);
        return materialAnswer;
    }
    // Here the text carries its own closing parenthesis, because it goes to log directly.
    bool insertUnder(const std::string& child, const std::string& parent) override {
        log("insertUnder(" + child + ", " + parent + ")");
        return insertAnswer;
    }
    // Text passed to made has no closing parenthesis, since record adds it. The mesh itself leaves
    // no trace in the record.
    std::string createMesh(const std::string& name, bool hide, const mt::Matrix& m, const sy::IMesh&,
                           bool smooth) override {
        return made(name, "createMesh(" + name + ", " + flagText(hide) + ", " + matrixText(m) + ", " + flagText(smooth),
                    {m});
    }
    using sy::SylLoader::createSpline;
    // Uses record and answer separately instead of made, because the points have to be added to
    // the call between the two.
    std::string createSpline(const std::string& name, bool bake, const mt::Matrix& m, sy::ImportSplineType type,
                             unsigned subdivision, const sy::Spline& spline) override {
        std::string segments;
        // One entry per segment, its point count followed by c for closed or o for open: a closed
        // segment of two points gives "segments 2c". A spline without segments gives the bare
        // word.
        for (unsigned s = 0; s < spline.getSegmentCount(); ++s)
            segments += " " + std::to_string(spline.getSegmentPointCount(s)) + (spline.isSegmentClosed(s) ? "c" : "o");
        RecordedCall& c = record(name, "createSpline(" + name + ", " + flagText(bake) + ", " + matrixText(m) + ", " +
                                            std::to_string(type) + ", " + std::to_string(subdivision) + ", segments" +
                                            segments + ", points " + std::to_string(spline.getLinearPointCount()),
                                 {m});
        // The line holds only the number of points. Positions and parameters are kept in two lists
        // with the same index, so parameters[i] belongs to points[i].
        for (unsigned i = 0; i < spline.getLinearPointCount(); ++i) {
            double u = 0.0;
            mt::Point p;
            spline.getLinearPoint(i, u, p);
            c.points.push_back(p);
            c.parameters.push_back(u);
        }
        return answer(name);
    }
    std::string createBox(const std::string& name, const mt::Matrix& m, double size, int sub) override {
        return made(name, "createBox(" + name + ", " + matrixText(m) + ", " + num(size) + ", " + std::to_string(sub), {m});
    }
    // Height comes before radius here, the other way round from createCylinder: the same
    // unit-sized shape reads 100, 50 for a cone and 50, 100 for a cylinder.
    std::string createCone(const std::string& name, const mt::Matrix& m, double height, double radius, int a, int b,
                           int c) override {
        return made(name, "createCone(" + name + ", " + matrixText(m) + ", " + num(height) + ", " + num(radius) + ", " +
                              std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c),
                    {m});
    }
    std::string createCylinder(const std::string& name, const mt::Matrix& m, double radius, double height,
                               int segments) override {
        return made(name, "createCylinder(" + name + ", " + matrixText(m) + ", " + num(radius) + ", " + num(height) +
                              ", " + std::to_string(segments),
                    {m});
    }
    std::string createSphere(const std::string& name, const mt::Matrix& m, double radius, int segments) override {
        return made(name, "createSphere(" + name + ", " + matrixText(m) + ", " + num(radius) + ", " +
                              std::to_string(segments),
                    {m});
    }
    // The orientation is written as a plain number ahead of the size, so "4, 100, 2" means
    // orientation 4, size 100 and 2 subdivisions.
    std::string createPlane(const std::string& name, const mt::Matrix& m, int orientation, double size,
                            int sub) override {
        return made(name, "createPlane(" + name + ", " + matrixText(m) + ", " + std::to_string(orientation) + ", " +
                              num(size) + ", " + std::to_string(sub),
                    {m});
    }
    std::string createDisk(const std::string& name, const mt::Matrix& m, double radius, int segments) override {
        return made(name, "createDisk(" + name + ", " + matrixText(m) + ", " + num(radius) + ", " +
                              std::to_string(segments),
                    {m});
    }
    std::string createCircle(const std::string& name, const mt::Matrix& m, double radius, int segments) override {
        return made(name, "createCircle(" + name + ", " + matrixText(m) + ", " + num(radius) + ", " +
                              std::to_string(segments),
                    {m});
    }
    // There is no matrix among the arguments, so the empty list leaves matrices empty, and
    // matrices[0] must not be read for an arc.
    std::string createArc(const std::string& name, double a, double b, double c, double d) override {
        return made(name, "createArc(" + name + ", " + num(a) + ", " + num(b) + ", " + num(c) + ", " + num(d), {});
    }
    std::string createAttractorPrim(const std::string& name, const mt::Matrix& m, double a, double b,
                                    int c) override {
        return made(name, "createAttractorPrim(" + name + ", " + matrixText(m) + ", " + num(a) + ", " + num(b) + ", " +
                              std::to_string(c),
                    {m});
    }
    std::string createVariation(const std::string& name, int mode, int seed, int index) override {
        return made(name, "createVariation(" + name + ", " + std::to_string(mode) + ", " + std::to_string(seed) + ", " +
                              std::to_string(index),
                    {});
    }
    // Nothing follows the name here, so the rest is empty and the line is "createClassicSimple(X)"
    // for an object X that is not hidden.
    std::string createClassicSimple(const sy::ComponentParams& p) override { return classic(p, "createClassicSimple", ""); }
    // The rest starts with its own ", " because classic joins it straight to the name: method 2
    // gives "createClassicPruning(X, 2)".
    std::string createClassicPruning(const sy::ComponentParams& p, int method) override {
        return classic(p, "createClassicPruning", ", " + std::to_string(method));
    }
    std::string createClassicAttractor(const sy::ComponentParams& p) override {
        return classic(p, "createClassicAttractor", "");
    }
    std::string createClassicSimpleAttractor(const sy::ComponentParams& p, double a, double b, int c) override {
        return classic(p, "createClassicSimpleAttractor", ", " + num(a) + ", " + num(b) + ", " + std::to_string(c));
    }
    // The {} fills the place of the curves so that the points reach their own parameter. The line
    // shows how many there are, the record holds their positions.
    std::string createClassicHyperpatch(const sy::ComponentParams& p, const std::vector<mt::Point>& pts) override {
        return classic(p, "createClassicHyperpatch", ", " + std::to_string(pts.size()) + " points", {}, pts);
    }
    std::string createClassicRevo(const sy::ComponentParams& p, const std::string& profile,
                                  const std::vector<mt::Point>& pts, const sy::CurveParam& c1) override {
        return classic(p, "createClassicRevo", ", " + profile + ", " + std::to_string(pts.size()) + " points", {c1}, pts);
    }
    // Curves are stored from index 0, so c1 is curves[0] and c4 is curves[3]; the line does not
    // mention them.
    std::string createClassicHydra(const sy::ComponentParams& p, double n1, double n2, const sy::CurveParam& c1,
                                   const sy::CurveParam& c2, const sy::CurveParam& c3,
                                   const sy::CurveParam& c4) override {
        return classic(p, "createClassicHydra", ", " + num(n1) + ", " + num(n2), {c1, c2, c3, c4});
    }
    std::string createClassicWreath(const sy::ComponentParams& p, double n1, double n2) override {
        return classic(p, "createClassicWreath", ", " + num(n1) + ", " + num(n2));
    }
    std::string createClassicPhiball(const sy::ComponentParams& p, double n1, double n2, double n3, double n4,
                                     const sy::CurveParam& c1, const sy::CurveParam& c2, const sy::CurveParam& c3,
                                     const sy::CurveParam& c4) override {
        return classic(p, "createClassicPhiball", ", " + num(n1) + ", " + num(n2) + ", " + num(n3) + ", " + num(n4),
                       {c1, c2, c3, c4});
    }
    // The flag f3 comes last in the arguments and is written after the spine, while the curves
    // between them go only into the list. The spine is passed on as a pointer and copied before
    // the hook returns.
    std::string createClassicHorn(const sy::ComponentParams& p, const std::string& profile, double n1, double n2,
                                  double n3, double n4, bool f1, bool f2, const sy::ClassicSpline& spine,
                                  const sy::CurveParam& c1, const sy::CurveParam& c2, const sy::CurveParam& c3,
                                  const sy::CurveParam& c4, const sy::CurveParam& c5, const sy::CurveParam& c6,
                                  const sy::CurveParam& c7, const sy::CurveParam& c8, const sy::CurveParam& c9,
                                  const sy::CurveParam& c10, const sy::CurveParam& c11, const sy::CurveParam& c12,
                                  bool f3) override {
        return classic(p, "createClassicHorn",
                       ", " + profile + ", " + num(n1) + ", " + num(n2) + ", " + num(n3) + ", " + num(n4) + ", " +
                           flagText(f1) + ", " + flagText(f2) + ", spine " + std::to_string(spine.controlPoints.size()) +
                           ", " + flagText(f3),
                       {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12}, {}, &spine);
    }
    // Thirteen curves, one more than the horn and the tree, so curves[12] exists only for a leaf.
    std::string createClassicLeaf(const sy::ComponentParams& p, const std::string& profile, bool f1, double n1,
                                  double n2, double n3, bool f2, const sy::ClassicSpline& spine,
                                  const sy::CurveParam& c1, const sy::CurveParam& c2, const sy::CurveParam& c3,
                                  const sy::CurveParam& c4, const sy::CurveParam& c5, const sy::CurveParam& c6,
                                  const sy::CurveParam& c7, const sy::CurveParam& c8, const sy::CurveParam& c9,
                                  const sy::CurveParam& c10, const sy::CurveParam& c11, const sy::CurveParam& c12,
                                  const sy::CurveParam& c13) override {
        return classic(p, "createClassicLeaf",
                       ", " + profile + ", " + flagText(f1) + ", " + num(n1) + ", " + num(n2) + ", " + num(n3) + ", " +
                           flagText(f2) + ", spine " + std::to_string(spine.controlPoints.size()),
                       {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13}, {}, &spine);
    }
    // Numbers, curves and keys alternate in the argument list but not in the record: the line
    // shows n5 and n6 next to each other although c1 and c2 stand between them, and the curves run
    // through from c1 to c12. k1 and k2 are printed as plain integers.
    std::string createClassicTree(const sy::ComponentParams& p, const std::string& profile, double n1, double n2,
                                  double n3, double n4, bool f1, double n5, const sy::CurveParam& c1,
                                  const sy::CurveParam& c2, double n6, const sy::CurveParam& c3,
                                  const sy::CurveParam& c4, const sy::CurveParam& c5, const sy::CurveParam& c6,
                                  const sy::CurveParam& c7, const sy::CurveParam& c8, const sy::CurveParam& c9,
                                  std::uint16_t k1, const sy::CurveParam& c10, const sy::CurveParam& c11,
                                  std::uint16_t k2, const sy::ClassicSpline& spine, const sy::CurveParam& c12,
                                  bool f2) override {
        return classic(p, "createClassicTree",
                       ", " + profile + ", " + num(n1) + ", " + num(n2) + ", " + num(n3) + ", " + num(n4) + ", " +
                           flagText(f1) + ", " + num(n5) + ", " + num(n6) + ", " + std::to_string(k1) + ", " +
                           std::to_string(k2) + ", spine " + std::to_string(spine.controlPoints.size()) + ", " +
                           flagText(f2),
                       {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12}, {}, &spine);
    }

    // Copies in the order of the addMaterial calls, for tests that look at more than the name in
    // the line.
    std::vector<sy::SylMaterial> materialsAdded;

private:
    static std::string vec(const mt::Vector& v) { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }
    // The one place where calls grows. Any reference or pointer into calls taken earlier may be
    // invalid afterwards.
    void log(const std::string& line) { calls.push_back(RecordedCall{line, {}, {}, {}, {}, {}, {}}); }
    // An entry holding the empty string is returned as it is, which is how a test makes a create
    // hook fail. const, and without any memory of names answered before.
    std::string answer(const std::string& name) const {
        const auto found = answers.find(name);
        return found == answers.end() ? name : found->second;
    }
    // The name is accepted but not stored apart from the line. The reference returned is good
    // until the next call is logged, which lets createSpline add its points.
    RecordedCall& record(const std::string&, const std::string& line, std::vector<mt::Matrix> matrices) {
        log(line + ")");
        calls.back().matrices = std::move(matrices);
        return calls.back();
    }
    // Records first and answers afterwards, so the line shows the requested name even where the
    // answer is a different one.
    std::string made(const std::string& name, const std::string& line, std::vector<mt::Matrix> matrices) {
        record(name, line, std::move(matrices));
        return answer(name);
    }
    // Writes ", hidden" only for a hidden object and nothing otherwise: a hidden W with 3 and 1.5
    // gives "createClassicWreath(W, hidden, 3, 1.5)". The matrix does not appear in the line,
    // unlike for the simple shapes; look for it in matrices or params.
    std::string classic(const sy::ComponentParams& p, const char* hook, const std::string& rest,
                        std::vector<sy::CurveParam> curves = {}, const std::vector<mt::Point>& points = {},
                        const sy::ClassicSpline* spine = nullptr) {
        log(std::string(hook) + "(" + p.name + (p.hide ? ", hidden" : "") + rest + ")");
        RecordedCall& c = calls.back();
        c.params = p;
        c.matrices = {p.matrix};
        c.curves = std::move(curves);
        c.points = points;
        // Null for hooks without a spine, which then keep the default one from log.
        if (spine) c.spine = *spine;
        return answer(p.name);
    }
};
