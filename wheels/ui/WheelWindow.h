// "Garanti Sistemi": the pool (the bag or typed numbers), the banko balls, the guarantee and a
// time limit; the bound and the full system's size at once; "Oluştur" searches off the GUI
// thread with a progress bar and a cancel that keeps the best system; the system is written as
// the combination list, appended to it or exported as CSV.
#pragma once

#include "core/Main.h"
#include "runtime/Forms.h"
#include "runtime/ToolWindow.h"
#include "wheels/Search.h"
#include "wheels/SystemFiles.h"
#include "wheels/ui/ColumnsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <memory>
#include <optional>
#include <thread>

namespace rt {
class Work;
}

namespace wheels {

inline const QString kWheelCaption = QStringLiteral("Garanti Sistemi");

class WheelWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    WheelWindow(core::Main& main, rt::Forms& forms);
    ~WheelWindow() override;

    void Form_Activate() override;

    void onBuild();
    void onCancel();
    void onReplace();
    void onAppend();
    void onCsv();

    bool searching() const;
    const std::vector<Mask>& system() const { return model_.columns(); }
    // The problem the controls describe, or why there is none (into why, when given).
    std::optional<Problem> problem(QString* why) const;

    QRadioButton* bagPool = nullptr;
    QRadioButton* typedPool = nullptr;
    QLineEdit* poolText = nullptr;
    QCheckBox* useBanko = nullptr;
    QComboBox* guaranteeBox = nullptr;
    QLineEdit* secondsText = nullptr;
    QLabel* poolLabel = nullptr;
    QLabel* boundLabel = nullptr;
    QPushButton* buildButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* bestLabel = nullptr;
    QTableView* table = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* appendButton = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Seeds of the runs; tests fix them.
    std::uint64_t seed = 0;

signals:
    void searchFinished();

private:
    void updateBounds();
    void setSearching(bool on);
    void applyProgress(const SearchProgress& at, std::chrono::milliseconds limit);
    void applyResult(const SearchResult& result);
    void refuse(const QString& text);
    bool reportWrite(const WriteResult& result, std::int64_t room);

    core::Main& main_;
    ColumnsModel model_;
    std::unique_ptr<rt::Work> search_; // stopped and joined first when the window goes
};

} // namespace wheels
