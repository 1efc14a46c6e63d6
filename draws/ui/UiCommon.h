// Small pieces the tools' windows share.
#pragma once

#include "draws/Date.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"

#include <QFile>
#include <QHeaderView>
#include <QString>
#include <QTableView>

#include <filesystem>
#include <string>

namespace draws {

using rt::kErrorTitle;
using rt::kWarningTitle;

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

} // namespace draws
