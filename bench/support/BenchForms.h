// The desktop as the benchmarks see it: every question answered Yes, every report acknowledged,
// the texts of `typed` typed into the input boxes, the real clock and random numbers, the files
// of one directory, and the program's own caption pace, so a window's command is timed as a
// user would run it.
#pragma once

#include "runtime/Forms.h"

#include <deque>
#include <filesystem>

namespace bench_support {

class BenchForms final : public rt::Forms {
public:
    explicit BenchForms(const std::filesystem::path& dir) : files_(dir) {}
    std::deque<QString> typed;

    rt::Answer msgBox(QWidget*, const QString&, rt::Buttons buttons, rt::Icon,
                      const QString&) override {
        return buttons == rt::Buttons::YesNo ? rt::Answer::Yes : rt::Answer::Ok;
    }
    QString inputBox(QWidget*, const QString&, const QString&, const QString&) override {
        if (typed.empty())
            return {};
        QString text = typed.front();
        typed.pop_front();
        return text;
    }
    void beep() override {}
    std::unique_ptr<rt::PrintJob> openPrinter() override { return nullptr; }
    void endProgram() override {}
    // The tools' dialogs choose the paths of `chosen` in turn and print nothing.
    std::deque<QString> chosen;
    QString openFileName(QWidget*, const QString&, const QString&) override { return nextChosen(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextChosen();
    }
    bool printWithPreview(QWidget*, const QString&,
                          const std::function<void(QPrinter&)>&) override {
        return false;
    }
    bool openInDesktop(const QString&) override { return false; }
    const rt::Clock& clock() const override { return clock_; }
    rt::Random& random() override { return random_; }
    rt::FileSystem& files() override { return files_; }

private:
    QString nextChosen() {
        if (chosen.empty())
            return {};
        QString path = chosen.front();
        chosen.pop_front();
        return path;
    }
    rt::SystemClock clock_;
    rt::UniformRandom random_;
    rt::DiskFileSystem files_;
};

} // namespace bench_support
