/*
 * Carries out two commands of the main window and reports their outcome in message boxes owned by
 * the calling form. Opening the folder speaks up only when it fails. Undoing the list runs in
 * fixed steps: check the backup, ask the user, swap the files, then refresh an open viewer. Each
 * step can end the command, and the lists are not touched before the user has answered Yes.
 */
#include "main_window/DesktopCommands.h"

#include "runtime/Messages.h"

#include "combination_list/frmComLst.h"
#include "main_window/ListUndo.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QDir>

namespace main_window {

namespace {

// An empty result means the backup is usable; undoList goes on only then. For a damaged backup the
// text names the first bad record, counted from 1.
QString backupProblem(const UndoCheck& check) {
    switch (check.backup) {
    case UndoCheck::Backup::Missing:
        return QStringLiteral("Önceki liste 'VELOKRAN.OLD' bulunamadı; geri alınacak liste yok.");
    case UndoCheck::Backup::Empty:
        return QStringLiteral("Önceki liste 'VELOKRAN.OLD' boş; geri alınacak kolon yok.");
    case UndoCheck::Backup::Damaged:
        return QStringLiteral("Önceki liste 'VELOKRAN.OLD' bozuk (%1. kayıt bir kolon değil); "
                              "liste geri alınamaz.")
            .arg(check.damagedRecord);
    case UndoCheck::Backup::Usable:
        break;
    }
    return QString();
}

} // namespace

void openDataFolder(rt::Form& owner) {
    rt::Forms& forms = owner.forms();
    const QString folder = QDir::toNativeSeparators(forms.folder());
    // The opener gets the folder as the program holds it; the form with native separators is for
    // the message alone.
    if (!forms.openInDesktop(forms.folder()))
        forms.msgBox(&owner,
                     QStringLiteral("Program dosyalarını şu klasörde tutuyor:\r%1\r"
                                    "Klasör dosya yöneticisinde açılamadı.")
                         .arg(folder),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
}

void undoList(rt::Form& owner) {
    rt::Forms& forms = owner.forms();
    const UndoCheck check = checkUndo(forms.files());
    if (const QString problem = backupProblem(check); !problem.isEmpty()) {
        forms.msgBox(&owner, problem, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
        return;
    }
    // A count of 0 takes the second text, which says that there is no current list.
    const QString now =
        check.listColumns > 0
            ? QStringLiteral("Şimdiki liste 'VELOKRAN.LST': %1 kolon.").arg(check.listColumns)
            : QStringLiteral("Şimdiki liste 'VELOKRAN.LST' yok.");
    const QString question =
        QStringLiteral("%1\rÖnceki liste 'VELOKRAN.OLD': %2 kolon.\r\r"
                       "Önceki liste geri getirilsin, şimdiki liste 'VELOKRAN.OLD' olarak "
                       "saklansın mı?")
            .arg(now)
            .arg(check.backupColumns);
    if (forms.msgBox(&owner, question, rt::Buttons::YesNo, rt::Icon::Question) != rt::Answer::Yes)
        return;
    // The files may have changed while the question stood open, so what follows relies on the
    // status of the swap and not on the earlier check.
    const core::SwapResult swapped = core::swapListAndBackup(forms.files());
    const QString reason = QString::fromStdString(swapped.reason);
    switch (swapped.status) {
    case core::SwapStatus::Swapped:
        break;
    // Busy and Failed leave the function here, since the lists are as they were and a viewer has
    // nothing new to show.
    case core::SwapStatus::Busy:
        forms.msgBox(&owner,
                     QStringLiteral("'VELOKRAN.GRA' ya da 'VELOKRAN.GRJ' klasörde duruyor: "
                                    "yarıda kalmış bir geri almadan kalmış olabilir ve bir liste "
                                    "tutabilir. Program onların üzerine yazmaz; liste geri "
                                    "alınmadı."),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
        return;
    case core::SwapStatus::Failed:
        forms.msgBox(&owner,
                     QStringLiteral("Liste geri alınamadı; 'VELOKRAN.LST' ve 'VELOKRAN.OLD' "
                                    "değişmedi.") +
                         (reason.isEmpty() ? QString() : QStringLiteral("\r") + reason),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
        return;
    case core::SwapStatus::Torn:
        forms.msgBox(&owner,
                     QStringLiteral("Liste geri alınırken bir adım yapılamadı ve geri "
                                    "çevrilemedi: %1.\rListelerden biri şimdi 'VELOKRAN.GRA' "
                                    "adını taşıyor; program bir sonraki açılışta onu yerine "
                                    "koyar.")
                         .arg(reason),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
        // Unlike the other failures this one goes on to the viewer, because the files are no
        // longer what it last showed.
        break;
    }
    if (auto* viewer = forms.windows().find<combination_list::frmComLst>())
        viewer->Form_Activate();
}

} // namespace main_window
