// The editor's history in the main window after the mouse and the arrow
// keys: a photo resized by its handle and then turned by its turning handle
// makes two steps, undone one by one with Ctrl+Z; a run of arrow presses
// makes one step of its own, never joined to the mouse's steps before or
// after it.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"
#include "../config/PreferenceTestSupport.h"
#include "../editor/DocumentDigest.h"

#include "ETAppearanceConfig.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsAdornerHandle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QKeySequence>
#include <QLineF>
#include <QMainWindow>

namespace {

ETPhotoFunController* gestureStepsEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* gestureStepsView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

ETGraphicsAdorner* gestureStepsAdorner()
{
    return static_cast<ETGraphicsScene*>(gestureStepsView()->scene())->adorner();
}

QString gestureStepsDocument()
{
    return DocumentDigest::digest(gestureStepsEditor()->photoFunModel());
}

// A drag with the left mouse button on the canvas, in steps (view pixels).
void gestureStepsDrag(const QPoint& from, const QPoint& to)
{
    QWidget* viewport = gestureStepsView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 6);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

// One user action on the selected photo: "resize" by the bottom right
// handle, "turn" by the turning handle, or "<n> left" / "<n> right"
// presses of an arrow key.
bool gestureStepsAct(const QString& action)
{
    ETGraphicsPagesView* view = gestureStepsView();
    ETGraphicsAdorner* adorner = gestureStepsAdorner();
    if (action == QStringLiteral("resize")) {
        ETGraphicsAdornerHandle* corner = adorner->handle(ETGraphicsAdorner::BottomRight);
        if (!corner || !corner->isVisible())
            return false;
        const QPoint grip = view->mapFromScene(corner->scenePos());
        gestureStepsDrag(grip, grip - QPoint(24, 16));
        return true;
    }
    if (action == QStringLiteral("turn")) {
        // The handle carried a quarter of a circle around the selection's centre.
        ETGraphicsAdornerHandle* turning = adorner->handle(ETGraphicsAdorner::Rotation);
        if (!turning || !turning->isVisible())
            return false;
        const QPointF centre = adorner->sceneBoundingRect().center();
        const QPointF start = turning->scenePos();
        QLineF arm(centre, start);
        QWidget* viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, view->mapFromScene(start));
        for (int step = 1; step <= 6; ++step) {
            arm.setAngle(QLineF(centre, start).angle() - 5.0 * step);
            QTest::mouseMove(viewport, view->mapFromScene(arm.p2()));
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, view->mapFromScene(arm.p2()));
        QCoreApplication::processEvents();
        return true;
    }
    const QStringList presses = action.split(QLatin1Char(' '));
    if (presses.size() != 2)
        return false;
    const Qt::Key key = presses.at(1) == QStringLiteral("left") ? Qt::Key_Left : Qt::Key_Right;
    for (int press = 0; press < presses.at(0).toInt(); ++press)
        QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class TestEditorGestureSteps : public QObject
{
    Q_OBJECT

    ETPhotoFunArea* m_photo = nullptr;

    static ETUndoStack* history() { return ETUndoManager::instance()->undoStack(); }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QMainWindow* window = AppTest::startMainWindow(&errors);
        QVERIFY2(window, qPrintable(errors.join(QLatin1Char('\n'))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A new book, a photo dropped from the file manager in the middle of
        // the left page of its first inner spread, and selected by a click.
        const QString photos = AppTest::writeHolidayPhotos();
        QVERIFY(!photos.isEmpty());
        QVERIFY(AppTest::startBookAtFirstSpread());
        ETPhotoFunPage* left = gestureStepsEditor()->currentDoublePage().pages().at(0);
        QVERIFY(AppTest::dropPictureOnMiddle(gestureStepsView(), left, photos + QStringLiteral("/urlaub1.jpg")));
        QCOMPARE(left->areas().filterByType(IMAGEAREA).size(), 1);
        m_photo = left->areas().filterByType(IMAGEAREA).first();
        QGraphicsItem* item = m_photo->graphicsItem();
        QTest::mouseClick(gestureStepsView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          gestureStepsView()->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        QCOMPARE(QApplication::focusWidget(), gestureStepsView());
    }

    // Each row: the user's actions, "|" between the steps of the history
    // they are to make.
    void eachUserActionIsOneStep_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::newRow("resize, then turn") << QStringLiteral("resize|turn");
        QTest::newRow("resize, turn, then 20 left arrows") << QStringLiteral("resize|turn|20 left");
        QTest::newRow("arrows in a row, then a resize") << QStringLiteral("5 left+5 right+3 left|resize");
        QTest::newRow("arrows, turn, arrows") << QStringLiteral("4 right|turn|4 left");
        QTest::newRow("two resizes") << QStringLiteral("resize|resize");
    }
    void eachUserActionIsOneStep()
    {
        QFETCH(QString, actions);
        ZelkScriptedRequester scripted;
        QVERIFY(m_photo->graphicsItem()->isSelected());
        QStringList states {gestureStepsDocument()};
        const int first = history()->index();
        const QStringList steps = actions.split(QLatin1Char('|'));
        for (const QString& step : steps) {
            for (const QString& action : step.split(QLatin1Char('+'))) {
                const QString before = gestureStepsDocument();
                QVERIFY2(gestureStepsAct(action), qPrintable(action));
                QVERIFY2(gestureStepsDocument() != before, qPrintable(action + QStringLiteral(" changed nothing")));
            }
            states << gestureStepsDocument();
        }
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(history()->index(), first + steps.size());

        // Ctrl+Z takes back one user action at a time.
        for (qsizetype step = steps.size(); step > 0; --step) {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Undo);
            QCoreApplication::processEvents();
            const QString now = gestureStepsDocument();
            QVERIFY2(now == states.at(step - 1),
                     qPrintable(QStringLiteral("undoing \"%1\"\n").arg(steps.at(step - 1))
                                + DocumentDigest::firstDifference(states.at(step - 1), now)));
        }
        QCOMPARE(history()->index(), first);
    }
};

ZELK_TEST_MAIN(TestEditorGestureSteps)
#include "tst_editorgesturesteps.moc"
