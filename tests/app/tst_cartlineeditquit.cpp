// Quitting the program while a product taken out of the cart with its
// "(Bearbeiten)" link is open in the editor, as a user does in the main
// window: through the window's close button or "Datei > Beenden", changed
// or not. The close asks about the cart with the product counted in it;
// "Warenkorb speichern" keeps the product with its changes in the cart
// file, and the next start brings it back. The question and the restored
// cart are saved as pictures when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETItemPrintFun.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETXMLFileReaders.h"

#include <QComboBox>
#include <QDir>
#include <QDomElement>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// The cart's only photo product's document; null when the cart holds no
// single photo product.
ETPhotoFunModel* lineEditQuitProductInCart()
{
    const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
    auto* product = lines.size() == 1 ? qobject_cast<ETItemPrintFun*>(lines.first()->orderableItem()) : nullptr;
    return product ? product->model() : nullptr;
}

} // namespace

class TestCartLineEditQuit : public QObject
{
    Q_OBJECT

    QString m_photos;

    // The next start: the window shown again, the editor empty as the
    // program starts, and the saved cart offered and restored ("Ja"); true
    // when nothing else was asked.
    static bool startAgainRestoringTheCart()
    {
        QMainWindow* window = ETRoot::mainWindow();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            if (!ETApplicationController::instance()->raiseHomePage())
                return false;
        }
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        if (!OrderEndToEnd::offerSavedCartAsAtStart()) {
            qWarning("startAgainRestoringTheCart: the saved cart was not offered");
            return false;
        }
        if (!scripted.errors().isEmpty()) {
            qWarning().noquote() << "startAgainRestoringTheCart:" << scripted.errors().join(QLatin1Char('\n'));
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
    }

    void quittingKeepsTheEditedLine_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<bool>("changed");
        QTest::newRow("Fenster schließen, unverändert") << false << false;
        QTest::newRow("Fenster schließen, Größe geändert") << false << true;
        QTest::newRow("Datei > Beenden, Größe geändert") << true << true;
    }
    void quittingKeepsTheEditedLine()
    {
        QFETCH(bool, byMenu);
        QFETCH(bool, changed);
        QVERIFY(EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse")));
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        if (changed) {
            QComboBox* size = ETPhotoFunController::instance()->pageCount()->productParameterBox();
            QVERIFY(size && QTest::qWaitFor([size] { return size->isVisible(); }, 2000));
            QVERIFY(EditorProducts::chooseEntry(size, QStringLiteral("xl")));
            QTRY_VERIFY(EditorProducts::titleMarked());
        }
        const QString size = EditorProducts::document()->productParameter();

        QMainWindow* window = ETRoot::mainWindow();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Warenkorb speichern"));
            if (byMenu) {
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Beenden")));
                QVERIFY(!window->isVisible());
            } else {
                QVERIFY(window->close());
            }
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("Es befinden sich noch Produkte im Warenkorb")),
                     qPrintable(scripted.lastRequest().text));
            OrderEndToEnd::shotOfMessage(scripted.lastRequest(), QStringLiteral("quit-with-edited-line"));
        }
        // The quit empties the cart; the file keeps the product.
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(readXmlFile(ETOrderSaver::lastOrderFile()).elementsByTagName(QStringLiteral("printfun")).size(), 1);

        // The next start, the editor empty as it starts.
        QVERIFY(startAgainRestoringTheCart());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETPhotoFunModel* mug = lineEditQuitProductInCart();
        QVERIFY(mug);
        QCOMPARE(EditorProducts::shownPhotos(mug), 1);
        QCOMPARE(mug->productParameter(), size);
        QCOMPARE(size == QLatin1String("xl"), changed);
        AppTest::shot(window, QStringLiteral("edited-line-restored"));
    }

    // A calendar brought back with the cart after a restart and opened with
    // "(Bearbeiten)": the title names the product, never the cart's own copy
    // of it, and "Speichern" asks where to instead of writing into that copy.
    void restoredCalendarIsNamedAndSavedAsTheUsersOwn()
    {
        const QStringList pictures{m_photos + QStringLiteral("/urlaub0.jpg"), m_photos + QStringLiteral("/urlaub1.jpg")};
        QVERIFY(CartOrders::calendarIntoCart(pictures));
        QMainWindow* window = ETRoot::mainWindow();
        QVERIFY(CartOrders::quitSavingTheCart());
        QVERIFY(startAgainRestoringTheCart());
        ETPhotoFunModel* calendar = lineEditQuitProductInCart();
        QVERIFY(calendar);
        const QString cartCopy = calendar->fileInfo().absoluteFilePath();

        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(EditorProducts::document(), calendar);
        QTRY_VERIFY2(window->windowTitle().contains(QStringLiteral(" - Tischkalender"))
                         && !window->windowTitle().contains(QStringLiteral(".qpt")),
                     qPrintable(window->windowTitle()));

        const QString chosen = QDir(m_photos).absoluteFilePath(QStringLiteral("Mein Tischkalender.qpt"));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(chosen);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(QFileInfo(scripted.lastRequest().selectedFile).fileName(), QStringLiteral("Mein Kalender.qpt"));
        QVERIFY(QFileInfo(chosen).isFile());
        QCOMPARE(calendar->fileInfo().absoluteFilePath(), chosen);
        QVERIFY(cartCopy != chosen);
        QTRY_VERIFY2(window->windowTitle().contains(QStringLiteral(" - Mein Tischkalender.qpt")),
                     qPrintable(window->windowTitle()));
    }
};

ZELK_TEST_MAIN(TestCartLineEditQuit)
#include "tst_cartlineeditquit.moc"
