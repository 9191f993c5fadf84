// Modal dialogs, custom GUI gadgets, dialog buttons and bitmaps: opening lays a dialog out
// afresh and leaves it open until it closes itself; the bitmap button records its image; a
// bitmap reads its size from a TIFF header and draws as a filled rectangle.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/interface/baseBitmap.h"
#include "host/interface/bitmapButton.h"
#include "host/interface/geModalDialog.h"
#include "host/interface/geUserArea.h"
#include "host/standin/failureInjection.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"
#include "tests/support/standinFixture.h"

namespace {

using standin::GadgetKind;

// A dialog with a bitmap button and an OK group; OK closes it with true, and it remembers
// every command. It can be told to fail its layout or its values.
class Confirm : public GeModalDialog {
public:
    // Runs on each Open. The gadgets are added before the answer is given, so a layout told to
    // fail does so with its gadgets already in place.
    Bool CreateLayout() override {
        ++layouts;
        BaseContainer settings;
        // Set to false so that a reader who passes true as the default can tell a stored setting
        // from a missing one.
        settings.SetBool(BITMAPBUTTON_BUTTON, false);
        // Refers to the gadget of the latest layout, since a later run overwrites it. The gadget
        // record owns the object, so nothing here frees it.
        button = static_cast<BitmapButtonCustomGui*>(
            AddCustomGui(10, CUSTOMGUI_BITMAPBUTTON, String("Picture"), 0, 12, 8, settings));
        AddDlgGroup(DLG_OK | DLG_CANCEL);
        return layoutAnswer;
    }
    Bool InitValues() override { return valuesAnswer; }
    Bool Command(LONG id, const BaseContainer&) override {
        commands.push_back(id);
        // Other ids, IDC_CANCEL among them, are noted and leave the dialog open.
        if (id == IDC_OK) Close(true);
        return true;
    }
    int layouts = 0;
    bool layoutAnswer = true, valuesAnswer = true;
    BitmapButtonCustomGui* button = nullptr;
    std::vector<LONG> commands;
};

class ModalDialogs : public WithStandin {};

TEST_F(ModalDialogs, OpeningLaysOutAfreshAndStaysOpenUntilClosed) {
    Confirm dialog;
    // One reference serves the whole test; it is read again after each step and shows the state at
    // that moment.
    const standin::DialogRecord& record = standin::dialogRecord(dialog);
    ASSERT_TRUE(dialog.Open());
    EXPECT_TRUE(record.isOpen);
    EXPECT_EQ(record.opens, 1);
    // Open without arguments records a position of -1 and a width of 0.
    EXPECT_EQ(record.openedAt.x, -1);
    EXPECT_EQ(record.openedAt.w, 0);
    // The two children are the bitmap button and the button group, which counts as one.
    EXPECT_EQ(record.root.children.size(), 2u);

    // A press on an unknown id does not reach Command, as the command list at the end shows.
    EXPECT_FALSE(standin::pressButton(dialog, 99));  // no such gadget or button
    ASSERT_TRUE(standin::pressButton(dialog, IDC_OK));
    EXPECT_FALSE(record.isOpen);
    // Collects the value of each Close call, here the true passed for OK.
    EXPECT_EQ(record.closes, std::vector<Bool>{true});

    // Opened again: the same layout, not a second copy of it.
    ASSERT_TRUE(dialog.Open(10, 20, 300, 200));
    // Two layout runs with still two children: the first layout was cleared before the second was
    // built.
    EXPECT_EQ(dialog.layouts, 2);
    EXPECT_EQ(record.root.children.size(), 2u);
    EXPECT_EQ(record.openedAt.y, 20);
    // The answer says that the button was found and pressed, not that the dialog closed.
    EXPECT_TRUE(standin::pressButton(dialog, IDC_CANCEL));
    EXPECT_EQ(dialog.commands, (std::vector<LONG>{IDC_OK, IDC_CANCEL}));
    EXPECT_TRUE(record.isOpen);  // this dialog closes on OK only
}

TEST_F(ModalDialogs, AFailedLayoutOrInitialisationDoesNotOpen) {
    Confirm layoutFails;
    layoutFails.layoutAnswer = false;
    EXPECT_FALSE(layoutFails.Open());
    EXPECT_FALSE(standin::dialogRecord(layoutFails).isOpen);
    Confirm valuesFail;
    // The layout succeeds here, so the refusal comes from InitValues alone.
    valuesFail.valuesAnswer = false;
    EXPECT_FALSE(valuesFail.Open());
    EXPECT_FALSE(standin::dialogRecord(valuesFail).isOpen);
}

TEST_F(ModalDialogs, TheBitmapButtonKeepsItsSettingsAndImage) {
    Confirm dialog;
    ASSERT_TRUE(dialog.Open());
    const standin::Gadget* g = standin::findGadget(dialog, 10);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, GadgetKind::CUSTOM_GUI);
    EXPECT_EQ(g->customGuiType, CUSTOMGUI_BITMAPBUTTON);
    EXPECT_EQ(g->text, String("Picture"));
    EXPECT_EQ(g->width, 12);
    EXPECT_EQ(g->height, 8);
    // AddCustomGui returned the very object that the gadget holds, so what is done through the
    // pointer shows in the record.
    ASSERT_EQ(g->customGui.get(), dialog.button);
    // The default is true, so false can come only from the settings handed over in CreateLayout.
    EXPECT_FALSE(dialog.button->standinSettings().GetBool(BITMAPBUTTON_BUTTON, true));
    EXPECT_FALSE(dialog.button->standinImage().Content());
    EXPECT_TRUE(dialog.button->SetImage(Filename("/some/picture.tif")));
    EXPECT_EQ(dialog.button->standinImage(), Filename("/some/picture.tif"));

    // A type the stand-in does not know gives no gadget.
    EXPECT_EQ(dialog.AddCustomGui(11, 1234567, String(), 0, 0, 0, BaseContainer()), nullptr);
    EXPECT_EQ(standin::findGadget(dialog, 11), nullptr);
}

TEST_F(ModalDialogs, RestoringALayoutIsRecorded) {
    Confirm dialog;
    int secret = 0;
    // Needs no Open first. The pointer is kept as an address, which the last check compares.
    EXPECT_TRUE(dialog.RestoreLayout(1011502, 0, &secret));
    const auto& restored = standin::dialogRecord(dialog).restoredLayouts;
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].pluginId, 1011502);
    EXPECT_EQ(restored[0].subId, 0);
    EXPECT_EQ(restored[0].secret, &secret);
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the
// file, so all bytes are on disk when the path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + "modalDialog_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A TIFF header with one directory of width and height entries, in either byte order.
std::string tiff(bool little, unsigned width, unsigned height) {
    // Splits a value below 65536 into two bytes: 320 is 0x0140, giving 40 01 in little-endian and
    // 01 40 in big-endian order.
    auto u16 = [little](unsigned v) {
        return little ? std::string{char(v & 0xFF), char(v >> 8)} : std::string{char(v >> 8), char(v & 0xFF)};
    };
    // Joins two halves, the low half first in little-endian order and the high half first in
    // big-endian order.
    auto u32 = [&](unsigned v) { return little ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    std::string s = little ? "II" : "MM";
    // The number 42 marks a TIFF, the directory starts at byte 8, right behind this header, and it
    // has 2 entries.
    s += u16(42) + u32(8) + u16(2);
    // A short fills only the first two bytes of the four-byte value field, in both byte orders, so
    // two zero bytes follow it.
    s += u16(256) + u16(3) + u32(1) + u16(width) + u16(0);   // short
    s += u16(257) + u16(4) + u32(1) + u32(height);           // long
    // An offset of 0 says that no further directory follows. The whole file is 8 + 2 + 12 + 12 + 4
    // = 38 bytes.
    return s + u32(0);
}

TEST_F(ModalDialogs, BitmapsLoadTheSizeOfATiffOrAnswerAnError) {
    struct Case { std::string path; LONG result, width, height; const char* why; };
    // The cut file keeps 20 of 38 bytes: the header, the entry count and 10 bytes of the first
    // entry. That includes the width but not the height, and half a size must not be reported.
    const Case cases[] = {
        {writeFile("little.tif", tiff(true, 320, 120)), IMAGERESULT_OK, 320, 120, "little-endian"},
        {writeFile("big.tif", tiff(false, 7, 65535)), IMAGERESULT_OK, 7, 65535, "big-endian"},
        {writeFile("empty.tif", ""), IMAGERESULT_WRONGTYPE, 0, 0, "an empty file"},
        {writeFile("text.tif", "just some text, no image"), IMAGERESULT_WRONGTYPE, 0, 0, "no TIFF"},
        {writeFile("cut.tif", tiff(true, 32, 32).substr(0, 20)), IMAGERESULT_WRONGTYPE, 0, 0, "a cut directory"},
        {writeFile("zero.tif", tiff(true, 0, 32)), IMAGERESULT_WRONGTYPE, 0, 0, "no width"},
        {::testing::TempDir() + "modalDialog_absent.tif", IMAGERESULT_NOTEXISTING, 0, 0, "no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new bitmap for each case, so that a size of 0 after an error is not mixed up with one
        // left by the case before.
        BaseBitmap* bmp = BaseBitmap::Alloc();
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->Init(Filename(c.path.c_str())), c.result);
        EXPECT_EQ(bmp->GetBw(), c.width);
        EXPECT_EQ(bmp->GetBh(), c.height);
        // The file name is kept only after a successful load.
        EXPECT_EQ(bmp->standinFile().Content(), c.result == IMAGERESULT_OK);
        // Free takes the pointer by reference and sets it to null.
        BaseBitmap::Free(bmp);
        EXPECT_EQ(bmp, nullptr);
    }
    standin::failNext(standin::AllocKind::BITMAP);
    EXPECT_EQ(BaseBitmap::Alloc(), nullptr);
}

class BitmapArea : public GeUserArea {
public:
    // Passes the bitmap on even when it is null; the first redraw of the test relies on that
    // drawing nothing. The target is 4 by 5 at (2, 3), the source the full 7 by 8 image.
    void DrawMsg(LONG, LONG, LONG, LONG, const BaseContainer&) override { DrawBitmap(bitmap, 2, 3, 4, 5, 0, 0, 7, 8, BMP_NORMAL); }
    BaseBitmap* bitmap = nullptr;
};

TEST_F(ModalDialogs, ADrawnBitmapFillsItsRectangle) {
    BitmapArea area;
    standin::setAreaSize(area, 10, 10);
    standin::redraw(area);  // no bitmap: nothing
    EXPECT_TRUE(standin::areaRecord(area).drawList.empty());

    const std::string path = writeFile("area.tif", tiff(true, 7, 8));
    area.bitmap = BaseBitmap::Alloc();
    ASSERT_EQ(area.bitmap->Init(Filename(path.c_str())), IMAGERESULT_OK);
    standin::redraw(area);
    const standin::AreaRecord& r = standin::areaRecord(area);
    ASSERT_EQ(r.drawList.size(), 1u);
    const standin::DrawCall& c = r.drawList[0];
    EXPECT_EQ(c.kind, standin::DrawCall::Kind::BITMAP);
    EXPECT_EQ(c.text, String(path.c_str()));
    EXPECT_EQ(c.x1, 2);
    EXPECT_EQ(c.y1, 3);
    EXPECT_EQ(c.x2, 5);  // 4 wide from 2
    EXPECT_EQ(c.y2, 7);  // 5 high from 3
    EXPECT_EQ(c.sourceW, 7);
    EXPECT_EQ(c.sourceH, 8);
    // The far corner is inclusive: 2 + 4 - 1 = 5 and 3 + 5 - 1 = 7. Both opposite corners are
    // grey, and the pixel one column further right is not.
    EXPECT_EQ(r.canvas.at(2, 3), standin::BITMAP_STANDIN_GREY);
    EXPECT_EQ(r.canvas.at(5, 7), standin::BITMAP_STANDIN_GREY);
    EXPECT_NE(r.canvas.at(6, 7), standin::BITMAP_STANDIN_GREY);
    BaseBitmap::Free(area.bitmap);
}

}  // namespace
