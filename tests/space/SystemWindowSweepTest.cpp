// The system window's list commands run once for each of their file operations with that one
// operation failing: the list is left as it was or as the command meant to leave it, and a
// failure is told to the user.
#include "space/ui/SystemWindow.h"

#include "space/ui/NumberGrid.h"

#include "ColumnFiles.h"

#include "FaultSweep.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using space_ui::SystemWindow;

void listWithRepeats(ScriptedForms& forms) {
    auto records = numberedColumns(30);
    const auto again = numberedColumns(10);
    records.insert(records.end(), again.begin(), again.end());
    writeColumns(forms.files(), core::kListFile, records);
    writeColumns(forms.files(), core::kRandomFile, numberedColumns(3));
}

const games::Game& cilgin() {
    return games::builtInGames()[2];
}

// The list of 6 of 90, which the games library writes: two columns of the bag below, one twice.
void gameListWithRepeats(ScriptedForms& forms) {
    const auto column = [](std::initializer_list<int> balls) {
        games::Column c;
        for (int b : balls)
            c.main |= games::Mask::ball(b);
        return c;
    };
    const std::vector<games::Column> list{column({1, 2, 3, 4, 5, 90}), column({1, 2, 3, 4, 5, 6}),
                                          column({1, 2, 3, 4, 5, 90})};
    ASSERT_EQ(games::writeList(forms.files(), cilgin(), list), "");
}

// Opens the window over a bag of 10, lets it count, runs the command and waits for its write.
std::function<void(ScriptedForms&)> command(std::function<void(SystemWindow&)> act,
                                            const games::Game& game = games::defaultGame()) {
    return [act, &game](ScriptedForms& forms) {
        core::Main main;
        const std::int16_t bag[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        main.setBag(bag);
        SystemWindow w(main, forms, {}, game);
        if (w.mainGrid != nullptr)
            for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 90})
                w.mainGrid->setMark(b, space_ui::NumberGrid::Mark::Bag);
        forms.windows().present(&w);
        QSignalSpy shown(&w, &SystemWindow::countShown);
        ASSERT_TRUE(w.shownCount() || shown.wait(20000));
        QSignalSpy finished(&w, &SystemWindow::writeFinished);
        act(w);
        if (w.writing()) {
            ASSERT_TRUE(finished.wait(60000));
        }
    };
}

TEST(SystemWindowSweep, EveryListCommandLosesNothingWhenAFileOperationFails) {
    const std::pair<const char*, std::function<void(SystemWindow&)>> commands[] = {
        {"write every column", [](SystemWindow& w) { w.onWriteAll(); }},
        {"a new random list",
         [](SystemWindow& w) {
             w.spnRandomCount->setValue(50);
             w.onRandom();
         }},
        {"random columns appended",
         [](SystemWindow& w) {
             w.cboRandomMode->setCurrentIndex(1);
             w.spnRandomCount->setValue(50);
             w.onRandom();
         }},
        {"append what is not in the list", [](SystemWindow& w) { w.onAppend(); }},
        {"remove repeats", [](SystemWindow& w) { w.onRepeats(); }},
    };
    for (const auto& [what, act] : commands) {
        SCOPED_TRACE(what);
        Sweep sweep;
        sweep.setup = listWithRepeats;
        sweep.run = command(act);
        EXPECT_FALSE(runSweep(sweep).empty()) << "the command touched no file";
    }
    ASSERT_EQ(cilgin().stem, "VKCILGIN");
    for (const auto& [what, act] : commands) {
        SCOPED_TRACE(std::string(what) + " in 6/90");
        Sweep sweep;
        sweep.setup = gameListWithRepeats;
        sweep.run = command(act, cilgin());
        sweep.guarded = {"VKCILGIN.LST", "VELOKRAN.LST"};
        EXPECT_FALSE(runSweep(sweep).empty()) << "the command touched no file";
    }
}

} // namespace
