// A product in the cart taken back into the editor with its "(Bearbeiten)"
// link on the cart page, as a user does in the main window: leaving the
// editor again ("Datei > Öffnen" with the chooser cancelled, or the start
// page after a change) never throws the cart's line away. Unchanged it goes
// back without a question whose "Nein" once emptied the cart; changed, the
// end-of-editing window offers it for the cart already ticked.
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
};

ZELK_TEST_MAIN(TestCartLineEdit)
#include "tst_cartlineedit.moc"
