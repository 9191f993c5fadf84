#include "cinemaPlugin/c4dSylLoader.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/hostText.h"
#include "host/geometry/lineObject.h"
#include "host/geometry/splineObject.h"
#include "host/values/hostIds.h"
#include "host/values/matrix.h"

namespace {

const LONG DISPLAY_TAG_USE_VISIBILITY = 1012;
// Phong angle of smooth components: 89 degrees.
const Real COMPONENT_PHONG_ANGLE = 1.553343f;

// A node over a line it owns: the line the host made for getObject goes with the node.
class OwnedLineNode : public C4dObject {
public:
    OwnedLineNode(LineObject* line, const Matrix& m) : C4dObject(line, m), _owned(line) {}
    ~OwnedLineNode() override {
        BaseObject* op = _owned;
        BaseObject::Free(op);
    }
    OwnedLineNode(const OwnedLineNode&) = delete;
    OwnedLineNode& operator=(const OwnedLineNode&) = delete;

private:
    LineObject* _owned;
};

// op and everything below it, without recursion: a scene's depth comes from the file.
std::set<const BaseObject*> subtree(const BaseObject* op) {
    std::set<const BaseObject*> found;
    std::vector<const BaseObject*> stack{op};
    while (!stack.empty()) {
        const BaseObject* o = stack.back();
        stack.pop_back();
        found.insert(o);
        for (const BaseObject* c = o->GetDown(); c; c = c->GetNext()) stack.push_back(c);
    }
    return found;
}

}  // namespace

std::string registerObject(const std::string& name, BaseObject* object, std::map<std::string, BaseObject*>& objects) {
    std::string candidate = name;
    for (unsigned long k = 1; objects.count(candidate); ++k) candidate = name + std::to_string(k);
    objects[candidate] = object;
    return candidate;
}

C4dSylLoader::C4dSylLoader(Filename file_, BaseDocument* document_, int loadFlags_, BaseContainer* settings_)
    : document(document_), hostSettings(settings_), file(std::move(file_)), loadFlags(loadFlags_) {}

C4dSylLoader::~C4dSylLoader() {
    // The roots of what was made but never reached the document; all are found before any is
    // freed, since freeing one frees the registered objects below it too.
    std::set<BaseObject*> roots;
    for (const auto& entry : objects) {
        BaseObject* op = entry.second;
        if (op && !inserted.count(entry.first) && !op->GetUp() && !op->GetDocument()) roots.insert(op);
    }
    for (BaseObject* op : roots) BaseObject::Free(op);
}

BaseObject* C4dSylLoader::CreateComponent(int type, const sy::ComponentParams& params, std::string& name) {
    BaseObject* op = BaseObject::Alloc(type);
    if (!op) return nullptr;
    if (!document) {
        BaseObject::Free(op);
        return nullptr;
    }
    const LONG mode = params.hide ? MODE_OFF : MODE_UNDEF;
    op->SetEditorMode(mode);
    op->SetRenderMode(mode);
    op->SetName(ToHostString(params.name));
    op->SetMl(SylvoToC4d(params.matrix));
    if (params.existenceStart != 0.0 || params.existenceEnd != 1.0) {
        if (BaseTag* tag = op->MakeTag(TAG_DISPLAY)) {
            BaseContainer use;
            use.SetBool(DISPLAY_TAG_USE_VISIBILITY, true);
            tag->GetDataInstance()->MergeContainer(use);
        }
    }
    if (params.smooth) op->SetPhong(true, false, COMPONENT_PHONG_ANGLE);
    name = registerObject(params.name, op, objects);
    return op;
}

bool C4dSylLoader::setNFrames(int count) {
    if (!document) return false;
    document->SetMinTime(BaseTime(0.0f, 1.0f));
    const double fps = document->GetFps();
    if (fps <= 0.0) return false;
    const double seconds = static_cast<double>(count) / fps;
    const double num = std::floor(seconds * 1000.0);
    const double frame = std::floor(std::floor(fps * num) / 1000.0);
    document->SetMaxTime(BaseTime(static_cast<Real>(frame), static_cast<Real>(fps)));
    return true;
}

bool C4dSylLoader::setBackgroundColor(const mt::Color& /*color*/) { return false; }

bool C4dSylLoader::addMaterial(const std::string& /*name*/, const sy::SylMaterial& /*material*/,
                               const mt::Vector& /*textureScale*/, const mt::Vector& /*textureOffset*/,
                               int /*materialIndex*/) {
    return false;
}

bool C4dSylLoader::insertUnder(const std::string& child, const std::string& parent) {
    auto found = objects.find(child);
    if (found == objects.end() || !found->second) return false;
    BaseObject* op = found->second;
    BaseObject* target = nullptr;
    if (!parent.empty()) {
        auto up = objects.find(parent);
        if (up == objects.end() || !up->second) return false;
        target = up->second;
    } else if (!document) {
        return false;
    }
    const bool again = inserted.count(child) != 0;
    // A first link moves the object itself: it must not land below itself.
    if (!again && target)
        for (const BaseObject* a = target; a; a = a->GetUp())
            if (a == op) return false;
    BaseObject* linked = op;
    if (again) {
        linked = BaseObject::Alloc(OBJECT_INSTANCE);
        if (!linked) return false;
        linked->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op);
        linked->SetName(op->GetName() + String("_Instance"));
        linked->SetMl(op->GetMl());
        linked->SetRenderMode(op->GetRenderMode());
        linked->SetEditorMode(op->GetEditorMode());
    }
    if (target)
        linked->InsertUnderLast(target);
    else
        document->InsertObject(linked, nullptr, nullptr);
    inserted.insert(child);
    return true;
}

std::string C4dSylLoader::createMesh(const std::string&, bool, const mt::Matrix&, const sy::IMesh&, bool) {
    return {};
}

std::string C4dSylLoader::createSpline(const std::string&, bool, const mt::Matrix&, sy::ImportSplineType, unsigned,
                                       const sy::Spline&) {
    return {};
}

std::string C4dSylLoader::createBox(const std::string&, const mt::Matrix&, double, int) { return {}; }

std::string C4dSylLoader::createCone(const std::string&, const mt::Matrix&, double, double, int, int, int) {
    return {};
}

std::string C4dSylLoader::createCylinder(const std::string&, const mt::Matrix&, double, double, int) { return {}; }

std::string C4dSylLoader::createSphere(const std::string&, const mt::Matrix&, double, int) { return {}; }

std::string C4dSylLoader::createPlane(const std::string&, const mt::Matrix&, int, double, int) { return {}; }

std::string C4dSylLoader::createDisk(const std::string&, const mt::Matrix&, double, int) { return {}; }

std::string C4dSylLoader::createCircle(const std::string&, const mt::Matrix&, double, int) { return {}; }

std::string C4dSylLoader::createArc(const std::string&, double, double, double, double) { return {}; }

std::string C4dSylLoader::createAttractorPrim(const std::string&, const mt::Matrix&, double, double, int) {
    return {};
}

std::string C4dSylLoader::createVariation(const std::string&, int, int, int) { return {}; }

std::string C4dSylLoader::createNull(const sy::ComponentParams& params) {
    std::string name;
    CreateComponent(OBJECT_NULL, params, name);
    return name;
}

std::string C4dSylLoader::createBranch(const sy::ComponentParams&, const std::string&, const std::string&, double,
                                       bool, bool, bool, const sy::CurveParam&, double, bool, bool,
                                       const sy::CurveParam&, bool, const sy::CurveParam&, const sy::CurveParam&,
                                       const sy::CurveParam&, const sy::CurveParam&, const sy::CurveParam&, bool,
                                       const sy::CurveParam&, int) {
    return {};
}

std::string C4dSylLoader::createPhyllotaxis(const sy::ComponentParams&, const std::string&, double,
                                            const sy::CurveParam&, const sy::CurveParam&, double, bool, bool,
                                            const sy::CurveParam&, bool) {
    return {};
}

std::string C4dSylLoader::createHydra(const sy::ComponentParams&, double, double, bool, const sy::CurveParam&,
                                      const sy::CurveParam&, int, const sy::CurveParam&, const sy::CurveParam&) {
    return {};
}

std::string C4dSylLoader::createTropism(const std::string&, int, int, const sy::CurveParam&) { return {}; }

std::string C4dSylLoader::createCurvature(const std::string&, double, bool, double, double, const sy::CurveParam&,
                                          const sy::CurveParam&, const sy::CurveParam&, const sy::CurveParam&,
                                          const sy::CurveParam&, const sy::CurveParam&) {
    return {};
}

std::string C4dSylLoader::createFFD(const sy::ComponentParams&, const std::vector<mt::Point>&) { return {}; }

std::unique_ptr<sy::BaseNode> C4dSylLoader::getObject(const std::string& name) const {
    auto found = objects.find(name);
    if (found == objects.end() || !found->second) return nullptr;
    BaseObject* op = found->second;
    if (!(op->GetInfo() & OBJECT_INFO_SPLINE)) return nullptr;
    SplineObject* spline = op->GetRealSpline();
    if (!spline) return nullptr;
    LineObject* line = spline->GetLineObject(document, 1.0f, nullptr);
    if (!line) return nullptr;
    // The local placement first, then the turn about x.
    const Matrix m = MatrixRotX(-1.5707964f) * op->GetMl();
    auto* node = new (std::nothrow) OwnedLineNode(line, m);
    if (!node) {
        BaseObject* lost = line;
        BaseObject::Free(lost);
        return nullptr;
    }
    return std::unique_ptr<sy::BaseNode>(node);
}

bool C4dSylLoader::freeObject(const std::string& name) {
    auto found = objects.find(name);
    if (found == objects.end()) return false;
    BaseObject* op = found->second;
    if (op) {
        const std::set<const BaseObject*> gone = subtree(op);
        for (auto it = objects.begin(); it != objects.end();)
            if (gone.count(it->second)) {
                inserted.erase(it->first);
                it = objects.erase(it);
            } else {
                ++it;
            }
        BaseObject::Free(op);
    } else {
        objects.erase(found);
    }
    return true;
}
