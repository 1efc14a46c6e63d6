// The desktop as a test scripts it: message boxes answered from a queue (an unexpected box fails
// the test), input boxes from another, beeps counted, a fixed clock, a fixed random sequence and
// print jobs captured page by page. Files live in a temporary directory of the test's own.
#pragma once

#include "TempDir.h"
#include "runtime/Forms.h"

#include <QString>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace testing_support {

struct BoxSeen {
    QString text;
    QString title;
    rt::Buttons buttons;
    rt::Icon icon;
};

struct InputSeen {
    QString prompt;
    QString title;
    QString defaultText;
};

class FixedClock final : public rt::Clock {
public:
    rt::LocalDateTime time{2026, 12, 18, 10, 15, 50, 0};
    rt::LocalDateTime now() const override { return time; }
};

// Plays the values given, then a fixed pseudo-random sequence (a constant one would make every
// redraw of a repeated ball repeat it again); reseeds are counted and otherwise ignored.
class ScriptedRandom final : public rt::Random {
public:
    std::vector<float> values;
    std::size_t position = 0;
    int reseeds = 0;
    void reseed(double) override { ++reseeds; }
    float next() override;

private:
    std::uint32_t state_ = 12345;
};

struct FileDialogSeen {
    bool save;
    QString caption;
    QString suggestedName;
    QString filter;
};

struct PrintedJob {
    std::vector<rt::TextRun> runs;
    int pages = 0;
    bool ended = false;
    bool aborted = false;
    double fontSize = 0;
};

class ScriptedForms : public rt::Forms {
public:
    ScriptedForms();
    ~ScriptedForms() override;

    // Answers for the next message boxes, in order.
    void answer(rt::Answer answer) { answers_.push_back(answer); }
    void answerYes() { answer(rt::Answer::Yes); }
    void answerNo() { answer(rt::Answer::No); }
    void answerOk() { answer(rt::Answer::Ok); }
    // The text to type into the next input box; std::nullopt is Cancel.
    void type(std::optional<QString> text) { inputs_.push_back(std::move(text)); }

    // The path to choose in the next file dialog (relative paths are taken in dir());
    // std::nullopt is Cancel.
    void choosePath(std::optional<QString> path) { paths_.push_back(std::move(path)); }
    // Whether the next print dialog prints (true) or is cancelled.
    void choosePrint(bool print) { prints_.push_back(print); }

    // With no scripted answer left, answer every question Yes and every other box OK instead of
    // failing the test (for sweeps that run a command many times over).
    bool answerEverything = false;

    // Fails the test when an answer or a typed text was never asked for.
    void expectAllAnswered();

    std::vector<BoxSeen> boxes;
    std::vector<InputSeen> inputsSeen;
    int beeps = 0;
    bool ended = false;
    FixedClock fixedClock;
    ScriptedRandom scriptedRandom;
    std::vector<PrintedJob> printed;
    std::vector<FileDialogSeen> fileDialogs;
    // What the print dialogs printed, each drawn into a PDF file in dir(); its page count.
    std::vector<QString> previewTitles;
    std::vector<int> previewPages;
    std::vector<QString> openedInDesktop;
    bool printerAvailable = true;
    // Makes the job fail once this many lines were printed (-1: never).
    int printerFailsAfterLines = -1;

    rt::Answer msgBox(QWidget* owner, const QString& text, rt::Buttons buttons, rt::Icon icon,
                      const QString& title) override;
    QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override { ++beeps; }
    std::unique_ptr<rt::PrintJob> openPrinter() override;
    void endProgram() override { ended = true; }
    QString openFileName(QWidget* owner, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* owner, const QString& caption, const QString& suggestedName,
                         const QString& filter) override;
    bool printWithPreview(QWidget* owner, const QString& title,
                          const std::function<void(QPrinter&)>& paint) override;
    bool openInDesktop(const QString& path) override {
        openedInDesktop.push_back(path);
        return true;
    }
    std::chrono::milliseconds progressInterval() const override {
        return std::chrono::milliseconds(0);
    }
    // Long work runs inline. With stopWorkAfterReports set, the work is asked to stop after that
    // many progress reports, as "İptal" would (-1: never).
    int stopWorkAfterReports = -1;
    int workReports = 0;
    bool runsWorkInline() const override { return true; }
    bool cancelInlineWork() override {
        ++workReports;
        return stopWorkAfterReports >= 0 && workReports >= stopWorkAfterReports;
    }

    const rt::Clock& clock() const override { return fixedClock; }
    rt::Random& random() override { return scriptedRandom; }
    rt::FileSystem& files() override { return *files_; }
    QString folder() const override { return QString::fromStdString(dir().string()); }
    // Replaces the file system, for instance with one that fails on command.
    void setFiles(rt::FileSystem& files) {
        filesOverride_ = &files;
        files_ = filesOverride_;
    }

    const std::filesystem::path& dir() const { return temp_.path(); }
    rt::DiskFileSystem& disk() { return disk_; }

    const BoxSeen& lastBox() const;

private:
    TempDir temp_;
    rt::DiskFileSystem disk_;
    rt::FileSystem* filesOverride_ = nullptr;
    rt::FileSystem* files_ = nullptr;
    std::deque<rt::Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> paths_;
    std::deque<bool> prints_;
    QString nextPath(bool save, const QString& caption, const QString& suggestedName,
                     const QString& filter);
};

} // namespace testing_support
