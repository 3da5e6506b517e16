// The options dialog as a user works it: "Fenster > Einstellungen...", a
// page chosen in the list on the left, its controls clicked and typed, then
// OK. And a scripted requester that shows each message box for a moment, so
// that a test can keep a picture of it as the user sees it.
#pragma once

#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestShots.h"

#include "ETPreferencesDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace PreferencesDialogTest {

// Replaces the field's text as a user does: a click, select all, type.
inline void type(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Clicks the indicator of a check box or radio button.
inline void clickIndicator(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement indicator = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxIndicator
                                                                          : QStyle::SE_RadioButtonIndicator;
    const QRect box = button->style()->subElementRect(indicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, box.isValid() ? box.center() : QPoint(6, button->height() / 2));
}

// Raises the page with the title in the open options dialog by a click in
// its page list.
inline void raisePage(ETPreferencesDialog* dialog, const QString& pageTitle)
{
    QListView* list = dialog->pageList();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex entry = list->model()->index(row, 0);
        if (entry.data().toString() == pageTitle) {
            list->scrollTo(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        }
    }
}

// Opens the options from the menu, shows the page with the title by a
// click in the page list and hands it to fill, which works its controls;
// then OK is clicked (Cancel when ok is false). Answers what went wrong,
// empty when the dialog was filled and closed.
inline QString run(const QString& pageTitle, const std::function<void(QWidget* page)>& fill, bool ok = true)
{
    QString failure = QStringLiteral("no options dialog");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ETPreferencesDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        failure.clear();
        (void)QTest::qWaitForWindowExposed(dialog);
        raisePage(dialog, pageTitle);
        QListView* list = dialog->pageList();
        QWidget* page = dialog->pageStack()->currentWidget();
        if (!page || dialog->pageStack()->indexOf(page) != list->currentIndex().row()
            || list->currentIndex().data().toString() != pageTitle) {
            failure = QStringLiteral("the page \"%1\" did not show").arg(pageTitle);
            dialog->reject();
            return;
        }
        fill(page);
        if (ok) {
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        } else {
            dialog->reject();
        }
    });
    if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Einstellungen...")))
        return QStringLiteral("no menu entry \"Fenster > Einstellungen...\"");
    if (failure.isEmpty() && ETPreferencesDialog::instance()->isVisible())
        return QStringLiteral("the options dialog stayed open");
    return failure;
}

// Answers as scripted, and first shows each message box for a moment as the
// user would see it, for its screenshot "<prefix>-<n>" (only with
// ZELK_SCREENSHOTS set).
class ShownBoxes : public ZelkScriptedRequester
{
public:
    explicit ShownBoxes(const QString& shotPrefix)
        : m_prefix(shotPrefix)
    {
    }

    void execMessageBox(QMessageBox* box) override
    {
        if (!ZelkTest::screenshotFolder().isEmpty()) {
            box->show();
            (void)QTest::qWaitForWindowExposed(box, 2000);
            QTest::qWait(200);
            ZelkTest::shot(box, QStringLiteral("%1-%2").arg(m_prefix).arg(++m_shown));
        }
        ZelkScriptedRequester::execMessageBox(box);
        box->hide();
    }

private:
    QString m_prefix;
    int m_shown = 0;
};

} // namespace PreferencesDialogTest
