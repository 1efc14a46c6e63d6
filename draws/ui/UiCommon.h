// Small pieces the tools' windows share.
#pragma once

#include "draws/Date.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/Work.h"

#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QString>
#include <QTableView>

#include <filesystem>
#include <string>

namespace draws {

using rt::kErrorTitle;
using rt::kWarningTitle;

// What a long work handed back; null when it was cancelled, or when it failed, which tell() is
// given to show: failed and the reason on the line below.
template <class R, class Tell>
R* arrived(rt::WorkResult<R>& result, const QString& failed, Tell&& tell) {
    if (result.cancelled())
        return nullptr;
    if (!result.done() || !result.value) {
        tell(failed + QLatin1Char('\r') + result.failure);
        return nullptr;
    }
    return &*result.value;
}

inline QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

inline Date today(const rt::Clock& clock) {
    const auto now = clock.now();
    return {now.year, now.month, now.day};
}

inline std::filesystem::path localPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline void setUpTable(QTableView* view) {
    view->setSortingEnabled(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sizing the columns by every row would make a long archive slow to open.
    view->horizontalHeader()->setResizeContentsPrecision(200);
}

// The progress dialog of a window's long work tells a screen reader what it measures.
inline void nameProgressBars(QWidget* window, const QString& what) {
    for (QProgressBar* bar : window->findChildren<QProgressBar*>())
        if (bar->accessibleName().isEmpty())
            bar->setAccessibleName(what);
}

} // namespace draws
