// The photo show's full-screen help ("Hilfe") on a screen of 1024 × 768 and
// of 1600 × 1000, as a user opens it from the viewer's bottom bar: the
// dialog with room for a window manager's title bar and border lies inside
// the screen, its "Ok" button too, and its place is given to the window
// system explicitly, so that a window manager keeps it instead of placing
// the dialog where its buttons may fall off the screen. Its list names the
// keys one line under the other, without empty lines between them.
// With ZELK_SCREENSHOTS set, the help is saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <functional>

class TestBestShowHelpOnScreen : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

    // The prints mode's photo show entered from the start page, its
    // full-screen button clicked and the view left with Escape; the help
    // ("Hilfe") handed to the inspection first, then answered with "Ok".
    // The viewer's window is first given the screen's size.
    bool openHelp(const QSize& screen, const std::function<void(QDialog*)>& inspect)
    {
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
        ETConfigEditor::instance()->setShowBestShowEnterDialog(true);
        BestShowWindowAnswers answers;
        // The prints mode's dialog (its photo show), then the help's "Ok".
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        bool inspected = false;
        answers.setOnDialog([&](QDialog* dialog) {
            if (dialog->windowTitle() != QLatin1String("Hilfe"))
                return;
            inspect(dialog);
            inspected = true;
        });
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            if (!QTest::qWaitForWindowExposed(window))
                return;
            window->setGeometry(QRect(QPoint(0, 0), screen));
            QCoreApplication::processEvents();
            // The full-screen view after its help; Escape leaves it.
            QTimer leaveFullScreen;
            leaveFullScreen.setInterval(20);
            QObject::connect(&leaveFullScreen, &QTimer::timeout, [&] {
                ETBestShowFullScreen* fullScreen = ETBestShowFullScreen::instance();
                if (!fullScreen->isVisible())
                    return;
                leaveFullScreen.stop();
                QTest::keyClick(fullScreen, Qt::Key_Escape);
            });
            leaveFullScreen.start();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowFullScreen")), Qt::LeftButton);
            leaveFullScreen.stop();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        if (!AppTest::showStartTab(2, 0) || !AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")))
            return false;
        if (!answers.errors().isEmpty())
            qWarning("%s", qPrintable(answers.errors().join(QLatin1Char('\n'))));
        return answers.viewerRan && sessionEnded && inspected && answers.errors().isEmpty();
    }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
        ETLeftSideController::instance()->loadDirectory(m_pictures);
        if (ETImageListModel* model = ETLeftSideController::instance()->directoryModel())
            model->loadDirectoryImmediately(m_pictures);
    }

    void cleanup()
    {
        ETPlatformIndependent::setScreenWidthsOverride({});
        ETPlatformIndependent::setScreenHeightsOverride({});
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theHelpLiesOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }
    void theHelpLiesOnTheScreen()
    {
        QFETCH(QSize, screen);
        ETPlatformIndependent::setScreenWidthsOverride({screen.width()});
        ETPlatformIndependent::setScreenHeightsOverride({screen.height()});
        QRect framed;
        QRect ok;
        bool placedExplicitly = false;
        QVERIFY(openHelp(screen, [&](QDialog* dialog) {
            // Where the user clicked the button, the window system asked to
            // place it.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            placedExplicitly = dialog->testAttribute(Qt::WA_Moved);
            framed = ZelkTest::withWindowFrame(dialog);
            if (auto* button = ZelkTest::buttonWithText<QPushButton>(dialog, QStringLiteral("Ok")))
                ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            ZelkTest::shot(dialog, QStringLiteral("bestshow-help-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        }));
        QVERIFY(framed.isValid());
        const QRect area(QPoint(0, 0), screen);
        QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("the help with its frame at %1,%2 %3x%4")
                                                       .arg(framed.x())
                                                       .arg(framed.y())
                                                       .arg(framed.width())
                                                       .arg(framed.height())));
        QVERIFY2(area.contains(ok), qPrintable(QStringLiteral("\"Ok\" at %1,%2").arg(ok.x()).arg(ok.y())));
        QVERIFY(placedExplicitly);
    }

    // The six keys of the list, each on its own line right under the one
    // before: the list's text holds no empty line.
    void theHelpListsTheKeysLineUnderLine()
    {
        QString text;
        QVERIFY(openHelp(QSize(1600, 1000), [&](QDialog* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().contains(QLatin1String("Vollschirmmodus")))
                    text = label->text();
            }
        }));
        QTextDocument shown;
        shown.setHtml(text);
        QStringList lines;
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
            lines << block.text();
        QCOMPARE(lines, QStringList({QStringLiteral("Anleitung zur Bedienung des Vollschirmmodus:"),
                                     QStringLiteral("von einem Bild zum anderen Wechseln: Pfeiltasten"),
                                     QStringLiteral("Das Bild drehen: 'L' und 'R'"),
                                     QStringLiteral("Das Bild löschen: 'Entf'"),
                                     QStringLiteral("Bild in den Warenkorb legen: Leertaste"),
                                     QStringLiteral("Den Modus verlassen: Esc"),
                                     QStringLiteral("Hilfe zu den Befehlen durch das Kontextmenü (rechte Maustaste)")}));
    }
};

ZELK_TEST_MAIN(TestBestShowHelpOnScreen)
#include "tst_bestshowhelponscreen.moc"
