// A fresh world for each main window test: the scripted desktop, the shared state, and clean-up
// of every window a test opened from the main window.
#pragma once

#include "ScriptedForms.h"
#include "TempDir.h"
#include "core/ColumnFile.h"
#include "core/Main.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace testing_support {

class MainWindowTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::filesystem::path path(const std::string& name) const { return forms.dir() / name; }
    std::vector<unsigned char> bytes(const std::string& name) const {
        return readBytes(path(name));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // A column file of count records, record n holding n % 40 + 1 .. n % 40 + 6.
    void writeColumns(const std::string& name, int count, std::int32_t mark = 0) {
        auto file = core::ColumnFile::create(forms.disk(), name);
        for (int n = 1; n <= count; ++n) {
            core::ColumnRecord r;
            r.Mark = mark;
            for (int k = 1; k <= 6; ++k)
                r.Balls[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(n % 40 + k);
            file->write(n, r);
        }
        file->close();
    }

    void setColumn(std::initializer_list<std::int16_t> balls) {
        std::size_t k = 1;
        for (std::int16_t ball : balls)
            main.DrawnColumn[k++] = ball;
    }
};

} // namespace testing_support
