// A product in the cart taken back into the editor with its "(Bearbeiten)"
// link on the cart page, as a user does in the main window: leaving the
// editor again ("Datei > Öffnen" with the chooser cancelled, or the start
// page after a change) never throws the cart's line away. Unchanged it goes
// back without a question whose "Nein" once emptied the cart; changed, the
// end-of-editing window offers it for the cart already ticked. Either way
// it goes back with the number of copies its line had.
#include "CartOrdersSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// The photos shown by the cart's only product; -1 when the cart holds no
// single photo product.
int lineEditPhotosInCart()
{
    const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
    auto* product = lines.size() == 1 ? qobject_cast<ETItemPrintFun*>(lines.first()->orderableItem()) : nullptr;
    return product && product->model() ? EditorProducts::shownPhotos(product->model()) : -1;
}

// The copies of the cart's only line; -1 when the cart holds not one line.
int lineEditAmountInCart()
{
    const QList<ETOrderItem*> lines = ETOrderGroup::instance()->items();
    return lines.size() == 1 ? lines.first()->amount() : -1;
}

} // namespace

class TestCartLineEdit : public QObject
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

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
    }

    void leavingTheEditedLineKeepsIt_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unverändert, Datei > Öffnen") << false;
        QTest::newRow("Größe geändert, Startseite") << true;
    }

    void leavingTheEditedLineKeepsIt()
    {
        QFETCH(bool, changed);
        QVERIFY(EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse")));
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(lineEditPhotosInCart(), 1);

        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(EditorProducts::shownPhotos(EditorProducts::document()), 1);

        ZelkScriptedRequester scripted;
        if (changed) {
            QComboBox* size = ETPhotoFunController::instance()->pageCount()->productParameterBox();
            QVERIFY(size && QTest::qWaitFor([size] { return size->isVisible(); }, 2000));
            QVERIFY(EditorProducts::chooseEntry(size, QStringLiteral("xl")));
            QTRY_VERIFY(EditorProducts::titleMarked());
            // The end-of-editing window answered as it comes.
            bool offeredForCart = false;
            scripted.setOnDialog([&offeredForCart](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                    if (box->text() == QLatin1String("in den Warenkorb legen"))
                        offeredForCart = box->isChecked();
                }
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
            QVERIFY(offeredForCart);
        } else {
            // Whatever the editor asks on the way is answered as it comes
            // ("OK", the default button), then the chooser is cancelled.
            scripted << ZelkScriptedRequester::Answer::returnKey() << ZelkScriptedRequester::Answer::cancel();
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        QCOMPARE(lineEditPhotosInCart(), 1);
    }

    // Two copies set on the cart page, "(Bearbeiten)", and back into the
    // cart with its button: still two copies, whatever the product.
    void editedLineKeepsItsCopies_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("spread");
        QTest::addColumn<bool>("changed");
        const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
        QTest::newRow("Fotobuch, geändert") << QStringLiteral("BKQ6: normal") << QString() << 1 << true;
        QTest::newRow("Wandkalender, geändert") << QStringLiteral("YRQ8: normal") << QString() << 1 << true;
        QTest::newRow("Fototasse, geändert") << mugs << QStringLiteral("Fototasse") << 0 << true;
        QTest::newRow("Fototasse, unverändert") << mugs << QStringLiteral("Fototasse") << 0 << false;
        QTest::newRow("Bild im Rahmen, geändert") << QStringLiteral("30x40QV: normal") << QString() << 0 << true;
    }

    void editedLineKeepsItsCopies()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QFETCH(int, spread);
        QFETCH(bool, changed);
        QVERIFY(EditorProducts::start(button, choice));
        ETPhotoFunController::instance()->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        {
            // Nothing is asked on the way.
            ZelkScriptedRequester scripted;
            QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(lineEditAmountInCart(), 1);
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#more-")));
        QCOMPARE(lineEditAmountInCart(), 2);

        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#edit-")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        if (changed) {
            ETPhotoFunController::instance()->gotoDoublePage(spread);
            QCoreApplication::processEvents();
            ZelkScriptedRequester scripted;
            EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg"));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QTRY_VERIFY(EditorProducts::titleMarked());
        }
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(lineEditAmountInCart(), 2);
    }
};

ZELK_TEST_MAIN(TestCartLineEdit)
#include "tst_cartlineedit.moc"
