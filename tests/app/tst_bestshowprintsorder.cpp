// The photo show of the prints mode and the prints order, as a user meets
// them: a picture turned in the show and put into the order with the cart
// button is, after "Ja", ordered as edited for this order alone (its file
// untouched, the print made from it) or also saved over the original, and
// the show marks it as ordered either way; the print kept for this order
// alone comes back with the saved cart after a crash or a quit, and stays
// for an order saved elsewhere in the next run too; a picture deleted in
// the show leaves the prints order with its file. The space key puts the
// shown picture into the order in the window too. "Ja" to saving a changed
// picture the show leaves replaces its file only once the user confirms it.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "CartOrdersSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETBestShowFullScreen.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETFotoModeController.h"
#include "ETImage.h"
#include "ETImageLabelCutout.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETOrderSaver.h"
#include "ETProgramMode.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETXMLFileReaders.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDomElement>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

void bestShowPrintsOrderScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (!folder.isEmpty())
        QVERIFY(widget->grab().save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png"))));
}

// The cart page's "(Bestellung löschen)" answered "Ja": whether the
// question came as the only one.
bool bestShowDeleteTheOrder()
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
    if (!CartOrders::clickSummaryLink(QStringLiteral("#deleteall-")))
        return false;
    if (!scripted.errors().isEmpty())
        qWarning().noquote() << scripted.errors().join(QLatin1Char('\n'));
    return scripted.errors().isEmpty();
}

// The windows that the progress windows shown stand over.
class BestShowProgressOwners : public QObject
{
public:
    QList<QWidget*> owners;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress = event->type() == QEvent::Show ? qobject_cast<QProgressDialog*>(watched) : nullptr;
        if (progress)
            owners << (progress->parentWidget() ? progress->parentWidget()->window() : nullptr);
        return false;
    }
};

} // namespace

class TestBestShowPrintsOrder : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

    QAbstractItemModel* printsLines() const
    {
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        return grid ? grid->model() : nullptr;
    }

    // A folder with one landscape picture, named as a camera names it.
    static QString cameraFolder(const QString& name)
    {
        const QString folder = ZelkTest::makeTempDir(name);
        if (!ZelkPhotoGenerator::write(folder, QStringLiteral("DSC00013.JPG"),
                                       ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                       QDateTime(QDate(2025, 2, 14), QTime(10, 0))))
            return QString();
        return folder;
    }

    // Home, the start screen's premium prints and the dialog's photo show.
    static void enterPremiumPrints()
    {
        QVERIFY(bestShowEnterPremiumPrints());
    }

    // Enters the photo show as above; its scripted session ran to its end
    // and every message was answered as scripted.
    static void runShowSession(const BestShowWindowAnswers& answers, const bool& sessionEnded)
    {
        enterPremiumPrints();
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
    }

    // Clicks the photo show's tool button of that name.
    static void clickShowButton(QWidget* window, const QString& name)
    {
        auto* button = window->findChild<QToolButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the effect button with the text on its round mark: the
    // button takes clicks on its mark and its text only.
    static void clickEffect(QWidget* window, const QString& text)
    {
        auto* effect = ZelkTest::buttonWithText<QRadioButton>(window, text);
        QVERIFY2(effect && effect->isVisible(), qPrintable(text));
        QTest::mouseClick(effect, Qt::LeftButton, Qt::NoModifier, QPoint(8, effect->height() / 2));
        QVERIFY(effect->isChecked());
    }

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
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
        // The picture source shows pictures: the dialog's show starts on them.
        const QString start = cameraFolder(QStringLiteral("start"));
        QVERIFY(!start.isEmpty());
        ETImageListModel* source = ETLeftSideController::instance()->model();
        QVERIFY(source);
        source->loadDirectoryImmediately(start);
        QVERIFY(!source->images().isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aTurnedPictureIntoTheOrder_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("fileTurned");
        QTest::newRow("for this order only") << QStringLiteral("Nur für diese Bestellung") << false;
        QTest::newRow("also in the original") << QStringLiteral("Auch im Original") << true;
    }
    void aTurnedPictureIntoTheOrder()
    {
        QFETCH(QString, choice);
        QFETCH(bool, fileTurned);
        const QString folder = cameraFolder(QStringLiteral("camera"));
        QVERIFY(!folder.isEmpty());
        // A second picture to page to.
        QVERIFY(ZelkPhotoGenerator::write(folder, QStringLiteral("DSC00014.JPG"),
                                          ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                          QDateTime(QDate(2025, 2, 14), QTime(10, 5))));
        const QString path = folder + QStringLiteral("/DSC00013.JPG");
        const QByteArray original = ZelkTest::readFile(path);
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The dialog's photo show, the show's other folder, then "Ja" to
        // saving the changes and the choice for the order.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::buttonText(choice);
        ETImage* picture = nullptr;
        int linesBefore = -1;
        int linesAfter = -1;
        bool sessionEnded = false;
        // The marks of a picture in the order, once put in and once shown
        // again after the next picture.
        QStringList countShown;
        QList<bool> markerShown;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            linesBefore = printsLines()->rowCount();
            clickShowButton(window, QStringLiteral("bestshowOtherFolder"));
            picture = viewer->currentImage();
            QVERIFY(picture);
            clickShowButton(window, QStringLiteral("bestshowRotateCW"));
            QVERIFY(viewer->pictureChanged());
            auto* cart = window->findChild<QToolButton*>(QStringLiteral("bestshowPutIntoCart"));
            QTest::mouseClick(cart, Qt::LeftButton);
            linesAfter = printsLines()->rowCount();
            QCoreApplication::processEvents();
            auto* shown = window->findChild<ETImageLabelCutout*>();
            QVERIFY(shown);
            countShown << cart->text();
            markerShown << shown->inBook();
            // The folder's other picture and back.
            clickShowButton(window, QStringLiteral("bestshowNext"));
            clickShowButton(window, QStringLiteral("bestshowPrevious"));
            QCOMPARE(viewer->currentImage(), picture);
            countShown << cart->text();
            markerShown << shown->inBook();
            bestShowPrintsOrderScreenshot(window, QStringLiteral("bestshow-turned-into-order"));
            clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        runShowSession(answers, sessionEnded);
        if (QTest::currentTestFailed())
            return;
        const QList<ZelkScriptedRequester::Request> asked = answers.requests();
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked.at(2).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        QVERIFY(asked.at(3).buttonTexts.contains(QStringLiteral("Nur für diese Bestellung")));
        QVERIFY(asked.at(3).buttonTexts.contains(QStringLiteral("Auch im Original")));

        QCOMPARE(linesAfter, linesBefore + 1);
        // Ordered as edited or as its file, the picture shows it is ordered.
        QCOMPARE(countShown, QStringList({QStringLiteral("(1)"), QStringLiteral("(1)")}));
        QCOMPARE(markerShown, QList<bool>({true, true}));
        ETOrderItem* line = nullptr;
        for (ETOrderItem* item : ETFotoModeController::instance()->orderListModel()->order()->orderItems()) {
            auto* ordered = qobject_cast<ETImage*>(item->orderableItem());
            if (ordered && ordered->masterImage() == picture)
                line = item;
        }
        QVERIFY(line);
        auto* ordered = qobject_cast<ETImage*>(line->orderableItem());
        // The print is the turned picture either way.
        QCOMPARE(QImage(ordered->absoluteFilePath()).size(), QSize(600, 900));
        if (fileTurned) {
            QCOMPARE(ordered, picture);
            QCOMPARE(QImage(path).size(), QSize(600, 900));
        } else {
            // The original keeps its bytes; the print has a file of its own.
            QCOMPARE(ZelkTest::readFile(path), original);
            QVERIFY(ordered != picture);
            QVERIFY(ordered->absoluteFilePath() != path);
        }
    }

    // The space key in the show's window puts the shown picture into the
    // order, as the cart button's tip says: with the focus where the user's
    // last click left it (an effect button, the picture), and again on the
    // next picture once the button shows the first one's count.
    void spaceInTheShowWindowPutsThePictureIntoTheOrder_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("effect button") << QStringLiteral("Graustufen");
        QTest::newRow("picture") << QStringLiteral("bestshowPicture");
    }
    void spaceInTheShowWindowPutsThePictureIntoTheOrder()
    {
        QFETCH(QString, clicked);
        const QString folder = cameraFolder(QStringLiteral("leertaste"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(ZelkPhotoGenerator::write(folder, QStringLiteral("DSC00014.JPG"),
                                          ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                          QDateTime(QDate(2025, 2, 14), QTime(10, 5))));
        const bool changes = clicked == QLatin1String("Graustufen");
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The dialog's photo show and the show's other folder; a changed
        // picture is kept for this order alone.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder);
        if (changes)
            answers << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                    << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"));
        int linesBefore = -1;
        QList<int> linesAfterSpace;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            clickShowButton(window, QStringLiteral("bestshowOtherFolder"));
            QCOMPARE(viewer->currentIndex(), 0);
            linesBefore = printsLines()->rowCount();
            if (changes) {
                clickEffect(window, clicked);
                QVERIFY(viewer->pictureChanged());
            } else {
                auto* picture = window->findChild<QWidget*>(clicked);
                QVERIFY(picture && picture->isVisible());
                QTest::mouseClick(picture, Qt::LeftButton);
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Space);
            QTRY_COMPARE(printsLines()->rowCount(), linesBefore + 1);
            linesAfterSpace << printsLines()->rowCount() - linesBefore;
            // The boxes over the window are gone: the window has the
            // keyboard again.
            QTRY_COMPARE(QApplication::activeWindow(), window);
            clickShowButton(window, QStringLiteral("bestshowNext"));
            QCOMPARE(viewer->currentIndex(), 1);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Space);
            QTRY_COMPARE(printsLines()->rowCount(), linesBefore + 2);
            linesAfterSpace << printsLines()->rowCount() - linesBefore;
            clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        runShowSession(answers, sessionEnded);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(linesAfterSpace, QList<int>({1, 2}));
        QCOMPARE(answers.count(), changes ? 4 : 2);
    }

    // The show going on from a changed picture (its next button, the arrow
    // key, its exit button) with "Ja" to saving the changes: the camera's
    // file is replaced only once "Wollen Sie das Original überschreiben?"
    // is confirmed; else the grey picture goes to a file of a name the user
    // chooses, and with none chosen the show stays on the grey picture.
    void yesToSavingAsksBeforeReplacingTheOriginal_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("newName");
        QTest::newRow("next button, original confirmed") << QStringLiteral("bestshowNext") << true << QString();
        QTest::newRow("arrow key, another name") << QStringLiteral("right key") << false
                                                 << QStringLiteral("DSC00013_grau.jpg");
        QTest::newRow("next button, no name chosen") << QStringLiteral("bestshowNext") << false << QString();
        QTest::newRow("exit button, another name") << QStringLiteral("bestshowExit") << false
                                                   << QStringLiteral("DSC00013_grau.jpg");
    }
    void yesToSavingAsksBeforeReplacingTheOriginal()
    {
        QFETCH(QString, leaving);
        QFETCH(bool, overwrite);
        QFETCH(QString, newName);
        const QString folder = cameraFolder(QStringLiteral("grau"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(ZelkPhotoGenerator::write(folder, QStringLiteral("DSC00014.JPG"),
                                          ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                          QDateTime(QDate(2025, 2, 14), QTime(10, 5))));
        const QString path = folder + QStringLiteral("/DSC00013.JPG");
        const QByteArray original = ZelkTest::readFile(path);
        const bool stays = !overwrite && newName.isEmpty();
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The dialog's photo show, the show's other folder, "Ja" to saving,
        // the overwrite question, the name to save under; when the show
        // stayed, "Nein" when it is left.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::button(overwrite ? QMessageBox::Ok : QMessageBox::No);
        if (!overwrite)
            answers << (stays ? ZelkScriptedRequester::Answer::cancel()
                              : ZelkScriptedRequester::Answer::file(folder + QLatin1Char('/') + newName));
        if (stays)
            answers << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        int indexAfter = -1;
        bool changedAfter = false;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            clickShowButton(window, QStringLiteral("bestshowOtherFolder"));
            QVERIFY(viewer->currentImage());
            QCOMPARE(viewer->currentImage()->fileInfo().fileName(), QStringLiteral("DSC00013.JPG"));
            clickEffect(window, QStringLiteral("Graustufen"));
            QVERIFY(viewer->pictureChanged());
            if (leaving == QLatin1String("right key")) {
                QTest::keyClick(window, Qt::Key_Right);
                QTRY_COMPARE(answers.count(), 5);
            } else {
                clickShowButton(window, leaving);
            }
            indexAfter = viewer->currentIndex();
            changedAfter = viewer->pictureChanged();
            if (leaving != QLatin1String("bestshowExit"))
                clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        runShowSession(answers, sessionEnded);
        if (QTest::currentTestFailed())
            return;
        const QList<ZelkScriptedRequester::Request> asked = answers.requests();
        QCOMPARE(asked.size(), overwrite ? 4 : stays ? 6 : 5);
        QCOMPARE(asked.at(2).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        QCOMPARE(asked.at(3).text, QStringLiteral("Wollen Sie das Original überschreiben?"));
        // The sky and the meadow: grey where the edit reached the file.
        const auto grey = [](const QImage& image) {
            if (image.isNull())
                return false;
            for (const QPoint& at : {QPoint(image.width() / 2, image.height() * 15 / 100),
                                     QPoint(image.width() / 2, image.height() * 85 / 100)}) {
                const QColor colour = image.pixelColor(at);
                const int spread = std::max({colour.red(), colour.green(), colour.blue()})
                    - std::min({colour.red(), colour.green(), colour.blue()});
                if (spread > 16)
                    return false;
            }
            return true;
        };
        if (overwrite) {
            QVERIFY(grey(QImage(path)));
        } else {
            QCOMPARE(ZelkTest::readFile(path), original);
            QVERIFY(!grey(QImage(path)));
        }
        if (!newName.isEmpty())
            QVERIFY(grey(QImage(folder + QLatin1Char('/') + newName)));
        if (stays) {
            // Still the grey picture, asked again when the show is left.
            QCOMPARE(indexAfter, 0);
            QVERIFY(changedAfter);
            QCOMPARE(asked.at(5).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        } else if (leaving != QLatin1String("bestshowExit")) {
            QCOMPARE(indexAfter, 1);
            QVERIFY(!changedAfter);
        }
    }

    // A picture kept for this order alone stays in the cart when the run
    // ends, killed or quit saving the cart: the edit was written to the
    // run's work folder, which the next start clears, and the saved cart
    // brings the print back all the same, turned and named as its
    // original. Deleting the order takes the cart's copy along.
    void anOrderOnlyPictureOutlastsTheRun_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("killed") << true;
        QTest::newRow("quit saving the cart") << false;
    }
    void anOrderOnlyPictureOutlastsTheRun()
    {
        QFETCH(bool, killed);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString cartFile = ETOrderSaver::lastOrderFile().absoluteFilePath();
        if (!ETOrderSaver::instance()->isKeepingCart()) {
            // As after the start: no cart to offer, the cart file follows
            // the cart.
            QVERIFY(!QFileInfo::exists(cartFile));
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        }
        const QString folder = cameraFolder(QStringLiteral("kept"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/DSC00013.JPG");
        const QByteArray original = ZelkTest::readFile(path);
        BestShowWindowAnswers answers;
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"));
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            clickShowButton(window, QStringLiteral("bestshowOtherFolder"));
            clickShowButton(window, QStringLiteral("bestshowRotateCW"));
            clickShowButton(window, QStringLiteral("bestshowPutIntoCart"));
            clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        runShowSession(answers, sessionEnded);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cart->items().size(), 1);
        auto* edited = qobject_cast<ETImage*>(cart->items().first()->orderableItem());
        QVERIFY(edited);
        const QString editFile = edited->absoluteFilePath();
        QVERIFY(editFile != path);
        // The cart file names the print once it has followed the cart.
        const auto savedPicture = [&cartFile] {
            return readXmlFile(QFileInfo(cartFile)).firstChildElement(QStringLiteral("image")).attribute(
                QStringLiteral("path"));
        };
        QTRY_VERIFY(!savedPicture().isEmpty());
        const QString kept = savedPicture();

        QMainWindow* window = ETRoot::mainWindow();
        if (killed) {
            // Nothing more is written; the next start has an empty cart.
            ETOrderSaver::instance()->stopKeepingCart(false);
            cart->removeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            QVERIFY(CartOrders::quitSavingTheCart());
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // The next start clears the run's work folder.
        QVERIFY(QFile::remove(editFile));

        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            window->raise();
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            // Asked to restore, and nothing told missing.
            QCOMPARE(scripted.count(), 1);
        }
        QCOMPARE(cart->items().size(), 1);
        auto* restored = qobject_cast<ETImage*>(cart->items().first()->orderableItem());
        QVERIFY(restored);
        QCOMPARE(QImage(restored->absoluteFilePath()).size(), QSize(600, 900));
        // The lab gets the print under the original's name.
        QCOMPARE(restored->masterImage()->fileInfo().fileName(), QStringLiteral("DSC00013.JPG"));
        QCOMPARE(ZelkTest::readFile(path), original);
        QVERIFY(QFileInfo::exists(kept));

        // The order deleted on the cart page: the cart's copy goes.
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(bestShowDeleteTheOrder());
        QTRY_COMPARE(cart->items().size(), 0);
        QTRY_VERIFY(!QFileInfo::exists(kept));
    }

    // The picture put into the order, then deleted in the show: its print
    // leaves the order, which could not read the file any more.
    void aDeletedPictureLeavesTheOrder()
    {
        const QString folder = cameraFolder(QStringLiteral("deleted"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/DSC00013.JPG");
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETImage* picture = nullptr;
        int linesBefore = -1;
        int linesOrdered = -1;
        int linesAfter = -1;
        int ordersOfPicture = -1;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            clickShowButton(window, QStringLiteral("bestshowOtherFolder"));
            picture = viewer->currentImage();
            QVERIFY(picture);
            linesBefore = printsLines()->rowCount();
            clickShowButton(window, QStringLiteral("bestshowPutIntoCart"));
            linesOrdered = printsLines()->rowCount();
            clickShowButton(window, QStringLiteral("bestshowDelete"));
            linesAfter = printsLines()->rowCount();
            ordersOfPicture = ETOrder::orderCount(picture);
            clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        runShowSession(answers, sessionEnded);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(answers.requests().size(), 3);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(linesOrdered, linesBefore + 1);
        QCOMPARE(linesAfter, linesBefore);
        QCOMPARE(ordersOfPicture, 0);
    }

    // Space in the full-screen show puts the picture into the order while
    // the show stays in front: the progress window of the new print stands
    // over the show, not over the main window, which would come to the
    // front with it and hide the show behind it.
    void spaceInTheFullScreenShowKeepsTheShowInFront()
    {
        const QString folder = cameraFolder(QStringLiteral("fullscreen"));
        QVERIFY(!folder.isEmpty());
        BestShowWindowAnswers answers;
        // The picture source shows the folder: the prints mode's dialog (its
        // photo show), then the full-screen view's help.
        ETImageListModel* source = ETLeftSideController::instance()->model();
        QVERIFY(source);
        source->loadDirectoryImmediately(folder);
        QVERIFY(!source->images().isEmpty());
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        BestShowProgressOwners progressOwners;
        qApp->installEventFilter(&progressOwners);
        int linesBefore = -1;
        int linesAfter = -1;
        bool showInFront = false;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            linesBefore = printsLines()->rowCount();
            QTimer inFullScreen;
            inFullScreen.setInterval(20);
            QObject::connect(&inFullScreen, &QTimer::timeout, [&] {
                ETBestShowFullScreen* fullScreen = ETBestShowFullScreen::instance();
                if (!fullScreen->isVisible() || QApplication::activeWindow() != fullScreen)
                    return;
                inFullScreen.stop();
                QTest::keyClick(fullScreen, Qt::Key_Space);
                QCoreApplication::processEvents();
                linesAfter = printsLines()->rowCount();
                // Still shown, and the main window did not take the keyboard.
                showInFront = fullScreen->isVisible() && QApplication::activeWindow() != m_window;
                QTest::keyClick(fullScreen, Qt::Key_Escape);
            });
            inFullScreen.start();
            clickShowButton(window, QStringLiteral("bestshowFullScreen"));
            inFullScreen.stop();
            clickShowButton(window, QStringLiteral("bestshowExit"));
            sessionEnded = true;
        };
        enterPremiumPrints();
        qApp->removeEventFilter(&progressOwners);
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(linesAfter, linesBefore + 1);
        QCOMPARE(progressOwners.owners, QList<QWidget*>{ETBestShowFullScreen::instance()});
        QVERIFY(showInFront);
    }

    // The print kept for this order alone in an order the user saved
    // elsewhere, in an earlier run (tst_orderelsewherefirstrun.cpp, this
    // test program's own process in this home) that quit saving the cart:
    // the next start restores the cart, the user deletes the print there,
    // and the saved order still opens with its print.
    void anOrderSavedElsewhereKeepsItsPrintInTheNextRun()
    {
        // This run ends as a killed one: nothing of its cart is left.
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETOrderSaver::instance()->stopKeepingCart(false);
        cart->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString cartFile = ETOrderSaver::lastOrderFile().absoluteFilePath();
        QFile::remove(cartFile);
        QFile::remove(cartFile + QLatin1Char('~'));
        QByteArray output;
        QVERIFY2(AppTest::runEarlierClass(QStringLiteral("orderelsewherefirstrun"), &output),
                 output.right(4000).constData());
        const QString order = QDir::home().filePath(QStringLiteral("Bestellungen/Geschenk.qpt"));
        const QString kept = readXmlFile(QFileInfo(order)).firstChildElement(QStringLiteral("image")).attribute(
            QStringLiteral("path"));
        QVERIFY(QFileInfo(kept).isFile());

        // The next start restores the cart; the print deleted there.
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            m_window->raise();
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
            QCOMPARE(scripted.count(), 1);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(cart->items().size(), 1);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(bestShowDeleteTheOrder());
        QTRY_COMPARE(cart->items().size(), 0);
        // The emptied cart is written: its file goes.
        QTRY_VERIFY(!QFileInfo::exists(cartFile));
        QVERIFY(QFileInfo(kept).isFile());

        // The saved order opened with the window's "Öffnen": its print
        // comes, turned, nothing missing.
        QAction* open = ETActionRegistry::instance()->getAction(112);
        QVERIFY(open && open->isEnabled());
        QCOMPARE(open->text().remove(QLatin1Char('&')), QStringLiteral("Öffnen"));
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(false);
        const auto askAgain = qScopeGuard([] { ETConfigEditor::instance()->setShowFotoModeEnterDialog(true); });
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(order);
            open->trigger();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        QCOMPARE(cart->items().size(), 1);
        auto* print = qobject_cast<ETImage*>(cart->items().first()->orderableItem());
        QVERIFY(print);
        QCOMPARE(QImage(print->absoluteFilePath()).size(), QSize(600, 900));
        cart->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

ZELK_TEST_MAIN(TestBestShowPrintsOrder)
#include "tst_bestshowprintsorder.moc"
