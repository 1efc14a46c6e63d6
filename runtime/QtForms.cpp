/*
 * Implements the desktop services with Qt's dialogs and printing. The boxes run modally and return
 * once the user has answered, with text line breaks converted on the way in. Printing goes through
 * a job that keeps a painter active from its construction until endDoc() or abort(), and converts
 * between layout units of 1/1440 inch and printer pixels. The factory functions hand out a job
 * only if its painter could start.
 */
#include "runtime/QtForms.h"

#include "runtime/WaitCursor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace rt {

QString displayText(const QString& text) {
    QString shown = text;
    // The pair must go first: "a\r\nb" becomes one break, whereas replacing the lone '\r' first
    // would leave two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QtForms::QtForms(std::filesystem::path root) : files_(std::move(root)) {}

QString QtForms::folder() const {
    return QString::fromStdString(files_.root().string());
}

Answer QtForms::msgBox(QWidget* owner, const QString& text, Buttons buttons, Icon icon,
                       const QString& title) {
    const NoWaitCursor asking;
    // The owner may be any control; its top-level window becomes the parent, so the box stands
    // over the whole window.
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
    box.setText(displayText(text));
    // Without this Qt guesses the format, and a text that looks like markup would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == Icon::Question      ? QMessageBox::Question
                : icon == Icon::Exclamation ? QMessageBox::Warning
                                            : QMessageBox::NoIcon);
    if (buttons == Buttons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Escape or closing the box counts as this button, so a dismissed question is answered No.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    QPushButton* ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Answer::Ok;
}

std::unique_ptr<QInputDialog> makeInputDialog(QWidget* owner, const QString& prompt,
                                              const QString& title, const QString& defaultText) {
    auto dialog = std::make_unique<QInputDialog>(owner ? owner->window() : nullptr);
    dialog->setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
    dialog->setLabelText(displayText(prompt));
    // A long prompt wraps, at a comfortable width that the screen can hold, instead of
    // widening the box past the screen.
    if (auto* label = dialog->findChild<QLabel*>()) {
        label->setWordWrap(true);
        // With an average character of 7 pixels the comfortable width is 350; a screen 600 pixels
        // wide has room for 300, and the smaller value wins.
        const int comfortable = label->fontMetrics().averageCharWidth() * 50;
        const QScreen* screen = dialog->screen();
        const int room = screen ? screen->availableGeometry().width() / 2 : comfortable;
        label->setMinimumWidth(std::min(comfortable, room));
    }
    dialog->setTextValue(defaultText);
    dialog->setOkButtonText(QStringLiteral("Tamam"));
    dialog->setCancelButtonText(QStringLiteral("İptal"));
    return dialog;
}

QString QtForms::inputBox(QWidget* owner, const QString& prompt, const QString& title,
                          const QString& defaultText) {
    const NoWaitCursor asking;
    const auto dialog = makeInputDialog(owner, prompt, title, defaultText);
    // Accepting an empty field also gives an empty text, so callers cannot tell it from Cancel.
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->textValue();
}

void QtForms::beep() {
    QApplication::beep();
}

std::unique_ptr<PrintJob> QtForms::openPrinter() {
    return openQtPrintJob();
}

void QtForms::endProgram() {
    // Hiding sends no close event, so Form::closeEvent does not run and the registry hears of no
    // closing. The exit call then tells the event loop to leave with code 0 and itself returns to
    // the caller.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

QString QtForms::openFileName(QWidget* owner, const QString& caption, const QString& filter) {
    const NoWaitCursor asking;
    return QFileDialog::getOpenFileName(owner ? owner->window() : nullptr, caption, QString(),
                                        filter);
}

QString QtForms::saveFileName(QWidget* owner, const QString& caption, const QString& suggestedName,
                              const QString& filter) {
    const NoWaitCursor asking;
    return QFileDialog::getSaveFileName(owner ? owner->window() : nullptr, caption, suggestedName,
                                        filter);
}

bool QtForms::printWithPreview(QWidget* owner, const QString& title,
                               const std::function<void(QPrinter&)>& paint) {
    const NoWaitCursor asking;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, owner ? owner->window() : nullptr);
    preview.setWindowTitle(title);
    // The signal can come more than once, for the preview and again for the printing, so paint
    // must be able to draw the document repeatedly. Capturing it by reference is enough because
    // exec() returns before paint goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* chosen) { paint(*chosen); });
    return preview.exec() == QDialog::Accepted;
}

bool QtForms::openInDesktop(const QString& path) {
    // Building the URL from a local path keeps characters such as '#' part of the file name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

// Each job either owns its printer or borrows one; printer_ names it in both cases, so the drawing
// code needs no distinction.
class QtPrintJob final : public PrintJob {
public:
    explicit QtPrintJob(const QString& pdfPath)
        : own_(std::make_unique<QPrinter>(QPrinter::HighResolution)), printer_(*own_) {
        if (!pdfPath.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(pdfPath);
        }
        begin();
    }
    // A job on a printer the user chose in a print dialog.
    explicit QtPrintJob(QPrinter& printer) : printer_(printer) { begin(); }
    ~QtPrintJob() override {
        // A job dropped without endDoc() still has an active painter and is cancelled; after
        // endDoc() nothing is left to do.
        if (painter_.isActive())
            abort();
    }

    bool started() const { return started_; }

    void setFontSize(double points) override {
        QFont face(QStringLiteral("Sans Serif"));
        face.setStyleHint(QFont::SansSerif);
        face.setPointSizeF(points);
        painter_.setFont(face);
    }

    bool endDoc() override {
        if (!painter_.isActive())
            return false;
        // The painter is ended before the failure flags are looked at, so a failed job is closed
        // as well.
        const bool ended = painter_.end();
        return ended && !failed_ && printer_.printerState() != QPrinter::Error;
    }

    void abort() override {
        // The printer is aborted while the painter is still active; ending the painter first would
        // complete the document.
        printer_.abort();
        if (painter_.isActive())
            painter_.end();
    }

protected:
    // Printer pixels per layout unit: at 600 dots per inch this is 600 / 1440, so 1440 units make
    // 600 pixels. Measurements divide by it and drawing positions multiply.
    double scale() const { return printer_.resolution() / 1440.0; }
    double measure(const QString& text) const override {
        return QFontMetricsF(painter_.font(), &printer_).horizontalAdvance(text) / scale();
    }
    double lineHeight() const override {
        return QFontMetricsF(painter_.font(), &printer_).height() / scale();
    }
    double pageHeight() const override {
        return printer_.pageLayout().paintRectPixels(printer_.resolution()).height() / scale();
    }
    bool pageBreak() override { return printer_.newPage(); }
    void printed(const TextRun& run) override {
        // Once the printer reports an error the text is skipped and the flag stays set, which
        // makes endDoc() return false.
        if (printer_.printerState() == QPrinter::Error) {
            failed_ = true;
            return;
        }
        painter_.setPen(paletteColor(run.color));
        const double ascent = QFontMetricsF(painter_.font(), &printer_).ascent();
        // drawText() takes the baseline while run.y is the top of the line, hence the ascent. At
        // 600 dots per inch, y 720 with an ascent of 80 pixels gives a baseline at 380.
        painter_.drawText(QPointF(run.x * scale(), run.y * scale() + ascent), run.text);
    }

private:
    void begin() {
        printer_.setDocName(QStringLiteral("VELOKRAN 2005"));
        // The document name is set before the painter starts the job, and the font after it, since
        // a painter takes a font only while active.
        started_ = painter_.begin(&printer_);
        if (started_)
            setFontSize(11);
    }

    // Declaration order matters: printer_ is bound to *own_, and painter_, declared last, is
    // destroyed before the printer it draws on.
    std::unique_ptr<QPrinter> own_;
    QPrinter& printer_;
    QPainter painter_;
    bool started_ = false;
};

} // namespace

std::unique_ptr<PrintJob> openQtPrintJob(const QString& pdfPath) {
    // A PDF path needs no installed printer, so the default one is looked up only without a path.
    if (pdfPath.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    auto job = std::make_unique<QtPrintJob>(pdfPath);
    if (!job->started())
        return nullptr;
    return job;
}

std::unique_ptr<PrintJob> openQtPrintJobOn(QPrinter& printer) {
    // The job keeps a reference, so the caller's printer must outlive it.
    auto job = std::make_unique<QtPrintJob>(printer);
    if (!job->started())
        return nullptr;
    return job;
}

} // namespace rt
