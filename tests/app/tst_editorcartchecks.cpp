// The checks before a product goes into the cart, as a new user meets them
// in the main window on a copy of the demo resources: a calendar or photo
// book without a photo is asked about ("Keine Fotos") whichever way it is
// put into the cart, on the way to the cart page or by answering the cart
// question on the way to the start page; "Nein" keeps it in the editor and
// out of the cart.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETRoot.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>

class TestEditorCartChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void productWithoutPhotosIsAskedAbout_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("toCartPage");
        QTest::newRow("desk calendar, to the cart page") << QStringLiteral("YRQ9") << true;
        QTest::newRow("desk calendar, cart question on the way to the start page") << QStringLiteral("YRQ9") << false;
        QTest::newRow("wall calendar, cart question on the way to the start page") << QStringLiteral("YRQ8") << false;
        QTest::newRow("photo book, cart question on the way to the start page") << QStringLiteral("BKQ6") << false;
    }

    void productWithoutPhotosIsAskedAbout()
    {
        QFETCH(QString, product);
        QFETCH(bool, toCartPage);
        ETOrderGroup::instance()->removeAll();
        QVERIFY(AppTest::startProductFromEditor(product));
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);

        ZelkScriptedRequester scripted;
        if (!toCartPage) {
            // Into the cart: ticked in the end-of-editing window of a changed
            // product, "Ja" to the question of an unchanged one.
            if (model->isDirty()) {
                scripted.setOnDialog([](QDialog* dialog) {
                    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                        box->setChecked(box->text() == QLatin1String("in den Warenkorb legen"));
                });
                scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            } else {
                scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            }
        }
        // The photos missing: "Nein".
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        if (toCartPage)
            OrderEndToEnd::showCartPage();
        else
            AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln"));

        QStringList titles;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            titles << request.title;
        QVERIFY2(titles.contains(QStringLiteral("Keine Fotos")), qPrintable(titles.join(QStringLiteral(" | "))));
        QCOMPARE(scripted.requests().last().title, QStringLiteral("Keine Fotos"));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel(), model);
    }
};

ZELK_TEST_MAIN(TestEditorCartChecks)
#include "tst_editorcartchecks.moc"
