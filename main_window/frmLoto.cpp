/*
 * Builds the main window's menus and timers and turns keys, clicks and menu choices into calls of
 * the command handlers. Two tables drive this: buildMenus walks them to create the menus, and
 * Form_KeyDown searches the item table for the pressed function key, so both routes run the same
 * handler. The handlers that open other windows hand them main_, the state the draws work on. Esc,
 * a double click on the background and the title bar's close button all pass through mayEndProgram
 * before the program ends.
 */
#include "main_window/frmLoto.h"

#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "main_window/BallArt.h"
#include "main_window/frmList.h"
#include "random_list/frmRndLst.h"
#include "runtime/Messages.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>

namespace main_window {

namespace {

using Handler = void (frmLoto::*)();

struct Menu {
    QMenu* frmLoto::*menu;
    const char* caption;
};

const Menu kMenus[] = {{&frmLoto::mnuDosya, "Dosya"},      {&frmLoto::mnuBag, "Torba"},
                       {&frmLoto::mnuBanko, "Banko"},      {&frmLoto::mnuListe, "Liste"},
                       {&frmLoto::mnuAraclar, "&Araçlar"}, {&frmLoto::mnuHelp, "Yardım"}};
// Position of the help menu in kMenus; it must change when a menu is added or removed before that
// one.
constexpr int kHelpMenu = 5;

// One row describes a command for both the menu and the keyboard. A new row needs its action
// member and handler declared in frmLoto, and a key no other row uses, since Form_KeyDown stops at
// the first match.
struct MenuItem {
    int menu; // index into kMenus
    QAction* frmLoto::*action;
    const char* caption;
    Handler handler;
    int key;
};

// Every menu item with the function key that runs the same handler. The key in brackets is
// only part of the caption: the keys reach the window through Form_KeyDown.
const MenuItem kItems[] = {
    {0, &frmLoto::mnuSaveRndColumn, "Kolunu VELOKRAN.RND dosyasına kayıtla (F1)",
     &frmLoto::mnuSaveRndColumn_Click, Qt::Key_F1},
    {0, &frmLoto::mnuShowRndList, "VELOKRAN.RND dosyasını göster (F2)",
     &frmLoto::mnuShowRndList_Click, Qt::Key_F2},
    {0, &frmLoto::mnuChangeRndFile, "VELOKRAN.RND dosyasının adını değiştir (F3)",
     &frmLoto::mnuChangeRndFile_Click, Qt::Key_F3},
    {0, &frmLoto::mnuDeleteRndFile, "VELOKRAN.RND dosyasını sil (F4)",
     &frmLoto::mnuDeleteRndFile_Click, Qt::Key_F4},
    {1, &frmLoto::mnuShowBag, "Torbayı Göster (F5)", &frmLoto::mnuShowBag_Click, Qt::Key_F5},
    {1, &frmLoto::mnuLoadBag, "Torbayı VELOKRAN.DAT dosyasından yükle (F6)",
     &frmLoto::mnuLoadBag_Click, Qt::Key_F6},
    {2, &frmLoto::mnuShowBanko, "Bankoyu Göster (F7)", &frmLoto::mnuShowBanko_Click, Qt::Key_F7},
    {2, &frmLoto::mnuLoadBanko, "Bankoyu VELOKRAN.DAT dosyasından yükle (F8)",
     &frmLoto::mnuLoadBanko_Click, Qt::Key_F8},
    {3, &frmLoto::mnuShow8Columns, "8 rastgele kolon listele (F9)", &frmLoto::mnuShow8Columns_Click,
     Qt::Key_F9},
    {3, &frmLoto::mnuCreateRndCList, "Yeni kombinasyon listesi oluştur (F11)",
     &frmLoto::mnuCreateRndCList_Click, Qt::Key_F11},
    {3, &frmLoto::mnuShowClist, "Kombinasyon listesini göster (F12)", &frmLoto::mnuShowClist_Click,
     Qt::Key_F12},
    {kHelpMenu, &frmLoto::mnuFKeys, "Fonksiyon tuşları (F10)", &frmLoto::mnuFKeys_Click,
     Qt::Key_F10},
    {kHelpMenu, &frmLoto::mnuAbout, "Program hakkında", &frmLoto::mnuAbout_Click, 0},
};

// Converts an int index for std::array. It checks nothing: a negative index would turn into a huge
// one.
std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

frmLoto::frmLoto(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kMainCaption);
    setWindowIcon(programIcon());
    buildMenus();
    buildPictures();
    buildControls();
    setClientSizeTwips(4965, 2985);

    Timer0 = new QTimer(this);
    Timer0->setInterval(100);
    connect(Timer0, &QTimer::timeout, this, &frmLoto::Timer0_Timer);
    const Handler stages[7] = {nullptr,
                               &frmLoto::Timer1_Timer,
                               &frmLoto::Timer2_Timer,
                               &frmLoto::Timer3_Timer,
                               &frmLoto::Timer4_Timer,
                               &frmLoto::Timer5_Timer,
                               &frmLoto::Timer6_Timer};
    // The stage timers are only created and connected here; Timer0 is the one timer the
    // constructor starts.
    for (int k = 1; k <= 6; ++k) {
        stage_[at(k)] = new QTimer(this);
        stage_[at(k)]->setInterval(20);
        connect(stage_[at(k)], &QTimer::timeout, this, stages[k]);
    }
    Timer1 = stage_[1];
    Timer2 = stage_[2];
    Timer3 = stage_[3];
    Timer4 = stage_[4];
    Timer5 = stage_[5];
    Timer6 = stage_[6];
    Timer0->start();
}

void frmLoto::buildMenus() {
    for (const Menu& menu : kMenus) {
        QMenu* popup = menuBar()->addMenu(QString::fromUtf8(menu.caption));
        // A screen reader names the open popup after its caption, without the mnemonic's mark.
        popup->setAccessibleName(popup->menuAction()->iconText());
        this->*menu.menu = popup;
    }
    // Runs after the loop above, because each item is added through the menu member which that
    // loop has set.
    for (const MenuItem& item : kItems) {
        QAction* action =
            (this->*kMenus[item.menu].menu)->addAction(QString::fromUtf8(item.caption));
        this->*item.action = action;
        connect(action, &QAction::triggered, this, item.handler);
    }
    // Comes last: mnuAraclar exists by now, and no row of kItems puts anything into it.
    buildToolsMenu();
}

// Handled clicks return true and go no further. A tooltip request only gets its label's tip
// refreshed and is then passed on, so the tip that appears shows the present number.
bool frmLoto::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == client() && type == QEvent::MouseButtonDblClick) {
        // Only the bare background ends the program; controls keep their double clicks.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !client()->childAt(mouse->position().toPoint())) {
            Form_DblClick();
            return true;
        }
    } else if (watched == Picture0 && type == QEvent::MouseButtonPress) {
        Picture0_Click();
        return true;
    } else if (type == QEvent::ToolTip) {
        for (int i = 0; i < 12; ++i)
            if (watched == Label1[at(i)])
                Label1_MouseMove(i);
    }
    return rt::Form::eventFilter(watched, event);
}

// Each activation seeds the generator anew from the time of day; the two draw methods do so again
// just before they draw.
void frmLoto::Form_Activate() {
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
}

// Returns true when the key was used. Esc is tested ahead of isPlainKey and so works whatever that
// test would say; Enter and the function keys must pass it first.
bool frmLoto::Form_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return true;
    }
    if (!rt::isPlainKey(event))
        return false;
    // "Kolon" is the window's default button: Enter presses it unless a button has the focus,
    // which the runtime then presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only a push button counts: with the focus on Option1 or Check1, a radio button and a
        // check box, Enter still presses Command1.
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
            return false;
        Command1->click();
        return true;
    }
    // Rows with key 0 are skipped, as Qt can report 0 for a key it does not know, and that would
    // otherwise open the about box.
    for (const MenuItem& item : kItems)
        if (item.key != 0 && item.key == event->key()) {
            (this->*item.handler)();
            return true;
        }
    return false;
}

void frmLoto::Form_KeyPress(int character) {
    if (character == 27 && mayEndProgram())
        forms().endProgram();
}

void frmLoto::Form_DblClick() {
    if (mayEndProgram())
        forms().endProgram();
}

// The question comes up only while work is running, because || stops at the first true operand;
// with no work the answer is true at once.
bool frmLoto::mayEndProgram() {
    return !forms().workRunning() ||
           rt::ask(*this, QStringLiteral("Bir aracın uzun işi (arama ya da liste yazımı) henüz "
                                         "bitmedi.\rİşi durdurup programdan çıkmak istiyor "
                                         "musunuz?"));
}

// A refused close is ignored, which keeps the window open. Otherwise the base class handles the
// event first, and the program ends only if it is still accepted afterwards.
void frmLoto::closeEvent(QCloseEvent* event) {
    if (!mayEndProgram()) {
        event->ignore();
        return;
    }
    rt::Form::closeEvent(event);
    if (event->isAccepted())
        forms().endProgram();
}

// Copies the label's text at the moment the tip is asked for, so the tip follows each new column.
// An index outside 0 to 11 is ignored.
void frmLoto::Label1_MouseMove(int index) {
    if (index >= 0 && index < 12)
        Label1[at(index)]->setToolTip(Label1[at(index)]->text());
}

void frmLoto::Picture0_Click() {
    forms().beep();
    Picture0->hide();
    BannerMinute = forms().clock().now().minute;
}

void frmLoto::mnuShowRndList_Click() {
    // A missing file has no length and counts as 0 here, so it is refused like a file shorter than
    // one record.
    if (forms().files().length(core::kRandomFile).value_or(0) < core::kRecordSize) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Listelenecek (kayıtlı) Rastgele Kolon yok !"),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kMainCaption);
        return;
    }
    windows().show<random_list::frmRndLst>(
        this, [&] { return new random_list::frmRndLst(main_, forms()); });
    // Drops a record number that a save or a list draw may have left in the title.
    setWindowTitle(kMainCaption);
}

void frmLoto::mnuShowBag_Click() {
    windows().show<selection::frmBalls>(this,
                                        [&] { return new selection::frmBalls(main_, forms()); });
}

void frmLoto::mnuShowBanko_Click() {
    windows().show<selection::frmBanko>(this,
                                        [&] { return new selection::frmBanko(main_, forms()); });
}

void frmLoto::mnuShow8Columns_Click() {
    // frmList works on the same core::Main by reference, so its page overwrites DrawnColumn, which
    // ShowColumn and the save command here also read.
    windows().show<frmList>(this, [&] { return new frmList(main_, forms()); });
}

void frmLoto::mnuCreateRndCList_Click() {
    windows().show<combination_list::frmRnd>(
        this, [&] { return new combination_list::frmRnd(main_, forms()); });
}

void frmLoto::mnuShowClist_Click() {
    windows().show<combination_list::frmComLst>(
        this, [&] { return new combination_list::frmComLst(main_, forms()); });
}

void frmLoto::mnuFKeys_Click() {
    // Written by hand and not built from kItems, so a key changed in the table must be changed
    // here too.
    const QString text = QStringLiteral("FONKSİYON TUŞLARI : \r\r"
                                        "F1 = Rastgele kolonu kayıtla\r"
                                        "F2 = Rastgele kolon listesini göster\r"
                                        "F3 = Rastgele kolon listesini kombinasyon listesi yap\r"
                                        "F4 = Rastgele kolon listesini sil\r"
                                        "F5 = Top seçme tablosunu (Torbayı) göster\r"
                                        "F6 = Torbayı dosyadan yükle\r"
                                        "F7 = Bankoyu göster\r"
                                        "F8 = Bankoyu dosyadan yükle\r"
                                        "F9 = 8 rastgele kolon listele\r"
                                        "F10 = Fonksiyon tuşları & Bilgi \r"
                                        "F11 = Rastgele yöntemiyle kombinasyon listesi yap\r"
                                        "F12 = Kombinasyon listesini göster\r\r"
                                        "ESC= Çıkış/Kapat");
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::None,
                   QStringLiteral(" VELOKRAN 2005 Kelvorenta  [26.9.2005]"));
}

void frmLoto::mnuAbout_Click() {
    forms().beep();
    const QString text = QStringLiteral(
        "VELOKRAN 2005, Sayısal Loto oynayanlara yardımcı olan bir programdır. Kolonlar, "
        "çekilebilecek toplardan oluşan torbadan (\"Torba\") ve her kolonda bulunması istenen "
        "toplardan (\"Banko\") rastgele çekilir.\r\r"
        "Program 2005 yılında Kelvorenta tarafından yazıldı; kolon listeleri, filtreler ve "
        "yazdırma ile zaman içinde geliştirildi.\r\r"
        "Kelvorenta'nın kombinasyon listesi üreten diğer programını "
        "http://www.kelvorenta.example adresinden edinebilirsiniz.\r\r");
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::None, kWebAddress);
}

} // namespace main_window
