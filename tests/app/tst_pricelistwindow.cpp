// The price list as a user opens it from the main window ("Fenster >
// Preisliste...") in the demo edition: the calendars' key account charges
// one parcel fee of the dearest product, a fee with neither a table nor a
// note of its own, so their tab shows their prices and the VAT note, and
// no empty fee table or placeholder text. Every product the start page
// sells stands in the list. A picture of the calendar tab when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "ZelkTest.h"

#include "ETHeadlineController.h"
#include "ETHumanReadable.h"
#include "ETPriceListDialog.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductAbstract.h"
#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"
#include "ETStartScreenAbstract.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

class TestPriceListWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The demo edition as it ships, its appearance included.
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QVERIFY(AppTest::startMainWindow());
    }

    void cleanupTestCase() { ETHeadlineController::setDialogRunner({}); }

    void calendarTabShowsNoEmptyFeeParts()
    {
        QStringList tabs;
        QStringList shownPlaceholders;
        bool feeTableShown = true;
        bool feeNoteShown = true;
        bool taxNoteShown = false;
        ETHeadlineController::setDialogRunner([&](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            auto* tabWidget = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            for (int index = 0; tabWidget && index < tabWidget->count(); ++index)
                tabs << tabWidget->tabText(index);
            auto* calendars = qobject_cast<ETPriceListDialog*>(dialog)->page(4);
            if (!tabWidget || !calendars)
                return int(QDialog::Rejected);
            tabWidget->setCurrentWidget(calendars);
            AppTest::shot(dialog, QStringLiteral("pricelist-calendars"));
            const QList<QLabel*> labels = calendars->findChildren<QLabel*>();
            for (const QLabel* label : labels) {
                if (label->isVisible() && label->text() == QLatin1String("TextLabel"))
                    shownPlaceholders << label->objectName();
            }
            feeTableShown = calendars->treeWidgetTransfer()->isVisible();
            feeNoteShown = calendars->lTransferHead()->isVisible();
            taxNoteShown = calendars->lTax()->isVisible();
            return int(QDialog::Rejected);
        });
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        QVERIFY2(tabs.contains(ETHumanReadable::instance()->productGroupHeading(4)), qPrintable(tabs.join('|')));
        QVERIFY2(shownPlaceholders.isEmpty(), qPrintable(shownPlaceholders.join('|')));
        QVERIFY(!feeTableShown);
        QVERIFY(!feeNoteShown);
        QVERIFY(taxNoteShown);
    }

    // The start page's calendars, gifts and pictures, each in some tab by its
    // name (the books' rows and prices: tst_pricelistbooks).
    void everyProductOfTheStartPageIsListed()
    {
        QStringList listed;
        ETHeadlineController::setDialogRunner([&](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            const QList<QTreeWidget*> trees = dialog->findChildren<QTreeWidget*>();
            for (const QTreeWidget* tree : trees) {
                QList<QTreeWidgetItem*> rows;
                for (int index = 0; index < tree->topLevelItemCount(); ++index)
                    rows << tree->topLevelItem(index);
                while (!rows.isEmpty()) {
                    QTreeWidgetItem* row = rows.takeFirst();
                    listed << row->text(0);
                    for (int index = 0; index < row->childCount(); ++index)
                        rows << row->child(index);
                }
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        const QStringList offered = ETStartScreenAbstract::offeredProducts();
        QVERIFY(!offered.isEmpty());
        QStringList missing;
        int checked = 0;
        const QList<ETProductAbstract*> products = ETProductRegistry::instance()->allProducts();
        for (const ETProductAbstract* product : products) {
            if (dynamic_cast<const ETProductFotoBook*>(product)
                || !offered.contains(product->orderTxtValue(QStringLiteral("TYPE")), Qt::CaseInsensitive))
                continue;
            ++checked;
            if (!listed.contains(product->name()))
                missing << product->name();
        }
        QVERIFY(checked > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('|')));
    }
};

ZELK_TEST_MAIN(TestPriceListWindow)
#include "tst_pricelistwindow.moc"
