/*
 * Moves the page offset on clicks and keys and leaves opening the file to the derived class's
 * ShowPage. drawPage works from recordCount_ and top_, so the count has to be set before it is
 * called.
 */
#include "lists/ListViewer.h"

#include "core/ColumnFile.h"
#include "lists/ColumnPageView.h"

#include <QKeyEvent>

namespace lists {

ListViewer::ListViewer(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    surface = new rt::SurfaceWidget(this, 9.75);
    setClient(surface);
    connect(surface, &rt::SurfaceWidget::clicked, this, &ListViewer::Form_Click);
}

void ListViewer::Form_Click() {
    top_ = core::pageMove(core::PageKey::Click, recordCount_, top_);
    ShowPage();
}

bool ListViewer::Form_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    // Cleared for each key, so an earlier command's keepPage() cannot hold back this key's redraw.
    keepPage_ = false;
    // Paging keys are matched first, so a command table entry for one of them would not run.
    if (const auto paging = pagingKey(event->key())) {
        top_ = core::pageMove(*paging, recordCount_, top_);
    } else if (rt::isPlainKey(event)) {
        for (const KeyCommand& command : commands_) {
            if (command.key != event->key())
                continue;
            if (command.beep == Beep::First)
                forms().beep();
            if (command.run)
                command.run();
            break;
        }
    }
    // A command may have closed the window, which must not be redrawn then.
    if (!keepPage_ && !unloaded())
        ShowPage();
    return true;
}

void ListViewer::drawPage(core::ColumnFile* file, const QString& name) {
    view_ = core::layoutPage(recordCount_, top_);
    // The corrected offset is kept, so the next move starts from the page really shown.
    top_ = view_.top;
    setWindowTitle(QLatin1Char(' ') + name + QStringLiteral(" - Sayfa ") +
                   QString::number(view_.page) + QStringLiteral("  [ F10= Yardım ]"));
    if (file)
        drawColumnPage(*surface, *file, view_, main_.ColumnRec);
    else
        surface->Cls();
}

} // namespace lists
