/*
 * Prints a page of eight sorted random columns one number at a time, driven by a 100 ms timer.
 * Form_Load or NewPage starts the timer, and each tick takes one step chosen from two counters:
 * print a number, end the page or draw the next column. The drawn numbers stay in the shared
 * core::Main between ticks, and each is read from there when its turn comes. The timer is stopped
 * when the page ends, when the selection is refused and when the window closes.
 */
#include "main_window/frmList.h"

#include "main_window/frmLoto.h"
#include "runtime/ContextCommands.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace main_window {

namespace {

constexpr double kTopMargin = 200;
constexpr int kColumnsPerPage = 8;
constexpr int kHeadingColor = 4;
constexpr int kNumberColor = 1;

// These keys alone leave the page as it is, so holding Shift or Alt for a key combination does not
// clear it.
bool isModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock;
}

} // namespace

frmList::frmList(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kWebAddress);
    surface = new rt::SurfaceWidget(this);
    setClient(surface);
    surface->setWheelKeys(Qt::Key_Space, 0); // any key shows a new page; there is no way back
    new rt::ContextCommands(surface, {{QStringLiteral("Yeni sayfa"), Qt::Key_Space},
                                      {QStringLiteral("Yardım"), Qt::Key_F10},
                                      {QStringLiteral("Kapat"), Qt::Key_Escape}});
    setClientSizeTwips(4500, 2800);
    Label1 = new QLabel(QStringLiteral("F10 = Yardım"), surface);
    rt::placeTwips(Label1, 60, 2500, 1500, 255);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmList::Timer1_Timer);
    connect(surface, &rt::SurfaceWidget::doubleClicked, this, &frmList::Form_DblClick);
}

bool frmList::refuseShortSelection() {
    if (main_.canFillColumn())
        return false;
    // Stopped before the refusal, so that no tick can start a column if the message runs an event
    // loop.
    Timer1->stop();
    rt::refuseShortSelection(*this);
    return true;
}

void frmList::Form_Load() {
    if (refuseShortSelection()) {
        Unload();
        return;
    }
    surface->CurrentY = kTopMargin;
    columnCounter = 0;
    numberCounter = 6;
    Timer1->start();
}

// A column takes seven ticks, one for the heading and the draw and six for its numbers. A full
// page is 8 x 7 = 56 ticks, and the 57th ends it.
void frmList::Timer1_Timer() {
    if (numberCounter != 6) {
        // Raised before it serves as the index, so the numbers are read from elements 1 to 6 of
        // DrawnColumn.
        ++numberCounter;
        forms().beep();
        const QString number = QStringLiteral("%1").arg(
            main_.DrawnColumn[static_cast<std::size_t>(numberCounter)], 2, 10, QLatin1Char('0'));
        surface->Print(QLatin1Char(' ') + number + QLatin1Char(' '), false);
    } else if (columnCounter == kColumnsPerPage) {
        // Back to 0 while numberCounter is still 6: NewPage sets neither counter and relies on
        // this state to begin a page.
        columnCounter = 0;
        Timer1->stop();
        Label1->hide();
    } else {
        // The bag may have been changed in its editor while the page was being printed.
        if (refuseShortSelection())
            return;
        ++columnCounter;
        numberCounter = 0;
        surface->setForeColor(kHeadingColor);
        surface->Print(QString(), true);
        surface->Print(QStringLiteral(" Kolon ") + QString::fromStdString(rt::str(columnCounter)) +
                           QStringLiteral(" - "),
                       false);
        main_.FillColumn(forms().random());
        main_.SortColumn();
        surface->setForeColor(kNumberColor);
    }
}

bool frmList::Form_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Unload();
    } else if (event->key() == Qt::Key_F10) {
        ShowHelp();
    } else if (!isModifierOnly(event->key())) {
        NewPage();
    } else {
        return false;
    }
    return true;
}

void frmList::Form_DblClick() {
    NewPage();
}

void frmList::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    rt::Form::closeEvent(event);
}

void frmList::NewPage() {
    if (refuseShortSelection())
        return;
    surface->Cls();
    surface->CurrentY = kTopMargin;
    Timer1->start();
}

void frmList::ShowHelp() {
    forms().beep();
    forms().msgBox(this,
                   QStringLiteral("FONKSİYON TUŞLARI : \r\rF10= Yardım\r\rESC= Kapat\r\r"
                                  "Diğer Tuşlar= Yeni Bir Sayfa/Kupon Göster"),
                   rt::Buttons::Ok, rt::Icon::None, kMainCaption);
}

} // namespace main_window
