// The desktop itself behind Forms: Qt's message and input boxes with Turkish buttons, the
// system beep and clock, the files of one directory and the system's default printer.
#pragma once

#include "runtime/Forms.h"

#include <QString>

#include <filesystem>
#include <memory>

class QInputDialog;
class QPrinter;

namespace rt {

class QtForms final : public Forms {
public:
    explicit QtForms(std::filesystem::path root);

    Answer msgBox(QWidget* owner, const QString& text, Buttons buttons, Icon icon,
                  const QString& title) override;
    QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    std::unique_ptr<PrintJob> openPrinter() override;
    void endProgram() override;
    QString openFileName(QWidget* owner, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* owner, const QString& caption, const QString& suggestedName,
                         const QString& filter) override;
    bool printWithPreview(QWidget* owner, const QString& title,
                          const std::function<void(QPrinter&)>& paint) override;
    bool openInDesktop(const QString& path) override;

    const Clock& clock() const override { return clock_; }
    Random& random() override { return random_; }
    FileSystem& files() override { return files_; }
    QString folder() const override;

private:
    SystemClock clock_;
    UniformRandom random_;
    DiskFileSystem files_;
};

// The text of a message as Qt shows it: character 13 breaks the line.
QString displayText(const QString& text);

// The input box as inputBox shows it, not yet shown.
std::unique_ptr<QInputDialog> makeInputDialog(QWidget* owner, const QString& prompt,
                                              const QString& title, const QString& defaultText);

// A print job on the default printer, or with pdfPath set, into that PDF file (the same drawing
// code, so that a test can read what would have been printed).
std::unique_ptr<PrintJob> openQtPrintJob(const QString& pdfPath = QString());
// A job on the printer a print dialog handed over (a printer, a PDF file or the preview).
std::unique_ptr<PrintJob> openQtPrintJobOn(QPrinter& printer);

} // namespace rt
