// A picture DVD in the cart as a user meets it: made in the DVD mode from
// three dropped pictures and put into the cart with "Zur Bestellung". The
// cart page's bill of its order is headed as a DVD, not as the premium
// prints of the key account that sells it, and its line names the product
// ("Bilder-DVD") and the amount beside the price, above the DVD's links.
// A picture of the cart page when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "CartOrdersSupport.h"
#include "ZelkTest.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETImageListView.h"
#include "ETOrderGroup.h"
#include "ETProgramMode.h"
#include "ETRoot.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

// The cells of the summary's table rows, row by row, each cell's text
// trimmed; the rows of nested tables too.
QList<QStringList> cartPageDvdRows(QTextDocument* document)
{
    QList<QStringList> rows;
    QSet<QTextTable*> seen;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable());
        if (!table || seen.contains(table))
            continue;
        seen.insert(table);
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << cursor.selectedText().replace(QChar::Nbsp, QLatin1Char(' ')).trimmed();
            }
            rows << cells;
        }
    }
    return rows;
}

} // namespace

class TestCartPageDvd : public QObject
{
    Q_OBJECT

    QString m_pictures;

private slots:
    void initTestCase()
    {
        // The demo edition as it ships, its appearance included.
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        // An edition whose start screen offers the picture DVD.
        QVERIFY(AppTest::addStartScreenProduct(
            resources, "<product action=\"new\" id=\"dvd\" xpos=\"430\" ypos=\"200\" "
                       "image=\"show1.png\">Bilder-DVD@Ihre Bilder als Diashow.</product>"));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        QVERIFY(AppTest::startMainWindow());
        ETRoot::mainWindow()->resize(1280, 1000);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theDvdLineNamesTheProductAndItsAmount()
    {
        ZelkScriptedRequester scripted;
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        auto* list = ETRoot::mainWindow()->findChild<ETImageListView*>(QStringLiteral("dvdmodeImages"));
        QVERIFY(list && list->isVisible());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub0.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub1.jpg")),
                      QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub2.jpg"))});
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        QCOMPARE(list->model()->rowCount(), 3);
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
        QTest::mouseClick(ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("dvdmodeToCart")),
                          Qt::LeftButton);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("cart-dvd"));

        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        QVERIFY(summary && summary->isVisible());
        const QString text = summary->toPlainText();
        // Headed as what it is.
        QVERIFY2(text.contains(QStringLiteral("BILDER-DVD")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("FOTOS")), qPrintable(text));
        // The line: product, amount, price and total.
        const QList<QStringList> rows = cartPageDvdRows(summary->document());
        QStringList line;
        for (const QStringList& row : rows) {
            if (row.value(0) == QLatin1String("Bilder-DVD"))
                line = row;
        }
        QVERIFY2(!line.isEmpty(), qPrintable(text));
        QCOMPARE(line.value(1), QStringLiteral("1 Stück"));
        QCOMPARE(CartOrders::cents(line.value(2)), 995);
        QCOMPARE(CartOrders::cents(line.value(3)), 995);
        // No line without a product.
        for (const QStringList& row : rows) {
            if (row.size() == 4 && row.value(0).isEmpty())
                QVERIFY2(CartOrders::cents(row.value(2)) == -1, qPrintable(row.join(QLatin1Char('|'))));
        }
        QVERIFY2(text.contains(QStringLiteral("(Sorvani DVD Bearbeiten)")), qPrintable(text));
    }
};

ZELK_TEST_MAIN(TestCartPageDvd)
#include "tst_cartpagedvd.moc"
