// Every caption of every window shows whole, at the scale factor this binary runs with (ctest
// runs it at 1, 1.5 and 2 through QT_SCALE_FACTOR). What fits is measured here from the font and
// the style, not by asking the controls, so a control that only claims to fit is caught.
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "combination_list/frmComLst.h"
#include "random_list/frmRndLst.h"
#include "runtime/CaptionFit.h"
#include "runtime/QtForms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing_support::MainWindowTest;

// The part of a widget's rectangle, in its window's coordinates, that its parents leave in view.
QRect visiblePart(const QWidget* widget, QRect rect) {
    rect.translate(widget->mapTo(widget->window(), QPoint(0, 0)));
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        rect &= QRect(parent->mapTo(widget->window(), QPoint(0, 0)), parent->size());
        if (parent->isWindow())
            break;
    }
    return rect;
}

// Where the text of a control may stand, in its window's coordinates.
QRect textArea(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        int inset = label->margin();
        if (label->indent() > 0)
            inset += label->indent();
        else if (label->indent() < 0 && label->frameWidth() > 0)
            inset += label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        return visiblePart(widget, label->contentsRect().adjusted(inset, label->margin(), -inset,
                                                                  -label->margin()));
    }
    const auto* button = static_cast<const QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    return visiblePart(widget, button->style()->subElementRect(element, &option, button));
}

// The room the text takes: a wrapping label's text wrapped at the label's width.
QSize textExtent(const QWidget* widget, const QString& text, int wrapWidth) {
    const QFontMetrics metrics = widget->fontMetrics();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && label->wordWrap()) {
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text);
        return wrapped.size();
    }
    QSize size = metrics.size(Qt::TextShowMnemonic, text);
    const auto* button = qobject_cast<const QPushButton*>(widget);
    if (button && !button->icon().isNull())
        size.rwidth() += button->iconSize().width() + 4;
    return size;
}

// Every visible label, button and option of window whose caption does not show whole.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget))
            continue;
        const QString text = rt::captionOf(widget);
        if (text.isEmpty() || !widget->isVisibleTo(window))
            continue;
        const QRect area = textArea(widget);
        const QSize needed = textExtent(widget, text, area.width());
        if (needed.width() > area.width() || needed.height() > area.height())
            cut << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                       .arg(window->windowTitle(), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(area.width())
                       .arg(area.height());
    }
    return cut;
}

class CaptionFitTest : public MainWindowTest {};

TEST_F(CaptionFitTest, EveryCaptionOfEveryWindowShowsWhole) {
    if (const char* factor = std::getenv("QT_SCALE_FACTOR")) {
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), std::atof(factor))
            << "the scale factor took effect";
    }
    writeColumns("VELOKRAN.RND", 30);
    writeColumns("VELOKRAN.LST", 30);
    main_window::frmLoto loto(main, forms);
    forms.windows().present(&loto);
    loto.mnuShowRndList_Click();
    loto.mnuShowBag_Click();
    loto.mnuShowBanko_Click();
    loto.mnuShow8Columns_Click();
    loto.mnuCreateRndCList_Click();
    loto.mnuShowClist_Click();
    auto* randomList = forms.windows().find<random_list::frmRndLst>();
    ASSERT_TRUE(randomList);
    QTest::keyClick(randomList, Qt::Key_F3);
    QTest::keyClick(randomList, Qt::Key_F9);
    auto* list = forms.windows().find<combination_list::frmComLst>();
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_F1);
    // The list's input boxes: each prompt is shown in the real dialog below.
    for (const char* answer : {"", "", "", "", ""})
        forms.type(QString::fromLatin1(answer));
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        QTest::keyClick(list, key);

    QStringList cut;
    int windows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<rt::Form*>(window) || !window->isVisible())
            continue;
        ++windows;
        cut << cutCaptions(window);
    }
    EXPECT_EQ(windows, 10);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(forms.inputsSeen.size(), 5u);
    for (const testing_support::InputSeen& input : forms.inputsSeen) {
        const auto dialog =
            rt::makeInputDialog(&loto, input.prompt, input.title, input.defaultText);
        dialog->show();
        cut << cutCaptions(dialog.get());
        EXPECT_LE(dialog->frameGeometry().width(), screen.width()) << input.prompt.toStdString();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

} // namespace
