// Steps of the history that change nothing, as a user meets them in the
// main window: the calendar settings opened with a double click on a
// month's grid and closed with "Abbrechen", or "Aktiven Rahmen weiter nach
// hinten schieben" on a grid that nothing lies below. The history keeps
// the (empty) step, but the calendar is as it was made: no "*" in the
// window title, and leaving it asks only whether to put it into the cart.
// A real change made after such a step and undone again leaves the
// calendar unchanged as well.
#include "AppTestSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

ETGraphicsPagesView* noChangeView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The first month of the calendar shown, its grid clicked (chosen).
ETPhotoFunCalendarium* noChangeChooseFirstMonthsGrid()
{
    // "zur nächsten Seite wechseln" of the tool bar.
    QAction* next = ETActionRegistry::instance()->getAction(33);
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    if (!next || !QTest::qWaitFor([next] { return next->isEnabled(); }))
        return nullptr;
    next->trigger();
    if (!QTest::qWaitFor([editor] {
            const ETPhotoFunPageList pages = editor->visiblePages();
            return !pages.isEmpty() && pages.first()->isNormalPage();
        }))
        return nullptr;
    ETPhotoFunPage* month = editor->visiblePages().constFirst();
    auto* grid = qobject_cast<ETPhotoFunCalendarium*>(month->areas().filterByType(CALENDARIUMAREA).value(0));
    ETGraphicsPagesView* view = noChangeView();
    if (!grid || !grid->graphicsItem() || !view)
        return nullptr;
    const QPoint at = view->mapFromScene(grid->graphicsItem()->sceneBoundingRect()).boundingRect().center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([editor, grid] { return editor->currentArea() == grid; }) ? grid : nullptr;
}

// The calendar settings opened with a double click on the grid and closed
// with "Abbrechen"; true when the dialog came up and went.
bool noChangeCancelCalendarSettings(ETPhotoFunCalendarium* grid)
{
    bool cancelled = false;
    QTimer::singleShot(300, qApp, [&cancelled] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ZelkTest::shot(dialog, QStringLiteral("calendar-settings-cancel"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Abbrechen") && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                cancelled = true;
                return;
            }
        }
        dialog->reject();
    });
    ETGraphicsPagesView* view = noChangeView();
    const QPoint at = view->mapFromScene(grid->graphicsItem()->sceneBoundingRect()).boundingRect().center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([&cancelled] { return cancelled && !QApplication::activeModalWidget(); });
}

} // namespace

class TestEditorStepsWithoutChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStringList errors;
        QVERIFY2(!EditorProducts::startWithPhotos(&errors).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void aStepWithoutChangeLeavesTheCalendarUnchanged_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("Kalendereinstellungen abgebrochen") << QStringLiteral("settings");
        QTest::newRow("Rahmen nach hinten, nichts darunter") << QStringLiteral("toBack");
    }

    void aStepWithoutChangeLeavesTheCalendarUnchanged()
    {
        QFETCH(QString, step);
        QVERIFY(EditorProducts::start(QStringLiteral("YRQ8: normal")));
        ETPhotoFunModel* calendar = EditorProducts::document();
        QVERIFY(calendar);
        ETPhotoFunCalendarium* grid = noChangeChooseFirstMonthsGrid();
        QVERIFY(grid);
        QVERIFY(!calendar->isDirty());
        const ETUndoStack* history = ETUndoManager::instance()->undoStack();
        const int stepsBefore = history->count();
        const QRect placeBefore = grid->rect();

        if (step == QStringLiteral("settings")) {
            QVERIFY(noChangeCancelCalendarSettings(grid));
        } else {
            QAction* toBack = AppTest::menuEntry(QStringLiteral("Rahmen"),
                                                 QStringLiteral("Aktiven Rahmen weiter nach hinten schieben"));
            QVERIFY(toBack);
            QTRY_VERIFY(toBack->isEnabled());
            toBack->trigger();
        }
        // The history holds the step (it changed nothing) ...
        QCOMPARE(history->count(), stepsBefore + 1);
        QCoreApplication::processEvents();
        // ... and the calendar is unchanged.
        QVERIFY2(!EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!calendar->isDirty());

        // A real change after it, undone again, leaves the calendar as made.
        QTest::keyClick(noChangeView()->viewport(), Qt::Key_Right);
        QTRY_VERIFY(grid->rect() != placeBefore);
        QTRY_VERIFY(EditorProducts::titleMarked());
        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(grid->rect(), placeBefore);
        QVERIFY2(!EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!calendar->isDirty());
        AppTest::windowShot(QStringLiteral("calendar-unchanged-") + step);

        // Leaving it asks only about the cart, as for an untouched calendar.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(ETApplicationController::instance()->raiseHomePage());
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Wollen Sie das Produkt in den Warenkorb legen?</qt>"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }
};

ZELK_TEST_MAIN(TestEditorStepsWithoutChange)
#include "tst_editorstepswithoutchange.moc"
