// User-area drawing: every call lands in the display list and is painted into the canvas,
// clipped to it; colours come from the palette or as RGB; text is a box of the size the area
// reports; borders have the sizes GetBorderSize reports; the canvas is saved as PNG.

#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/interface/geUserArea.h"
#include "host/standin/canvas.h"
#include "host/standin/geUserArea.h"
#include "tests/support/standinFixture.h"

namespace {

using standin::DrawCall;
using standin::Rgb;

// An area whose DrawMsg runs whatever the test gives it.
class ScriptedArea : public GeUserArea {
public:
    void DrawMsg(LONG, LONG, LONG, LONG, const BaseContainer&) override {
        // An area without a script draws nothing; calling an empty std::function would throw.
        if (draw) draw(*this);
    }
    std::function<void(GeUserArea&)> draw;
};

// Gives each test a 20 by 10 pixel area, so valid pixels run from (0, 0) to (19, 9). canvas() and
// calls() look the record up afresh each time, so they show the state after the latest redraw.
class UserAreas : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        standin::setAreaSize(area, 20, 10);
    }
    const standin::Canvas& canvas() { return standin::areaRecord(area).canvas; }
    const std::vector<DrawCall>& calls() { return standin::areaRecord(area).drawList; }
    ScriptedArea area;
};

const Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0}, RED{255, 0, 0};

}  // namespace

TEST_F(UserAreas, LinesIncludeBothEndsAndAreClipped) {
    area.draw = [](GeUserArea& a) {
        a.DrawSetPen(Vector(1, 1, 1));
        a.DrawLine(2, 3, 6, 3);     // horizontal
        a.DrawLine(1, 0, 1, 4);     // vertical
        a.DrawLine(10, 0, 13, 3);   // diagonal
        a.DrawLine(-5, 8, 100, 8);  // runs off both sides
        // The horizontal distance is 4000000000, more than a signed 32-bit LONG can hold, so
        // clipping must not depend on that difference fitting, nor on stepping over each pixel.
        a.DrawLine(-2000000000, 9, 2000000000, 9);
    };
    standin::redraw(area);
    ASSERT_EQ(calls().size(), 5u);
    EXPECT_EQ(calls()[0].kind, DrawCall::Kind::LINE);
    // -1 marks a pen given as RGB; a palette pen records its id instead.
    EXPECT_EQ(calls()[0].colourId, -1);
    EXPECT_EQ(calls()[0].colour, WHITE);
    for (LONG x = 2; x <= 6; ++x) EXPECT_EQ(canvas().at(x, 3), WHITE) << x;
    EXPECT_EQ(canvas().at(1, 3), WHITE);  // the vertical line
    EXPECT_EQ(canvas().at(7, 3), BLACK);
    for (LONG k = 0; k <= 3; ++k) EXPECT_EQ(canvas().at(10 + k, k), WHITE) << k;
    for (LONG x = 0; x < 20; ++x) {
        EXPECT_EQ(canvas().at(x, 8), WHITE) << x;
        EXPECT_EQ(canvas().at(x, 9), WHITE) << x;
    }
}

TEST_F(UserAreas, RectanglesAreFilledWithCornersInAnyOrder) {
    area.draw = [](GeUserArea& a) {
        a.DrawSetPen(COLOR_EMBOSS_LIGHT);
        // The corners come as right-bottom, then left-top; both are included, so columns 2 to 5
        // and rows 1 to 4 are filled.
        a.DrawRectangle(5, 4, 2, 1);
        // 2 becomes 255, -1 becomes 0, and 0.5 * 255 = 127.5 is rounded to 128.
        a.DrawSetPen(Vector(2, -1, 0.5f));  // channels clamped
        a.DrawRectangle(18, 8, 30, 30);
    };
    standin::redraw(area);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].colourId, COLOR_EMBOSS_LIGHT);
    for (LONG y = 1; y <= 4; ++y)
        for (LONG x = 2; x <= 5; ++x) EXPECT_EQ(canvas().at(x, y), WHITE) << x << "," << y;
    EXPECT_EQ(canvas().at(1, 1), BLACK);
    EXPECT_EQ(canvas().at(6, 4), BLACK);
    EXPECT_EQ(canvas().at(2, 5), BLACK);
    EXPECT_EQ(canvas().at(19, 9), (Rgb{255, 0, 128}));
}

TEST_F(UserAreas, PaletteGivesEachHostColourItsOwnAndFlagsUnknownIds) {
    EXPECT_EQ(standin::paletteColour(COLOR_EMBOSS_LIGHT), WHITE);
    EXPECT_EQ(standin::paletteColour(COLOR_TEXT), BLACK);
    // Magenta stands for an id the palette does not know, which makes a wrong id visible in a
    // saved picture.
    EXPECT_EQ(standin::paletteColour(123456), (Rgb{255, 0, 255}));
    const LONG ids[] = {COLOR_BG, COLOR_BG_TRISTATE, COLOR_ZERO_LINE, COLOR_EMBOSS_LIGHT, COLOR_EMBOSS_DARK,
                        COLOR_TEXT_DISABLED, COLOR_TEXT};
    for (LONG a : ids) {
        // Tests that compare pixels can only tell two ids apart if their colours differ, so each
        // pair is checked.
        for (LONG b : ids) {
            if (a == b) continue;
            EXPECT_NE(standin::paletteColour(a), standin::paletteColour(b)) << a << " " << b;
        }
    }
}

TEST_F(UserAreas, TextIsABoxOfTheReportedSize) {
    EXPECT_EQ(area.DrawGetFontHeight(), 10);
    EXPECT_EQ(area.DrawGetTextWidth(String("f(x)")), 24);
    EXPECT_EQ(area.DrawGetTextWidth(String("9\xC2\xB0")), 12);  // characters, not bytes
    area.draw = [](GeUserArea& a) {
        a.DrawSetPen(COLOR_BG);
        a.DrawRectangle(0, 0, 19, 9);
        a.DrawSetTextCol(Vector(1, 0, 0), COLOR_TRANS);
        // Three characters from x = 1 cover columns 1 to 18, six each: a in 1 to 6, the blank in 7
        // to 12, b in 13 to 18. The samples at 2, 9 and 14 each fall in one of them, and 19 is the
        // first column past the box.
        a.DrawText(String("a b"), 1, 0);
    };
    standin::redraw(area);
    const DrawCall& text = calls().back();
    EXPECT_EQ(text.kind, DrawCall::Kind::TEXT);
    EXPECT_EQ(text.text, String("a b"));
    EXPECT_EQ(text.x1, 1);
    EXPECT_EQ(text.x2, 18);
    EXPECT_EQ(text.y2, 9);
    EXPECT_EQ(text.backgroundId, COLOR_TRANS);
    EXPECT_EQ(canvas().at(2, 5), RED);                                      // in the first character
    EXPECT_EQ(canvas().at(9, 5), standin::paletteColour(COLOR_BG));         // the blank: background shows
    EXPECT_EQ(canvas().at(14, 5), RED);                                     // the third character
    EXPECT_EQ(canvas().at(19, 5), standin::paletteColour(COLOR_BG));        // past the box
    // On an opaque background the whole box is filled first.
    area.draw = [](GeUserArea& a) {
        a.DrawSetTextCol(COLOR_TEXT, COLOR_EMBOSS_LIGHT);
        a.DrawText(String(" "), 0, 0);
    };
    standin::redraw(area);
    EXPECT_EQ(canvas().at(3, 5), WHITE);
}

TEST_F(UserAreas, BordersHaveTheirTypesSizes) {
    LONG l = -1, t = -1, r = -1, b = -1;
    area.GetBorderSize(BORDER_IN, &l, &t, &r, &b);
    EXPECT_EQ(std::vector<LONG>({l, t, r, b}), std::vector<LONG>({2, 2, 2, 2}));
    area.GetBorderSize(BORDER_NONE, &l, &t, &r, &b);
    EXPECT_EQ(std::vector<LONG>({l, t, r, b}), std::vector<LONG>({0, 0, 0, 0}));
    area.draw = [](GeUserArea& a) { a.DrawBorder(BORDER_IN, 0, 0, 19, 9); };
    standin::redraw(area);
    EXPECT_EQ(calls()[0].kind, DrawCall::Kind::BORDER);
    EXPECT_EQ(calls()[0].borderType, BORDER_IN);
    // Two rings painted, the inside left alone.
    EXPECT_NE(canvas().at(1, 5), BLACK);
    EXPECT_NE(canvas().at(18, 5), BLACK);
    EXPECT_NE(canvas().at(10, 1), BLACK);
    // With a border of 2 the inside runs from (2, 2) to (17, 7), so both samples lie right on its
    // edge.
    EXPECT_EQ(canvas().at(2, 5), BLACK);
    EXPECT_EQ(canvas().at(17, 7), BLACK);
    // Four different sizes, so that a mix-up of the sides would show.
    standin::setBorderSize(BORDER_IN, 1, 0, 3, 4);
    area.GetBorderSize(BORDER_IN, &l, &t, &r, &b);
    EXPECT_EQ(std::vector<LONG>({l, t, r, b}), std::vector<LONG>({1, 0, 3, 4}));
}

TEST_F(UserAreas, EachRedrawStartsAFreshDisplayList) {
    int drawn = 0;
    area.draw = [&](GeUserArea& a) {
        ++drawn;
        a.OffScreenOn();
        a.DrawLine(0, 0, 1, 1);
    };
    standin::redraw(area);
    area.Redraw();
    EXPECT_EQ(drawn, 2);
    // The list holds only the latest redraw's line, while the redraw and off-screen counters below
    // keep adding up.
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(standin::areaRecord(area).redraws, 2);
    EXPECT_EQ(standin::areaRecord(area).offScreenCalls, 2);
    EXPECT_EQ(canvas().width(), 20);
    EXPECT_EQ(canvas().height(), 10);
}

TEST_F(UserAreas, CanvasIsWrittenAsPngAndReadsBack) {
    area.draw = [](GeUserArea& a) {
        a.DrawSetPen(Vector(0, 0, 1));
        a.DrawRectangle(0, 0, 19, 9);
        a.DrawSetPen(Vector(1, 0, 0));
        a.DrawLine(3, 2, 3, 2);
    };
    standin::redraw(area);
    const std::string file = ::testing::TempDir() + "userArea_test.png";
    ASSERT_TRUE(standin::writePng(canvas(), file));
    // Read back with libpng's own reader.
    png_image image{};
    // libpng needs the rest of the struct zeroed and the version set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    EXPECT_EQ(image.width, 20u);
    EXPECT_EQ(image.height, 10u);
    // Set after the header is read and before PNG_IMAGE_SIZE, which works out the buffer from it:
    // 20 * 10 * 3 = 600 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const auto at = [&](int x, int y) {
        // Rows are packed without padding: pixel (3, 2) starts at byte (2 * 20 + 3) * 3 = 129.
        const unsigned char* p = &pixels[(y * 20 + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(3, 2), RED);
    EXPECT_EQ(at(4, 2), (Rgb{0, 0, 255}));
    // Removed here so that the last check can tell that the empty canvas wrote no file.
    std::remove(file.c_str());
    // Nowhere to write, or nothing to write: false, and no file left.
    EXPECT_FALSE(standin::writePng(canvas(), "/nonexistent-folder/x.png"));
    standin::Canvas empty;
    EXPECT_FALSE(standin::writePng(empty, file));
    EXPECT_EQ(std::fopen(file.c_str(), "rb"), nullptr);
}
