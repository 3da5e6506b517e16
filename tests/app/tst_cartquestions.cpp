// The cart's questions answered with Return, as a user in a hurry does, in
// the main window on a copy of the demo resources: a photo mug made from
// the start page and left for the cart page goes into the cart ("Wollen Sie
// das Produkt in den Warenkorb legen?"), and the cart saved at the close
// comes back at the next start ("Soll der gespeicherte Warenkorb
// wiederhergestellt werden?"): Return presses the button that keeps what
// the user made. A project opened before the cart comes back stays as it
// was: restoring the cart marks it as changed no more than it was.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETItemPrintFun.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETPhotoFunModel.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETUndoManager.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QRadioButton>

namespace {

// The photo mug of the start page's mug button, chosen in the window that
// asks which mug ("OK"); true when the editor shows it.
bool cartQuestionsStartMug()
{
    ZelkScriptedRequester scripted;
    bool offered = false;
    scripted.setOnDialog([&offered](QDialog* dialog) {
        for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
            if (choice->text() == QLatin1String("Fototasse")) {
                choice->click();
                offered = true;
            }
        }
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    if (!AppTest::clickStartButton(QStringLiteral("ZGE001,ZGE011,ZGE012: normal")))
        return false;
    return offered && ETApplicationController::instance()->currentModeID() == ProgramModeEditor;
}

// The product of the cart's only line.
QString cartQuestionsLine()
{
    const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
    return lines.size() == 1 && lines.first()->product() ? lines.first()->product()->name() : QString();
}

} // namespace

class TestCartQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        ETRoot::mainWindow()->resize(1280, 1000);
        // As the program starts: the saved cart is offered (there is none)
        // and from then on the cart file follows the cart.
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QCOMPARE(scripted.count(), 0);
    }

    void returnPutsTheMugIntoTheCart()
    {
        QVERIFY(cartQuestionsStartMug());
        ETImage* picture = ZelkPhotoGenerator::write(ZelkTest::makeTempDir(QStringLiteral("pictures")),
                                                     QStringLiteral("tasse.jpg"),
                                                     ZelkPhotoGenerator::colourfulLandscape(QSize(800, 600)));
        QVERIFY(picture);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->currentDoublePage().pages();
        QVERIFY(!pages.isEmpty());
        QVERIFY(OrderEndToEnd::dropPictures(view, pages.first(), {picture->absoluteFilePath()}));

        // To the cart with the cart's button; Return to the question.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::returnKey();
        QVERIFY(OrderEndToEnd::showCartPage());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        // A changed mug is asked about as a book is: the end of editing
        // with "in den Warenkorb legen" ticked, and Return takes it so.
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::Dialog);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bearbeitung beenden"));
        QCOMPARE(cartQuestionsLine(), QStringLiteral("Fototasse"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
    }

    void returnRestoresTheSavedCart()
    {
        // The mug of the test before, or a print when it did not get there.
        if (ETOrderGroup::instance()->count() == 0) {
            ETImage* picture = ZelkPhotoGenerator::write(ZelkTest::makeTempDir(QStringLiteral("pictures")),
                                                         QStringLiteral("abzug.jpg"),
                                                         ZelkPhotoGenerator::colourfulLandscape(QSize(1800, 1200)));
            QVERIFY(picture);
            QVERIFY(ETOrderGroup::instance()->addItem(
                picture, ETProductRegistry::instance()->defaultProduct(picture, 161), 1));
        }
        const QString mug = cartQuestionsLine();
        QVERIFY(!mug.isEmpty());
        // The close with "Warenkorb speichern": the cart is saved, the quit
        // empties it.
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ETApplicationController::instance()->raiseHomePage());
        QCOMPARE(ETOrderGroup::instance()->count(), 0);

        // The next start offers it; Return to the question.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::returnKey();
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));
        QCOMPARE(scripted.lastRequest().defaultButton, QMessageBox::Yes);
        QCOMPARE(cartQuestionsLine(), mug);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        AppTest::windowShot(QStringLiteral("cart-restored-with-return"));
    }

    // The next start with a project opened from its file before the saved
    // cart is offered (named on the command line, or opened at once): the
    // cart comes back and the project stays as it was, unchanged, asked
    // about by no question and with nothing to undo.
    void restoredCartLeavesTheOpenProjectUnchanged()
    {
        // The close with "Warenkorb speichern" once more.
        QVERIFY(ETOrderGroup::instance()->count() > 0);
        const QString mug = cartQuestionsLine();
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ETApplicationController::instance()->raiseHomePage());

        // "Datei > Öffnen": a saved photo book.
        const QString projects = ZelkTest::makeTempDir(QStringLiteral("projects"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("app/projects")), projects));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(projects + QStringLiteral("/Album.qpt"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book && !book->isDirty());
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QStringLiteral("Album.qpt")));

        // The saved cart offered, "Ja"; on the way to the cart page "Nein"
        // to ordering the book without photos: the editor stays.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QStringList asked;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            asked << request.title;
        QCOMPARE(asked, (QStringList{QStringLiteral("Achtung"), QStringLiteral("Keine Fotos")}));
        QCOMPARE(cartQuestionsLine(), mug);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel(), book);
        QVERIFY(!book->isDirty());
        QVERIFY2(!ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*')),
                 qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!ETUndoManager::instance()->canUndo());
    }
};

ZELK_TEST_MAIN(TestCartQuestions)
#include "tst_cartquestions.moc"
