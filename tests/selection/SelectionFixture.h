// What the editor tests share: a scripted desktop, the shared state, VELOKRAN.DAT as records,
// and a second window to switch to.
#pragma once

#include "ScriptedForms.h"
#include "TempDir.h"
#include "core/Main.h"
#include "runtime/Form.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace selection_tests {

class EditorTest : public ::testing::Test {
protected:
    testing_support::ScriptedForms forms;
    core::Main main;

    std::filesystem::path datPath() const { return forms.dir() / "VELOKRAN.DAT"; }

    // VELOKRAN.DAT as 16-bit records, record 1 first.
    std::vector<std::int16_t> records() const {
        const auto bytes = testing_support::readBytes(datPath());
        std::vector<std::int16_t> out;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
        return out;
    }
    std::vector<unsigned char> bytes() const { return testing_support::readBytes(datPath()); }

    // A file of the given length holding the values from record 1 on, zeros after them.
    void writeRecords(const std::vector<std::int16_t>& values, std::size_t length) const {
        std::vector<unsigned char> raw(length, 0);
        for (std::size_t i = 0; i < values.size() && 2 * i + 1 < length; ++i) {
            raw[2 * i] = static_cast<unsigned char>(values[i] & 0xFF);
            raw[2 * i + 1] = static_cast<unsigned char>((values[i] >> 8) & 0xFF);
        }
        testing_support::writeBytes(datPath(), raw);
    }

    // The names in the test's directory, to see that no work file was left behind.
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(forms.dir()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    void setBag(std::initializer_list<std::int16_t> balls) { main.setBag(std::vector(balls)); }
    void setBanko(std::initializer_list<std::int16_t> balls) { main.setBanko(std::vector(balls)); }
    std::vector<std::int16_t> bag() const { return {main.bag().begin(), main.bag().end()}; }
    std::vector<std::int16_t> banko() const { return {main.banko().begin(), main.banko().end()}; }

    // A menu's items in order, "-" for a separator.
    static std::vector<QString> menuItems(const QMenu* menu) {
        std::vector<QString> items;
        for (const QAction* a : menu->actions())
            items.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }

    // The user goes to another window of the program and comes back.
    void switchAwayAndBack(rt::Form& window) {
        rt::Form other(forms);
        forms.windows().activated(&other);
        forms.windows().activated(&window);
    }
};

} // namespace selection_tests
