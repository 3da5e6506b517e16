// The photo viewer's window as a user meets it: the start screen's premium
// prints button enters the prints mode, its dialog starts the photo show on
// a folder, and the viewer's window opens maximised with its side panel and
// bottom bar. The user chooses an effect, rates with a key, adds a keyword,
// drops the change when going to the next picture, puts that one into the
// prints order, opens the full-screen help and leaves with the exit button;
// a picture turned and saved under another name is then shown whole.
// The viewer's windows are not made with the main window: the show that
// needs them first makes them.
// With ZELK_SCREENSHOT_DIR set, the window and the help are saved there.
#include "AppTestSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProgramMode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

void bestShowWindowScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(widget->grab().save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png"))));
}

// Answers the requester's questions from the script, but runs the viewer's
// window for real: the session runs inside its loop as the user would, and
// a guard closes a window that a failing session left open.
class BestShowWindowAnswers : public ZelkScriptedRequester
{
public:
    std::function<void(QDialog*)> session;
    bool viewerRan = false;

    int execDialog(QDialog* dialog) override
    {
        if (dialog->objectName() != QLatin1String("bestshow"))
            return ZelkScriptedRequester::execDialog(dialog);
        viewerRan = true;
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (session)
                session(dialog);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, dialog, &QDialog::reject);
        guard.start(60000);
        return dialog->exec();
    }
};

} // namespace

class TestBestShowWindow : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::addStartScreenProduct(resources, "<product action=\"new\" id=\"premiumfoto\" xpos=\"430\" "
                                                          "ypos=\"200\" image=\"show1.png\">Fotoabzüge@Ihre Bilder auf "
                                                          "Premium-Fotopapier.</product>"));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(ZelkPhotoGenerator::write(m_pictures, QStringLiteral("urlaub%1.jpg").arg(i),
                                              ZelkPhotoGenerator::colourfulLandscape(QSize(900 - 150 * i, 600)),
                                              QDateTime(QDate(2008, 7, 5 + i), QTime(16, 40))));
        ETConfigEditor::instance()->setShowBestShowEnterDialog(true);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theViewerWindowFromThePrintsMode()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The prints dialog's photo show, no pictures in the source, the
        // folder; then the question when the changed picture is left ("Nein":
        // dropped) and the full-screen help ("Ok").
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                << ZelkScriptedRequester::Answer::file(m_pictures)
                << ZelkScriptedRequester::Answer::button(QMessageBox::No)
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        answers.setOnDialog([](QDialog* dialog) {
            if (dialog->windowTitle() == QStringLiteral("Hilfe")) {
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                bestShowWindowScreenshot(dialog, QStringLiteral("bestshow-fullscreen-help"));
            }
        });

        const QByteArray firstFile = ZelkTest::readFile(m_pictures + QStringLiteral("/urlaub0.jpg"));
        QVERIFY(!firstFile.isEmpty());
        bool sessionEnded = false;
        QStringList keywordsShown;
        QList<int> shownIndexes;
        QImage displayedAfterEffect;
        ETImage* first = nullptr;
        ETImage* second = nullptr;
        bool fullScreenOpened = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QVERIFY(window->windowState() & Qt::WindowMaximized);
            // Without a window manager (a bare X server) nobody maximises:
            // the screen's size as a desktop gives it.
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("bestshowPanel"))->isVisible());
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("bestshowBottomBar"))->isVisible());
            // The prints mode is current: its totals and the cart button show.
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("bestshowTotal"))->isVisible());
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("bestshowPutIntoCart"))->isVisible());
            first = viewer->currentImage();
            QVERIFY(first);

            // An effect from the side panel.
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            QVERIFY(viewer->pictureChanged());
            displayedAfterEffect = viewer->displayedImage();
            QCoreApplication::processEvents();
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-window"));

            // Key 4 rates with 3.
            QTest::keyClick(window, Qt::Key_4);
            QCOMPARE(first->rating(), 3);

            // A keyword in the information section (the section of a newly
            // made viewer; the show opens with the effects).
            viewer->showEditMode(BESTHOW_INFO);
            auto* keyword = window->findChild<QLineEdit*>(QStringLiteral("bestshowNewKeyword"));
            QVERIFY(keyword->isVisible());
            QTest::mouseClick(keyword, Qt::LeftButton);
            QTest::keyClicks(keyword, QStringLiteral("Strand"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("bestshowAddKeyword")), Qt::LeftButton);
            auto* list = window->findChild<QListView*>(QStringLiteral("bestshowKeywords"));
            for (int row = 0; row < list->model()->rowCount(); ++row)
                keywordsShown << list->model()->index(row, 0).data().toString();
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-window-information"));
            viewer->showEffekteView();

            // The next picture: the sepia change is dropped ("Nein").
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowNext")), Qt::LeftButton);
            shownIndexes << viewer->currentIndex();
            second = viewer->currentImage();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowPutIntoCart")), Qt::LeftButton);

            // The full-screen view after its help; Escape leaves it.
            QTimer leaveFullScreen;
            leaveFullScreen.setInterval(20);
            QObject::connect(&leaveFullScreen, &QTimer::timeout, [&] {
                ETBestShowFullScreen* fullScreen = ETBestShowFullScreen::instance();
                if (!fullScreen->isVisible())
                    return;
                fullScreenOpened = true;
                leaveFullScreen.stop();
                QTest::keyClick(fullScreen, Qt::Key_Escape);
            });
            leaveFullScreen.start();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowFullScreen")), Qt::LeftButton);
            leaveFullScreen.stop();
            QVERIFY(!ETBestShowFullScreen::instance()->isVisible());

            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };

        // The started program has not made the viewer's windows.
        QVERIFY(ETBestShowController::hasWindowBuilder());
        QVERIFY(!viewer->widgets().mainWidget);
        QVERIFY(!viewer->fullScreenView());
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(window->objectName() != QLatin1String("bestshow"));

        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);

        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY(!ETBestShowController::hasWindowBuilder());
        QCOMPARE(viewer->fullScreenView(), ETBestShowFullScreen::instance());
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = answers.requests();
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.at(3).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        QCOMPARE(asked.at(4).title, QStringLiteral("Hilfe"));
        QVERIFY(!displayedAfterEffect.isNull());
        QCOMPARE(keywordsShown, QStringList{QStringLiteral("Strand")});
        QCOMPARE(first->keywords(), QStringList{QStringLiteral("Strand")});
        QCOMPARE(shownIndexes, QList<int>{1});
        QVERIFY(fullScreenOpened);
        // The dropped change never reached the file.
        QCOMPARE(ZelkTest::readFile(first->absoluteFilePath()), firstFile);
        QCOMPARE(ETOrder::orderCount(second), 1);
        QVERIFY(!viewer->widgets().mainWidget->isVisible());
    }

    // "Speichern unter" of a turned picture: the viewer goes on with the
    // saved picture, shown whole in the picture area at the zoom of 100
    // (its cyan sky on the right, its pink meadow on the left, the area's
    // background beside them), and the file holds the turned picture.
    void savedAsTurnedPictureIsShownWhole()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        const QString camera = ZelkTest::makeTempDir(QStringLiteral("camera"));
        QVERIFY(ZelkPhotoGenerator::write(camera, QStringLiteral("IMG_0001.JPG"),
                                          ZelkPhotoGenerator::colourfulLandscape(QSize(1800, 1200)),
                                          QDateTime(QDate(2008, 7, 5), QTime(16, 40))));
        const QString target = camera + QStringLiteral("/gedreht.jpg");
        // The prints mode's assistant choice ("Ok"), the viewer's other
        // folder, then the name to save under.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(camera)
                << ZelkScriptedRequester::Answer::file(target);
        QSize shownAfterTurn;
        QSize labelAfterSave;
        QSize areaAfterSave;
        QImage labelShown;
        QString currentFile;
        int zoom = 0;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowOtherFolder")), Qt::LeftButton);
            QVERIFY(viewer->currentImage());
            QCOMPARE(viewer->currentImage()->fileInfo().fileName(), QStringLiteral("IMG_0001.JPG"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowRotateCW")), Qt::LeftButton);
            shownAfterTurn = viewer->displayedImage().size();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowSaveAs")), Qt::LeftButton);
            QCoreApplication::processEvents();
            auto* label = window->findChild<QWidget*>(QStringLiteral("bestshowPicture"));
            auto* area = window->findChild<QWidget*>(QStringLiteral("bestshowScroll"));
            labelAfterSave = label->size();
            areaAfterSave = area->size();
            labelShown = label->grab().toImage();
            currentFile = viewer->currentImage() ? viewer->currentImage()->fileInfo().fileName() : QString();
            zoom = window->findChild<QSlider*>(QStringLiteral("bestshowZoom"))->value();
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-saved-as-turned"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));

        QCOMPARE(shownAfterTurn, QSize(1200, 1800));
        QCOMPARE(QImage(target).size(), QSize(1200, 1800));
        QCOMPARE(currentFile, QStringLiteral("gedreht.jpg"));
        QCOMPARE(zoom, 100);
        // The picture area is not larger than its scroll area: nothing of it
        // is scrolled away.
        QVERIFY2(labelAfterSave.width() <= areaAfterSave.width() && labelAfterSave.height() <= areaAfterSave.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(labelAfterSave.width())
                                .arg(labelAfterSave.height())
                                .arg(areaAfterSave.width())
                                .arg(areaAfterSave.height())));
        // The whole picture fits the area at its proportions, centred.
        const QSize fitted = QSize(1200, 1800).scaled(labelShown.size() / labelShown.devicePixelRatio(),
                                                      Qt::KeepAspectRatio);
        const QRect picture(QPoint((labelAfterSave.width() - fitted.width()) / 2,
                                   (labelAfterSave.height() - fitted.height()) / 2),
                            fitted);
        const int middle = picture.center().y();
        const auto near = [&labelShown](int x, int y, const QColor& colour) {
            const QColor pixel = labelShown.pixelColor(x, y);
            return qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40;
        };
        QVERIFY(near(picture.left() + 4, middle, QColor(255, 60, 200)));
        QVERIFY(near(picture.right() - 4, middle, QColor(0, 220, 255)));
        QVERIFY(near(picture.center().x(), picture.top() + 4, QColor(255, 230, 0)));
        QVERIFY(near(picture.center().x(), picture.bottom() - 4, QColor(255, 230, 0)));
        if (picture.left() > 8) {
            QVERIFY(!near(picture.left() - 6, middle, QColor(255, 60, 200)));
            QVERIFY(!near(picture.right() + 6, middle, QColor(0, 220, 255)));
        }
    }
};

ZELK_TEST_MAIN(TestBestShowWindow)
#include "tst_bestshowwindow.moc"
