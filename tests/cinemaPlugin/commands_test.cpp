#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/about.h"
#include "cinemaPlugin/bitmapUserArea.h"
#include "cinemaPlugin/commands.h"
#include "cinemaPlugin/toolbar.h"
#include "cinemaPlugin/website.h"
#include "host/interface/bitmapButton.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/fileServices.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"
#include "host/standin/hostString.h"
#include "host/standin/registry.h"
#include "host/standin/resource.h"
#include "host/standin/systemServices.h"
#include "tests/support/resourceFiles.h"
#include "tests/support/standinFixture.h"

namespace {

using standin::PluginKind;

class Commands : public WithStandin {
protected:
    // Builds on the source tree's absolute folder, so the expected paths do not depend on the
    // directory the tests are run from.
    static std::string path(const char* relative) { return std::string(SYLVO_SOURCE_DIR) + "/" + relative; }
    static String hostPath(const char* relative) { return String(path(relative).c_str()); }
    // Null when no command has this id, so tests use it both to find a registration and to show
    // that one was not made.
    const standin::Registration* command(LONG id) const { return standin::findRegistration(PluginKind::COMMAND, id); }
};

TEST_F(Commands, RegisterTheLayoutAndHelpCommandsThenTheSeparators) {
    // The strings must be in place before registering, because the titles are put together from
    // them at that moment; the expected titles below read the same string ids.
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(RegisterCommands());
    // Listed in registration order, which the loop below compares index by index. The separators
    // have fixed titles and no icon, while the first two commands share one icon file.
    struct Expected { LONG id; String title; bool icon; };
    const Expected expected[] = {
        {1011501, String("#$06") + GeLoadString(10013), true},
        {1011969, String("#$07") + GeLoadString(10014), true},
        {1011610, String("#$08--"), false},
        {1011611, String("#$13--"), false},
        {1011612, String("#$15--"), false},
    };
    const auto& all = standin::registrations();
    // Stops the test on another count, since the loop indexes the expected table by the number of
    // registrations found.
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(all[i].kind, PluginKind::COMMAND);
        EXPECT_EQ(all[i].id, expected[i].id);
        EXPECT_EQ(all[i].name, expected[i].title);
        EXPECT_EQ(all[i].info, 0);
        EXPECT_EQ(all[i].icon, expected[i].icon ? hostPath("res/icons/ketterby.tif") : String());
        EXPECT_FALSE(all[i].help.Content());
        ASSERT_NE(all[i].command, nullptr);
        EXPECT_EQ(all[i].command->GetState(nullptr), 0x40000000);
    }
    EXPECT_TRUE(isTiffIcon("ketterby.tif"));
    EXPECT_TRUE(isTiffIcon("sylvo4.tif"));
    EXPECT_NE(dynamic_cast<Toolbar*>(all[0].command), nullptr);
    EXPECT_NE(dynamic_cast<Website*>(all[1].command), nullptr);
    // The separators are registered with About instances too, so this class alone does not tell
    // the real About command, id 1011502, from a separator.
    for (size_t i = 2; i < 5; ++i) EXPECT_NE(dynamic_cast<About*>(all[i].command), nullptr);
}

// The titles carry their prefixes, so empty strings still register the commands; without
// their icon file they register without an icon.
TEST_F(Commands, EmptyStringsStillRegisterTheCommands) {
    // A folder without the icon file. No resource strings are loaded in this test either, so the
    // titles shrink to their prefixes.
    standin::setPluginPath(Filename(::testing::TempDir().c_str()));
    ASSERT_TRUE(RegisterCommands());
    ASSERT_NE(command(1011501), nullptr);
    EXPECT_EQ(command(1011501)->name, String("#$06"));
    EXPECT_FALSE(command(1011501)->icon.Content());
    EXPECT_EQ(command(1011969)->name, String("#$07"));
    // The About command has its own registration function; RegisterCommands does not include it.
    ASSERT_TRUE(RegisterAbout());
    EXPECT_EQ(command(1011502)->name, String("#$05"));
}

TEST_F(Commands, OnlyTheLayoutAndHelpCommandsDecide) {
    // A refused id of 0 means that no registration is refused, and a memorySkip of -1 that no
    // allocation fails. Otherwise memorySkip is the number of allocations that succeed before one
    // fails: 0 hits the layout command's instance, while 3 lets the layout, help and first
    // separator instances through and hits the fourth, 1011611.
    struct Case { LONG refused; int memorySkip; bool answer; const char* why; };
    const Case cases[] = {
        {1011501, -1, false, "the layout command refused"},
        {1011969, -1, false, "the help command refused"},
        {1011611, -1, true, "a separator refused"},
        {0, 0, false, "no layout command instance"},
        {0, 3, true, "no instance for the second separator: skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears the registrations and injected failures of the previous case; without it the
        // count of four below would add up over the cases.
        standin::reset();
        if (c.refused) standin::refuseRegistration(c.refused);
        if (c.memorySkip >= 0) standin::failNext(standin::AllocKind::MEMORY, 1, c.memorySkip);
        // The answer is false only when the layout or help command is lost. A lost separator
        // leaves it true, and in neither case does the failure stop the later registrations.
        EXPECT_EQ(RegisterCommands(), c.answer);
        // Whatever failed, the others are registered.
        EXPECT_EQ(standin::registrations().size(), 4u);
    }
    standin::reset();
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(RegisterAbout());
    EXPECT_EQ(command(1011502), nullptr);
    // The single allocation failure was used up by the call above, so this second false comes from
    // the host refusing the id.
    standin::refuseRegistration(1011502);
    EXPECT_FALSE(RegisterAbout());
}

TEST_F(Commands, AboutOpensItsDialogAndOkClosesIt) {
    ASSERT_TRUE(loadProjectResources());
    About about;
    EXPECT_EQ(about.GetState(nullptr), 0x40000000);
    ASSERT_TRUE(about.Execute(nullptr));
    AboutDialog& dialog = about.Dialog();
    // Held by reference, so the checks after the button press and after the second opening see the
    // record's current state.
    const standin::DialogRecord& record = standin::dialogRecord(dialog);
    EXPECT_TRUE(record.isOpen);
    EXPECT_EQ(record.openedAt.x, -1);
    EXPECT_EQ(record.openedAt.y, -1);
    EXPECT_EQ(record.openedAt.w, 0);
    EXPECT_EQ(record.openedAt.h, 0);
    EXPECT_EQ(record.title, GeLoadString(10012));

    const standin::Gadget* group = standin::findGadget(dialog, 1000);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->rows, 5);
    ASSERT_EQ(group->children.size(), 5u);
    // The last child has no id of its own and shows as 0; it is the nested dialog group checked
    // further down.
    EXPECT_EQ(group->childIds(), (std::vector<LONG>{1001, 1002, 1003, 1004, 0}));
    const standin::Gadget& splash = *group->children[0];
    EXPECT_EQ(splash.kind, standin::GadgetKind::CUSTOM_GUI);
    EXPECT_EQ(splash.customGuiType, 1000479);
    EXPECT_EQ(splash.text, String("Splash"));
    EXPECT_EQ(splash.width, 10);
    EXPECT_EQ(splash.height, 10);
    const auto* button = dynamic_cast<const BitmapButtonCustomGui*>(splash.customGui.get());
    ASSERT_NE(button, nullptr);
    // The default passed is true, so a false answer proves that the setting was stored as false
    // and is not merely absent.
    EXPECT_FALSE(button->standinSettings().GetBool(0x62757474, true));
    // Found under the plug-in's folder (here the source tree, whose build folder holds copies).
    const std::string image = standin::text(button->standinImage().GetString());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The folder between prefix and ending is left open.
    EXPECT_EQ(image.rfind(SYLVO_SOURCE_DIR, 0), 0u) << image;
    // 21 is the length of the expected ending: 4 for "/res", 6 for "/icons" and 11 for
    // "/sylvo4.tif".
    EXPECT_EQ(image.substr(image.size() - 21), "/res/icons/sylvo4.tif") << image;
    EXPECT_EQ(group->children[1]->text, String("Core Version 4.3.0 (Oct 17 2008)"));
    EXPECT_TRUE(group->children[2]->text.Content());
    EXPECT_TRUE(group->children[3]->text.Content());
    EXPECT_EQ(group->children[4]->kind, standin::GadgetKind::DIALOG_GROUP);

    EXPECT_FALSE(dialog.Command(1002, BaseContainer()));  // the base's answer
    ASSERT_TRUE(standin::pressButton(dialog, 1));
    EXPECT_FALSE(record.isOpen);
    EXPECT_EQ(record.closes, std::vector<Bool>{false});

    // Opened anew each time; the image stays out when it is not found.
    standin::setPluginPath(Filename(::testing::TempDir().c_str()));
    ASSERT_TRUE(about.Execute(nullptr));
    // Looked up again because the dialog was laid out anew; the gadget pointers taken from the
    // first opening should not be relied on here.
    group = standin::findGadget(dialog, 1000);
    ASSERT_EQ(group->children.size(), 5u);
    button = dynamic_cast<const BitmapButtonCustomGui*>(group->children[0]->customGui.get());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->standinImage().Content());

    // Only the address matters: the record must hold the very pointer that was handed in.
    int secret = 0;
    EXPECT_TRUE(about.RestoreLayout(&secret));
    ASSERT_EQ(record.restoredLayouts.size(), 1u);
    EXPECT_EQ(record.restoredLayouts[0].pluginId, 1011502);
    EXPECT_EQ(record.restoredLayouts[0].subId, 0);
    EXPECT_EQ(record.restoredLayouts[0].secret, &secret);
}

TEST_F(Commands, TheLayoutCommandAnswersWhatTheLoadAnswers) {
    Toolbar toolbar;
    EXPECT_EQ(toolbar.GetState(nullptr), 0x40000000);
    // The layout file is looked up below the plug-in path at the time of Execute, so changing the
    // path between the two calls is enough to turn success into failure.
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    EXPECT_TRUE(toolbar.Execute(nullptr));
    EXPECT_EQ(standin::loadedFiles(), std::vector<Filename>{Filename(hostPath("res/Sylvo.l4d"))});
    EXPECT_TRUE(standin::consoleLines().empty());

    standin::setPluginPath(Filename("/nonexistent/plugin"));
    EXPECT_FALSE(toolbar.Execute(nullptr));
    EXPECT_EQ(standin::consoleLines(),
              std::vector<std::string>{"Sylvo Error: Layout file could not be loaded (/nonexistent/plugin/res/Sylvo.l4d)"});
}

// The address is the base, then the query in the order the page expects, its values
// percent-encoded; only an http or https base is taken.
TEST(DocumentationAddress, IsTheBaseWithTheEncodedQuery) {
    const std::string base = "https://docs.example.org/sylvo";
    // The language may come with its leading "=" or without: "=en" and "fr" give "lang=en" and
    // "lang=fr", and an empty one still leaves the key "lang=". Whatever follows that first "=" is
    // encoded, so in "=en&os=win x" the "&" becomes %26, the inner "=" %3D and the blank %20.
    struct Case { std::string base, language; bool windows, valid; std::string address; const char* why; };
    const Case cases[] = {
        {base, "=en", false, true, base + "?action=docs&pf=c4d&os=" + "mac" + "&lang" + "=en" + "&ver=" + "4.3.0",
         "a Mac host: the pieces in order without separators"},
        {base, "=en", true, true, base + "?action=docs&pf=c4d&os=win&lang=en&ver=4.3.0", "a Windows host"},
        {"HTTP://Example.org/", "=de", false, true, "HTTP://Example.org/?action=docs&pf=c4d&os=mac&lang=de&ver=4.3.0",
         "the scheme in capitals"},
        {base, "=en&os=win x", false, true, base + "?action=docs&pf=c4d&os=mac&lang=en%26os%3Dwin%20x&ver=4.3.0",
         "a language that would add a key is encoded"},
        {base, "fr", false, true, base + "?action=docs&pf=c4d&os=mac&lang=fr&ver=4.3.0", "a language without its ="},
        {base, "", false, true, base + "?action=docs&pf=c4d&os=mac&lang=&ver=4.3.0", "no language"},
        {"javascript:alert(1)", "=en", false, false, "", "a script"},
        {"file:///etc/passwd", "=en", false, false, "", "a local file"},
        {"ftp://example.org", "=en", false, false, "", "another scheme"},
        {"example.org/docs", "=en", false, false, "", "no scheme"},
        {"https://", "=en", false, false, "", "no host"},
        {"https:///docs", "=en", false, false, "", "an empty host"},
        {"https://example.org/a b", "=en", false, false, "", "a blank"},
        {"https://example.org/\n", "=en", false, false, "", "a control character"},
        {"https://example.org/?x=1", "=en", false, false, "", "a query of its own"},
        {"https://example.org/#top", "=en", false, false, "", "a fragment"},
        {"https://example.org/\xC3\xA9", "=en", false, false, "", "a byte beyond ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A marker value, to show that a refused base leaves the caller's string as it was instead
        // of emptying it.
        std::string address = "untouched";
        EXPECT_EQ(DocumentationAddress(c.base, c.language, c.windows, address), c.valid);
        EXPECT_EQ(address, c.valid ? c.address : "untouched");
    }
    // Letters, digits and "-._~" pass through. Other characters are encoded byte by byte with
    // capital hex digits, so the two-byte UTF-8 letter at the end gives two groups, and "%" itself
    // becomes %25.
    EXPECT_EQ(PercentEncode("aZ09-._~ /&=%\xC3\xA9"), "aZ09-._~%20%2F%26%3D%25%C3%A9");
}

TEST_F(Commands, TheHelpCommandOpensOnlyAWebAddress) {
    Website website;
    EXPECT_EQ(website.GetState(nullptr), 0x40000000);
    // No base address: nothing opened, no message.
    EXPECT_FALSE(website.Execute(nullptr));
    EXPECT_TRUE(standin::openedAddresses().empty());
    EXPECT_TRUE(standin::consoleLines().empty());

    ASSERT_TRUE(loadProjectResources());
    // Makes the command build its address with "os=win", as the expected string below has it.
    standin::setCurrentOS(1);
    ASSERT_TRUE(website.Execute(nullptr));
    const std::string expected = standin::text(GeLoadString(10020)) + "?action=docs&pf=c4d&os=win&lang=en&ver=4.3.0";
    ASSERT_EQ(standin::openedAddresses().size(), 1u);
    EXPECT_EQ(standin::text(standin::openedAddresses()[0]), expected);

    // Replaces the base address by one with a refused scheme. Unlike the empty address at the
    // start, which fails silently, this one is reported on the console; the count of opened
    // addresses stays at the one from before.
    standin::setString(10020, String("file:///etc/passwd"));
    EXPECT_FALSE(website.Execute(nullptr));
    EXPECT_EQ(standin::openedAddresses().size(), 1u);
    EXPECT_EQ(standin::consoleLines(),
              std::vector<std::string>{"Sylvo Error: The documentation address is not an http or https address; nothing opened."});
}

TEST_F(Commands, TheBitmapAreaDrawsItsImageOverTheRectangle) {
    BitmapUserArea area;
    standin::setAreaSize(area, 120, 60);
    standin::redraw(area);  // no image: nothing drawn, nothing printed
    EXPECT_TRUE(standin::areaRecord(area).drawList.empty());
    EXPECT_TRUE(standin::consoleLines().empty());

    ASSERT_TRUE(area.SetBitmap(Filename(hostPath("res/icons/sylvo4.tif"))));
    // Called directly to choose a rectangle other than the area's full size. The message's second
    // corner lies just outside the drawn image, whereas the recorded one is its last pixel: 110 -
    // 10 = 100 wide, ending at 10 + 100 - 1 = 109.
    area.DrawMsg(10, 5, 110, 55, BaseContainer());
    EXPECT_EQ(standin::consoleLines(), std::vector<std::string>{"10, 5, 110, 55"});
    const auto& calls = standin::areaRecord(area).drawList;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, standin::DrawCall::Kind::BITMAP);
    EXPECT_EQ(calls[0].x1, 10);
    EXPECT_EQ(calls[0].y1, 5);
    EXPECT_EQ(calls[0].x2, 109);  // 100 wide
    EXPECT_EQ(calls[0].y2, 54);   // 50 high
    EXPECT_EQ(calls[0].sourceW, 320);  // the whole image
    EXPECT_EQ(calls[0].sourceH, 120);

    // An image that does not load is reported and leaves none held.
    standin::clearConsole();
    const std::string missing = path("res/icons/missing.tif");
    EXPECT_FALSE(area.SetBitmap(Filename(missing.c_str())));
    EXPECT_EQ(standin::consoleLines(), std::vector<std::string>{"Sylvo About Image Loading Failed (-1, " + missing + ")"});
    // An image was loaded and drawn earlier, so an empty list now shows that the failed load also
    // let go of that earlier image.
    standin::redraw(area);
    EXPECT_TRUE(standin::areaRecord(area).drawList.empty());
    // Here the file exists but the bitmap cannot be allocated, which the message tells apart by
    // its number: 0 instead of the -1 for a missing file.
    standin::failNext(standin::AllocKind::BITMAP);
    EXPECT_FALSE(area.SetBitmap(Filename(hostPath("res/icons/sylvo4.tif"))));
    EXPECT_EQ(standin::consoleLines().back(), "Sylvo About Image Loading Failed (0, " + path("res/icons/sylvo4.tif") + ")");
}

}  // namespace
