#pragma once
// A fixture for the object plug-ins: fresh stand-in state, the project's resources, the curve
// data type, the data tag and the Branch, Phyllotaxis and Curvature spline objects
// registered, the shared status-bar feedback, a document, and the capture of core messages.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/curvatureSplineData.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/phyllotaxisObject.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/baseDocument.h"
#include "host/evaluation.h"
#include "host/registry.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/standinFixture.h"

enum : LONG {
    PLUGIN_BRANCH = 1009761,
    PLUGIN_PHYLLOTAXIS = 1009762,
    PLUGIN_CURVATURE = 1011291,
    MSG_NEW_FROM_MENU = 22,
};

class WithObjectPlugins : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        sy::msg.setHandler(&captured);
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterCustomDataTypePlugin(String("Curve"), 7, new CurveDataTypeClass, 3));
        ASSERT_TRUE(RegisterSylvoTag());
        ASSERT_TRUE(RegisterBranchObject());
        ASSERT_TRUE(RegisterPhyllotaxisObject());
        ASSERT_TRUE(RegisterCurvatureSpline());
        updateFeedback = &feedback;
        doc = BaseDocument::Alloc();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        updateFeedback = nullptr;
        sy::msg.freeHandler();
        WithStandin::TearDown();
    }

    // A registered object as the menu makes it: allocated, named, sent message 22, put at
    // the top of the document.
    BaseObject* createFromMenu(LONG type, const char* name) {
        BaseObject* op = BaseObject::Alloc(type);
        if (!op) return nullptr;
        op->SetName(String(name));
        op->Message(MSG_NEW_FROM_MENU);
        doc->InsertObject(op, nullptr, nullptr);
        return op;
    }
    static std::vector<std::string> childNames(const BaseObject* op) {
        std::vector<std::string> out;
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(standin::text(c->GetName()));
        return out;
    }
    static std::vector<LONG> childTypes(const BaseObject* op) {
        std::vector<LONG> out;
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(c->GetType());
        return out;
    }

    CapturingHandler captured;
    SylvoUpdateFeedback feedback;
    BaseDocument* doc = nullptr;
};
