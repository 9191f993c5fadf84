// Registration of the object plug-ins that start-up leaves out: each under its literal name,
// with no order prefix and no string resource, and the resources it names.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/distributeObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/singlePointObject.h"
#include "cinemaPlugin/singlePolyObject.h"
#include "host/files/resource.h"
#include "host/nodes/baseObject.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "tests/support/resourceFiles.h"
#include "tests/support/standinFixture.h"

namespace {

// One row per plug-in: the function that registers it and the values its registry record must then
// hold.
struct LiteralObject {
    // Becomes the test name suffix, where gtest accepts only letters, digits and underscores;
    // hence "TestObject" here beside the name "Test Object".
    const char* label;
    bool (*registerFn)();
    LONG id;
    const char* name;
    LONG info;
    const char* description;
    const char* icon;
};

const LiteralObject OBJECTS[] = {
    {"Distribute", RegisterDistributeObject, SYLVO_ID_DISTRIBUTE, "Distribute", 12, "Osydistribution", "ketterby.tif"},
    {"Point", RegisterSinglePointObject, SYLVO_ID_POINT, "Point", 4, "Osypoint", "point.tif"},
    {"TestObject", RegisterSinglePolyObject, SYLVO_ID_TEST_OBJECT, "Test Object", 12, "Otest", "ketterby.tif"},
};

class LiteralObjectRegistration : public WithStandin, public ::testing::WithParamInterface<LiteralObject> {};

}  // namespace

TEST_P(LiteralObjectRegistration, RegistersUnderItsLiteralName) {
    const LiteralObject& o = GetParam();
    ASSERT_TRUE(o.registerFn());  // no string table loaded: the name needs none
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::OBJECT, o.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(standin::text(r->name), o.name);
    EXPECT_EQ(r->info, o.info);
    EXPECT_EQ(standin::text(r->description), o.description);
    EXPECT_EQ(standin::text(r->icon), o.icon);
    EXPECT_EQ(r->level, 0);

    // A matching record does not show that the plug-in can be instantiated, so one object is made
    // and must carry node data.
    BaseObject* op = BaseObject::Alloc(o.id);
    ASSERT_NE(op, nullptr);
    EXPECT_NE(op->GetNodeData(), nullptr);
    BaseObject::Free(op);
}

TEST_P(LiteralObjectRegistration, RefusalsAndExhaustedMemory) {
    const LiteralObject& o = GetParam();
    standin::refuseRegistration(o.id);
    EXPECT_FALSE(o.registerFn());
    // Clears the refusal; without this the second registration would be turned down as well.
    standin::reset();
    ASSERT_TRUE(o.registerFn());
    // Counted after registering, so the comparison covers only what the failed Alloc leaves
    // behind.
    const long before = standin::liveNodes();
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(BaseObject::Alloc(o.id), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_P(LiteralObjectRegistration, ResourcesDescribeWhatInitWrites) {
    const LiteralObject& o = GetParam();
    // Must come before the GeLoadString calls below, which look up the labels in the loaded
    // strings.
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(o.registerFn());

    EXPECT_TRUE(isTiffIcon(o.icon));

    std::vector<standin::DescriptionResourceEntry> entries;
    ASSERT_TRUE(standin::loadDescriptionResource(String(o.description), entries));
    std::set<LONG> described;
    for (const auto& e : entries) {
        // insert().second is false for an id already in the set, so a description that lists an id
        // twice fails here and prints it.
        EXPECT_TRUE(described.insert(e.id).second) << e.id;
        EXPECT_TRUE(GeLoadString(e.name).Content()) << "label of " << e.id;
    }
    BaseObject* op = BaseObject::Alloc(o.id);
    ASSERT_NE(op, nullptr);
    std::set<LONG> written;
    const BaseContainer* bc = op->GetDataInstance();
    for (LONG i = 0; i < bc->GetCount(); ++i) written.insert(bc->GetIndexId(i));
    // Equality checks both directions: an id that a new object holds but the description lacks
    // fails, and so does a described id without an initial value.
    EXPECT_EQ(written, described);
    BaseObject::Free(op);
}

// The label ends the full test name, as in
// Objects/LiteralObjectRegistration.RegistersUnderItsLiteralName/Point, so labels must be unique.
INSTANTIATE_TEST_SUITE_P(Objects, LiteralObjectRegistration, ::testing::ValuesIn(OBJECTS),
                         [](const ::testing::TestParamInfo<LiteralObject>& info) { return info.param.label; });
