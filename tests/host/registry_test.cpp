/*
 * Registers plugins of several kinds with the host and reads the records back, to pin down what is
 * kept, what is refused and who owns the objects handed over. The registration calls append to one
 * list, which standin::registrations returns in order and standin::findRegistration searches by
 * kind and id. Commands are counted while they live, which shows when the host deletes them.
 * standin::reset empties the list, deletes the commands and lifts refusals, so a test can go on
 * from a clean host.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/interface/baseBitmap.h"
#include "host/interface/commandData.h"
#include "host/interface/customGuiData.h"
#include "host/interface/registry.h"
#include "host/standin/registry.h"
#include "tests/support/standinFixture.h"

namespace {

// Goes up and down with each CountedCommand, so a value of 0 after a reset proves that the host
// deleted the commands it was given.
int liveCommands = 0;
struct CountedCommand : CommandData {
    CountedCommand() { ++liveCommands; }
    ~CountedCommand() override { --liveCommands; }
};

// Carries its id itself, because RegisterCustomGuiPlugin takes none. The id is also used for the
// library in the first test.
struct Gui : CustomGuiData {
    LONG GetId() override { return 1010406; }
    const CHAR* GetResourceSym() override { return "CURVE"; }
    LONG GetResourceDataType(LONG*& table) override {
        table = nullptr;
        return 0;
    }
};

// A non-null allocator is enough to register; the tests below need no node from it.
NodeData* allocNothing() { return nullptr; }

using standin::PluginKind;

}  // namespace

class HostRegistry : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // Zeroed after the base set-up, so each test counts from 0 whatever ran before it.
        liveCommands = 0;
    }
};

TEST_F(HostRegistry, KeepsEveryRegistrationInOrder) {
    EXPECT_TRUE(RegisterObjectPlugin(1009761, "#$09Branch", 12, allocNothing, "Obranch", "branch.tif", 0));
    EXPECT_TRUE(RegisterTagPlugin(1019021, "Grass", 9, allocNothing, "TSwardoTag", "SwardoTag.tif", 0));
    EXPECT_TRUE(RegisterCommandPlugin(1011501, "#$06Layout", 0, nullptr, "", new CountedCommand));
    EXPECT_TRUE(RegisterCustomGuiPlugin("CurveGuiData", 1, new Gui));
    EXPECT_TRUE(RegisterSceneLoaderPlugin(1009919, "Sylvo", 0, allocNothing, "", nullptr));
    EXPECT_TRUE(RegisterDescription(1010405, "Dcurve"));
    static const char table[4] = {};
    EXPECT_TRUE(InstallLibrary(1010406, table, 1000, 520));

    const auto& all = standin::registrations();
    // Stops the test on a wrong count, since the lines below index up to all[6].
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].kind, PluginKind::OBJECT);
    EXPECT_EQ(all[0].name, String("#$09Branch"));
    EXPECT_EQ(all[0].info, 12);
    EXPECT_EQ(all[0].description, String("Obranch"));
    EXPECT_EQ(all[0].icon, String("branch.tif"));
    EXPECT_EQ(all[1].kind, PluginKind::TAG);
    EXPECT_EQ(all[2].kind, PluginKind::COMMAND);
    EXPECT_EQ(all[3].id, 1010406);  // a GUI's id is its own GetId
    EXPECT_EQ(all[4].kind, PluginKind::SCENE_LOADER);
    EXPECT_EQ(all[6].level, 1000);
    EXPECT_EQ(all[6].size, 520);
    // The GUI and the library share id 1010406, so a lookup needs the kind as well; as an object
    // the id is unknown.
    ASSERT_NE(standin::findRegistration(PluginKind::LIBRARY, 1010406), nullptr);
    EXPECT_EQ(standin::findRegistration(PluginKind::OBJECT, 1010406), nullptr);

    standin::reset();  // frees what the host owns
    EXPECT_TRUE(standin::registrations().empty());
    EXPECT_EQ(liveCommands, 0);
}

TEST_F(HostRegistry, RefusesTakenAndRefusedIdsAndKeepsNoRecord) {
    EXPECT_TRUE(RegisterCommandPlugin(1011610, "#$08--", 0, nullptr, "", new CountedCommand));
    EXPECT_FALSE(RegisterCommandPlugin(1011610, "#$08--", 0, nullptr, "", new CountedCommand));
    // The same id under another kind is no clash.
    EXPECT_TRUE(RegisterObjectPlugin(1011610, "x", 0, allocNothing, "", "", 0));
    // The refusal holds until the reset: the same call fails on the next line and succeeds at the
    // end of the test.
    standin::refuseRegistration(1009761);
    EXPECT_FALSE(RegisterObjectPlugin(1009761, "#$09Branch", 12, allocNothing, "Obranch", "branch.tif", 0));
    EXPECT_FALSE(RegisterObjectPlugin(1009762, "no allocator", 12, nullptr, "", "", 0));
    EXPECT_FALSE(RegisterCommandPlugin(1011611, "null command", 0, nullptr, "", nullptr));
    // Two of the six calls so far left a record: the first command and the object with the same
    // id.
    EXPECT_EQ(standin::registrations().size(), 2u);
    EXPECT_EQ(liveCommands, 2);  // the refused one too belongs to the host until the reset
    standin::reset();
    EXPECT_EQ(liveCommands, 0);
    EXPECT_TRUE(RegisterObjectPlugin(1009761, "#$09Branch", 12, allocNothing, "Obranch", "branch.tif", 0));
}

// The host copies a command's icon: the record keeps its file, and the caller frees its bitmap.
TEST_F(HostRegistry, ACommandsIconIsKeptByItsFile) {
    const std::string path = ::testing::TempDir() + "registry_icon.tif";
    {
        // The inner block closes the stream, so the bytes are on disk before the bitmap reads the
        // file. Binary mode writes them unchanged.
        std::ofstream out(path, std::ios::binary);
        const unsigned char header[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 2, 0,
                                        0, 1, 3, 0, 1, 0, 0, 0, 32, 0, 0, 0,   // width 32
                                        1, 1, 3, 0, 1, 0, 0, 0, 32, 0, 0, 0,   // height 32
                                        0, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    BaseBitmap* icon = BaseBitmap::Alloc();
    ASSERT_EQ(icon->Init(Filename(path.c_str())), IMAGERESULT_OK);
    EXPECT_TRUE(RegisterCommandPlugin(1011502, "#$05About", 0, icon, "", new CountedCommand));
    // Freed before the record is read, so the icon name checked below cannot depend on the
    // caller's bitmap.
    BaseBitmap::Free(icon);
    const standin::Registration* r = standin::findRegistration(PluginKind::COMMAND, 1011502);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->icon, String(path.c_str()));
}
