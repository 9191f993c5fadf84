#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/libraryManager.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/interface/baseBitmap.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"
#include "host/standin/registry.h"
#include "host/standin/resource.h"
#include "tests/support/standinFixture.h"

namespace {

using standin::DrawCall;
using standin::Gadget;
using standin::GadgetKind;

// Loads the project's resources before each test; a fatal failure in SetUp keeps the test body
// from running without them.
class LibraryManagerCommand : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(loadProjectResources());  // the icon's image under the plug-in path
    }
    // One step down a gadget tree where a single child is expected. It uses EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    static const Gadget& only(const Gadget& g) {
        EXPECT_EQ(g.children.size(), 1u);
        return *g.children.front();
    }
};

// The display list of a full redraw of the area at this size.
std::vector<DrawCall> drawn(GeUserArea& area, LONG w, LONG h) {
    // The size is set before the redraw because the recorded coordinates depend on it; the list is
    // returned as a copy, so later drawing does not change it.
    standin::setAreaSize(area, w, h);
    standin::redraw(area);
    return standin::areaRecord(area).drawList;
}

}  // namespace

TEST_F(LibraryManagerCommand, TheDialogsLayout) {
    LibraryManagerDialog dialog;
    // The layout is built without opening the dialog, so the record holds this one call's gadgets.
    ASSERT_TRUE(dialog.CreateLayout());
    const standin::DialogRecord& r = standin::dialogRecord(dialog);
    EXPECT_EQ(standin::text(r.title), "Sylvo Library Manager");

    const Gadget& scroll = only(r.root);
    EXPECT_EQ(scroll.kind, GadgetKind::SCROLL_GROUP);
    EXPECT_EQ(scroll.id, 5003);
    EXPECT_EQ(scroll.flags, 63);
    EXPECT_EQ(scroll.scrollType, 4);
    EXPECT_EQ(scroll.width, 0);  // no initial size
    EXPECT_EQ(scroll.height, 0);
    EXPECT_EQ(scroll.borderSpace, (std::vector<LONG>{4, 4, 4, 4}));

    const Gadget& group = only(scroll);
    EXPECT_EQ(group.kind, GadgetKind::GROUP);
    EXPECT_EQ(group.id, 5002);
    EXPECT_EQ(group.flags, 57);
    EXPECT_EQ(group.columns, 3);
    EXPECT_EQ(group.rows, 0);
    EXPECT_EQ(standin::text(group.text), "");
    EXPECT_EQ(group.groupFlags, 0);

    // The row: the icon's area at 32 x 16 (it asks for 16 x 16 itself), then two labels that
    // share the id 6000.
    ASSERT_EQ(group.children.size(), 3u);
    const Gadget& area = *group.children[0];
    EXPECT_EQ(area.kind, GadgetKind::USER_AREA);
    EXPECT_EQ(area.id, 2000);
    EXPECT_EQ(area.flags, 0);
    EXPECT_EQ(area.width, 32);
    EXPECT_EQ(area.height, 16);
    ASSERT_NE(area.userArea, nullptr);
    EXPECT_EQ(area.userAreaFlags, 0);
    LONG w = 0, h = 0;
    EXPECT_TRUE(area.userArea->GetMinSize(w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    const char* labels[] = {"Latin Name", "Name"};
    // Child 0 is the icon's area, so label k is child 1 + k.
    for (int k = 0; k < 2; ++k) {
        const Gadget& text = *group.children[1 + k];
        EXPECT_EQ(text.kind, GadgetKind::STATIC_TEXT);
        EXPECT_EQ(text.id, 6000);
        EXPECT_EQ(text.flags, 56);
        EXPECT_EQ(text.width, 260);
        EXPECT_EQ(text.height, 0);
        EXPECT_EQ(standin::text(text.text), labels[k]);
        EXPECT_EQ(text.borderStyle, 0);
    }
    EXPECT_TRUE(dialog.InitValues());
}

TEST_F(LibraryManagerCommand, EveryExecutionOpensTheOneDialogNonModal) {
    LibraryManager command;
    EXPECT_TRUE(command.Execute(nullptr));
    EXPECT_TRUE(command.Execute(nullptr));
    // A reference to the live record: the restored layout further down appears in it without a
    // second lookup.
    const standin::DialogRecord& r = standin::dialogRecord(command.dialog());
    EXPECT_EQ(r.opens, 2);
    EXPECT_TRUE(r.isOpen);
    EXPECT_EQ(r.dialogType, DLG_TYPE_ASYNC);
    EXPECT_EQ(r.pluginId, SYLVO_ID_LIBRARY_MANAGER);
    EXPECT_EQ(r.subId, 0);
    EXPECT_EQ(r.openedAt.x, -1);
    EXPECT_EQ(r.openedAt.y, -1);
    EXPECT_EQ(r.openedAt.w, 0);
    EXPECT_EQ(r.openedAt.h, 0);
    // Laid out afresh each time, not twice over.
    EXPECT_EQ(r.root.children.size(), 1u);

    // Only the address of this variable counts: the command has to pass the pointer on to the
    // dialog as it is.
    int secret = 0;
    EXPECT_TRUE(command.RestoreLayout(&secret));
    ASSERT_EQ(r.restoredLayouts.size(), 1u);
    EXPECT_EQ(r.restoredLayouts[0].pluginId, SYLVO_ID_LIBRARY_MANAGER);
    EXPECT_EQ(r.restoredLayouts[0].subId, 0);
    EXPECT_EQ(r.restoredLayouts[0].secret, &secret);
    EXPECT_EQ(command.GetState(nullptr), CMD_ENABLED);
}

TEST_F(LibraryManagerCommand, RegistersUnderItsLiteralName) {
    ASSERT_TRUE(RegisterLibraryManager());
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::COMMAND, SYLVO_ID_LIBRARY_MANAGER);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(standin::text(r->name), "Library Manager");
    EXPECT_EQ(r->info, 0);
    EXPECT_EQ(standin::text(r->icon), "");  // no icon bitmap
    EXPECT_EQ(standin::text(r->help), "");
    // The registered object itself must be a library manager command, not just an entry with the
    // right id and name.
    EXPECT_NE(dynamic_cast<LibraryManager*>(r->command), nullptr);
}

TEST_F(LibraryManagerCommand, ACommandThatCannotBeMadeIsNotRegistered) {
    // The next memory allocation fails, which is the one for the command object; registration must
    // then report failure and leave no entry of any kind.
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(RegisterLibraryManager());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::COMMAND, SYLVO_ID_LIBRARY_MANAGER), nullptr);
    EXPECT_TRUE(standin::registrations().empty());
}

TEST_F(LibraryManagerCommand, TheIconDrawsItsImageOverTheWholeArea) {
    // The path leads into the plug-in's resource folder, the place the fixture's resources are
    // loaded under.
    Icon icon(GeGetPluginPath() + "res" + "icons" + "ketterby.tif");
    EXPECT_TRUE(icon.hasImage());
    EXPECT_TRUE(standin::consoleLines().empty());
    const std::vector<DrawCall> calls = drawn(icon, 32, 16);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::BITMAP);
    // The whole 32 x 32 image stretched over (0, 0) to the area's size.
    EXPECT_EQ(calls[0].x1, 0);
    EXPECT_EQ(calls[0].y1, 0);
    // The far corner of the bitmap call is the last pixel, size minus one: 32 - 1 = 31 and 16 - 1
    // = 15. The source rectangle below is given by its full width and height instead.
    EXPECT_EQ(calls[0].x2, 31);
    EXPECT_EQ(calls[0].y2, 15);
    EXPECT_EQ(calls[0].sourceX, 0);
    EXPECT_EQ(calls[0].sourceY, 0);
    EXPECT_EQ(calls[0].sourceW, 32);
    EXPECT_EQ(calls[0].sourceH, 32);
    // Draw paints the same.
    standin::areaRecord(icon).drawList.clear();
    icon.Draw(0, 0, 31, 15);
    ASSERT_EQ(standin::areaRecord(icon).drawList.size(), 1u);
    EXPECT_EQ(standin::areaRecord(icon).drawList[0].kind, DrawCall::Kind::BITMAP);
}

TEST_F(LibraryManagerCommand, WithoutAnImageTheIconIsRed) {
    const struct {
        const char* why;
        bool failAlloc;
        const char* file;
        // Only a file that was tried and did not load leaves a line; a failed allocation and an
        // icon without a file stay silent.
        std::vector<std::string> console;
    } cases[] = {
        // A bitmap that did not load is not drawn: the red rectangle shows what is missing.
        {"the file does not load", false, "missing.tif", {"Image Loading Failed (missing.tif, -1)"}},
        {"no memory for the bitmap", true, "ketterby.tif", {}},
        {"no file given", false, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case compares the whole console, so the lines of the case before must be gone.
        standin::clearConsole();
        // Armed before the icon is constructed, because the constructor is what asks for the
        // bitmap: hasImage is already false before anything is drawn.
        if (c.failAlloc) standin::failNext(standin::AllocKind::BITMAP);
        std::unique_ptr<Icon> icon(c.file ? new Icon(Filename(c.file)) : new Icon());
        EXPECT_FALSE(icon->hasImage());
        EXPECT_EQ(standin::consoleLines(), c.console);
        const std::vector<DrawCall> calls = drawn(*icon, 32, 16);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, DrawCall::Kind::RECTANGLE);
        EXPECT_EQ(calls[0].colour, (standin::Rgb{255, 0, 0}));
        EXPECT_EQ(calls[0].x1, 0);
        EXPECT_EQ(calls[0].y1, 0);
        // The rectangle is recorded with the area's full size, 32 and 16, where the bitmap call
        // has 31 and 15.
        EXPECT_EQ(calls[0].x2, 32);
        EXPECT_EQ(calls[0].y2, 16);
        // Pixel (31, 15) is the last one of a 32 x 16 area, so the red has reached the far corner
        // on the canvas and not just in the recorded call.
        EXPECT_EQ(standin::areaRecord(*icon).canvas.at(31, 15), (standin::Rgb{255, 0, 0}));
    }
}
