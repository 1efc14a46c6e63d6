#include "runtime/ToolWindow.h"

#include "runtime/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>

#include <algorithm>

namespace rt {

namespace {

QList<QRect> availableScreens() {
    QList<QRect> out;
    for (const QScreen* screen : QGuiApplication::screens())
        out << screen->availableGeometry();
    return out;
}

// A size the window can take on the screen: no more than the screen, no less than the window.
QSize boundedSize(QSize size, const QSize& minimum, const QSize& screen) {
    return size.boundedTo(screen).expandedTo(minimum);
}

} // namespace

QRect pulledOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return frame;
    QRect best = screens.front();
    qint64 bestArea = -1;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(frame);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    QRect out(frame.topLeft(), frame.size().boundedTo(best.size()));
    out.moveLeft(std::clamp(out.left(), best.left(), best.right() - out.width() + 1));
    out.moveTop(std::clamp(out.top(), best.top(), best.bottom() - out.height() + 1));
    return out;
}

ToolWindow::ToolWindow(Forms& forms) : Form(forms) {}

bool ToolWindow::Form_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isPlainKey(event)) {
        Unload();
        return true;
    }
    return false;
}

QString ToolWindow::placeName() const {
    return QString::fromLatin1(metaObject()->className())
        .replace(QStringLiteral("::"), QStringLiteral("."));
}

QString ToolWindow::placesPath() const {
    const QString folder = forms().folder();
    return folder.isEmpty() ? QString()
                            : QDir(folder).filePath(QString::fromLatin1(kToolPlacesFile));
}

void ToolWindow::showEvent(QShowEvent* event) {
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        placeFirstTime();
        // Enter presses the button that has the focus, as in a dialog; from any other control it
        // presses the default button.
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(true);
    }
    Form::showEvent(event);
}

void ToolWindow::hideEvent(QHideEvent* event) {
    if (placed_ && !event->spontaneous() && !isMinimized() && !isMaximized() && !isFullScreen())
        savePlace();
    Form::hideEvent(event);
}

// Where the user left the window; nothing when the file or its values are not what was written.
std::optional<QRect> ToolWindow::savedPlace() const {
    const QString path = placesPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    int values[4] = {};
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = settings.value(placeName() + QLatin1Char('/') + QLatin1String(keys[i]))
                        .toString()
                        .toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0 || values[2] > 100000 || values[3] > 100000)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

// A folder that cannot be written keeps no place: the window opens at its default next time.
void ToolWindow::savePlace() const {
    const QString path = placesPath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(placeName());
    settings.setValue(QStringLiteral("x"), geometry().x());
    settings.setValue(QStringLiteral("y"), geometry().y());
    settings.setValue(QStringLiteral("width"), width());
    settings.setValue(QStringLiteral("height"), height());
    settings.endGroup();
    settings.sync();
}

// The first show: the saved place pulled onto a screen, or centred over the window it was
// opened from (the main window), or over the screen. The place kept is the window's own, inside
// its frame: the window manager draws the frame around it, so the title bar stays on the screen.
void ToolWindow::placeFirstTime() {
    const QList<QRect> screens = availableScreens();
    // The frame is not known before the window manager adds it: leave room for its borders and
    // title bar.
    const QMargins frameAllowance(4, 32, 4, 8);
    const QSize frameRoom(frameAllowance.left() + frameAllowance.right(),
                          frameAllowance.top() + frameAllowance.bottom());
    if (const auto saved = savedPlace()) {
        const QRect on = pulledOnScreen(saved->marginsAdded(frameAllowance), screens);
        const QRect inside = on.marginsRemoved(frameAllowance);
        setGeometry(QRect(inside.topLeft(),
                          boundedSize(saved->size(), minimumSize(), on.size() - frameRoom)));
        return;
    }
    const Form* opener = windows().active();
    const QScreen* screen = opener && opener->isVisible() && opener != this
                                ? opener->screen()
                                : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = boundedSize(this->size(), minimumSize(), available.size() - frameRoom);
    const QPoint centre = opener && opener->isVisible() && opener != this
                              ? opener->frameGeometry().center()
                              : available.center();
    const QRect frame(centre - QPoint((size.width() + frameRoom.width()) / 2,
                                      (size.height() + frameRoom.height()) / 2),
                      size + frameRoom);
    setGeometry(
        QRect(pulledOnScreen(frame, {available}).marginsRemoved(frameAllowance).topLeft(), size));
}

void ToolWindow::setToolTitle(const QString& tool, const QString& game) {
    setWindowTitle(game.isEmpty() ? tool : tool + QStringLiteral(" – ") + game);
}

} // namespace rt
