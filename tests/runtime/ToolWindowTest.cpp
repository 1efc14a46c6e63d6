/*
 * Presents small tool windows over an opener and checks where they appear, using a scripted
 * desktop with its own directory. A window is centred the first time, writes its place to
 * VELOKRAN.WIN when unloaded, and reads it back when a later window of the same class is
 * presented. The remaining tests write that file by hand or make its folder unwritable, and the
 * last one checks the placing arithmetic alone, with made-up screens.
 */
#include "runtime/ToolWindow.h"

#include "ScriptedForms.h"
#include "Unprivileged.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::ScriptedForms;

class Opener : public rt::Form {
public:
    explicit Opener(rt::Forms& forms) : rt::Form(forms) { setClientSizeTwips(4500, 3000); }
};

// Places are kept in a group headed by the class name, [SmallTool], which the hand-written files
// below must match. Q_OBJECT gives the class its own name in Qt's meta-object.
class SmallTool : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit SmallTool(rt::Forms& forms) : rt::ToolWindow(forms) {
        client()->setMinimumSize(120, 80);
        resize(200, 120);
    }
};

class OtherTool : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit OtherTool(rt::Forms& forms) : rt::ToolWindow(forms) { resize(160, 100); }
};

class ToolPlaceTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    // Declared after forms because it is built with a reference to it; it is also destroyed first.
    Opener opener{forms};

    void SetUp() override {
        opener.move(60, 40);
        forms.windows().present(&opener);
    }
    void TearDown() override { forms.expectAllAnswered(); }

    std::filesystem::path places() const { return forms.dir() / "VELOKRAN.WIN"; }
    void writePlaces(const std::string& text) const { std::ofstream(places()) << text; }
    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Centred over the opener, less the room left for a title bar the offscreen screen does not
    // draw.
    void expectCentredOverOpener(const QWidget& w) const {
        const QPoint off = w.frameGeometry().center() - opener.frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 5);
        EXPECT_LE(std::abs(off.y()), 21);
    }
};

TEST_F(ToolPlaceTest, OpensCentredOverItsOpenerThenWhereTheUserLeftIt) {
    {
        // This window is gone before the next is built, so the place can only come back through
        // the file.
        SmallTool w(forms);
        forms.windows().present(&w, &opener);
        expectCentredOverOpener(w);
        w.move(30, 70);
        w.resize(260, 150);
        w.Unload();
    }
    ASSERT_TRUE(std::filesystem::exists(places()));
    SmallTool again(forms);
    forms.windows().present(&again, &opener);
    EXPECT_EQ(again.pos(), QPoint(30, 70));
    EXPECT_EQ(again.size(), QSize(260, 150));
    // Each window keeps a place of its own.
    again.Unload();
    // The file now exists but holds nothing for this class, so the window is centred as on a first
    // opening.
    OtherTool other(forms);
    forms.windows().present(&other, &opener);
    expectCentredOverOpener(other);
}

// A place is used whole or not at all: one unreadable, negative, missing or enormous value
// discards the good ones beside it, and the window opens centred.
TEST_F(ToolPlaceTest, ADamagedPlaceIsIgnored) {
    const std::string group = "[SmallTool]\n";
    for (const std::string& text :
         {std::string("\x01\xff\xfe[[[==\n\n=x", 11),
          group + "x=abc\ny=10\nwidth=200\nheight=100\n",
          group + "x=10\ny=10\nwidth=-5\nheight=100\n", group + "x=10\ny=10\nwidth=200\n",
          group + "x=10\ny=10\nwidth=200\nheight=999999999\n"}) {
        SCOPED_TRACE(text);
        writePlaces(text);
        forms.windows().activated(&opener);
        SmallTool w(forms);
        forms.windows().present(&w, &opener);
        ASSERT_TRUE(w.isVisible());
        expectCentredOverOpener(w);
        w.hide(); // not to keep a place for the next case
        std::filesystem::remove(places());
    }
}

// The first two places lie beyond the screen on opposite sides and only need moving. The third is
// 5000 by 4000 and must also shrink before its frame can fit.
TEST_F(ToolPlaceTest, APlaceOffEveryScreenIsPulledBackOn) {
    for (const auto& [x, y, width, height] :
         {std::tuple{5000, 5000, 200, 120}, std::tuple{-4000, -300, 200, 120},
          std::tuple{10, 10, 5000, 4000}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y << " " << width << "x" << height);
        writePlaces("[SmallTool]\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
                    "\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
                    "\n");
        SmallTool w(forms);
        forms.windows().present(&w, &opener);
        EXPECT_TRUE(screen().contains(w.frameGeometry()))
            << w.frameGeometry().x() << "," << w.frameGeometry().y();
        EXPECT_GE(w.width(), w.minimumSizeHint().width());
        w.hide();
        std::filesystem::remove(places());
    }
}

TEST_F(ToolPlaceTest, AFolderThatCannotBeWrittenNeverFailsAWindow) {
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    namespace fs = std::filesystem;
    // Without write permission on the directory no places file can be created. Unload must pass
    // over that quietly, leaving no file and showing no message box.
    fs::permissions(forms.dir(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        SmallTool w(forms);
        forms.windows().present(&w, &opener);
        EXPECT_TRUE(w.isVisible());
        expectCentredOverOpener(w);
        w.Unload();
    }
    EXPECT_FALSE(fs::exists(places()));
    fs::permissions(forms.dir(), fs::perms::owner_all);
    EXPECT_TRUE(forms.boxes.empty());
}

// The second case overlaps the first screen by 266 x 240 = 63840 pixels and the second by 134 x
// 300 = 40200, so it goes to the first: x becomes 1366 - 400 = 966 and y becomes 740 - 300 = 440.
// A frame that touches no screen goes to the first in the list, and one larger than its screen is
// cut to that screen's size.
TEST(PulledOnScreen, MovesAndShrinksOntoTheScreenItOverlapsMost) {
    const QList<QRect> screens{QRect(0, 0, 1366, 740), QRect(1366, 0, 1920, 1050)};
    struct Case {
        QRect frame;
        QRect pulled;
    };
    for (const Case& c : {
             Case{QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},   // on screen already
             Case{QRect(1100, 500, 400, 300), QRect(966, 440, 400, 300)},  // mostly on the first
             Case{QRect(1500, 900, 400, 300), QRect(1500, 750, 400, 300)}, // on the second
             Case{QRect(9000, 9000, 400, 300), QRect(966, 440, 400, 300)}, // on none
             Case{QRect(-50, 20, 2000, 900), QRect(0, 0, 1366, 740)},      // larger than it
         }) {
        EXPECT_EQ(rt::pulledOnScreen(c.frame, screens), c.pulled)
            << c.frame.x() << "," << c.frame.y();
    }
}

} // namespace

#include "ToolWindowTest.moc"
