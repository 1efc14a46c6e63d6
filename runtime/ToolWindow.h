// The base of the windows the "Araçlar" menu opens: a program window that Esc closes, as the user
// expects of a window opened from a menu, and that opens where it was last left. The original
// windows derive from Form itself; the main window keeps its own place in VK2005.CFG.
#pragma once

#include "runtime/Form.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace rt {

// The tool windows' places, one group a window, in the program's folder.
inline constexpr const char* kToolPlacesFile = "VELOKRAN.WIN";

class ToolWindow : public Form {
    Q_OBJECT
public:
    explicit ToolWindow(Forms& forms);

    bool Form_KeyDown(QKeyEvent* event) override;

    // The group of the places file that keeps this window's place.
    QString placeName() const;

    // A tool that works on one game names it in its title: "Çekiliş Sonuçları – Süper Loto 6/60".
    void setToolTitle(const QString& tool, const QString& game);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeFirstTime();
    std::optional<QRect> savedPlace() const;
    void savePlace() const;
    QString placesPath() const;

    bool placed_ = false;
};

// The window's frame moved (and shrunk where it must) to lie on the screen it overlaps most, or on
// the first screen when it overlaps none.
QRect pulledOnScreen(const QRect& frame, const QList<QRect>& screens);

} // namespace rt
