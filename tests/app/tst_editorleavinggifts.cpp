// Gifts and wall pictures with the user's work in them, left as a user
// leaves them in the program's main window: a photo dropped from the file
// manager onto a mug, a mouse pad or a framed picture marks it changed;
// Ctrl+Q then asks whether to save it, as for a photo book ("Abbrechen"
// keeps the program and the product), and "Gehe zu > Zur Produktauswahl
// wechseln" shows the end-of-editing window that offers saving and the
// cart. Answered "Ja" at the quit, the mug is saved to the file the user
// names and the program ends. Screenshots of the questions are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

#include <memory>

namespace {

const QString leavingGiftsSaveQuestion = QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>");

// Shows the message box the requester is asking with as a window of its
// own and keeps a picture of it as "<name>.png"; nothing without a
// screenshot folder.
void leavingGiftsShootBox(const ZelkScriptedRequester::Request& request, const QString& name)
{
    if (ZelkTest::screenshotFolder().isEmpty() || request.kind != ZelkScriptedRequester::Request::MessageBox)
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || box->text() != request.text)
            continue;
        box->show();
        (void)QTest::qWaitForWindowExposed(box, 2000);
        ZelkTest::shot(box, name);
        box->hide();
    }
}

} // namespace

class TestEditorLeavingGifts : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void aChangedGiftIsAskedAbout_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("type");
        const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
        QTest::newRow("Fototasse") << mugs << QStringLiteral("Fototasse") << QStringLiteral("ZGE001");
        QTest::newRow("Tasse mit Innenfarbe") << mugs << QStringLiteral("Tasse mit Innenfarbe")
                                              << QStringLiteral("ZGE011");
        QTest::newRow("Mauspad") << QStringLiteral("ZGE002: normal") << QString() << QStringLiteral("ZGE002");
        QTest::newRow("Bild im Rahmen") << QStringLiteral("30x40QV: normal") << QString() << QStringLiteral("30x40QV");
    }

    void aChangedGiftIsAskedAbout()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QFETCH(QString, type);
        QVERIFY(EditorProducts::start(button, choice));
        ETPhotoFunModel* gift = EditorProducts::document();
        QVERIFY(gift);
        QCOMPARE(gift->productType().name(), type);
        QVERIFY(!EditorProducts::titleMarked());
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
        QTRY_VERIFY2(EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QMainWindow* window = ETRoot::mainWindow();

        {
            // Ctrl+Q asks to save the gift, as for a book; "Abbrechen" keeps
            // the program and the gift with its photo.
            ZelkScriptedRequester scripted;
            const QString shot = QStringLiteral("quit-question-%1").arg(type);
            scripted.setOnRequest(
                [&shot](const ZelkScriptedRequester::Request& request) { leavingGiftsShootBox(request, shot); });
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
            window->activateWindow();
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            QCoreApplication::processEvents();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().text, leavingGiftsSaveQuestion);
            QVERIFY(scripted.lastRequest().buttons.contains(QMessageBox::Yes));
            QVERIFY(scripted.lastRequest().buttons.contains(QMessageBox::Cancel));
        }
        QVERIFY(window->isVisible());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(EditorProducts::document(), gift);
        QCOMPARE(EditorProducts::shownPhotos(gift), 1);
        QVERIFY(EditorProducts::titleMarked());

        {
            // Leaving for the start page offers to save it or put it into
            // the cart; closing that window keeps the editor.
            ZelkScriptedRequester scripted;
            QStringList boxes;
            scripted.setOnDialog([&boxes](QDialog* dialog) {
                AppTest::shot(dialog, QStringLiteral("leaving-question"));
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    boxes << box->text();
            });
            scripted << ZelkScriptedRequester::Answer::escapeKey();
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bearbeitung beenden"));
            QCOMPARE(boxes, QStringList({QStringLiteral("in den Warenkorb legen"), QStringLiteral("speichern")}));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(EditorProducts::shownPhotos(EditorProducts::document()), 1);
    }

    // Leaving with both boxes of the end-of-editing window unticked would
    // throw the changed product away: the user is asked first. Cancelling
    // ("Abbrechen") keeps the editor and the product with its photo, "OK"
    // leaves without it.
    void bothBoxesUntickedAsksBeforeDropping_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        QTest::newRow("Fotobuch") << QStringLiteral("BKQ6: normal") << QString();
        QTest::newRow("Kalender") << QStringLiteral("YRQ8: normal") << QString();
        QTest::newRow("Fototasse") << QStringLiteral("ZGE001,ZGE011,ZGE012: normal") << QStringLiteral("Fototasse");
    }

    void bothBoxesUntickedAsksBeforeDropping()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QVERIFY(EditorProducts::start(button, choice));
        ETPhotoFunModel* product = EditorProducts::document();
        QVERIFY(product);
        if (choice.isEmpty()) {
            // A book's or calendar's cover takes no photo without a frame:
            // the photo goes onto the next spread.
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            const int shown = int(ETPhotoFunController::instance()->visiblePages().size());
            QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub2.jpg"), shown - 1));
        } else {
            QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub2.jpg")));
        }
        QTRY_VERIFY(EditorProducts::titleMarked());
        const auto untick = [](QDialog* dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->setChecked(false);
        };
        for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog(untick);
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                     << ZelkScriptedRequester::Answer::button(answer);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Bearbeitung beenden"));
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Änderungen gehen dabei verloren")),
                     qPrintable(scripted.lastRequest().text));
            if (answer == QMessageBox::Cancel) {
                QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
                QCOMPARE(EditorProducts::document(), product);
                QCOMPARE(EditorProducts::shownPhotos(product), 1);
                QVERIFY(EditorProducts::titleMarked());
            } else {
                QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
            }
        }
    }

    // Last: the program ends. "Ja" at Ctrl+Q saves the mug to the file the
    // user names, and the file holds the photo.
    void aMugIsSavedAtTheQuit()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse")));
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg")));
        QTRY_VERIFY(EditorProducts::titleMarked());
        const QString file = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/Tasse.qpt");
        QMainWindow* window = ETRoot::mainWindow();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                     << ZelkScriptedRequester::Answer::file(file);
            window->activateWindow();
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            QCoreApplication::processEvents();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.requests().first().text, leavingGiftsSaveQuestion);
        }
        QVERIFY(!window->isVisible());
        QVERIFY(QFileInfo::exists(file));
        std::unique_ptr<ETPhotoFunModel> reopened(
            ETPhotoFunModelFactory::instance()->createModel(ETProductType(QStringLiteral("ZGE001")), QFileInfo(file)));
        QVERIFY(reopened);
        QCOMPARE(EditorProducts::shownPhotos(reopened.get()), 1);
    }
};

ZELK_TEST_MAIN(TestEditorLeavingGifts)
#include "tst_editorleavinggifts.moc"
