// The checks before a product goes into the cart, as a new user meets them
// in the main window on a copy of the demo resources: a calendar or photo
// book without a photo is asked about ("Keine Fotos") whichever way it is
// put into the cart, on the way to the cart page or by answering the cart
// question on the way to the start page; a calendar whose cover shows an
// empty photo frame is asked about its cover. "Nein" keeps it in the editor
// and out of the cart.
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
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

    // The cover holds an empty photo frame (its title layout applied, or a
    // photo dropped onto it and taken out again with "Entf"), a photo lies
    // on the first month: the cover's empty frame is asked about on the way
    // to the cart, and "Nein" shows the cover again.
    void calendarCoverWithEmptyFrameIsAskedAbout_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("byLayout");
        QTest::newRow("wall calendar, title layout") << QStringLiteral("YRQ8") << true;
        QTest::newRow("wall calendar, photo taken out") << QStringLiteral("YRQ8") << false;
    }

    void calendarCoverWithEmptyFrameIsAskedAbout()
    {
        QFETCH(QString, product);
        QFETCH(bool, byLayout);
        ETOrderGroup::instance()->removeAll();
        const QString photos = AppTest::writeHolidayPhotos();
        QVERIFY(!photos.isEmpty());
        QVERIFY(AppTest::startProductFromEditor(product));
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        ETPhotoFunPage* cover = model->pageListModel()->frontCoverPage();
        QVERIFY(cover);

        QVERIFY(CatalogueOrder::showSpread(0));
        if (byLayout) {
            QVERIFY(CatalogueOrder::applyLayout(
                [](const ETTemplate* layout) { return layout->name() == QLatin1String("Kalender Titel"); }));
        } else {
            QVERIFY(OrderEndToEnd::dropPictures(CatalogueOrder::canvas(), cover, {photos + QStringLiteral("/urlaub1.jpg")}));
            QTRY_VERIFY(cover->areas().filterByType(IMAGEAREA).size() == 1 && cover->areas().filterByType(IMAGEAREA).first()->image());
            const QRect frame = CatalogueOrder::onScreen(cover->areas().filterByType(IMAGEAREA).value(0));
            QVERIFY(frame.isValid());
            QWidget* canvas = CatalogueOrder::canvas()->viewport();
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, frame.center());
            QTest::keyClick(canvas, Qt::Key_Delete);
        }
        QTRY_COMPARE(cover->areas().filterByType(IMAGEAREA).size(), 1);
        QTRY_VERIFY(!cover->areas().filterByType(IMAGEAREA).first()->image());
        // The first month: the spread of the first normal page.
        ETPhotoFunPage* month = model->pageListModel()->firstNormalPage();
        QVERIFY(month);
        QVERIFY(CatalogueOrder::showSpread(ETPhotoFunController::instance()->doublePageListModel()->rowOfPage(month)));
        QVERIFY(OrderEndToEnd::dropPictures(CatalogueOrder::canvas(), month, {photos + QStringLiteral("/urlaub0.jpg")}));
        QTRY_VERIFY(!model->usedImages().isEmpty());

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        OrderEndToEnd::showCartPage();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
        QVERIFY2(scripted.lastRequest().text.startsWith(
                     QStringLiteral("Das Deckblatt des Kalenders besitzt einen leeren Rahmen für ein Bild.")),
                 qPrintable(scripted.lastRequest().text));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
        QCOMPARE(ETPhotoFunController::instance()->doublePageSelectionModel()->currentIndex().row(), 0);
    }
};

ZELK_TEST_MAIN(TestEditorCartChecks)
#include "tst_editorcartchecks.moc"
