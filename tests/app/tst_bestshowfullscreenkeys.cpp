// The photo show's full-screen view driven with the keyboard alone, as a
// user does: the prints mode's dialog starts the show on a folder, the
// full-screen button opens the view, "R" turns the picture and the space
// key puts it into the prints order. The question whether to save the turn
// is answered with Escape: the user stays with the turned picture, nothing
// goes into the order and nothing is dropped; the keys keep working without
// a click once the question has closed (the question is a window of its own
// that took the keyboard), and the next space key puts the turned picture
// into the order. The same Escape when the show's window is closed opens
// the window again on the turned picture.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// The viewer's answers, with every question shown over the windows as the
// user sees it (a modal window of its own) before it is answered.
class FullScreenKeysAnswers : public BestShowWindowAnswers
{
public:
    void execMessageBox(QMessageBox* box) override
    {
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        (void)QTest::qWaitForWindowExposed(box);
        BestShowWindowAnswers::execMessageBox(box);
        box->hide();
        QCoreApplication::processEvents();
    }
};

// A key as the keyboard sends it: to the window that has the focus. False
// when no window has it.
bool fullScreenKeysPress(Qt::Key key)
{
    QCoreApplication::processEvents();
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->isVisible())
        return false;
    QTest::keyClick(focus, key);
    QCoreApplication::processEvents();
    return true;
}

bool fullScreenKeysPortrait(const QImage& image)
{
    return !image.isNull() && image.height() > image.width();
}

} // namespace

class TestBestShowFullScreenKeys : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition();
        QVERIFY(m_window);
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(ZelkPhotoGenerator::write(m_pictures, QStringLiteral("urlaub%1.jpg").arg(i),
                                              ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                              QDateTime(QDate(2008, 7, 5 + i), QTime(16, 40))));
        // The keys' help before the view is not what is looked at here.
        ETConfigEditor::instance()->setShowBestShowEnterDialog(false);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void escapeOnTheSaveQuestionKeepsTheTurn()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        FullScreenKeysAnswers answers;
        // The prints dialog's photo show, no pictures in the source, the
        // folder; then the questions of the space key: Escape, and on the
        // second press "Ja" and "Nur für diese Bestellung".
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                << ZelkScriptedRequester::Answer::file(m_pictures)
                << ZelkScriptedRequester::Answer::escapeKey()
                << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"));

        ETBestShowFullScreen* fullScreen = nullptr;
        ETImage* shown = nullptr;
        bool turned = false;
        bool keptAfterEscape = false;
        bool notInOrderAfterEscape = false;
        bool secondSpaceTaken = false;
        bool escapeLeft = false;
        int linesAfterEscape = -1;
        int linesBefore = -1;
        ETOrderListModel* lines = nullptr;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            window->setGeometry(window->screen()->availableGeometry());
            shown = viewer->currentImage();
            QVERIFY(shown);
            auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
            lines = grid ? qobject_cast<ETOrderListModel*>(grid->model()) : nullptr;
            QVERIFY(lines);
            linesBefore = lines->rowCount();

            QTimer::singleShot(0, [&] {
                fullScreen = ETBestShowFullScreen::instance();
                if (!QTest::qWaitForWindowActive(fullScreen))
                    return;
                // "R" turns the picture a quarter.
                if (!fullScreenKeysPress(Qt::Key_R))
                    return;
                turned = viewer->pictureChanged() && fullScreenKeysPortrait(fullScreen->image());
                // Space asks whether to save the turn: Escape.
                if (!fullScreenKeysPress(Qt::Key_Space))
                    return;
                keptAfterEscape = viewer->currentImage() == shown && viewer->pictureChanged()
                    && fullScreenKeysPortrait(fullScreen->image()) && fullScreen->isVisible();
                linesAfterEscape = lines->rowCount();
                notInOrderAfterEscape = ETOrder::orderCount(shown) == 0;
                // The keys work on without a click: space again, saved for
                // the order only.
                secondSpaceTaken = fullScreenKeysPress(Qt::Key_Space) && answers.count() == 6;
                escapeLeft = fullScreenKeysPress(Qt::Key_Escape) && !fullScreen->isVisible();
                if (fullScreen->isVisible())
                    fullScreen->reject();
            });
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowFullScreen")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        QVERIFY(bestShowEnterPremiumPrints());
        QVERIFY(answers.viewerRan);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QVERIFY(turned);
        QCOMPARE(answers.requests().at(3).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        QCOMPARE(answers.requests().at(3).answeredWith, QStringLiteral("Escape"));
        // Escape: still the turned picture, not in the order.
        QVERIFY(keptAfterEscape);
        QVERIFY(notInOrderAfterEscape);
        QCOMPARE(linesAfterEscape, linesBefore);
        // The keys were the view's again after the question.
        QVERIFY(secondSpaceTaken);
        QVERIFY(escapeLeft);
        QCOMPARE(answers.count(), 6);
        // The order holds the turned picture, the file stays as it was.
        QCOMPARE(lines->rowCount(), linesBefore + 1);
        ETOrderItem* print = lines->orderItem(lines->index(linesBefore, 0));
        QVERIFY(print);
        auto* printed = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(printed && printed != shown);
        QVERIFY(fullScreenKeysPortrait(printed->image()));
        QCOMPARE(QImage(shown->absoluteFilePath()).size(), QSize(900, 600));
    }

    void escapeWhenTheWindowClosesShowsItAgain()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        FullScreenKeysAnswers answers;
        // The dialog's photo show on the folder the browser shows now; on
        // closing the question: Escape, then "Nein".
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::escapeKey()
                << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        int sessions = 0;
        bool changedWhenShownAgain = false;
        answers.session = [&](QDialog* window) {
            ++sessions;
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (sessions == 1) {
                QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowRotateCW")),
                                  Qt::LeftButton);
                QVERIFY(viewer->pictureChanged());
            } else {
                changedWhenShownAgain = viewer->pictureChanged() && fullScreenKeysPortrait(viewer->displayedImage());
            }
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        QVERIFY(bestShowEnterPremiumPrints());
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(answers.count(), 3);
        QCOMPARE(sessions, 2);
        QVERIFY(changedWhenShownAgain);
        QVERIFY(!viewer->pictureChanged());
        QVERIFY(!viewer->widgets().mainWidget->isVisible());
    }
};

ZELK_TEST_MAIN(TestBestShowFullScreenKeys)
#include "tst_bestshowfullscreenkeys.moc"
