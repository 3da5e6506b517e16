// A picture edited in the photo show (an effect, a mirror, a turn) and
// saved over its file with "Speichern", in the show of the prints mode's
// dialog and in the show of the command line ("-F <folder>"): the
// full-screen view opened before the save shows the edit, and the thumbnail
// of the picture list shows the saved picture once the show is left.
// With ZELK_SCREENSHOTS set, the full-screen view and the list are saved there.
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
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETProgramMode.h"
#include "zelk.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// The colour at the point (relative to the picture) of a picture drawn
// centred and fitted into the image, as the full-screen view and the list's
// icons draw it.
QColor bestShowSavedColourAt(const QImage& drawn, const QSize& picture, const QPointF& at)
{
    // The picture gives only the proportions, the drawn image the scale. A 600x400 picture in an
    // 800x800 image is fitted to 800x533 with its origin at (0, 133), so the point (0.5, 0.15) is
    // read at (400, 212). Both parts of the point must stay below 1, or the pixel lies past the
    // picture's edge.
    const QSize fitted = picture.scaled(drawn.size(), Qt::KeepAspectRatio);
    const QPoint origin((drawn.width() - fitted.width()) / 2, (drawn.height() - fitted.height()) / 2);
    return drawn.pixelColor(origin + QPoint(int(at.x() * fitted.width()), int(at.y() * fitted.height())));
}

// Each channel may differ by up to 39, which leaves room for JPEG loss and scaling. An invalid
// colour reads as black and so matches none of the colours expected here.
bool bestShowSavedNear(const QColor& colour, const QColor& expected)
{
    return qAbs(colour.red() - expected.red()) < 40 && qAbs(colour.green() - expected.green()) < 40
        && qAbs(colour.blue() - expected.blue()) < 40;
}

QString bestShowSavedText(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The button of the viewer's window named so, or showing the text.
QAbstractButton* bestShowSavedControl(QWidget* window, const QString& name)
{
    // The object name is tried before the text, so the test's rows can name a tool button by its
    // object name and an effect by its German label.
    if (auto* named = window->findChild<QAbstractButton*>(name))
        return named;
    return ZelkTest::buttonWithText<QAbstractButton>(window, name);
}

} // namespace

// One test run once per data row. The main window, the settings and the viewer are shared by the
// rows, so each row makes its own picture folder and sets what its way into the show needs.
class TestBestShowSavedShown : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    // The resources, the additional tile and the pictures' home are set before the main window
    // starts.
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::addPremiumPrintsTile(resources));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        ETConfigEditor::instance()->setShowBestShowEnterDialog(false);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        // Objects given to deleteLater() are deleted here, as no event loop of the test comes back
        // to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The picture: a cyan sky, a yellow middle, a pink meadow.
    void savedEditIsShown_data()
    {
        // The probe is relative to the edited picture and lies where the edit changes the colour,
        // so an unedited picture fails the row.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPointF>("probe");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<bool>("fromCommandLine");
        // The sky (0, 220, 255) inverted is (255 - 0, 255 - 220, 255 - 255), that is (255, 35, 0).
        QTest::newRow("effect") << QStringLiteral("Dia-Negativ") << QPointF(0.5, 0.15) << QColor(255, 35, 0) << false;
        // Mirrored top to bottom, the meadow takes the sky's place at the upper probe.
        QTest::newRow("mirror") << QStringLiteral("Vertikal spiegeln") << QPointF(0.5, 0.15) << QColor(255, 60, 200)
                                << false;
        // A clockwise turn brings the lower edge to the left, so the meadow is at the left probe,
        // where the yellow middle was before.
        QTest::newRow("turn") << QStringLiteral("bestshowRotateCW") << QPointF(0.15, 0.5) << QColor(255, 60, 200)
                              << false;
        QTest::newRow("turn, command line") << QStringLiteral("bestshowRotateCW") << QPointF(0.15, 0.5)
                                            << QColor(255, 60, 200) << true;
        QTest::newRow("effect, command line") << QStringLiteral("Dia-Negativ") << QPointF(0.5, 0.15)
                                              << QColor(255, 35, 0) << true;
    }
    void savedEditIsShown()
    {
        QFETCH(QString, control);
        QFETCH(QPointF, probe);
        QFETCH(QColor, expected);
        QFETCH(bool, fromCommandLine);
        // Saving writes over the file, so a folder shared by the rows would hand an edited picture
        // to the next one.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures-%1").arg(QTest::currentDataTag()));
        QVERIFY(ZelkPhotoGenerator::write(folder, QStringLiteral("bild.jpg"),
                                          ZelkPhotoGenerator::colourfulLandscape(QSize(600, 400)), QDateTime()));
        ETLeftSideController::instance()->loadDirectory(folder);
        ETImageListModel* list = ETLeftSideController::instance()->directoryModel();
        QVERIFY(list);
        // The row count is checked next without waiting, so the list has to be filled by now.
        list->loadDirectoryImmediately(folder);
        QCOMPARE(list->rowCount(), 1);
        ETImage* picture = list->imageAt(0);
        QVERIFY(picture);
        // Index, icon and picture size are read anew at each call, so the probe follows a picture
        // whose sides change places. A missing icon gives an invalid colour, which matches
        // nothing.
        const auto iconColour = [list, picture, probe] {
            const QModelIndex index = list->indexOfImage(picture);
            const QImage icon = list->data(index, Qt::DecorationRole).value<QImage>();
            return icon.isNull() ? QColor() : bestShowSavedColourAt(icon, picture->size(), probe);
        };
        // Waits for the unedited thumbnail, yellow at the turn's probe and cyan at the others. The
        // edit's colour seen later is then a change of an existing icon, not its first loading.
        QTRY_VERIFY(bestShowSavedNear(iconColour(), QColor(255, 230, 0))
                    || bestShowSavedNear(iconColour(), QColor(0, 220, 255)));

        BestShowWindowAnswers answers;
        // The prints mode's dialog: its photo show; "Ok" to the overwrite
        // question of "Speichern".
        const QString showChoice = ETKeyAccountTexts::instance()->text(8);
        answers.setOnDialog([showChoice](QDialog* dialog) {
            if (QRadioButton* choice = ZelkTest::buttonWithText<QRadioButton>(dialog, showChoice))
                QTest::mouseClick(choice, Qt::LeftButton);
        });
        // Answers are given in order: the prints dialog comes before the overwrite question, and
        // the command line's way has no such dialog.
        if (!fromCommandLine)
            answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        answers << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QColor fullScreenColour;
        // A failed QVERIFY inside the session leaves only the lambda, so this flag tells the test
        // function whether the session reached its end.
        bool sessionEnded = false;
        // Runs while the show is started further down, so the locals captured by reference are
        // still alive.
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            ETBestShowController* viewer = ETBestShowController::instance();
            QVERIFY(viewer->currentImage());
            QCOMPARE(viewer->currentImage()->fileInfo().fileName(), QStringLiteral("bild.jpg"));
            QAbstractButton* button = bestShowSavedControl(window, control);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(viewer->pictureChanged());

            // The full-screen view, left with Escape.
            QTimer look;
            // The timer fires only while events are processed, so the look is taken during the
            // click that opens the full-screen view, and Escape lets that click return.
            look.setInterval(20);
            QObject::connect(&look, &QTimer::timeout, [&] {
                ETBestShowFullScreen* fullScreen = ETBestShowFullScreen::instance();
                if (!fullScreen->isVisible())
                    return;
                // Stopped before grabbing, so that the look is taken once.
                look.stop();
                const QImage shown = fullScreen->grab().toImage();
                ZelkTest::saveShot(shown, QStringLiteral("bestshow-saved-fullscreen-%1").arg(QTest::currentDataTag()));
                // The edit is not saved yet, so the proportions come from the displayed image:
                // 400x600 after a turn, while the file still holds 600x400.
                fullScreenColour = bestShowSavedColourAt(shown, viewer->displayedImage().size(), probe);
                QTest::keyClick(fullScreen, Qt::Key_Escape);
            });
            look.start();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowFullScreen")), Qt::LeftButton);
            // Ends the polling also when the view never became visible; the colour then stays
            // invalid and the comparison below fails.
            look.stop();

            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowSave")), Qt::LeftButton);
            // With no change pending, leaving needs no further answer, and none is left in the
            // script.
            QVERIFY(!viewer->pictureChanged());
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        if (fromCommandLine) {
            // The start's photo show on the folder the command line named.
            ETConfigGeneral::instance()->setPhotoShowFolder(folder);
            startPhotoShow();
            // The setting outlives the row, so it is emptied again once the show has returned.
            ETConfigGeneral::instance()->setPhotoShowFolder(QString());
        } else {
            // The show is chosen in this dialog, so it has to be switched on before the mode is
            // entered.
            ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
            QVERIFY(bestShowEnterPremiumPrints());
        }
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));

        QVERIFY2(bestShowSavedNear(fullScreenColour, expected), qPrintable(bestShowSavedText(fullScreenColour)));
        // Read from the disk again, so this checks the written file and not a picture held in
        // memory.
        QVERIFY(bestShowSavedNear(bestShowSavedColourAt(QImage(folder + QStringLiteral("/bild.jpg")),
                                                       picture->size(), probe),
                                  expected));
        // The icon may be renewed only after the show has closed, so its colour is polled.
        QTRY_VERIFY2(bestShowSavedNear(iconColour(), expected), qPrintable(bestShowSavedText(iconColour())));
        AppTest::windowShot(QStringLiteral("bestshow-saved-list-%1").arg(QTest::currentDataTag()));
    }
};

ZELK_TEST_MAIN(TestBestShowSavedShown)
#include "tst_bestshowsavedshown.moc"
