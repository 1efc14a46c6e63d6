// The draw: from the bag with the banko balls first, or a random column of the combination list.
#include "main_window/frmLoto.h"

#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"

namespace main_window {

// Option1 chooses the bag, whose column is handed to startReveal; otherwise a record of the list
// is shown at once. The minute is stored and the logo hidden in either case, even after a refusal.
void frmLoto::Command1_Click() {
    BannerMinute = forms().clock().now().minute;
    if (Option1->isChecked()) {
        if (main_.canFillColumn()) {
            DrawColumn();
            setWindowTitle(kMainCaption);
            startReveal();
        } else {
            rt::refuseShortSelection(*this);
        }
    } else {
        DrawColumnFromList();
    }
    Picture0->hide();
}

// Ticking sorts the column in place and shows it again. Unticking changes nothing at once, since
// sorting has overwritten the drawn order; it takes effect with the next draw from the bag.
void frmLoto::Check1_Click() {
    if (Check1->isChecked()) {
        main_.SortColumn();
        ShowColumn();
    }
}

void frmLoto::DrawColumn() {
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
    main_.FillColumn(forms().random());
    if (Check1->isChecked())
        main_.SortColumn();
}

void frmLoto::DrawColumnFromList() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile)) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Kombinasyon Listesi dosyası yok!"), rt::Buttons::Ok,
                       rt::Icon::Exclamation, QStringLiteral(" ! VELOKRAN.LST bulunamadı !"));
        // With no list to draw from, the choice goes back to the bag, so the next press draws from
        // there.
        Option1->setChecked(true);
        return;
    }
    const std::int64_t n = core::recordCountOf(files, core::kListFile);
    if (n < 1) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Kombinasyon Listesi dosyası boş!"), rt::Buttons::Ok,
                       rt::Icon::Exclamation, QStringLiteral(" ! VELOKRAN.LST geçersiz !"));
        return;
    }
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
    const std::int64_t k = rt::pickIndex(forms().random().next(), n);
    const core::ListPick pick = core::readListRecord(files, k);
    if (!pick.opened) {
        reportFileError(QStringLiteral("'VELOKRAN.LST' dosyası açılamadı !"));
        return;
    }
    // ColumnRec takes the record as read, while DrawnColumn takes the balls only when isColumn
    // accepts them. Element 0 of both arrays is left out, as the numbers start at element 1.
    if (pick.read) {
        main_.ColumnRec = pick.record;
        // A damaged record is not taken: its balls would not make a column.
        if (core::isColumn(pick.record))
            std::copy(pick.record.Balls.begin() + 1, pick.record.Balls.end(),
                      main_.DrawnColumn.begin() + 1);
    }
    forms().beep();
    ShowColumn();
    setWindowTitle(QStringLiteral(" VELOKRAN.LST  Kayıt =") + QString::fromStdString(rt::str(k)) +
                   QStringLiteral(" [") + QString::fromStdString(rt::str(n)) +
                   QStringLiteral(" ]"));
}

// Each number goes to a label and to its shadow: position 3 writes Label1[4] and Label1[5].
void frmLoto::ShowColumn() {
    for (int k = 1; k <= 6; ++k) {
        const QString text = QString::number(main_.DrawnColumn[static_cast<std::size_t>(k)]);
        Label1[static_cast<std::size_t>(2 * k - 2)]->setText(text);
        Label1[static_cast<std::size_t>(2 * k - 1)]->setText(text);
    }
}

} // namespace main_window
