// Waiting for the system window's work in a test: its count and its writes run on workers.
#pragma once

#include "space/ui/SystemWindow.h"

#include "ScriptedForms.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace testing_support {

// The count of the fields as they are now.
inline std::optional<space::Rank> countOf(space_ui::SystemWindow& w) {
    QSignalSpy shown(&w, &space_ui::SystemWindow::countShown);
    w.recount();
    if (shown.count() == 0) {
        EXPECT_TRUE(shown.wait(20000));
    }
    return w.shownCount();
}

// Runs a command and waits for the write it starts to end.
inline void writeWith(space_ui::SystemWindow& w, const std::function<void()>& command) {
    QSignalSpy finished(&w, &space_ui::SystemWindow::writeFinished);
    command();
    if (w.writing()) {
        EXPECT_TRUE(finished.wait(60000));
    }
    EXPECT_FALSE(w.writing());
}

// Over a count of 70: 30 columns drawn as a new list, then 41 refused and 40 appended.
inline void pickThirtyThenAddForty(space_ui::SystemWindow& w, ScriptedForms& forms,
                                   const QString& list, const std::function<std::size_t()>& size) {
    w.cboRandomMode->setCurrentIndex(0);
    w.spnRandomCount->setValue(30);
    forms.answerOk();
    writeWith(w, [&] { w.onRandom(); });
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral(" 30 kolon '%1' dosyasına kayıtlandı.").arg(list));
    ASSERT_EQ(size(), 30u);

    w.cboRandomMode->setCurrentIndex(1);
    w.spnRandomCount->setValue(41);
    forms.answerOk();
    w.onRandom();
    EXPECT_EQ(forms.lastBox().text, "En çok 40 kolon seçebilirsiniz!");
    w.spnRandomCount->setValue(40);
    forms.answerOk();
    writeWith(w, [&] { w.onRandom(); });
    EXPECT_EQ(forms.lastBox().text, QStringLiteral(" 40 kolon '%1' dosyasına eklendi.").arg(list));
}

} // namespace testing_support
