/*
 * Shared message boxes and helpers of the selection editors. Loading and saving follow one path:
 * beep, ask a yes/no question, run the caller's function only after Yes, and report a failure
 * here. The caller therefore learns only whether the step succeeded, and cannot tell a refusal by
 * the user from an error that was already shown.
 */
#include "selection/EditorDialogs.h"

#include "runtime/Forms.h"
#include "runtime/Twips.h"
#include "selection/SafeSave.h"

#include <QStringList>

namespace selection {

namespace {

const QString kClosingNote =
    QStringLiteral(
        "Formüllerle ve filtrelerle hazırlanan kolon listeleri için Kelvorenta'nın diğer loto "
        "programına göz atabilirsiniz: ") +
    kDownloadAddress;

void reportError(rt::Form& owner, const QString& text) {
    rt::tell(owner, text);
}

} // namespace

// The carriage return goes between the lines only, so the text does not end with one.
QString boxLines(std::initializer_list<QString> lines) {
    return QStringList(lines).join(QChar(13));
}

QString explanation(std::initializer_list<QString> paragraphs) {
    // The closing note counts as one more paragraph and comes last; an empty list gives the note
    // alone.
    QStringList all(paragraphs);
    all.append(kClosingNote);
    // Two carriage returns leave an empty line between paragraphs.
    return all.join(QStringLiteral("\r\r"));
}

void showHelp(rt::Form& owner, const QString& text, const QString& title) {
    rt::tell(owner, text, rt::Icon::None, title);
}

std::optional<core::EditorLoad> askAndLoad(rt::Form& owner, bool canLoad, const QString& question,
                                           const std::function<core::EditorLoad()>& load) {
    rt::Forms& forms = owner.forms();
    // The beep sounds even when loading is not possible; in that case it is the only answer the
    // user gets.
    forms.beep();
    if (!canLoad)
        return std::nullopt;
    if (forms.msgBox(&owner, question, rt::Buttons::YesNo, rt::Icon::Question, kEditorTitle) !=
        rt::Answer::Yes)
        return std::nullopt;
    const core::EditorLoad result = load();
    // Only a Loaded result reaches the caller. The other two are reported here and fall through to
    // the empty return, so the caller needs no message of its own.
    switch (result.status) {
    case core::EditorLoad::Status::Loaded:
        return result;
    case core::EditorLoad::Status::Damaged:
        reportError(owner, kDamagedReport);
        break;
    case core::EditorLoad::Status::Failed:
        reportError(owner,
                    QStringLiteral("'VELOKRAN.DAT' dosyası açılamadı !\rHiçbir şey değişmedi."));
        break;
    }
    return std::nullopt;
}

bool askAndSave(rt::Form& owner, const QString& question,
                const std::function<bool(rt::FileSystem&)>& save) {
    rt::Forms& forms = owner.forms();
    forms.beep();
    if (forms.msgBox(&owner, question, rt::Buttons::YesNo, rt::Icon::Question, kEditorTitle) !=
        rt::Answer::Yes)
        return false;
    // The caller's function is not called directly but handed to saveSelectionSafely together with
    // the program's file system.
    const auto saved = saveSelectionSafely(forms.files(), save);
    if (saved)
        return true;
    // A refused save carries its own reason, which is shown as it is; any other failure gets the
    // general text about the file.
    reportError(owner,
                saved.refused()
                    ? QString::fromStdString(saved.reason)
                    : QStringLiteral("'VELOKRAN.DAT' dosyası oluşturulamadı ya da yazılamadı !\r"
                                     "Seçim kayıtlanmadı; dosya ve kullanılan seçim eskisi "
                                     "gibi kaldı."));
    return false;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& tip, double x,
                        double y, double width, double height) {
    // The parent owns the button and deletes it, so the returned pointer is not for the caller to
    // delete.
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    rt::placeTwips(button, x, y, width, height);
    return button;
}

// Not called by askAndSave: after it returns true, showing this is left to the caller.
void reportSaved(rt::Form& owner) {
    rt::tell(owner, kSavedReport, rt::Icon::None, kEditorTitle);
}

} // namespace selection
