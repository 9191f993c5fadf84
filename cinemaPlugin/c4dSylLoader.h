#pragma once
// C4dSylLoader: the host side of the object import. It makes the converting builder's objects as
// host objects of one document, keeps them by a unique name and links them into the document's
// hierarchy as the driver asks. Hooks not built here make nothing and answer an empty name.
// Host objects it made and registered but never linked are freed when it goes.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cinemaPlugin/hostOwned.h"
#include "core/scene/sylToSy4Loader.h"
#include "host/nodes/baseDocument.h"
#include "host/values/baseContainer.h"
#include "host/values/filename.h"

// Enters object under name, or name followed by 1, 2, ... when that is taken, and answers the key;
// the map takes the object, which is freed should entering it fail.
std::string registerObject(const std::string& name, BaseObject* object, std::map<std::string, BaseObject*>& objects);

class C4dSylLoader : public sy::SylToSy4Loader {
public:
    C4dSylLoader(Filename file, BaseDocument* document, int loadFlags, BaseContainer* settings);
    ~C4dSylLoader() override;

    C4dSylLoader(const C4dSylLoader&) = delete;
    C4dSylLoader& operator=(const C4dSylLoader&) = delete;

    // The common step of the component hooks: a host object of type with the params' name,
    // modes, placement, display tag and smoothing, registered (name receives the key); null
    // without a document or when the allocation fails. Not linked.
    BaseObject* CreateComponent(int type, const sy::ComponentParams& params, std::string& name);

    bool setNFrames(int count) override;
    bool setBackgroundColor(const mt::Color& color) override;
    bool addMaterial(const std::string& name, const sy::SylMaterial& material, const mt::Vector& textureScale,
                     const mt::Vector& textureOffset, int materialIndex) override;
    // A second link of a name links an instance of its object; a link that would put an object
    // below itself is refused.
    bool insertUnder(const std::string& child, const std::string& parent) override;
    std::string createMesh(const std::string& name, bool hide, const mt::Matrix& matrix, const sy::IMesh& mesh,
                           bool smooth) override;
    using sy::SylToSy4Loader::createSpline;
    std::string createSpline(const std::string& name, bool bake, const mt::Matrix& matrix,
                             sy::ImportSplineType type, unsigned subdivision, const sy::Spline& spline) override;
    std::string createBox(const std::string& name, const mt::Matrix& matrix, double size, int subdivision) override;
    std::string createCone(const std::string& name, const mt::Matrix& matrix, double height, double radius,
                           int segments, int rings, int caps) override;
    std::string createCylinder(const std::string& name, const mt::Matrix& matrix, double radius, double height,
                               int segments) override;
    std::string createSphere(const std::string& name, const mt::Matrix& matrix, double radius, int segments) override;
    std::string createPlane(const std::string& name, const mt::Matrix& matrix, int orientation, double size,
                            int subdivision) override;
    std::string createDisk(const std::string& name, const mt::Matrix& matrix, double radius, int segments) override;
    std::string createCircle(const std::string& name, const mt::Matrix& matrix, double radius, int segments) override;
    std::string createArc(const std::string& name, double a, double b, double c, double d) override;
    std::string createAttractorPrim(const std::string& name, const mt::Matrix& matrix, double a, double b,
                                    int c) override;
    std::string createVariation(const std::string& name, int mode, int seed, int index) override;

    std::string createNull(const sy::ComponentParams& params) override;
    std::string createBranch(const sy::ComponentParams& params, const std::string& profile, const std::string& path,
                             double length, bool growthUsesContext, bool thicknessUsesContext, bool nodeThickness,
                             const sy::CurveParam& thickness, double nodeCount, bool pairs,
                             bool nodeCountUsesContext, const sy::CurveParam& nodeAngle, bool useGrowth,
                             const sy::CurveParam& growth, const sy::CurveParam& flap,
                             const sy::CurveParam& distribution, const sy::CurveParam& nodeScale,
                             const sy::CurveParam& screw, bool useDensity, const sy::CurveParam& density,
                             int preset) override;
    std::string createPhyllotaxis(const sy::ComponentParams& params, const std::string& path, double count,
                                  const sy::CurveParam& divergence, const sy::CurveParam& scale, double spacingBlend,
                                  bool roundUp, bool makesMesh, const sy::CurveParam& tilt, bool followPath) override;
    std::string createHydra(const sy::ComponentParams& params, double count, double armLength, bool roundUp,
                            const sy::CurveParam& angle, const sy::CurveParam& twist, int mode,
                            const sy::CurveParam& spin, const sy::CurveParam& scale) override;
    std::string createTropism(const std::string& name, int mode, int axis, const sy::CurveParam& strength) override;
    std::string createCurvature(const std::string& name, double steps, bool roundUp, double advance, double length,
                                const sy::CurveParam& rotX, const sy::CurveParam& rotY, const sy::CurveParam& rotZ,
                                const sy::CurveParam& moveX, const sy::CurveParam& moveY,
                                const sy::CurveParam& moveZ) override;
    std::string createFFD(const sy::ComponentParams& params, const std::vector<mt::Point>& points) override;
    // The registered spline's line, placed by its local placement turned by -90 degrees about x.
    std::unique_ptr<sy::BaseNode> getObject(const std::string& name) const override;
    // Frees the object with what hangs below it; the names of all of them are let go.
    bool freeObject(const std::string& name) override;

private:
    // The registered object of a non-empty name, or null.
    BaseObject* registered(const std::string& name) const;
    // A hook linked the object below its own: a later link of the name makes an instance.
    void markLinked(const std::string& name);
    HostOwned<BaseObject> primitive(LONG type, const std::string& name, const mt::Matrix* matrix);

public:
    BaseDocument* document;
    // The scene loader's settings container (may be null); the base's settings are the load's.
    BaseContainer* hostSettings;
    Filename file;
    int loadFlags;
    // Registered name to host object; the objects are not owned.
    std::map<std::string, BaseObject*> objects;
    // The registered names already linked once.
    std::set<std::string> inserted;
};
