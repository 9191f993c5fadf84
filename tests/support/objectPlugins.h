#pragma once
// A fixture for the object plug-ins: fresh stand-in state, the project's resources, the curve
// data type, the data tag and all seven object plug-ins registered, the shared status-bar
// feedback, a document, and the capture of core messages.

#include <gtest/gtest.h>

#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/curvatureSplineData.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/deviationObject.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/phyllotaxisObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/tropismObject.h"
#include "cinemaPlugin/variationObject.h"
#include "host/interface/registry.h"
#include "host/nodes/activeDocument.h"
#include "host/standin/activeDocument.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/childNames.h"
#include "tests/support/documentFixture.h"

enum : LONG {
    PLUGIN_BRANCH = SYLVO_ID_BRANCH,
    PLUGIN_PHYLLOTAXIS = 1009762,
    PLUGIN_CURVATURE = SYLVO_ID_CURVATURE_SPLINE,
};

class WithObjectPlugins : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        sy::msg.setHandler(&captured);
        ASSERT_TRUE(loadProjectResources());
        // Curves reach the containers as values of the curve data type.
        ASSERT_TRUE(RegisterCurveDataType());
        ASSERT_TRUE(RegisterSylvoTag());
        ASSERT_TRUE(RegisterBranchObject());
        ASSERT_TRUE(RegisterPhyllotaxisObject());
        ASSERT_TRUE(RegisterCurvatureSpline());
        ASSERT_TRUE(RegisterHydraObject());
        ASSERT_TRUE(RegisterVariationObject());
        ASSERT_TRUE(RegisterTropismObject());
        ASSERT_TRUE(RegisterDeviationObject());
    }
    void TearDown() override {
        sy::msg.freeHandler();
        WithDocument::TearDown();
    }

    // An object as the menu makes it, named after its menu entry (see standin::createFromMenu).
    BaseObject* createFromMenu(LONG type) { return standin::createFromMenu(doc, type); }

    CapturingHandler captured;
};

// One bare object of a plug-in type, in no document, with its plug-in data seen as Data.
template <LONG TYPE, class Data = NodeData>
class WithPluginObject : public WithObjectPlugins {
protected:
    void SetUp() override {
        WithObjectPlugins::SetUp();
        op = BaseObject::Alloc(TYPE);
        ASSERT_NE(op, nullptr);
        data = dynamic_cast<Data*>(op->GetNodeData());
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override {
        BaseObject::Free(op);
        WithObjectPlugins::TearDown();
    }
    BaseContainer* bc() { return op->GetDataInstance(); }
    Bool enabled(LONG id) {
        GeData unused;
        return data->GetDEnabling(op, DescID(DescLevel(id)), unused, 0, nullptr);
    }

    BaseObject* op = nullptr;
    Data* data = nullptr;
};
