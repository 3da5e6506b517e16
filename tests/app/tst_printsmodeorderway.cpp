// The totals line of the standard prints as a user meets it after the cart:
// the demo's price list sells a 10x15 print for less when it is ordered
// online and picked up at a shop than by post. Prints put into the cart, an
// order way chosen on the cart page and the prints opened again by
// "(Bearbeiten)": the prints page must show the sum that the cart charges
// for them under that way, not the one of the way it was first shown for.
// The same when the way is chosen in the price list while the prints page
// shows. The question how to choose the pictures, which the prints page asks
// again, stands over the main window.
#include "CartOrdersSupport.h"
#include "CatalogueOrderSupport.h"
#include "ZelkTestShots.h"

#include "ETHeadlineController.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QWindow>

#include <functional>

class TestPrintsModeOrderWay : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;

    static CatalogueOrder::Row standardPrints()
    {
        for (const CatalogueOrder::Row& row : CatalogueOrder::rows()) {
            if (row.name == QLatin1String("Standard-Fotos"))
                return row;
        }
        return {};
    }

    static QLabel* printsTotals()
    {
        return ETRoot::mainWindow()->findChild<QLabel*>(QStringLiteral("fotomodeTotals"));
    }

    // "(Bearbeiten)" of the cart's prints line; the prints page's question
    // how to choose the pictures, seen first by the hook, answered with the
    // classic choice. True when the prints page shows.
    static bool editPrintsFromCart(const std::function<void(QDialog*)>& hook = {})
    {
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&hook](QDialog* dialog) {
            if (hook)
                hook(dialog);
            for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
                if (choice->text() == QLatin1String("Die klassische Bildauswahl"))
                    choice->click();
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        if (!CartOrders::clickSummaryLink(QStringLiteral("#gotofoto-"))) {
            qWarning("the cart shows no \"(Bearbeiten)\"");
            return false;
        }
        if (!scripted.errors().isEmpty())
            qWarning("%s", qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        return ETApplicationController::instance()->currentModeID() == ProgramModeFoto && scripted.errors().isEmpty();
    }

    // To the cart with the prints page's button.
    static bool backToCart()
    {
        auto* toCart = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart"));
        if (!toCart)
            return false;
        QTest::mouseClick(toCart, Qt::LeftButton);
        return ETApplicationController::instance()->currentModeID() == ProgramModeCart;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
        QVERIFY2(m_bench.make(standardPrints(), &why), qPrintable(why));
        QVERIFY2(m_bench.intoCart(standardPrints(), &why), qPrintable(why));
    }

    void cleanupTestCase() { m_bench.tidyUp(); }

    void thePrintsShowWhatTheCartCharges_data()
    {
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<int>("unitPrice");
        // The price list's discount price of the pick-up way, then the
        // base price of the way by post, then the pick-up again.
        QTest::newRow("online, picked up") << 0 << 17;
        QTest::newRow("online, by post") << 1 << 19;
        QTest::newRow("online, picked up again") << 0 << 17;
    }
    void thePrintsShowWhatTheCartCharges()
    {
        QFETCH(int, deliveryType);
        QFETCH(int, unitPrice);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, deliveryType));
        // The cart's line: three prints at the way's unit price.
        const QString bill = CartOrders::summary()->toPlainText();
        QCOMPARE(CartOrders::amountsAfter(bill, QStringLiteral("3 Stück")), QList<int>{unitPrice});

        // Back to the prints by the line's link.
        QVERIFY(editPrintsFromCart());
        QLabel* totals = printsTotals();
        QVERIFY(totals && totals->isVisible());
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("printsmode-orderway-%1").arg(deliveryType));
        QVERIFY2(totals->text().startsWith(QStringLiteral("<qt><b>Gesamt: 3 Abzüge, ")), qPrintable(totals->text()));
        QCOMPARE(CartOrders::cents(totals->text()), 3 * unitPrice);

        QVERIFY(backToCart());
    }

    // The order way chosen in the price list ("Fenster > Preisliste...")
    // while the prints page shows: the cart takes it, and the prints page's
    // totals follow at once.
    void thePrintsFollowTheWayChosenInThePriceList()
    {
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        QVERIFY(editPrintsFromCart());
        QLabel* totals = printsTotals();
        QCOMPARE(CartOrders::cents(totals->text()), 3 * 19);
        ETHeadlineController::setDialogRunner([](QDialog* dialog) {
            dialog->show();
            for (QRadioButton* way : dialog->findChildren<QRadioButton*>()) {
                if (way->isVisible() && way->text().endsWith(QLatin1String(" abholen."))
                    && !way->text().contains(QLatin1String("abgeben")))
                    QTest::mouseClick(way, Qt::LeftButton, Qt::NoModifier, QPoint(8, way->height() / 2));
            }
            return int(QDialog::Accepted);
        });
        const bool opened = AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste..."));
        ETHeadlineController::setDialogRunner({});
        QVERIFY(opened);
        QCOMPARE(ETOrderGroup::instance()->deliveryType(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        QCOMPARE(CartOrders::cents(totals->text()), 3 * 17);
        QVERIFY(backToCart());
    }

    // "(Bearbeiten)" of the prints asks again how to choose the pictures;
    // the window stands over the main window, so that it cannot fall
    // behind it and wait there unseen.
    void theAssistantChoiceStandsOverTheMainWindow()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QString title;
        QWindow* over = nullptr;
        QVERIFY(editPrintsFromCart([&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->show();
            over = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        }));
        QCOMPARE(title, QStringLiteral("Assistenten Auswahl"));
        QVERIFY(over);
        QCOMPARE(over, ETRoot::mainWindow()->windowHandle());
        QVERIFY(backToCart());
    }
};

ZELK_TEST_MAIN(TestPrintsModeOrderWay)
#include "tst_printsmodeorderway.moc"
