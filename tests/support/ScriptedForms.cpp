/*
 * Plays the user for a test: each dialog call first records what it was asked, then takes the
 * front entry of a queue the test filled beforehand. An empty queue adds a gtest failure and
 * returns a default, so the tested code runs on; only message boxes can be told to answer
 * themselves instead. Print jobs write their runs and page counts into a list the forms own, where
 * the test can read them after the job is gone.
 */
#include "ScriptedForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

namespace testing_support {

float ScriptedRandom::next() {
    if (position < values.size())
        return values[position++];
    ++position;
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 /
    // 16777216.
    return static_cast<float>(state_ >> 8) * 0x1p-24f;
}

// temp_ is declared before disk_, so the directory exists when disk_ is given its path, and it
// outlives disk_.
ScriptedForms::ScriptedForms() : disk_(temp_.path()) {
    files_ = &disk_;
}

ScriptedForms::~ScriptedForms() = default;

void ScriptedForms::expectAllAnswered() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answer(s) were never asked for";
    EXPECT_TRUE(inputs_.empty()) << inputs_.size() << " typed text(s) were never asked for";
    EXPECT_TRUE(paths_.empty()) << paths_.size() << " chosen path(s) were never asked for";
    EXPECT_TRUE(prints_.empty()) << prints_.size() << " print choice(s) were never asked for";
}

rt::Answer ScriptedForms::msgBox(QWidget*, const QString& text, rt::Buttons buttons, rt::Icon icon,
                                 const QString& title) {
    boxes.push_back({text, title.isEmpty() ? rt::kApplicationTitle : title, buttons, icon});
    if (answers_.empty() && answerEverything)
        return buttons == rt::Buttons::YesNo ? rt::Answer::Yes : rt::Answer::Ok;
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" titled \""
                      << boxes.back().title.toStdString() << "\"";
        return buttons == rt::Buttons::YesNo ? rt::Answer::No : rt::Answer::Ok;
    }
    const rt::Answer given = answers_.front();
    answers_.pop_front();
    // A mismatched answer is reported but still returned, so the caller may receive a value its
    // box has no button for.
    if (buttons == rt::Buttons::Ok && given != rt::Answer::Ok)
        ADD_FAILURE() << "a Yes/No answer was given to the OK box \"" << text.toStdString() << "\"";
    if (buttons == rt::Buttons::YesNo && given == rt::Answer::Ok)
        ADD_FAILURE() << "OK was given to the question \"" << text.toStdString() << "\"";
    return given;
}

QString ScriptedForms::inputBox(QWidget*, const QString& prompt, const QString& title,
                                const QString& defaultText) {
    inputsSeen.push_back({prompt, title, defaultText});
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\"";
        return QString();
    }
    const std::optional<QString> typed = inputs_.front();
    inputs_.pop_front();
    return typed.value_or(QString());
}

QString ScriptedForms::nextPath(bool save, const QString& caption, const QString& suggestedName,
                                const QString& filter) {
    fileDialogs.push_back({save, caption, suggestedName, filter});
    if (paths_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: \"" << caption.toStdString() << "\"";
        return QString();
    }
    const std::optional<QString> chosen = paths_.front();
    paths_.pop_front();
    if (!chosen)
        return QString();
    // A relative "a.lst" becomes dir()/a.lst, an absolute path is passed through, and neither has
    // to exist.
    const QFileInfo info(*chosen);
    return info.isAbsolute() ? *chosen
                             : QDir(QString::fromStdString(dir().string())).filePath(*chosen);
}

QString ScriptedForms::openFileName(QWidget*, const QString& caption, const QString& filter) {
    return nextPath(false, caption, QString(), filter);
}

QString ScriptedForms::saveFileName(QWidget*, const QString& caption, const QString& suggestedName,
                                    const QString& filter) {
    return nextPath(true, caption, suggestedName, filter);
}

bool ScriptedForms::printWithPreview(QWidget*, const QString& title,
                                     const std::function<void(QPrinter&)>& paint) {
    // A cancelled dialog leaves a title but no page count, so the two lists line up only while
    // every dialog prints.
    previewTitles.push_back(title);
    if (prints_.empty()) {
        ADD_FAILURE() << "unexpected print dialog: \"" << title.toStdString() << "\"";
        return false;
    }
    const bool print = prints_.front();
    prints_.pop_front();
    if (!print)
        return false;
    const QString pdf = QDir(QString::fromStdString(dir().string()))
                            .filePath(QStringLiteral("preview-%1.pdf").arg(previewPages.size()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // paint must end its painter before it returns, since the PDF is read back while printer is
    // still alive.
    paint(printer);
    // A PDF's page objects say how many pages were drawn.
    QFile file(pdf);
    // Stays 0 when the PDF cannot be opened. The newline in the pattern keeps the "/Type /Pages"
    // tree node from being counted.
    int pages = 0;
    if (file.open(QIODevice::ReadOnly))
        pages = static_cast<int>(file.readAll().count("/Type /Page\n"));
    previewPages.push_back(pages);
    return true;
}

// The reference points into boxes and may go stale when the next message box is recorded.
const BoxSeen& ScriptedForms::lastBox() const {
    static const BoxSeen none{};
    if (boxes.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return boxes.back();
}

namespace {

// Lays text out in fixed steps, 100 twips a character and 250 a row, on pages 15000 twips high.
class ScriptedPrintJob final : public rt::PrintJob {
public:
    // The index is taken before the entry is added, so it names the new one; the first page counts
    // as open already, and each break adds one.
    ScriptedPrintJob(ScriptedForms& forms) : forms_(forms), index_(forms.printed.size()) {
        forms.printed.emplace_back();
        job().pages = 1;
    }
    void setFontSize(double points) override { job().fontSize = points; }
    bool endDoc() override {
        job().ended = !failed_;
        return !failed_;
    }
    void abort() override { job().aborted = true; }

protected:
    double measure(const QString& text) const override { return 100.0 * text.size(); }
    double lineHeight() const override { return 250.0; }
    double pageHeight() const override { return 15000.0; }
    bool pageBreak() override {
        ++job().pages;
        return true;
    }
    void printed(const rt::TextRun& run) override {
        // With a limit of 2, two runs are kept and the third sets failed_, which makes endDoc()
        // return false; a limit of 0 fails the first run.
        if (forms_.printerFailsAfterLines >= 0 &&
            static_cast<int>(job().runs.size()) >= forms_.printerFailsAfterLines) {
            failed_ = true;
            return;
        }
        job().runs.push_back(run);
    }

private:
    // Looked up by index at each use, because another job's emplace_back may move the vector's
    // elements.
    PrintedJob& job() { return forms_.printed[index_]; }
    ScriptedForms& forms_;
    std::size_t index_;
};

} // namespace

std::unique_ptr<rt::PrintJob> ScriptedForms::openPrinter() {
    if (!printerAvailable)
        return nullptr;
    // The job keeps a reference to these forms, so it must not outlive them.
    return std::make_unique<ScriptedPrintJob>(*this);
}

} // namespace testing_support
