#pragma once
// A scripted component and the generator plug-in built on it, for tests and benchmarks of
// the generator base. The script says which flags the children get, whether a quad is
// written and which link types are produced; the record keeps what the last evaluation saw.

#include <new>
#include <vector>

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/simple.h"
#include "core/components/tropism.h"
#include "core/foundation/baseMatrix.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/patchWriter.h"
#include "core/foundation/spline.h"
#include "host/interface/registry.h"
#include "host/interface/timer.h"
#include "host/standin/timer.h"

enum : LONG {
    TEST_GENERATOR_ID = 1990001,
    TEST_DEFORMER_ID = 1990002,
    TEST_GENERATOR_DEFAULT = 9100,  // int written by init: the unit length
    TEST_GENERATOR_QUAD_X = 9101,   // real: x offset of the quad, plus 1000 times the copy's index 6001
};

struct TestGeneratorScript {
    // One flag per child; children past the end get no flag at all.
    std::vector<sy::LinkTypeFlag> flags;
    bool writesQuad = true;
    bool makesMesh = false;
    int produces = sy::LINK_OBJECT | sy::LINK_NODES | sy::LINK_TIP | sy::LINK_STANDARD;
    int links = 3;  // per produced segment, at x = 0, 100, 200, ... in core space
    int segments = 1;  // produced per link type, as a path of that many segments gives them
    int advanceTimer = 0;  // ms the stand-in's clock moves on at every evaluation
    bool outOfMemory = false;  // the evaluation throws std::bad_alloc, as a full heap would
};

struct TestGeneratorRecord {
    int evaluations = 0;
    int mask = 0;
    double lod = 0.0;
    // The first point of the splines in slots 1006 and 1007, in core space; whether 1120 was set.
    bool hasObject = false, hasPath = false, hasCollision = false;
    mt::Point objectPoint, pathPoint;
    int index6001 = 0;
};

inline TestGeneratorScript& testScript() {
    static TestGeneratorScript script;
    return script;
}
inline TestGeneratorRecord& testRecord() {
    static TestGeneratorRecord record;
    return record;
}

class TestComponent : public virtual sy::Simple {
public:
    bool init(sy::ParameterSet& params, double unit) override {
        params.setInt(TEST_GENERATOR_DEFAULT, static_cast<int>(unit));
        return true;
    }
    bool makesMesh(const sy::ParameterSet&) const override { return testScript().makesMesh; }
    bool getLinkBehaviour(const sy::ParameterSet&, std::vector<sy::LinkTypeFlag>& flags,
                          unsigned int children) const override {
        for (unsigned i = 0; i < children && i < testScript().flags.size(); ++i) flags.push_back(testScript().flags[i]);
        return true;
    }
    int evaluate(const sy::ParameterSet& params, sy::OGeomStream& stream, int mask, std::vector<sy::LinkSegment>& segments,
                 double lod) override {
        TestGeneratorRecord& rec = testRecord();
        ++rec.evaluations;
        standin::advanceTimer(testScript().advanceTimer);
        if (testScript().outOfMemory) throw std::bad_alloc();
        rec.mask = mask;
        rec.lod = lod;
        rec.hasObject = firstPoint(params.getObject(sy::CONTEXT_OBJECT_LINK), rec.objectPoint);
        rec.hasPath = firstPoint(params.getObject(sy::CONTEXT_PATH_LINK), rec.pathPoint);
        rec.hasCollision = params.getObject(sy::CONTEXT_COLLISION) != nullptr;
        rec.index6001 = params.getInt(sy::CONTEXT_LINK_INDEX);
        if (testScript().writesQuad) {
            const double x = params.getFloat(TEST_GENERATOR_QUAD_X) + 1000.0 * rec.index6001;
            sy::writePatch(stream, 1, 1, [x](int i, int j) { return mt::Point{x + 100.0 * j, 100.0 * i, 0.0}; });
        }
        int produced = 0;
        for (int type : {sy::LINK_OBJECT, sy::LINK_NODES, sy::LINK_TIP, sy::LINK_STANDARD}) {
            if (!(mask & type & testScript().produces)) continue;
            sy::LinkSegment segment;
            segment.type = static_cast<sy::LinkTypeFlag>(type);
            for (int k = 0; k < testScript().links; ++k) {
                sy::Link link;
                link.matrix = mt::translation(mt::Vector{100.0 * k, 0.0, 0.0});
                link.valid = true;
                link.linkIndex = k;
                link.linkCount = testScript().links;
                segment.links.push_back(link);
            }
            for (int s = 0; s < testScript().segments; ++s) segments.push_back(segment);
            produced |= type;
        }
        return produced;
    }

private:
    static bool firstPoint(const sy::BaseNode* node, mt::Point& out) {
        const sy::Spline* spline = node ? node->getObjSpline() : nullptr;
        double u = 0.0;
        return spline && spline->getLinearPoint(0, u, out);
    }
};

class TestGenerator : public SylvoObjectData, public TestComponent {
public:
    static NodeData* Alloc() { return new (std::nothrow) TestGenerator(); }
};

// Registers the test generator as an input generator; a fresh script and record.
inline bool registerTestGenerator() {
    testScript() = TestGeneratorScript();
    testRecord() = TestGeneratorRecord();
    return RegisterObjectPlugin(TEST_GENERATOR_ID, String("Test generator"), 12, TestGenerator::Alloc,
                                String("Otestgenerator"), String("test.tif"), 0);
}

// A spline deformer for tests: lifts every point by 10 along core z (host y) and records what
// it was handed.
struct TestDeformerRecord {
    int deforms = 0;
    mt::Matrix matrix;
    bool hasLinkedSpline = false, hasLinkedMesh = false;
    mt::Point linkedPoint;
};

inline TestDeformerRecord& testDeformerRecord() {
    static TestDeformerRecord record;
    return record;
}

class TestDeformerComponent : public virtual sy::Simple {
public:
    int isDeformer() const override { return sy::DEFORM_SPLINE; }
    bool deform(const sy::ParameterSet& params, sy::Spline& spline, const mt::Matrix& matrix) const override {
        TestDeformerRecord& rec = testDeformerRecord();
        ++rec.deforms;
        rec.matrix = matrix;
        const sy::BaseNode* linked = params.getObject(sy::DEFORMER_LINK);
        const sy::Spline* linkedSpline = linked ? linked->getObjSpline() : nullptr;
        double u = 0.0;
        rec.hasLinkedSpline = linkedSpline && linkedSpline->getLinearPoint(0, u, rec.linkedPoint);
        rec.hasLinkedMesh = linked && linked->getObjMesh() != nullptr;
        for (unsigned i = 0; i < spline.getLinearPointCount(); ++i) {
            mt::Point p;
            if (!spline.getLinearPoint(i, u, p)) break;
            spline.setLinearPoint(i, u, mt::Point{p.x, p.y, p.z + 10.0});
        }
        return spline.finish();
    }
};

class TestDeformer : public SylvoObjectData, public TestDeformerComponent {
public:
    static NodeData* Alloc() { return new (std::nothrow) TestDeformer(); }
};

inline bool registerTestDeformer() {
    testDeformerRecord() = TestDeformerRecord();
    return RegisterObjectPlugin(TEST_DEFORMER_ID, String("Test deformer"), 1, TestDeformer::Alloc,
                                String("Otestdeformer"), String("test.tif"), 0);
}
