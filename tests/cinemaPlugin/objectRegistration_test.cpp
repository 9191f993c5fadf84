// Registration of the seven object plug-ins, and the resources they name: every parameter a
// new object holds is described, every described label exists in the string table and every
// icon in the resources.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/curvatureSplineData.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/deviationObject.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/phyllotaxisObject.h"
#include "cinemaPlugin/tropismObject.h"
#include "cinemaPlugin/variationObject.h"
#include "host/files/resource.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "host/standin/resource.h"
#include "tests/support/resourceFiles.h"
#include "tests/support/standinFixture.h"

namespace {

// A plug-in's registration function and the values its registration must show. The string id is
// where the title is read from, and the prefix is what the registered name carries in front of
// that title.
struct ObjectPlugin {
    const char* label;
    Bool (*registerFn)();
    LONG id;
    LONG titleString;
    const char* prefix;
    LONG info;
    const char* description;
    const char* icon;
};

// A new plug-in is covered by adding its row: the tests hold no case of their own for any one
// object. The info value is compared exactly, both in the registration and on an allocated object.
const ObjectPlugin OBJECTS[] = {
    {"Branch", RegisterBranchObject, 1009761, 10000, "#$09", 12, "Obranch", "branch.tif"},
    {"Phyllotaxis", RegisterPhyllotaxisObject, 1009762, 10001, "#$10", 12, "Ophyllotaxis", "phyllotaxis.tif"},
    {"Curvature", RegisterCurvatureSpline, 1011291, 10002, "#$13", 0x80, "Ocurvature", "curvature.tif"},
    {"Hydra", RegisterHydraObject, 1010598, 10003, "#$11", 12, "Ohydra", "hydra.tif"},
    {"Variation", RegisterVariationObject, 1011514, 10007, "#$12", 12, "Ovariation", "variation.tif"},
    {"Tropism", RegisterTropismObject, 1011500, 10005, "#$15", 1, "Otropism", "tropism.tif"},
    {"Deviation", RegisterDeviationObject, 1015132, 10006, "#$16", 1, "Odeviation", "deviation.tif"},
};

class ObjectRegistration : public WithStandin, public ::testing::WithParamInterface<ObjectPlugin> {
protected:
    // The description's entries by id.
    static std::map<LONG, standin::DescriptionResourceEntry> described(const char* name) {
        std::vector<standin::DescriptionResourceEntry> entries;
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns one. A failed load is recorded here, and the caller stops if the
        // map is empty.
        EXPECT_TRUE(standin::loadDescriptionResource(String(name), entries)) << name;
        std::map<LONG, standin::DescriptionResourceEntry> out;
        for (const auto& e : entries) {
            // emplace keeps the first entry and reports false for a repeated id, so a duplicate
            // fails instead of silently replacing the earlier one.
            EXPECT_TRUE(out.emplace(e.id, e).second) << name << " describes " << e.id << " twice";
        }
        return out;
    }
    static bool kindMatches(const GeData& value, const std::string& type) {
        if (type == "curve") return value.GetType() == ID_CURVEDATATYPE;
        if (type == "real") return value.GetType() == DA_REAL;
        // Switches and cycles are stored as plain integers, so three described types share one
        // data type.
        if (type == "bool" || type == "long" || type == "cycle") return value.GetType() == DA_LONG;
        // A type not listed above matches nothing: a description using a new one fails until it is
        // added here.
        return false;
    }
    static bool hasString(LONG id) { return GeLoadString(id).Content(); }
};

}  // namespace

TEST_P(ObjectRegistration, RegistersUnderThePrefixedTitle) {
    const ObjectPlugin& o = GetParam();
    // Without this the title would be empty and nothing would be registered. For Branch the name
    // expected below is "#$09Branch".
    standin::setString(o.titleString, String(o.label));
    ASSERT_TRUE(o.registerFn());
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::OBJECT, o.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(standin::text(r->name), std::string(o.prefix) + o.label);
    EXPECT_EQ(r->info, o.info);
    EXPECT_EQ(standin::text(r->description), o.description);
    EXPECT_EQ(standin::text(r->icon), o.icon);
    EXPECT_EQ(r->level, 0);
    ASSERT_NE(r->alloc, nullptr);

    // The allocator makes the object the host then initialises.
    BaseObject* op = BaseObject::Alloc(o.id);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetInfo(), o.info);
    BaseObject::Free(op);
}

TEST_P(ObjectRegistration, EmptyTitleRegistersNothingAndAnswersTrue) {
    const ObjectPlugin& o = GetParam();
    EXPECT_TRUE(o.registerFn());
    // Stronger than looking up the one id: nothing at all may have been registered, under any id
    // or kind.
    EXPECT_TRUE(standin::registrations().empty());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, o.id), nullptr);
    EXPECT_EQ(BaseObject::Alloc(o.id), nullptr);
}

TEST_P(ObjectRegistration, RefusedRegistrationAnswersFalse) {
    const ObjectPlugin& o = GetParam();
    standin::setString(o.titleString, String(o.label));
    // Set before the call, with a title present, so the host's refusal is what turns the answer to
    // false.
    standin::refuseRegistration(o.id);
    EXPECT_FALSE(o.registerFn());
}

TEST_P(ObjectRegistration, ExhaustedMemoryMakesNoObject) {
    const ObjectPlugin& o = GetParam();
    standin::setString(o.titleString, String(o.label));
    ASSERT_TRUE(o.registerFn());
    // The baseline follows registration, so only nodes left behind by the failed allocation would
    // change the count.
    const long before = standin::liveNodes();
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(BaseObject::Alloc(o.id), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
    // The injected failure is used up by the first attempt. A second one must succeed, which shows
    // that the registration survived the failure and that the new object has its node data.
    BaseObject* op = BaseObject::Alloc(o.id);
    ASSERT_NE(op, nullptr);
    EXPECT_NE(op->GetNodeData(), nullptr);
    BaseObject::Free(op);
}

TEST_P(ObjectRegistration, ResourcesDescribeWhatInitWritesAndNameIt) {
    const ObjectPlugin& o = GetParam();
    // Must come before registering: with no planted title, the name is read from the project's
    // string table, and an empty one would register nothing.
    ASSERT_TRUE(loadProjectResources());
    EXPECT_TRUE(hasString(o.titleString));
    ASSERT_TRUE(RegisterCurveDataType());  // so that Init writes the curves too
    ASSERT_TRUE(o.registerFn());

    EXPECT_TRUE(isTiffIcon(o.icon));

    const auto entries = described(o.description);
    // Stops here if the description did not load, rather than reporting each parameter as missing.
    ASSERT_FALSE(entries.empty());
    BaseObject* op = BaseObject::Alloc(o.id);
    ASSERT_NE(op, nullptr);
    const BaseContainer* bc = op->GetDataInstance();
    EXPECT_GT(bc->GetCount(), 1);
    for (LONG i = 0; i < bc->GetCount(); ++i) {
        // The container is walked by position, while the description is looked up by the id found
        // there, so the order of the two does not matter.
        const LONG id = bc->GetIndexId(i);
        const auto it = entries.find(id);
        ASSERT_NE(it, entries.end()) << "parameter " << id << " is not described";
        // Being described is not enough: the value Init stored must also have the type the
        // description gives. A parameter described as real but stored as an integer fails here.
        EXPECT_TRUE(kindMatches(*bc->GetIndexData(i), it->second.type)) << "parameter " << id;
    }
    // Every label and every choice of a cycle names a string of the table; only cycles have
    // choices, and every cycle has one.
    for (const auto& [id, e] : entries) {
        EXPECT_TRUE(hasString(e.name)) << "label of " << id;
        bool anyChoice = false;
        for (const std::string& option : e.options) {
            // A bare flag without "=", passed over before the check below that requires one.
            if (option == "hidden") continue;
            const size_t eq = option.find('=');
            ASSERT_NE(eq, std::string::npos) << option;
            // Compares the whole key before "=", so only "unit" itself is skipped, not a longer
            // key that begins with it.
            if (option.compare(0, eq, "unit") == 0) continue;
            anyChoice = true;
            EXPECT_EQ(e.type, "cycle") << id;
            // The text after "=" is the string's id: a choice "2=10300" would require string 10300
            // to exist.
            EXPECT_TRUE(hasString(std::stol(option.substr(eq + 1)))) << "choice " << option << " of " << id;
        }
        // The reverse of the check in the loop: a cycle whose options are only flags or units has
        // nothing to choose from.
        if (e.type == "cycle") {
            EXPECT_TRUE(anyChoice) << id;
        }
    }
    BaseObject::Free(op);
}

// Runs the five tests for each of the seven rows, thirty-five in all, with the label closing each
// test's name. Labels must therefore stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectRegistration, ::testing::ValuesIn(OBJECTS),
                         [](const ::testing::TestParamInfo<ObjectPlugin>& info) { return info.param.label; });
