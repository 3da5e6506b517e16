// The photo viewer's window as a user meets it: the start screen's premium
// prints button enters the prints mode, its dialog starts the photo show on
// a folder, and the viewer's window opens maximised with its side panel and
// bottom bar. The user chooses an effect, rates with a key, adds a keyword,
// drops the change when going to the next picture, puts that one into the
// prints order, opens the full-screen help and leaves with the exit button;
// a picture turned and saved under another name is then shown whole; the
// effect buttons show each shown picture's own effect, also after a print
// was given "Sepia-Effekt" for the order.
// The viewer's windows are not made with the main window: the show that
// needs them first makes them.
// With ZELK_SCREENSHOTS set, the window and the help are saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {

void bestShowWindowScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (!folder.isEmpty())
        QVERIFY(widget->grab().save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png"))));
}

// The text of the checked effect button of the viewer's window; empty when
// none is.
QString bestShowWindowCheckedEffect(QWidget* window)
{
    auto* effects = window->findChild<QWidget*>(QStringLiteral("bestshowEffects"));
    for (QRadioButton* radio : effects ? effects->findChildren<QRadioButton*>() : QList<QRadioButton*>()) {
        if (radio->isChecked())
            return radio->text();
    }
    return QString();
}

} // namespace

class TestBestShowWindow : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition();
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

        QVERIFY(bestShowEnterPremiumPrints());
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
        QVERIFY(bestShowEnterPremiumPrints());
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

    // A print given "Sepia-Effekt" for the order only (its line edited with
    // a double click); then the photo show of the prints mode's dialog shows
    // its pictures in their own colours with "Originalfarben" chosen, from
    // the first on and after a sepia change was dropped. The sepia print,
    // edited again, shows with "Sepia-Effekt".
    void effectButtonsFollowTheShownPicture()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
        BestShowWindowAnswers answers;
        // The prints mode's dialog: the classic choice first, then the show.
        QString enterChoice = QStringLiteral("Die klassische Bildauswahl");
        answers.setOnDialog([&enterChoice](QDialog* dialog) {
            if (QRadioButton* choice = ZelkTest::buttonWithText<QRadioButton>(dialog, enterChoice))
                QTest::mouseClick(choice, Qt::LeftButton);
        });
        const auto enterPrints = [] { return bestShowEnterPremiumPrints(); };
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(enterPrints());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        QVERIFY(grid && grid->isVisible());
        const int linesBefore = grid->model()->rowCount();
        QMimeData photos;
        photos.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub0.jpg"))});
        QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &photos));
        QCoreApplication::processEvents();
        QCOMPARE(grid->model()->rowCount(), linesBefore + 1);
        const QModelIndex line = grid->model()->index(linesBefore, 0);
        auto* lines = qobject_cast<ETOrderListModel*>(grid->model());
        QVERIFY(lines);
        ETOrderItem* print = lines->orderItem(line);
        QVERIFY(print);
        ETImage* plain = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(plain);

        // The print edited: "Sepia-Effekt", kept for the order only.
        QStringList checked;
        answers << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"));
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            checked << bestShowWindowCheckedEffect(window);
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            checked << bestShowWindowCheckedEffect(window);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        // The print clicked, then double-clicked.
        const QPoint onLine = grid->visualRect(line).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(viewer->features(), 16);
        QCOMPARE(checked, QStringList({QStringLiteral("Originalfarben"), QStringLiteral("Sepia-Effekt")}));
        auto* sepia = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(sepia && sepia != plain);

        // The photo show of the dialog on the holiday folder (the sepia
        // print's file first): every picture in its own colours.
        ETLeftSideController::instance()->loadDirectory(m_pictures);
        if (ETImageListModel* folder = ETLeftSideController::instance()->directoryModel())
            folder->loadDirectoryImmediately(m_pictures);
        enterChoice = ETKeyAccountTexts::instance()->text(8);
        answers.clear();
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        checked.clear();
        QStringList shown;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            auto* next = window->findChild<QToolButton*>(QStringLiteral("bestshowNext"));
            shown << viewer->currentImage()->fileInfo().fileName();
            checked << bestShowWindowCheckedEffect(window);
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-effects-first"));
            QTest::mouseClick(next, Qt::LeftButton);
            shown << viewer->currentImage()->fileInfo().fileName();
            checked << bestShowWindowCheckedEffect(window);
            // "Sepia-Effekt" on this one, dropped when going on ("Nein").
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            checked << bestShowWindowCheckedEffect(window);
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-effects-sepia-chosen"));
            QTest::mouseClick(next, Qt::LeftButton);
            shown << viewer->currentImage()->fileInfo().fileName();
            checked << bestShowWindowCheckedEffect(window);
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-effects-next"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        QVERIFY(enterPrints());
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(viewer->features(), 47);
        QCOMPARE(shown, QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub1.jpg"),
                                     QStringLiteral("urlaub2.jpg")}));
        QCOMPARE(checked, QStringList({QStringLiteral("Originalfarben"), QStringLiteral("Originalfarben"),
                                       QStringLiteral("Sepia-Effekt"), QStringLiteral("Originalfarben")}));

        // The sepia print edited again: it shows with its effect.
        answers.clear();
        checked.clear();
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            checked << bestShowWindowCheckedEffect(window);
            bestShowWindowScreenshot(window, QStringLiteral("bestshow-effects-sepia-print"));
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(viewer->currentImage(), sepia);
        QCOMPARE(checked, QStringList{QStringLiteral("Sepia-Effekt")});
    }
};

ZELK_TEST_MAIN(TestBestShowWindow)
#include "tst_bestshowwindow.moc"
