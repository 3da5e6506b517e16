// The photo viewer in a window that is not maximised, as a user meets it:
// the prints mode's photo show on a folder, the window made as small as it
// goes. Every tool of the bottom bar shows (none waits behind a "»" that
// opens nothing) and the crop section's help keeps all its lines. A picture
// cut to 2:3 and put into the order with "Nein" to keeping the cut shows
// whole again, goes into the order as its file (the totals show it whole in
// the smallest window too), and leaving the viewer asks nothing more.
// With ZELK_SCREENSHOTS set, the small window is saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ReachableSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETBestShowController.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The screen of the test: no window manager maximises or places windows.
const QRect NotMaximisedScreen(0, 0, 1024, 768);

} // namespace

class TestBestShowNotMaximised : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void smallWindowShowsAllAndDropsTheRefusedCut()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The prints mode's choice (the photo show), no pictures in the
        // source, the folder; then "Nein" to keeping the cut.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                << ZelkScriptedRequester::Answer::file(m_pictures)
                << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QStringList unreachable;
        QSize smallest;
        QSize whole;
        QSize cut;
        QSize shownAfterNo;
        bool changedAfterNo = true;
        QString totalText;
        bool totalCut = true;
        int questionsBeforeLeaving = -1;
        ETImage* picture = nullptr;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Not maximised, and as small as the window goes.
            window->showNormal();
            window->resize(1, 1);
            window->move(NotMaximisedScreen.topLeft());
            QCoreApplication::processEvents();
            smallest = window->size();
            picture = viewer->currentImage();
            QVERIFY(picture);
            whole = viewer->displayedImage().size();

            // The crop section with its help.
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschnitt")), Qt::LeftButton);
            unreachable << Reachable::unreachable(window, QStringLiteral("crop section"), NotMaximisedScreen);
            ZelkTest::shot(window, QStringLiteral("bestshow-not-maximised-crop"));

            // Cut to 3:4, then into the order, not keeping the cut.
            // On its circle: a radio button takes clicks on its circle and text.
            auto* ratio = ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("3:4"));
            QTest::mouseClick(ratio, Qt::LeftButton, Qt::NoModifier, QPoint(8, ratio->height() / 2));
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschneiden")), Qt::LeftButton);
            cut = viewer->displayedImage().size();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowPutIntoCart")), Qt::LeftButton);
            shownAfterNo = viewer->displayedImage().size();
            changedAfterNo = viewer->pictureChanged();
            // The totals with the new print, whole in the smallest window.
            auto* total = window->findChild<QLabel*>(QStringLiteral("bestshowTotal"));
            Reachable::settle();
            window->resize(1, 1);
            Reachable::settle();
            totalText = total->text();
            totalCut = total->width() < total->sizeHint().width();
            questionsBeforeLeaving = answers.count();
            ZelkTest::shot(window, QStringLiteral("bestshow-not-maximised-after-no"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        QVERIFY(AppTest::showStartTab(2, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")));
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);

        // The smallest window keeps to the small screen and shows all.
        QVERIFY2(NotMaximisedScreen.width() >= smallest.width() && NotMaximisedScreen.height() >= smallest.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QLatin1Char('\n'))));

        // "Nein": the picture shows whole and unchanged, and goes into the
        // order as its file.
        QVERIFY(cut.isValid());
        QVERIFY(cut != whole);
        QCOMPARE(shownAfterNo, whole);
        QVERIFY(!changedAfterNo);
        QCOMPARE(ETOrder::orderCount(picture), 1);
        QVERIFY2(totalText.contains(QStringLiteral("1 Abzug,")), qPrintable(totalText));
        QVERIFY2(!totalCut, qPrintable(totalText));
        // Leaving asked nothing more.
        QCOMPARE(answers.count(), questionsBeforeLeaving);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = answers.requests();
        QCOMPARE(asked.last().text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
    }
};

ZELK_TEST_MAIN(TestBestShowNotMaximised)
#include "tst_bestshownotmaximised.moc"
