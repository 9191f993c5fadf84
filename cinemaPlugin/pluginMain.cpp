#include "cinemaPlugin/pluginMain.h"

#include "cinemaPlugin/about.h"
#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/commands.h"
#include "cinemaPlugin/c4dMessageHandler.h"
#include "cinemaPlugin/curvatureSplineData.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/deviationObject.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/phyllotaxisObject.h"
#include "cinemaPlugin/swardoTagData.h"
#include "cinemaPlugin/sylImport.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "cinemaPlugin/tropismObject.h"
#include "cinemaPlugin/variationObject.h"
#include "host/interface/console.h"
#include "host/interface/pluginMessage.h"
#include "host/values/hostMemory.h"

int classicSylvoPluginLoaded = 0;
GeResource resource;

namespace {

const char* const VERSION_TEXT = "Sylvo 4.4";

constexpr LONG MESSAGE_VERSION = 0;
constexpr LONG MESSAGE_RESOURCES = 1;
constexpr LONG MESSAGE_CLASSIC_ANNOUNCED = 1011616;
constexpr LONG MESSAGE_CLASSIC_ANSWER = 1011618;
// The version of the host interface the plug-in is built for, answered to message 0.
constexpr int HOST_INTERFACE_VERSION = 110;

Bool PrintBanner() {
    GePrint(String("// ") + String(VERSION_TEXT) + String(" (") + String(__DATE__) + String(") loaded."));
    return true;
}

typedef Bool StartStep();

// Start-up's registrations in the order of the host's menus and plug-in lists, with the
// banner in its place. The first step that answers false ends start-up with false; the
// scene loader comes last, so its answer is start-up's.
StartStep* const startSteps[] = {
    RegisterCurveDataType,
    RegisterSylvoTag,
    RegisterCommands,
    RegisterBranchObject,
    RegisterPhyllotaxisObject,
    RegisterVariationObject,
    RegisterHydraObject,
    RegisterCurvatureSpline,
    RegisterTropismObject,
    RegisterDeviationObject,
    RegisterSwardoTag,
    PrintBanner,
    RegisterAbout,
    RegisterSylLoader,
};

}  // namespace

Bool PluginStart() {
    GeDebugOut(VERSION_TEXT);
    InitMessages();
    // Every rebuild reports through the shared feedback object, so nothing may be registered
    // without it. A second start keeps the one already made.
    if (!updateFeedback) updateFeedback = HostNew<SylvoUpdateFeedback>();
    if (!updateFeedback) return false;
    for (StartStep* step : startSteps) {
        if (!step()) return false;
    }
    return true;
}

Bool PluginMessage(LONG id, void* data) {
    switch (id) {
        case MESSAGE_VERSION:
            // A host that does not ask for the answer passes no int.
            if (data) *static_cast<int*>(data) = HOST_INTERFACE_VERSION;
            return true;
        case MESSAGE_RESOURCES:
            return resource.Init();
        case MESSAGE_CLASSIC_ANNOUNCED:
            GePluginMessage(MESSAGE_CLASSIC_ANSWER, nullptr);
            classicSylvoPluginLoaded = 1;
            return true;
        default:
            return false;
    }
}

void PluginEnd() {
    delete updateFeedback;
    updateFeedback = nullptr;
}
