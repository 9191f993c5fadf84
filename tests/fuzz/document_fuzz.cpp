// Whole documents from arbitrary bytes: a small hierarchy of the plug-in's objects (made bare
// or as the menu makes them, with their default children), host primitives, splines, nulls and
// data tags, each with parameters of any value (links to any object of the document, cycles
// included; curves with any limits, ends and expression), evaluated, edited and evaluated
// again. Counts are kept small and the product of those that multiply copies (nodes, arms,
// elements) below 256, so that each document evaluates in milliseconds however its generators
// nest, and a build budget bounds what is evaluated again per copy; the caps and totals have
// tests of their own. libFuzzer's -timeout and -rss_limit_mb
// bound each input's time and memory: nothing may crash, hang or grow memory without bound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/pluginMain.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/files/description.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/activeDocument.h"
#include "host/standin/console.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/evaluation.h"
#include "host/standin/resource.h"
#include "host/standin/statusBar.h"
#include "host/values/hostIds.h"
#include "tests/support/fuzzInput.h"

namespace {

// The builds one evaluation of an input may make (the host allows 20,000,000): a document of a
// few hundred copies stays within it, while one whose copies each evaluate the same collision
// object again stops cleanly rather than running for seconds.
const long FUZZ_BUILD_BUDGET = 2000;

// Counts whose product is the number of copies nested generators place: nodes, whorls, arms,
// elements.
bool multipliesCopies(LONG id) { return id == 1301 || id == 1308 || id == 1406 || id == 1500; }

// Parameters that are counts (those, and steps, spans, segments, copy indices): small, so that
// each document evaluates in milliseconds.
bool isCount(LONG id) {
    switch (id) {
        case 1003:  // spans of a spline primitive or of the curvature spline
        case 1102:  // curvature steps
        case 1111:  // sphere segments
        case 1301:  // branch nodes
        case 1308:  // whorl size
        case 1406:  // phyllotaxis count at the lowest detail
        case 1500:  // arms, elements
        case 6001:  // data tag copy index and copies
        case 6002:
        case 6004:  // the density a Branch multiplies its node count with
            return true;
        default:
            return false;
    }
}

const double SPECIAL_REALS[] = {
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(), 0.0, -0.0, 1e30, -1e30, 1e-30, 1e6, 1e5, 3.4e38, -3.4e38, 0.5, 1.0,
};

// A copy count within what the document's counts may still multiply to; NaN, none and one cost
// nothing.
double withinCopies(double v, double& copiesLeft) {
    if (!(v > 1.0)) return v;
    const double most = std::max(1.0, std::floor(copiesLeft));
    if (v > most) v = most;
    copiesLeft /= std::ceil(v);
    return v;
}

// A curve's end: its value scales counts (a node density) as well as lengths, so it stays
// finite and small; NaN passes.
double curveEnd(double v) {
    if (std::isinf(v)) return v > 0 ? 64.0 : -64.0;
    return std::fabs(v) > 64.0 ? std::fmod(v, 64.0) : v;
}

double real(FuzzInput& in, bool count) {
    const std::uint8_t sel = in.byte();
    double v = 0.0;
    if (sel < 160)
        v = static_cast<std::int8_t>(in.byte()) / 4.0;
    else if (sel < 192)
        v = SPECIAL_REALS[sel % (sizeof SPECIAL_REALS / sizeof SPECIAL_REALS[0])];
    else
        v = in.single();
    if (count && std::isfinite(v)) v = std::fmod(v, 9.0);
    if (count && v == std::numeric_limits<double>::infinity()) v = 8.0;
    return v;
}

LONG integer(FuzzInput& in, bool count) {
    const std::uint8_t sel = in.byte();
    LONG v = 0;
    if (sel < 192)
        v = static_cast<std::int8_t>(in.byte());
    else if (sel < 224) {
        const LONG special[] = {std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), -1, 0, 1, 1000000};
        v = special[sel % 6];
    } else
        v = in.integer();
    if (count && v > 8) v %= 9;
    return v;
}

// A short expression from the input's bytes, over the characters the language knows.
String expression(FuzzInput& in) {
    static const char* const KNOWN[] = {"id", "x", "x*x", "1-x", "sin(x*6.28)", "rnd(1)", "noise(x,2)", "", "x^0.5"};
    const std::uint8_t sel = in.byte();
    if (sel < 224) return String(KNOWN[sel % (sizeof KNOWN / sizeof KNOWN[0])]);
    static const char ALPHABET[] = "x+-*/^(),.0123456789e idrnsoaqtpl";
    std::string text;
    for (unsigned n = in.byte() % 16; n > 0; --n) text += ALPHABET[in.byte() % (sizeof ALPHABET - 1)];
    return String(text.c_str());
}

struct Parameter {
    LONG id = 0;
    std::string type;  // bool, long, real, curve, link, cycle, vector
    std::vector<LONG> choices;
};

struct Kind {
    LONG type = 0;
    const char* description = nullptr;  // the plug-in's description resource
    std::vector<Parameter> parameters;
};

std::vector<Parameter> parametersOf(const char* resource) {
    std::vector<standin::DescriptionResourceEntry> entries;
    std::vector<Parameter> out;
    if (!standin::loadDescriptionResource(String(resource), entries)) return out;
    for (const standin::DescriptionResourceEntry& e : entries) {
        Parameter p;
        p.id = e.id;
        p.type = e.type;
        for (const std::string& option : e.options) {
            if (option.find('=') != std::string::npos && option.compare(0, 5, "unit=") != 0)
                p.choices.push_back(std::atoi(option.c_str()));
        }
        out.push_back(p);
    }
    return out;
}

std::vector<Kind> kinds;
std::vector<Parameter> tagParameters;

void addKind(LONG type, const char* resource, std::vector<Parameter> own = {}) {
    Kind k;
    k.type = type;
    k.description = resource;
    k.parameters = resource ? parametersOf(resource) : std::move(own);
    kinds.push_back(k);
}

bool start() {
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    // The counts bound what each generator places, but not what is evaluated again for every
    // copy (an object a copied Branch collides with is converted once per copy): a build budget
    // far below the host's bounds each input's work, stopping it cleanly as the host's would.
    standin::setEvaluationBuildBudget(FUZZ_BUILD_BUDGET);
    if (!PluginMessage(1, nullptr) || !PluginStart()) return false;
    addKind(SYLVO_ID_BRANCH, "Obranch");
    addKind(SYLVO_ID_PHYLLOTAXIS, "Ophyllotaxis");
    addKind(SYLVO_ID_CURVATURE_SPLINE, "Ocurvature");
    addKind(SYLVO_ID_HYDRA, "Ohydra");
    addKind(SYLVO_ID_VARIATION, "Ovariation");
    addKind(SYLVO_ID_TROPISM, "Otropism");
    addKind(SYLVO_ID_DEVIATION, "Odeviation");
    addKind(OBJECT_NULL, nullptr);
    addKind(OBJECT_CUBE, nullptr, {{PRIM_CUBE_LEN, "vector", {}}});
    addKind(OBJECT_SPHERE, nullptr, {{PRIM_SPHERE_RAD, "real", {}}, {PRIM_SPHERE_SUB, "long", {}}});
    addKind(OBJECT_PLANE, nullptr, {{PRIM_PLANE_WIDTH, "real", {}}, {PRIM_PLANE_HEIGHT, "real", {}}});
    const std::vector<Parameter> curve = {{PRIM_SPLINE_INTERMEDIATE, "long", {}},
                                          {PRIM_SPLINE_COUNT, "long", {}},
                                          {PRIM_SPLINE_ANGLE, "real", {}}};
    std::vector<Parameter> circle = curve, arc = curve;
    circle.push_back({PRIM_CIRCLE_RADIUS, "real", {}});
    circle.push_back({PRIM_CIRCLE_PLANE, "long", {}});
    arc.push_back({PRIM_ARC_RADIUS, "real", {}});
    arc.push_back({PRIM_ARC_START, "real", {}});
    arc.push_back({PRIM_ARC_END, "real", {}});
    addKind(OBJECT_CIRCLE, nullptr, circle);
    addKind(OBJECT_ARC, nullptr, arc);
    addKind(OBJECT_SPLINE, nullptr);
    tagParameters = parametersOf("Tsylvodata");
    return kinds[0].parameters.size() > 0 && !tagParameters.empty();
}

Vector vector(FuzzInput& in) { return Vector(real(in, false), real(in, false), real(in, false)); }

// What one input has made so far.
struct Decoded {
    std::vector<BaseObject*> objects;
    // The product of the copy counts stays below this, so that nested generators place a few
    // hundred copies at most, however they nest.
    double copiesLeft = 256.0;
};

GeData value(FuzzInput& in, const Parameter& p, Decoded& d) {
    const bool count = isCount(p.id);
    if (p.type == "bool") return GeData(bool(in.byte() & 1));
    if (p.type == "long") {
        const LONG v = integer(in, count);
        return GeData(static_cast<int>(multipliesCopies(p.id) ? withinCopies(v, d.copiesLeft) : v));
    }
    if (p.type == "cycle") {
        const std::uint8_t sel = in.byte();
        if (!p.choices.empty() && sel < 240) return GeData(static_cast<int>(p.choices[sel % p.choices.size()]));
        return GeData(static_cast<int>(integer(in, false)));
    }
    if (p.type == "vector") return GeData(vector(in));
    if (p.type == "link") {
        GeData link;
        const std::uint8_t sel = in.byte();
        link.SetBaseList2D(sel < d.objects.size() ? d.objects[sel] : nullptr);
        return link;
    }
    if (p.type == "curve") {
        const float min = real(in, false), max = real(in, false);
        const float startY = curveEnd(real(in, false)), endY = curveEnd(real(in, false));
        return GeData(ID_CURVEDATATYPE, CurveDataType(min, max, startY, endY, expression(in)));
    }
    const double v = real(in, count);
    return GeData(multipliesCopies(p.id) ? withinCopies(v, d.copiesLeft) : v);
}

void setParameter(FuzzInput& in, BaseList2D* node, const Parameter& p, Decoded& d) {
    node->SetParameter(DescID(DescLevel(p.id)), value(in, p, d), 0);
}

void setParameters(FuzzInput& in, BaseList2D* node, const std::vector<Parameter>& parameters, Decoded& d) {
    if (parameters.empty()) return;
    for (unsigned n = in.byte() % 8; n > 0 && !in.empty(); --n) setParameter(in, node, parameters[in.byte() % parameters.size()], d);
}

// The copy counts an object starts with (a Phyllotaxis places 50) are replaced first.
void setCopyCounts(FuzzInput& in, BaseList2D* node, const std::vector<Parameter>& parameters, Decoded& d) {
    for (const Parameter& p : parameters)
        if (multipliesCopies(p.id)) setParameter(in, node, p, d);
}

BaseObject* splineFrom(FuzzInput& in) {
    const LONG n = in.byte() % 12;
    SplineObject* spline = SplineObject::Alloc(n, in.byte() % 4);
    if (!spline) return nullptr;
    Vector* points = spline->GetPointW();
    for (LONG i = 0; i < n; ++i) points[i] = vector(in);
    return spline;
}

BaseObject* objectFrom(FuzzInput& in, BaseDocument* doc, const Kind& kind) {
    const bool menu = in.byte() & 1;
    if (kind.type == OBJECT_SPLINE) return splineFrom(in);
    if (menu) {
        BaseObject* op = standin::createFromMenu(doc, kind.type);
        if (op) op->Remove();
        return op;
    }
    return BaseObject::Alloc(kind.type);
}

void place(FuzzInput& in, BaseDocument* doc, BaseObject* op, const std::vector<BaseObject*>& objects) {
    const std::uint8_t sel = in.byte();
    if (sel < objects.size()) op->InsertUnderLast(objects[sel]);
    // Refused under one of its own children (a menu Hydra took the active object under it).
    if (op->GetDocument() != doc) doc->InsertObject(op, nullptr, nullptr);
    if (in.byte() & 1) {
        Matrix m;
        m.off = vector(in);
        const double s = real(in, false);
        m.v1 = Vector(s, 0, 0);
        m.v2 = Vector(0, s, 0);
        m.v3 = Vector(0, 0, s);
        op->SetMl(m);
    }
}

// Reads every point of every cache, as a viewer would.
double walkCaches(BaseObject* first) {
    double sum = 0.0;
    std::vector<BaseObject*> stack;
    if (first) stack.push_back(first);
    while (!stack.empty()) {
        BaseObject* op = stack.back();
        stack.pop_back();
        if (PointObject* po = dynamic_cast<PointObject*>(op)) {
            const Vector* p = po->GetPointR();
            for (LONG i = 0; p && i < po->GetPointCount(); ++i) sum += p[i].x;
        }
        if (op->GetNext()) stack.push_back(op->GetNext());
        if (op->GetDown()) stack.push_back(op->GetDown());
        if (op->GetCache()) stack.push_back(op->GetCache());
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = start();
    if (!started) __builtin_trap();
    FuzzInput in(data, size);
    BaseDocument* doc = BaseDocument::Alloc();
    if (!doc) return 0;
    Decoded d;
    std::vector<BaseObject*>& objects = d.objects;
    for (unsigned n = 1 + in.byte() % 10; n > 0 && !in.empty(); --n) {
        const Kind& kind = kinds[in.byte() % kinds.size()];
        BaseObject* op = objectFrom(in, doc, kind);
        if (!op) continue;
        place(in, doc, op, objects);
        setCopyCounts(in, op, kind.parameters, d);
        setParameters(in, op, kind.parameters, d);
        if (in.byte() < 32) {
            BaseTag* tag = op->MakeTag(SYLVO_ID_DATA_TAG);
            if (tag) setParameters(in, tag, tagParameters, d);
        }
        objects.push_back(op);
    }
    standin::EvaluationSettings settings;
    // The host's level of detail lies in [0, 1]; a Phyllotaxis scales its count by it, so a
    // larger one would be a count of any size. Up to 2 here, NaN at the last byte value.
    const std::uint8_t lod = in.byte();
    settings.lod = lod == 255 ? std::numeric_limits<Real>::quiet_NaN() : lod / 128.0f;
    const std::uint8_t breakAt = in.byte();
    settings.breakAfter = breakAt < 224 ? -1 : breakAt - 224;
    volatile double seen = 0.0;
    if (standin::EvaluateDocument(doc, settings)) seen = seen + walkCaches(doc->GetFirstObject());
    // An edit, as the user makes one, and the evaluation that follows it.
    if (!objects.empty()) {
        const std::uint8_t which = in.byte();
        BaseObject* op = objects[which % objects.size()];
        for (const Kind& kind : kinds)
            if (kind.type == op->GetType()) setParameters(in, op, kind.parameters, d);
        if (standin::EvaluateDocument(doc)) seen = seen + walkCaches(doc->GetFirstObject());
    }
    BaseDocument::Free(doc);
    standin::clearConsole();
    standin::clearStatusEvents();
    return 0;
}
