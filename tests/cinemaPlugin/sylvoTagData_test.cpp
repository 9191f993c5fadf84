#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "host/files/resource.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "host/standin/resource.h"
#include "tests/support/standinFixture.h"

namespace {
class DataTag : public WithStandin {};
}  // namespace

TEST_F(DataTag, RegistersUnderItsTitleOrNotAtAll) {
    // No title: nothing registered, and start-up may go on.
    EXPECT_TRUE(RegisterSylvoTag());
    // A true result does not prove that the tag exists, so the registry itself is searched.
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::TAG, SYLVO_ID_DATA_TAG), nullptr);

    standin::setString(10008, String("Data"));
    ASSERT_TRUE(RegisterSylvoTag());
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::TAG, SYLVO_ID_DATA_TAG);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, String("Data"));
    EXPECT_EQ(r->info, 0x30000005);
    EXPECT_EQ(r->alloc, &SylvoTagData::Alloc);
    EXPECT_EQ(r->description, String("Tsylvodata"));
    EXPECT_EQ(r->icon, String("ketterby_small.tif"));
    EXPECT_EQ(r->level, 0);
    EXPECT_FALSE(RegisterSylvoTag());  // the host refuses a second one
}

TEST_F(DataTag, HostMadeTagAnswersItsDefaultsThroughTheParameterSet) {
    standin::setString(10008, String("Data"));
    ASSERT_TRUE(RegisterSylvoTag());
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    C4dParameterSet params;
    params.InitObject(op, nullptr);

    // Without any data tag above: 1.0 for the reals, 1 for the longs.
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE), 1.0);
    EXPECT_EQ(params.getInt(sy::CONTEXT_LINK_INDEX), 1);
    EXPECT_EQ(params.getInt(sy::CONTEXT_LINK_COUNT), 1);
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE2), 1.0);
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE3), 1.0);

    // Made by the host: Init wrote 6000 and 6001 only; the rest read as a tag without entries.
    BaseTag* tag = op->MakeTag(SYLVO_ID_DATA_TAG);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetDataInstance()->GetCount(), 2);
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE), 1.0);
    // The longs drop from 1 to 0 once a tag is present, so the 1 above is the answer for having no
    // tag at all. The parameter set was initialised before the tag was made, so the tag must be
    // looked up when a value is read and not once in InitObject.
    EXPECT_EQ(params.getInt(sy::CONTEXT_LINK_INDEX), 0);
    EXPECT_EQ(params.getInt(sy::CONTEXT_LINK_COUNT), 0);
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE2), 1.0);
    EXPECT_DOUBLE_EQ(params.getFloat(sy::CONTEXT_LINK_VALUE3), 1.0);
    BaseObject::Free(op);
}

TEST_F(DataTag, AllocAnswersNullWhenMemoryIsExhausted) {
    // Arms a single failure: the first Alloc uses it up and the second one succeeds.
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(SylvoTagData::Alloc(), nullptr);
    NodeData* data = SylvoTagData::Alloc();
    EXPECT_NE(data, nullptr);
    delete data;
}

TEST_F(DataTag, ResourcesDescribeItsValuesAndShowItsIcon) {
    ASSERT_TRUE(loadProjectResources());
    std::vector<standin::DescriptionResourceEntry> entries;
    ASSERT_TRUE(standin::loadDescriptionResource(String("Tsylvodata"), entries));
    const std::vector<std::pair<LONG, std::string>> expected = {
        {6000, "real"}, {6001, "long"}, {6002, "long"}, {6003, "real"}, {6004, "real"}};
    // Has to stop the test on a mismatch, because the loop uses one index for both lists and could
    // run past the end of the shorter one.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, expected[i].first);
        EXPECT_EQ(entries[i].type, expected[i].second);
        EXPECT_TRUE(GeLoadString(entries[i].name).Content()) << entries[i].id;
    }
    const Filename icon = GeGetPluginPath() + "res" + "icons" + "ketterby_small.tif";
    std::ifstream in(standin::text(icon.GetString()), std::ios::binary);
    char magic[4] = {};
    EXPECT_TRUE(in.read(magic, 4));
    // These are the first four bytes of a little-endian TIFF. The explicit length keeps the final
    // zero byte, which a plain C string conversion would drop.
    EXPECT_EQ(std::string(magic, 4), std::string("II*\0", 4));
}
