// Custom GUI registration: the library table filled with the host's defaults, the library and
// the GUI registered apart, each refusable on its own.

#include <gtest/gtest.h>

#include "host/interface/customGui.h"
#include "host/standin/registry.h"
#include "tests/support/standinFixture.h"

namespace {

struct Gui : CustomGuiData {
    LONG GetId() override { return 4242; }
    const CHAR* GetResourceSym() override { return "X"; }
    LONG GetResourceDataType(LONG*& table) override {
        // Offers no resource data types: a null table and a count of 0.
        table = nullptr;
        return 0;
    }
};

using standin::PluginKind;

class CustomGuis : public WithStandin {};

}  // namespace

TEST_F(CustomGuis, FilledTableIsInstalledAsGiven) {
    // Static because the registry keeps the table's address, as the check on r->data shows, and
    // not a copy.
    static CustomGuiLibraryTable table;
    // Junk in the size and in one slot shows that filling overwrites the whole table, including
    // slots without a default.
    table.size = -7;
    table.functions[100] = 9;
    FillBaseCustomGui(table);
    EXPECT_EQ(table.size, 520);
    EXPECT_EQ(table.version, CUSTOMGUI_LIBRARY_VERSION);
    EXPECT_EQ(table.functions[100], 0);
    ASSERT_TRUE(InstallLibrary(4242, &table, 1000, sizeof table));
    const standin::Registration* r = standin::findRegistration(PluginKind::LIBRARY, 4242);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->data, &table);
    EXPECT_EQ(r->level, 1000);
    // The size passed as sizeof table, equal to the one the fill wrote into the table.
    EXPECT_EQ(r->size, 520);
}

TEST_F(CustomGuis, LibraryAndGuiAreRefusedApart) {
    static CustomGuiLibraryTable table;
    standin::refuseRegistration(PluginKind::CUSTOM_GUI, 4242);
    EXPECT_TRUE(InstallLibrary(4242, &table, 1000, sizeof table));
    EXPECT_FALSE(RegisterCustomGuiPlugin(String("Gui"), 1, new Gui));
    // Drops the refusal and the library registered above; otherwise the final lookup would still
    // find that library.
    standin::reset();
    standin::refuseRegistration(PluginKind::LIBRARY, 4242);
    EXPECT_FALSE(InstallLibrary(4242, &table, 1000, sizeof table));
    EXPECT_TRUE(RegisterCustomGuiPlugin(String("Gui"), 1, new Gui));
    // A refused library leaves no registration behind.
    EXPECT_EQ(standin::findRegistration(PluginKind::LIBRARY, 4242), nullptr);
}

TEST_F(CustomGuis, BaseGuiMakesNoWidgetAndTakesNoValue) {
    Gui gui;
    EXPECT_EQ(gui.Alloc(BaseContainer()), nullptr);
    iCustomGui dialog(BaseContainer(), &gui);
    EXPECT_EQ(dialog.GetPlugin(), &gui);
    // The base class refuses the value, so GetData afterwards is still empty.
    EXPECT_FALSE(dialog.SetData(TriState<GeData>(GeData(1))));
    EXPECT_TRUE(dialog.GetData().IsEmpty());
    EXPECT_EQ(dialog.Get()->GetDialog(), &dialog);
    EXPECT_EQ(dialog.GetId(), 0);
}
