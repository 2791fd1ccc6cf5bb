/*
 * Pins down which pixels the canvas paints, by comparing whole pictures or counting the pixels
 * that differ from a known one. Much rests on invert mode, where a figure drawn a second time must
 * erase itself: that fails as soon as one drawing touches a pixel twice or two drawings differ by
 * a pixel. Other tests fix rounding, clipping, the BMP bytes and the sheet palette's colours. The
 * random pictures and figures come from generators with fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "sheet/ModelPalette.h"
#include "support/SheetFixture.h"
#include "ui/Canvas.h"

using ui::Canvas;
using ui::DrawMode;

namespace {

// The generator is taken by reference and moves on with each pixel, so figures drawn from it
// afterwards depend on the picture's size.
Canvas randomPicture(std::mt19937& random, int width, int height) {
    Canvas canvas(width, height, ui::kWhite);
    std::uniform_int_distribution<ui::Rgb> colour(0, 0xFFFFFF);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            canvas.setPixel(x, y, colour(random));
        }
    }
    return canvas;
}

// Walks the size of the first canvas, so both must be equally large. A pixel counts once, however
// much its colour differs.
int changedPixels(const Canvas& a, const Canvas& b) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            changed += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return changed;
}

}  // namespace

TEST(Canvas, EveryFigureDrawnTwiceInInvertModeRestoresThePicture) {
    std::mt19937 random(20261220);
    const Canvas original = randomPicture(random, 120, 90);
    Canvas canvas = original;
    canvas.setDrawMode(DrawMode::invert);
    // Mostly on the picture, some far off it and some of zero length or size.
    std::uniform_real_distribution<double> near(-30.0, 150.0);
    // Ends up to ten million pixels away, to put the clipping to work: an erased line must be
    // clipped to the same pixels as the drawn one.
    std::uniform_real_distribution<double> far(-1e7, 1e7);
    std::uniform_int_distribution<int> kind(0, 5);
    int visible = 0;
    for (int figure = 0; figure < 3000; ++figure) {
        double x1 = near(random), y1 = near(random);
        double x2 = figure % 7 == 0 ? far(random) : near(random);
        double y2 = figure % 11 == 0 ? far(random) : near(random);
        // Comes after the far ends and overrides them: figure 91, a multiple of 7 and of 13, has
        // zero length although its x2 was first drawn from far.
        if (figure % 13 == 0) {
            x2 = x1;
            y2 = y1;
        }
        // Chosen outside the loop, so that both passes draw the same figure.
        int k = kind(random);
        for (int time = 0; time < 2; ++time) {
            switch (k) {
                case 0:
                case 1:
                    canvas.drawLine(x1, y1, x2, y2);
                    break;
                case 2:
                    // Erased with its ends given the other way round.
                    if (time == 0) {
                        canvas.drawLine(x1, y1, x2, y2);
                    } else {
                        canvas.drawLine(x2, y2, x1, y1);
                    }
                    break;
                case 3:
                case 4:
                    canvas.drawBox(x1, y1, x2, y2);
                    break;
                case 5:
                    // The remainder keeps the radius under 40 even where x2 is a far one.
                    canvas.drawCircle(x1, y1, std::fmod(std::fabs(x2), 40.0));
                    break;
            }
            // Counts figures that show after their first drawing; on the second pass the picture
            // should be back as it was.
            if (time == 0 && changedPixels(canvas, original) > 0) {
                ++visible;
            }
        }
        // Stops at the first failure, because the canvas is carried on from figure to figure and a
        // leftover pixel would fail the following ones too.
        ASSERT_EQ(changedPixels(canvas, original), 0) << "figure " << figure << " kind " << k;
    }
    EXPECT_GT(visible, 1800);  // the property is not met by drawing nothing
}

TEST(Canvas, LinesCoverTheSamePixelsWhicheverWayRound) {
    Canvas forward(60, 60, ui::kWhite), backward(60, 60, ui::kWhite);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 70);
    // Coordinates reach 10 pixels beyond the picture, so lines cut off at its edge are compared as
    // well.
    for (int k = 0; k < 500; ++k) {
        int x1 = coordinate(random), y1 = coordinate(random);
        int x2 = coordinate(random), y2 = coordinate(random);
        forward.drawLine(x1, y1, x2, y2);
        backward.drawLine(x2, y2, x1, y1);
    }
    EXPECT_EQ(forward, backward);
}

TEST(Canvas, BoxCoversItsOutlineOnceWithBothCorners) {
    Canvas canvas(10, 10, ui::kWhite);
    canvas.setDrawMode(DrawMode::invert);
    // The corners belong to two sides. If each side were inverted as a line of its own, a corner
    // would be inverted twice and be white again.
    canvas.drawBox(1, 1, 2, 2);  // four pixels, each inverted once
    for (auto [x, y] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        EXPECT_EQ(canvas.pixel(x, y), ui::kBlack) << x << "," << y;
    }
    EXPECT_EQ(changedPixels(canvas, Canvas(10, 10, ui::kWhite)), 4);

    Canvas outline(10, 10, ui::kWhite);
    outline.drawBox(7, 6, 2, 1, ui::rgb(255, 0, 0));  // corners in any order
    // Columns 2 to 7 and rows 1 to 6: two rows of 6 pixels, and two sides of 4 between them, 20 in
    // all.
    EXPECT_EQ(changedPixels(outline, Canvas(10, 10, ui::kWhite)), 2 * 6 + 2 * 4);
    EXPECT_EQ(outline.pixel(4, 3), ui::kWhite);  // inside untouched
    EXPECT_EQ(outline.pixel(7, 6), ui::rgb(255, 0, 0));
}

TEST(Canvas, LineEndsByMode) {
    Canvas copy(10, 10, ui::kWhite);
    copy.drawLine(2, 5, 6, 5);
    // Both ends are painted: x = 2 to 6 is five pixels.
    EXPECT_EQ(changedPixels(copy, Canvas(10, 10, ui::kWhite)), 5);

    // In invert a chain of lines inverts each joint once.
    Canvas chain(10, 10, ui::kWhite);
    chain.setDrawMode(DrawMode::invert);
    // A joint painted by both of its lines would turn white again, so in this mode a line leaves
    // out one of its ends. The figures erased in reverse above show that the choice cannot depend
    // on which end is given first.
    chain.drawLine(1, 5, 3, 5);
    chain.drawLine(3, 5, 5, 5);
    chain.drawLine(5, 5, 7, 6);
    // At x = 6 the last line is halfway between rows 5 and 6 and takes row 6. The chain's far end
    // at (7, 6) is not checked.
    for (int x = 1; x <= 6; ++x) {
        EXPECT_EQ(chain.pixel(x, x <= 5 ? 5 : 6), ui::kBlack) << x;
    }

    Canvas dot(10, 10, ui::kWhite);
    dot.setDrawMode(DrawMode::invert);
    // The exception to the left-out end: applied here, that rule would paint nothing.
    dot.drawLine(4.4, 4.6, 4.4, 4.6);  // zero length: exactly one pixel, rounded half-even
    EXPECT_EQ(dot.pixel(4, 5), ui::kBlack);
    EXPECT_EQ(changedPixels(dot, Canvas(10, 10, ui::kWhite)), 1);
}

TEST(Canvas, CoordinatesRoundHalfToEven) {
    Canvas canvas(10, 10, ui::kWhite);
    // Rounding halves up would give (3, 4) here, and rounding them away from zero would put the
    // next point at x = -1, off the picture.
    canvas.setPixel(2.5, 3.5, ui::kBlack);   // (2, 4)
    canvas.setPixel(-0.5, 0.4, ui::kBlack);  // (0, 0)
    EXPECT_EQ(canvas.pixel(2, 4), ui::kBlack);
    EXPECT_EQ(canvas.pixel(0, 0), ui::kBlack);
    EXPECT_EQ(changedPixels(canvas, Canvas(10, 10, ui::kWhite)), 2);
}

TEST(Canvas, FarOffFiguresAreClippedToTheVisiblePart) {
    Canvas canvas(50, 40, ui::kWhite);
    canvas.drawBox(10, 30, 11, -2e9, ui::rgb(0, 0, 255));  // a bar two billion pixels high
    for (int y = 0; y <= 30; ++y) {
        EXPECT_EQ(canvas.pixel(10, y), ui::rgb(0, 0, 255));
        EXPECT_EQ(canvas.pixel(11, y), ui::rgb(0, 0, 255));
    }
    // Two columns of 31 rows, 0 to 30. The box is two pixels wide, so it has no inside, and its
    // far edge lies off the picture.
    EXPECT_EQ(changedPixels(canvas, Canvas(50, 40, ui::kWhite)), 62);
    canvas.drawLine(NAN, 0, 5, 5);  // nothing, rather than a pixel somewhere
    // Still 62: the valid end at (5, 5) is not painted either.
    EXPECT_EQ(changedPixels(canvas, Canvas(50, 40, ui::kWhite)), 62);
}

TEST(Canvas, CircleIsSymmetricAndClosed) {
    Canvas canvas(60, 60, ui::kWhite);
    canvas.drawCircle(30, 30, 20);
    for (auto [x, y] : {std::pair{50, 30}, {10, 30}, {30, 10}, {30, 50}}) {
        EXPECT_EQ(canvas.pixel(x, y), ui::kBlack) << x << "," << y;
    }
    // Starts at 1 because 60 - x mirrors about the centre, 30, and would take 0 to 60, outside the
    // picture. Swapping x and y works since the centre lies on the diagonal.
    for (int y = 1; y < 60; ++y) {
        for (int x = 1; x < 60; ++x) {
            EXPECT_EQ(canvas.pixel(x, y), canvas.pixel(60 - x, y));
            EXPECT_EQ(canvas.pixel(x, y), canvas.pixel(y, x));
        }
    }
}

TEST(Canvas, RowsOfPixelsAreTheSameAsTheirPixelsOneByOneClippedToThePicture) {
    struct Span {
        int x, y, rows, length;
    };
    // Inside, across either side, beyond the picture, across its top and bottom, beyond them, and
    // empty.
    const Span spans[] = {{3, 2, 1, 10},  {3, 2, 3, 10}, {-4, 0, 2, 9}, {25, 5, 2, 10},
                          {-3, 7, 1, 40}, {30, 1, 2, 4}, {-9, 3, 2, 5}, {0, -1, 3, 8},
                          {0, 18, 4, 8},  {0, -5, 2, 8}, {0, 20, 1, 8}, {5, 5, 0, 4},
                          {5, 5, 2, 0}};
    std::mt19937 random(20261221);
    const Canvas original = randomPicture(random, 30, 20);
    std::uniform_int_distribution<ui::Rgb> colour(0, 0xFFFFFF);
    for (DrawMode mode : {DrawMode::copyPen, DrawMode::invert}) {
        for (auto [x, y, rows, length] : spans) {
            std::vector<ui::Rgb> colours(static_cast<std::size_t>(length));
            for (ui::Rgb& c : colours) {
                c = colour(random);
            }
            // Fresh copies for each span, so that one span's pixels cannot hide an error in the
            // next.
            Canvas byRows = original;
            Canvas byPixel = original;
            byRows.setDrawMode(mode);
            byPixel.setDrawMode(mode);
            byRows.setPixelRows(x, y, rows, colours);
            for (int row = y; row < y + rows; ++row) {
                // The same colours serve for every row, and clipping on the left must skip colours
                // too: a span from x = -4 starts in column 0 with colours[4], not colours[0].
                for (int k = 0; k < length; ++k) {
                    byPixel.setPixel(x + k, row, colours[static_cast<std::size_t>(k)]);
                }
            }
            EXPECT_TRUE(byRows == byPixel) << x << ", " << y << ", " << rows << ", " << length;
        }
    }
}

TEST(Canvas, ClearFillsTheBackgroundWhateverTheMode) {
    Canvas canvas(5, 5, ui::kFaceColour);
    canvas.setPixel(1, 1, ui::kBlack);
    canvas.setDrawMode(DrawMode::invert);
    canvas.clear();
    // One canvas is in invert mode and the other is not, so equality must not take the mode into
    // account.
    EXPECT_EQ(canvas, Canvas(5, 5, ui::kFaceColour));
}

TEST(Canvas, SavesA24BitBmpThatReadsBackPixelForPixel) {
    std::mt19937 random(3);
    Canvas canvas = randomPicture(random, 13, 7);  // 39 bytes a row: padded to 40
    auto path = fixture::freshFolder("bmp") / "picture.bmp";
    canvas.saveBmp(path);
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), {});
    // Reads four bytes, lowest first. The casts matter where char is signed: a byte of 0xFF would
    // otherwise widen to -1 and set all the higher bits.
    auto u32 = [&](int at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at]) |
                                          static_cast<unsigned char>(file[at + 1]) << 8 |
                                          static_cast<unsigned char>(file[at + 2]) << 16 |
                                          static_cast<unsigned char>(file[at + 3]) << 24);
    };
    // 54 bytes of headers, then 7 rows of 40: 334.
    ASSERT_EQ(file.size(), 54u + 40u * 7u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), file.size());
    // Width, height and bits a pixel at their places in the header. The positive height means that
    // the rows are stored from the bottom up.
    EXPECT_EQ(u32(18), 13u);
    EXPECT_EQ(u32(22), 7u);
    EXPECT_EQ(static_cast<unsigned char>(file[28]), 24);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            // Row 6 comes first, at 54, and row 0 last, at 54 + 240 = 294. Its last pixel takes
            // bytes 330 to 332, and the padding byte 333 ends the file.
            std::size_t at = 54 + static_cast<std::size_t>(6 - y) * 40 + 3 * x;
            // Blue is stored first, so red is the third byte.
            ui::Rgb read = ui::rgb(static_cast<unsigned char>(file[at + 2]),
                                   static_cast<unsigned char>(file[at + 1]),
                                   static_cast<unsigned char>(file[at]));
            ASSERT_EQ(read, canvas.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(Canvas, AFailedSaveReportsTheReasonAndLeavesNoFile) {
    Canvas canvas(4, 4, ui::kWhite);
    auto folder = fixture::freshFolder("bmp");
    EXPECT_THROW(canvas.saveBmp(folder / "missing" / "p.bmp"), std::runtime_error);
    // Neither a file nor the folder "missing" may be created. This counts on freshFolder emptying
    // a folder of the same name, since the test before saves into "bmp" too.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(Palette, ClassicSixteenColours) {
    EXPECT_EQ(sheet::paletteColour(0), ui::kBlack);
    EXPECT_EQ(sheet::paletteColour(15), ui::kWhite);
    EXPECT_EQ(sheet::paletteColour(1), ui::rgb(0, 0, 128));
    EXPECT_EQ(sheet::paletteColour(3), ui::rgb(0, 128, 128));
    EXPECT_EQ(sheet::paletteColour(5), ui::rgb(128, 0, 128));
    EXPECT_EQ(sheet::paletteColour(14), ui::rgb(255, 255, 0));
    // 16 is the first index past the palette, and must be refused rather than wrapped round to a
    // colour.
    EXPECT_THROW(sheet::paletteColour(16), std::out_of_range);
}
