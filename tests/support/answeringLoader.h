/*
 * Overrides the scene builder's hooks with stubs that ignore geometry, curves and settings and
 * only give an answer. The create hooks pass the requested name through the virtual made(), so a
 * derived builder can change or observe those answers in one place. The hooks that return bool do
 * not go through made(); watching them takes an override of the hook itself.
 */
#pragma once
// A scene builder that makes nothing: every create hook answers made(requested name), which by
// default is the name itself, and links and materials are accepted. A base for builders that
// only watch the calls (a benchmark's, a fuzz target's).

#include <string>
#include <vector>

#include "core/scene/sylLoader.h"

// The aliases are public, so derived builders can use them in their own overrides. They name the
// same types as the base signatures, so override still matches.
class AnsweringLoader : public sy::SylLoader {
public:
    using Name = const std::string&;
    using M = const mt::Matrix&;
    using C = const sy::CurveParam&;
    using P = const sy::ComponentParams&;

    // The bool hooks answer true whatever they are given, so a caller never sees a refusal from
    // them.
    bool setNFrames(int) override { return true; }
    bool setBackgroundColor(const mt::Color&) override { return true; }
    bool addMaterial(Name, const sy::SylMaterial&, const mt::Vector&, const mt::Vector&, int) override { return true; }
    bool insertUnder(Name, Name) override { return true; }
    // The default made() returns the name unchanged, even when it is empty or was used before: two
    // requests for "leaf" both get "leaf". Nothing here makes names unique. made() sees only the
    // name, so a builder that needs the matrix or the mesh has to override this hook.
    std::string createMesh(Name n, bool, M, const sy::IMesh&, bool) override { return made(n); }
    using sy::SylLoader::createSpline;
    // Declaring this overload alone would hide the base's other createSpline overloads from calls
    // made on this class; the using-declaration keeps them visible.
    std::string createSpline(Name n, bool, M, sy::ImportSplineType, unsigned, const sy::Spline&) override {
        return made(n);
    }
    std::string createBox(Name n, M, double, int) override { return made(n); }
    std::string createCone(Name n, M, double, double, int, int, int) override { return made(n); }
    std::string createCylinder(Name n, M, double, double, int) override { return made(n); }
    std::string createSphere(Name n, M, double, int) override { return made(n); }
    std::string createPlane(Name n, M, int, double, int) override { return made(n); }
    std::string createDisk(Name n, M, double, int) override { return made(n); }
    std::string createCircle(Name n, M, double, int) override { return made(n); }
    std::string createArc(Name n, double, double, double, double) override { return made(n); }
    std::string createAttractorPrim(Name n, M, double, double, int) override { return made(n); }
    std::string createVariation(Name n, int, int, int) override { return made(n); }
    // The classic hooks take the requested name from the component parameters instead of a
    // separate argument.
    std::string createClassicSimple(P p) override { return made(p.name); }
    std::string createClassicPruning(P p, int) override { return made(p.name); }
    std::string createClassicAttractor(P p) override { return made(p.name); }
    std::string createClassicSimpleAttractor(P p, double, double, int) override { return made(p.name); }
    std::string createClassicHyperpatch(P p, const std::vector<mt::Point>&) override { return made(p.name); }
    // The additional Name argument is ignored here and in the horn, leaf and tree hooks; the
    // answer comes from p.name.
    std::string createClassicRevo(P p, Name, const std::vector<mt::Point>&, C) override { return made(p.name); }
    std::string createClassicHydra(P p, double, double, C, C, C, C) override { return made(p.name); }
    std::string createClassicWreath(P p, double, double) override { return made(p.name); }
    std::string createClassicPhiball(P p, double, double, double, double, C, C, C, C) override { return made(p.name); }
    std::string createClassicHorn(P p, Name, double, double, double, double, bool, bool, const sy::ClassicSpline&, C, C,
                                  C, C, C, C, C, C, C, C, C, C, bool) override {
        return made(p.name);
    }
    std::string createClassicLeaf(P p, Name, bool, double, double, double, bool, const sy::ClassicSpline&, C, C, C, C,
                                  C, C, C, C, C, C, C, C, C) override {
        return made(p.name);
    }
    std::string createClassicTree(P p, Name, double, double, double, double, bool, double, C, C, double, C, C, C, C,
                                  C, C, C, std::uint16_t, C, C, std::uint16_t, const sy::ClassicSpline&, C,
                                  bool) override {
        return made(p.name);
    }

protected:
    // The name a create hook answers for the requested one.
    virtual std::string made(const std::string& name) { return name; }
};
