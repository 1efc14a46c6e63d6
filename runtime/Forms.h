// Everything a window needs from the desktop: message and input boxes, the beep, the clock,
// random numbers, the files and the printer. Windows get a Forms in their constructor; the
// program passes the Qt one, a test its scripted one.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Files.h"
#include "runtime/TextSurface.h"
#include "runtime/WindowRegistry.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace rt {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Question, Exclamation };
enum class Answer { Ok, Yes, No };

// The title of a message box that names none.
inline const QString kApplicationTitle = QStringLiteral("VELOKRAN 2005");

// A job on the system's default printer, drawn like any other text surface.
class PrintJob : public TextSurface {
public:
    virtual void setFontSize(double points) = 0;
    // Ends the document and releases the job to the printer; false when that failed.
    virtual bool endDoc() = 0;
    // Cancels a job that cannot be finished, so no half-printed list comes out.
    virtual void abort() = 0;
    bool failed() const { return failed_; }
};

class Forms {
public:
    virtual ~Forms() = default;

    // Character 13 in text breaks the line. An empty title shows kApplicationTitle.
    virtual Answer msgBox(QWidget* owner, const QString& text, Buttons buttons = Buttons::Ok,
                          Icon icon = Icon::None, const QString& title = QString()) = 0;
    // The text typed; empty on Cancel.
    virtual QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    virtual void beep() = 0;
    // A job on the default printer; null when there is no printer or it cannot start a job.
    virtual std::unique_ptr<PrintJob> openPrinter() = 0;
    // Ends the program at once: no further event runs and nothing is saved.
    virtual void endProgram() = 0;

    // The standard file dialogs of the tools' windows. The path chosen; empty on Cancel. filter
    // is in Qt's form: "CSV (*.csv);;Metin (*.txt)".
    virtual QString openFileName(QWidget* owner, const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* owner, const QString& caption,
                                 const QString& suggestedName, const QString& filter) = 0;
    // The print dialog with a preview: paint draws the whole document on the printer the user
    // chose (a printer or a PDF file). False when the user cancelled or nothing was printed.
    virtual bool printWithPreview(QWidget* owner, const QString& title,
                                  const std::function<void(QPrinter&)>& paint) = 0;
    // Opens a folder or a document in the desktop's own program for it; false when none did.
    virtual bool openInDesktop(const QString& path) = 0;

    virtual const Clock& clock() const = 0;
    virtual Random& random() = 0;
    virtual FileSystem& files() = 0;
    // The folder the files live in, as the user would look for it; empty when it has none.
    virtual QString folder() const { return QString(); }

    // How often a caption showing progress may change; zero shows every step.
    virtual std::chrono::milliseconds progressInterval() const {
        return std::chrono::milliseconds(40);
    }

    WindowRegistry& windows() { return windows_; }

    // Long work (rt::Work). The scripted desktop runs it inline, on the calling thread, and may
    // ask it to stop after a progress report as a user's "İptal" would.
    virtual bool runsWorkInline() const { return false; }
    virtual bool cancelInlineWork() { return false; }
    // Whether any long work of a window runs now, and whether one of them writes the lists.
    bool workRunning() const { return running_ > 0; }
    bool listWriteRunning() const { return listWrites_ > 0; }

private:
    friend class Work;
    void workStarted(bool writesLists) {
        ++running_;
        listWrites_ += writesLists ? 1 : 0;
    }
    void workEnded(bool writesLists) {
        --running_;
        listWrites_ -= writesLists ? 1 : 0;
    }

    WindowRegistry windows_;
    int running_ = 0;
    int listWrites_ = 0;
};

} // namespace rt
