// The photo books in the price list as a user opens it from the main window
// ("Fenster > Preisliste...") in the demo edition: each book the catalogue
// sells stands under the family of its page size and the name of its
// cover, and the price the list gives for each of its page counts (the
// base price and the further page steps) is the price the cart charges
// for that book.
#include "AppTestSupport.h"
#include "ZelkTest.h"

#include "ETAPMBill.h"
#include "ETHeadlineController.h"
#include "ETOrderGroup.h"
#include "ETPriceListDialog.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A type row of the book table, expanded: its base price (one piece) and
// the price of each further page step.
struct ListedBook
{
    int basePages = -1;
    int basePrice = -1;
    int stepPages = -1;
    int stepPrice = -1;
    int maxPages = -1;
};

int cents(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digits.isEmpty() ? -1 : digits.toInt();
}

} // namespace

class TestPriceListBooks : public QObject
{
    Q_OBJECT

    // "<family>|<type row>" of every type row of the photo-book tab.
    QMap<QString, ListedBook> m_listed;
    QStringList m_rows;

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        QVERIFY(AppTest::startMainWindow());

        bool bookTab = false;
        ETHeadlineController::setDialogRunner([&](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            auto* tabWidget = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            ETPriceListDialogTabWidget* books = qobject_cast<ETPriceListDialog*>(dialog)->page(8);
            if (!tabWidget || !books)
                return int(QDialog::Rejected);
            bookTab = true;
            tabWidget->setCurrentWidget(books);
            QTest::mouseClick(books->tbExpand(), Qt::LeftButton);
            AppTest::shot(dialog, QStringLiteral("pricelist-books"));
            QTreeWidget* tree = books->treeWidgetProducts();
            // The price of one book: the column of the scale from one piece
            // on, or the only price column.
            int onePiece = 1;
            for (int column = 1; column < tree->columnCount(); ++column) {
                if (tree->headerItem()->text(column) == QLatin1String("ab 1 Stk"))
                    onePiece = column;
            }
            for (int f = 0; f < tree->topLevelItemCount(); ++f) {
                QTreeWidgetItem* family = tree->topLevelItem(f);
                for (int t = 0; t < family->childCount(); ++t) {
                    QTreeWidgetItem* type = family->child(t);
                    ListedBook listed;
                    for (int d = 0; d < type->childCount(); ++d) {
                        const QTreeWidgetItem* detail = type->child(d);
                        const QRegularExpressionMatch base =
                            QRegularExpression(QStringLiteral("^Grundpreis für (\\d+) Seiten$")).match(detail->text(0));
                        const QRegularExpressionMatch step =
                            QRegularExpression(QStringLiteral("^Weitere (\\d+) Seiten \\(max (\\d+) Seiten\\)$"))
                                .match(detail->text(0));
                        if (base.hasMatch()) {
                            listed.basePages = base.captured(1).toInt();
                            listed.basePrice = cents(detail->text(onePiece));
                        } else if (step.hasMatch()) {
                            listed.stepPages = step.captured(1).toInt();
                            listed.maxPages = step.captured(2).toInt();
                            listed.stepPrice = cents(detail->text(1));
                        }
                    }
                    const QString key = family->text(0) + QLatin1Char('|') + type->text(0);
                    m_listed.insert(key, listed);
                    m_rows << QStringLiteral("%1: %2 Seiten %3, +%4 Seiten %5")
                                  .arg(key)
                                  .arg(listed.basePages)
                                  .arg(listed.basePrice)
                                  .arg(listed.stepPages)
                                  .arg(listed.stepPrice);
                }
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        ETHeadlineController::setDialogRunner({});
        QVERIFY(bookTab);
    }

    void cleanupTestCase() { ETHeadlineController::setDialogRunner({}); }

    void everyPageCountCostsWhatTheListSays_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("cover");
        QTest::newRow("Fotobuch A4 Hardcover") << QStringLiteral("BKQ6")
                                               << QStringLiteral("Zelk FOTOBUCH groß (ca. 21x28 cm)")
                                               << QStringLiteral("Hardcover");
        QTest::newRow("Fotobuch A4 Softcover") << QStringLiteral("BKQ14")
                                               << QStringLiteral("Zelk FOTOBUCH groß (ca. 21x28 cm)")
                                               << QStringLiteral("Softcover");
        QTest::newRow("Fotobuch 21x21 Hardcover") << QStringLiteral("BKQ8")
                                                  << QStringLiteral("Zelk FOTOBUCH quadratisch (ca. 21x21 cm)")
                                                  << QStringLiteral("Hardcover");
        QTest::newRow("Fotobuch A4 quer Hardcover") << QStringLiteral("BKQ13")
                                                    << QStringLiteral("Zelk FOTOBUCH Panorama groß (ca. 28x21 cm)")
                                                    << QStringLiteral("Hardcover");
        // Sold on the start page although no family of the list names its size.
        QTest::newRow("Fotobuch A5 Softcover") << QStringLiteral("BKQ7")
                                               << QStringLiteral("Zelk FOTOBUCH (ca. 15x21 cm)")
                                               << QStringLiteral("Softcover");
    }
    void everyPageCountCostsWhatTheListSays()
    {
        QFETCH(QString, code);
        QFETCH(QString, family);
        QFETCH(QString, cover);
        const QString key = family + QLatin1Char('|') + cover;
        QVERIFY2(m_listed.contains(key), qPrintable(m_rows.join(QLatin1Char('\n'))));
        const ListedBook listed = m_listed.value(key);
        QVERIFY2(listed.basePages > 0 && listed.basePrice > 0, qPrintable(m_rows.join(QLatin1Char('\n'))));

        const ETProductType type(code);
        const ETAPMPriceKey way = ETOrderGroup::instance()->priceKey();
        int books = 0;
        const QList<ETProductAbstract*> products = ETProductRegistry::instance()->allProducts();
        for (ETProductAbstract* product : products) {
            auto* book = dynamic_cast<ETProductFotoBook*>(product);
            if (!book || !book->hasType(type))
                continue;
            ++books;
            // The pages the user chooses, as the list and the article name count them.
            const int pages = book->pages();
            QVERIFY2(pages >= listed.basePages && pages <= listed.maxPages,
                     qPrintable(QStringLiteral("%1: %2 pages, the list %3 to %4")
                                    .arg(book->name())
                                    .arg(pages)
                                    .arg(listed.basePages)
                                    .arg(listed.maxPages)));
            const int steps = listed.stepPages > 0 ? (pages - listed.basePages + listed.stepPages - 1) / listed.stepPages : 0;
            const int listPrice = listed.basePrice + steps * listed.stepPrice;
            // The cart's price of one such book.
            const ETAPMBill bill(book->keyAccount(), way, {{book, 1}});
            QVERIFY2(bill.positionsTotal() == listPrice,
                     qPrintable(QStringLiteral("%1: the cart charges %2, the list says %3")
                                    .arg(book->name())
                                    .arg(bill.positionsTotal())
                                    .arg(listPrice)));
        }
        QVERIFY2(books > 0, qPrintable(code));
    }
};

ZELK_TEST_MAIN(TestPriceListBooks)
#include "tst_pricelistbooks.moc"
