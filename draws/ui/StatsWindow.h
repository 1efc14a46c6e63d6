// "İstatistikler": statistics of the draws of a game's archive (all of it, the newest N draws or a
// date range) beside a fair draw of that game, or how often each number and each pair occurs in a
// list of columns. A game with a second drum or a Joker has a page for its balls. Every chart has
// its numbers in a table beside it and saves as PNG or SVG.
#pragma once

#include "draws/Archive.h"
#include "games/Game.h"
#include "runtime/ToolWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <array>
#include <memory>

class QChartView;

namespace rt {
class Work;
}

namespace draws {

class HeatMap;
struct BarData;
struct StatsTable;

class StatsWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit StatsWindow(rt::Forms& forms, const games::Game& game = games::defaultGame());
    ~StatsWindow() override;

    void Form_Load() override;
    void Form_Activate() override;

    // Which image a chart is saved as: the type chosen before the name, or from the name's
    // extension (PNG when it has none).
    enum class Image { Png, Svg, FromName };

    void onShow();
    void onSave();
    void onSave(Image type);

    // 6 of 49 takes its columns from the program's column files; another game from its own list.
    enum Source { DrawArchive, RandomColumns, CombinationList, TextFileOfColumns, GameList };
    // ExtraDrum: the second drum's balls or the Joker, shown only for a game that has one.
    enum Page { Frequency, Gap, Pairs, Sum, Odd, Low, Test, ExtraDrum, PageCount };

    const games::Game& game() const { return game_; }
    // The source the box's current item stands for.
    Source source() const;

    rt::Work* work() const { return work_; }
    QTableView* table(Page page) const { return tables_[static_cast<std::size_t>(page)]; }
    QChartView* chart(Page page) const { return charts_[static_cast<std::size_t>(page)]; }

    QComboBox* cboSource = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optLast = nullptr;
    QSpinBox* spnLast = nullptr;
    QRadioButton* optDates = nullptr;
    QDateEdit* dteFrom = nullptr;
    QDateEdit* dteTo = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdSave = nullptr;
    QLabel* lblSummary = nullptr;
    QTabWidget* tabCharts = nullptr;
    QLabel* lblTest = nullptr;
    HeatMap* heatMap = nullptr;

private:
    struct Result;
    void showResult(const Result& r);
    void showExtra(const Result& r);
    void fill(Page page, const StatsTable& table);
    void showBars(Page page, const BarData& data, const QString& description);
    // The bars of the rows selected in the page's table are marked, and a bar clicked selects
    // its row.
    void markSelectedBars(Page page);
    void selectRowOfBar(Page page, int bar);
    bool hasChart(int page) const;
    void updateSave();
    void error(const QString& text);

    games::Game game_;
    Archive archive_;
    std::array<QTableView*, PageCount> tables_{};
    std::array<QStandardItemModel*, PageCount> models_{};
    std::array<QChartView*, PageCount> charts_{};
    rt::Work* work_ = nullptr;
};

// path with the extension of the type chosen, unless it has it already.
QString withImageExtension(const QString& path, StatsWindow::Image type);

} // namespace draws
