// Registration of the Hydra, Variation, Tropism and Deviation objects, and the resources they
// name: every parameter their Init writes is described, every description names a string.

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/deviationObject.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/tropismObject.h"
#include "cinemaPlugin/variationObject.h"
#include "host/baseObject.h"
#include "host/descriptionResource.h"
#include "host/failureInjection.h"
#include "host/registry.h"
#include "host/resource.h"
#include "tests/support/standinFixture.h"

namespace {

// One row of the table the tests run over: the function that registers a plug-in, beside what must
// then be found in the registry under its id. The label serves twice, as the title planted in the
// string table and as the suffix of the test's name.
struct ObjectPlugin {
    const char* label;
    bool (*registerIt)();
    LONG id;
    LONG titleString;
    const char* prefix;
    LONG info;
    const char* description;
    const char* icon;
};

const ObjectPlugin plugins[] = {
    {"Hydra", RegisterHydraObject, 1010598, 10003, "#$11", 12, "Ohydra", "hydra.tif"},
    {"Variation", RegisterVariationObject, 1011514, 10007, "#$12", 12, "Ovariation", "variation.tif"},
    {"Tropism", RegisterTropismObject, 1011500, 10005, "#$15", 1, "Otropism", "tropism.tif"},
    {"Deviation", RegisterDeviationObject, 1015132, 10006, "#$16", 1, "Odeviation", "deviation.tif"},
};

class ObjectPluginRegistration : public WithStandin, public ::testing::WithParamInterface<ObjectPlugin> {};

// Built from the source directory given at compile time, so that the icon is found whatever
// directory the tests run in.
std::string sourcePath(const std::string& relative) { return std::string(SYLVO_SOURCE_DIR) + "/" + relative; }

}  // namespace

TEST_P(ObjectPluginRegistration, RegistersUnderThePrefixedTitle) {
    const ObjectPlugin& p = GetParam();
    // Planted before registering, because an empty title registers nothing. For Hydra, string
    // 10003 becomes "Hydra", and the registered name must be the prefix and label joined:
    // "#$11Hydra".
    standin::setString(p.titleString, String(p.label));
    ASSERT_TRUE(p.registerIt());
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::OBJECT, p.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(standin::text(r->name), std::string(p.prefix) + p.label);
    EXPECT_EQ(r->info, p.info);
    EXPECT_EQ(standin::text(r->description), p.description);
    EXPECT_EQ(standin::text(r->icon), p.icon);
    EXPECT_EQ(r->level, 0);
    ASSERT_NE(r->alloc, nullptr);

    // The allocator makes the object the host then initialises.
    BaseObject* op = BaseObject::Alloc(p.id);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetInfo(), p.info);
    BaseObject::Free(op);
}

// No title is planted here, so the string comes back empty. The function still answers true, and
// the id stays unknown to the host, which makes no object for it.
TEST_P(ObjectPluginRegistration, AnEmptyTitleRegistersNothingAndSucceeds) {
    const ObjectPlugin& p = GetParam();
    EXPECT_TRUE(p.registerIt());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, p.id), nullptr);
    EXPECT_EQ(BaseObject::Alloc(p.id), nullptr);
}

TEST_P(ObjectPluginRegistration, ExhaustedMemoryMakesNoObject) {
    const ObjectPlugin& p = GetParam();
    standin::setString(p.titleString, String(p.label));
    ASSERT_TRUE(p.registerIt());
    // Counted after registration, so that a difference can come only from the failed allocation.
    const long before = standin::liveNodes();
    // Armed only now: the failure must hit the object's allocation, not one made while
    // registering.
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(BaseObject::Alloc(p.id), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_P(ObjectPluginRegistration, ARefusalIsAnswered) {
    const ObjectPlugin& p = GetParam();
    standin::setString(p.titleString, String(p.label));
    // The title is present, so the false answer below comes from the refusal and not from the
    // empty-title case, which answers true.
    standin::refuseRegistration(p.id);
    EXPECT_FALSE(p.registerIt());
}

TEST_P(ObjectPluginRegistration, ResourcesDescribeWhatInitWritesAndNameIt) {
    const ObjectPlugin& p = GetParam();
    // The project's own strings and descriptions are used here instead of a planted title.
    ASSERT_TRUE(loadProjectResources());
    EXPECT_TRUE(GeLoadString(p.titleString).Content());
    ASSERT_TRUE(RegisterCurveDataType());  // so that Init writes the curves too
    ASSERT_TRUE(p.registerIt());
    EXPECT_TRUE(std::ifstream(sourcePath(std::string("res/icons/") + p.icon)).good());

    // Every label and every choice of a cycle names a string of the table.
    std::vector<standin::DescriptionResourceEntry> entries;
    ASSERT_TRUE(standin::loadDescriptionResource(String(p.description), entries));
    // Sets, so a string shared by several labels is looked up once.
    std::set<LONG> described, names;
    for (const standin::DescriptionResourceEntry& e : entries) {
        described.insert(e.id);
        names.insert(e.name);
        // Options without "=" name no string, and "unit=" options are skipped. For the rest the
        // number after the first "=" is the string's id: "1=2005" would add 2005.
        for (const std::string& option : e.options)
            if (option.find('=') != std::string::npos && option.compare(0, 5, "unit=") != 0)
                names.insert(std::atol(option.c_str() + option.find('=') + 1));
    }
    BaseObject* op = BaseObject::Alloc(p.id);
    ASSERT_NE(op, nullptr);
    const BaseContainer* bc = op->GetDataInstance();
    // Keeps the loop below from passing on an empty container.
    EXPECT_GT(bc->GetCount(), 1);
    for (LONG i = 0; i < bc->GetCount(); ++i) EXPECT_EQ(described.count(bc->GetIndexId(i)), 1u) << bc->GetIndexId(i);
    for (LONG name : names) EXPECT_TRUE(GeLoadString(name).Content()) << name;
    BaseObject::Free(op);
}

// Five tests for each of four rows make twenty. The label ends each test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectPluginRegistration, ::testing::ValuesIn(plugins),
                         [](const ::testing::TestParamInfo<ObjectPlugin>& info) { return info.param.label; });
