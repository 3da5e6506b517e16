// Quitting the program while a product taken out of the cart with its
// "(Bearbeiten)" link is open in the editor, as a user does in the main
// window: through the window's close button or "Datei > Beenden", changed
// or not. The close asks about the cart with the product counted in it;
// "Warenkorb speichern" keeps the product with its changes in the cart
// file, and the next start brings it back. Killed instead, the cart file
// still holds the product as it went into the editor, also while the
// editor is still taking it in. The question and the
// restored cart are saved as pictures when ZELK_SCREENSHOTS names a folder.
// A second copy of the program, started while the first holds the cart,
// says so.
#include "CartOrdersSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETImageDiskHandling.h"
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
#include <QFile>
#include <QLockFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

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

    // The product put into the cart from the editor: a mug with one photo,
    // a desk calendar with two, a photo book with one. True when the cart
    // holds it as its only line (a product of the cart still in the editor
    // goes back on the way and is taken out with the rest first).
    bool productIntoCart(const QString& product)
    {
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            if (!ETApplicationController::instance()->raiseHomePage())
                return false;
        }
        ETOrderGroup::instance()->removeAll();
        const QString first = m_photos + QStringLiteral("/urlaub0.jpg");
        if (product == QLatin1String("Tischkalender")) {
            if (!CartOrders::calendarIntoCart({first, m_photos + QStringLiteral("/urlaub1.jpg")}))
                return false;
        } else if (product == QLatin1String("Fotobuch")) {
            if (!OrderEndToEnd::productIntoCart(QStringLiteral("BKQ6"), {first}))
                return false;
        } else if (!EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse"))
                   || !EditorProducts::dropPhoto(first) || !OrderEndToEnd::openBookIntoCart()) {
            return false;
        }
        return lineEditQuitProductInCart() != nullptr;
    }

    // The photo products the cart file names, by product type.
    static QStringList productsInCartFile()
    {
        QStringList products;
        if (!ETOrderSaver::lastOrderFile().exists())
            return products;
        const QDomElement root = readXmlFile(ETOrderSaver::lastOrderFile());
        for (QDomElement line = root.firstChildElement(QStringLiteral("printfun")); !line.isNull();
             line = line.nextSiblingElement(QStringLiteral("printfun")))
            products << line.attribute(QStringLiteral("productname"));
        return products;
    }

    // A crash (the program killed) while a product taken out of the cart
    // with "(Bearbeiten)" is open in the editor never loses it: the cart
    // file keeps its line until the product comes back into the cart (then
    // it is there once) or the user lets it go (then it is gone), and the
    // next start brings it back in the cart.
    void aCrashWhileEditingKeepsTheLine_data()
    {
        QTest::addColumn<QString>("product");
        // What the user does after "(Bearbeiten)": "" stays in the editor,
        // "back" goes to the cart page unchanged, "letGo" changes the size
        // and leaves for the start page with neither box ticked.
        QTest::addColumn<QString>("then");
        QTest::newRow("Fotobuch im Editor") << "Fotobuch" << "";
        QTest::newRow("Tischkalender im Editor") << "Tischkalender" << "";
        QTest::newRow("Fototasse im Editor") << "Fototasse" << "";
        QTest::newRow("Fototasse zurück in den Warenkorb") << "Fototasse" << "back";
        QTest::newRow("Fototasse geändert und nicht behalten") << "Fototasse" << "letGo";
    }
    void aCrashWhileEditingKeepsTheLine()
    {
        QFETCH(QString, product);
        QFETCH(QString, then);
        QVERIFY(productIntoCart(product));
        const QString type = lineEditQuitProductInCart()->productType().name();
        QTRY_COMPARE(productsInCartFile(), QStringList{type});

        // Killed at any turn of the event loop while the editor takes the
        // product in (its progress window turns it), the cart file holds it.
        QStringList seen;
        QTimer look;
        look.setInterval(0);
        connect(&look, &QTimer::timeout, &look, [&seen] {
            const QString now = productsInCartFile().join(QLatin1Char(','));
            if (seen.isEmpty() || seen.constLast() != now)
                seen << now;
        });
        look.start();
        const bool clicked = CartOrders::clickSummaryLink(QStringLiteral("#edit-"));
        look.stop();
        QVERIFY(clicked);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(seen, QStringList{type});
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        if (then == QLatin1String("back")) {
            ZelkScriptedRequester scripted;
            OrderEndToEnd::showCartPage();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QVERIFY(lineEditQuitProductInCart());
        } else if (then == QLatin1String("letGo")) {
            QComboBox* size = ETPhotoFunController::instance()->pageCount()->productParameterBox();
            QVERIFY(size && QTest::qWaitFor([size] { return size->isVisible(); }, 2000));
            QVERIFY(EditorProducts::chooseEntry(size, QStringLiteral("xl")));
            QTRY_VERIFY(EditorProducts::titleMarked());
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QVERIFY(ETOrderGroup::instance()->isEmpty());
        }
        // What the program writes at its next turn, before it is killed.
        QVERIFY(ETOrderSaver::instance()->keepCartNow());
        const QStringList kept = then == QLatin1String("letGo") ? QStringList() : QStringList{type};
        QCOMPARE(productsInCartFile(), kept);
        if (kept.isEmpty())
            return;

        // Killed: nothing more is written; the next start's editor and cart
        // are empty (what the editor held goes nowhere).
        ETOrderSaver::instance()->stopKeepingCart(false);
        {
            ZelkScriptedRequester scripted;
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(startAgainRestoringTheCart());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ETPhotoFunModel* restored = lineEditQuitProductInCart();
        QVERIFY(restored);
        QCOMPARE(restored->productType().name(), type);
        QVERIFY(EditorProducts::shownPhotos(restored) > 0);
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

    // A second copy of the program started while the first one runs with a
    // product in the cart: the saved cart is not offered here, the user is
    // told it belongs to the other window, the cart page here is empty and
    // the other window's product stays in the cart file.
    void aSecondCopyIsToldWhoseCartItIs()
    {
        QVERIFY(productIntoCart(QStringLiteral("Fototasse")));
        const QString type = lineEditQuitProductInCart()->productType().name();
        QVERIFY(CartOrders::quitSavingTheCart());
        QCOMPARE(productsInCartFile(), QStringList{type});

        // The first copy runs on (its lock beside the cart folder) while
        // this window starts.
        QDir beside = ETImageDiskHandling::instance()->cartFolder();
        QVERIFY(beside.cdUp());
        QLockFile running(beside.absoluteFilePath(QStringLiteral("cart-copy-other.lock")));
        QVERIFY(running.tryLock(0));
        QMainWindow* window = ETRoot::mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb"));
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("läuft bereits in einem anderen Fenster")),
                     qPrintable(scripted.lastRequest().text));
            OrderEndToEnd::shotOfMessage(scripted.lastRequest(), QStringLiteral("second-copy-cart"));
        }
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zum Warenkorb wechseln")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QCOMPARE(productsInCartFile(), QStringList{type});

        // Both copies gone, no cart left for the next start.
        running.unlock();
        ETOrderSaver::instance()->stopKeepingCart(false);
        QFile::remove(ETOrderSaver::lastOrderFile().absoluteFilePath());
        QFile::remove(ETOrderSaver::lastOrderFile().absoluteFilePath() + QLatin1Char('~'));
    }
};

ZELK_TEST_MAIN(TestCartLineEditQuit)
#include "tst_cartlineeditquit.moc"
