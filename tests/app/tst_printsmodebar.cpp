// The bar above the standard prints ("Anzahl", "Format", the cut) as a user
// meets it: a print set to 20x30, two copies, the classic cut, and then
// another print clicked; the bar shows the clicked print's values, so what
// it shows is what its changes reach, and a change goes to that print
// alone. And after the prints were ordered online, Standard-Fotos entered
// anew starts a new order at one copy: a picture dropped is one print. The
// Delete key and "Bearbeiten > Löschen" remove the marked print (of prints,
// premium prints and posters) after a question, and the bar then shows the
// print marked in its place.
#include "CatalogueOrderSupport.h"
#include "ZelkTestWidgets.h"

#include "ETAmountLineEdit.h"
#include "ETOrderListModel.h"
#include "ETProductAbstract.h"

#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

namespace {

// The format box's entry chosen with the arrow keys, as a user does.
bool printsBarChooseFormat(QComboBox* box, const QString& entry)
{
    const int wanted = box ? box->findText(entry) : -1;
    if (wanted < 0)
        return false;
    box->setFocus();
    while (box->currentIndex() != wanted)
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    return true;
}

// The amount typed into the box, replacing what it held.
void printsBarTypeAmount(ETAmountLineEdit* amount, int value)
{
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(amount, QString::number(value));
}

} // namespace

class TestPrintsModeBar : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;

    CatalogueOrder::Row standardPrints() const { return catalogueRow(QStringLiteral("Standard-Fotos")); }

    static CatalogueOrder::Row catalogueRow(const QString& name)
    {
        for (const CatalogueOrder::Row& row : CatalogueOrder::rows()) {
            if (row.name == name)
                return row;
        }
        return {};
    }

    template <class Widget>
    Widget* named(const char* name) const
    {
        return ETRoot::mainWindow()->findChild<Widget*>(QString::fromLatin1(name));
    }

    QRadioButton* cropButton(const QString& text) const
    {
        return ZelkTest::buttonWithText<QRadioButton>(named<QWidget>("fotomode"), text);
    }

    // What the bar shows: amount, format, cut.
    QString bar() const
    {
        const bool classic = cropButton(QStringLiteral("Klassisches Bildformat (2:3)"))->isChecked();
        return QStringLiteral("%1 %2 %3")
            .arg(named<ETAmountLineEdit>("fotomodeAmount")->value())
            .arg(named<QComboBox>("fotomodeFormat")->currentText(), classic ? QStringLiteral("2:3") : QStringLiteral("original"));
    }

    static QString line(const ETOrderItem* item)
    {
        return QStringLiteral("%1 %2 %3")
            .arg(item->amount())
            .arg(item->product() ? item->product()->name() : QString(),
                 item->cropping() == 2 ? QStringLiteral("2:3") : QStringLiteral("original"));
    }

    void clickLine(int row) const
    {
        auto* grid = named<ETOrderListView>("fotomodeLines");
        QVERIFY(ZelkTest::clickItem(grid, grid->model()->index(row, 0)));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
    }

    void cleanup() { m_bench.tidyUp(); }

    void theBarShowsTheClickedPrint()
    {
        QString why;
        QVERIFY2(m_bench.make(standardPrints(), &why), qPrintable(why));
        auto* grid = named<ETOrderListView>("fotomodeLines");
        auto* lines = qobject_cast<ETOrderListModel*>(grid->model());
        QVERIFY(lines);
        ETOrderItem* first = lines->orderItem(lines->index(0, 0));
        ETOrderItem* second = lines->orderItem(lines->index(1, 0));
        QVERIFY(first && second);
        const QString untouched = line(second);

        // The first print: 20x30, two copies, the classic cut.
        clickLine(0);
        QVERIFY(printsBarChooseFormat(named<QComboBox>("fotomodeFormat"), QStringLiteral("20x30")));
        printsBarTypeAmount(named<ETAmountLineEdit>("fotomodeAmount"), 2);
        QTest::mouseClick(cropButton(QStringLiteral("Klassisches Bildformat (2:3)")), Qt::LeftButton);
        QCOMPARE(line(first), QStringLiteral("2 20x30 2:3"));
        QCOMPARE(line(second), untouched);

        // Another print clicked: the bar shows that print.
        clickLine(1);
        QCOMPARE(bar(), untouched);
        // Its change reaches it alone.
        printsBarTypeAmount(named<ETAmountLineEdit>("fotomodeAmount"), 3);
        QCOMPARE(second->amount(), 3);
        QCOMPARE(line(first), QStringLiteral("2 20x30 2:3"));
        // The first again: its own values.
        clickLine(0);
        QCOMPARE(bar(), QStringLiteral("2 20x30 2:3"));
        AppTest::windowShot(QStringLiteral("printsmode-bar-clicked-print"));
    }

    // Pictures added while the bar shows a print take the shown values, not
    // those of the print changed before it.
    void aNewPrintTakesWhatTheBarShows()
    {
        QString why;
        QVERIFY2(m_bench.make(standardPrints(), &why), qPrintable(why));
        auto* grid = named<ETOrderListView>("fotomodeLines");
        auto* lines = qobject_cast<ETOrderListModel*>(grid->model());
        QVERIFY(lines);
        clickLine(0);
        QVERIFY(printsBarChooseFormat(named<QComboBox>("fotomodeFormat"), QStringLiteral("20x30")));
        printsBarTypeAmount(named<ETAmountLineEdit>("fotomodeAmount"), 2);
        QTest::mouseClick(cropButton(QStringLiteral("Klassisches Bildformat (2:3)")), Qt::LeftButton);
        QCOMPARE(line(lines->orderItem(lines->index(0, 0))), QStringLiteral("2 20x30 2:3"));
        clickLine(1);
        const QString shown = bar();
        QVERIFY(shown != QStringLiteral("2 20x30 2:3"));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_bench.photos.at(3).path)});
        QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().bottomRight() - QPoint(5, 5), &data));
        QCoreApplication::processEvents();
        QCOMPARE(lines->rowCount(), 4);
        QCOMPARE(line(lines->orderItem(lines->index(3, 0))), shown);
    }

    void removingAPrintAsksAndTheBarShowsTheNextOne_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("prints") << QStringLiteral("Standard-Fotos");
        QTest::newRow("premium prints") << QStringLiteral("Premium-Fotos");
        QTest::newRow("posters") << QStringLiteral("Poster");
    }

    // The Delete key and "Bearbeiten > Löschen" remove the marked print
    // after a question; then the print in its place is marked and the bar
    // shows its values, not those of the print removed.
    void removingAPrintAsksAndTheBarShowsTheNextOne()
    {
        QFETCH(QString, product);
        QString why;
        QVERIFY2(m_bench.make(catalogueRow(product), &why), qPrintable(why));
        auto* grid = named<ETOrderListView>("fotomodeLines");
        auto* lines = qobject_cast<ETOrderListModel*>(grid->model());
        QVERIFY(lines);
        QAction* menuDelete = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"));
        QVERIFY(menuDelete);
        grid->clearSelection();
        QCoreApplication::processEvents();
        QVERIFY(!menuDelete->isEnabled());
        QVERIFY(!named<QToolButton>("fotomodeRemove")->isEnabled());

        // The first print: another format, two copies.
        clickLine(0);
        QVERIFY(menuDelete->isEnabled());
        auto* format = named<QComboBox>("fotomodeFormat");
        QVERIFY(format->count() > 1);
        const QString other = format->itemText(format->currentIndex() == 0 ? format->count() - 1 : 0);
        QVERIFY(printsBarChooseFormat(format, other));
        printsBarTypeAmount(named<ETAmountLineEdit>("fotomodeAmount"), 2);
        const QString changed = line(lines->orderItem(lines->index(0, 0)));
        QCOMPARE(bar(), changed);

        const QString question = QStringLiteral("<qt>Wollen Sie das markierte Bild wirklich aus der Bestellung entfernen?</qt>");
        // The print clicked again: the keys go to the grid.
        clickLine(0);
        {
            // "Nein": the print stays.
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QTest::keyClick(grid->viewport(), Qt::Key_Delete);
            QVERIFY2(asked.errors().isEmpty(), qPrintable(asked.errors().join(QLatin1Char('\n'))));
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.lastRequest().text, question);
            QCOMPARE(lines->rowCount(), 3);
        }
        {
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QTest::keyClick(grid->viewport(), Qt::Key_Delete);
            QVERIFY2(asked.errors().isEmpty(), qPrintable(asked.errors().join(QLatin1Char('\n'))));
            QCOMPARE(asked.count(), 1);
            QCOMPARE(lines->rowCount(), 2);
        }
        QCoreApplication::processEvents();
        // The print now first is marked, and the bar shows it.
        QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{lines->index(0, 0)});
        const QString shown = line(lines->orderItem(lines->index(0, 0)));
        QVERIFY(shown != changed);
        QCOMPARE(bar(), shown);
        QVERIFY(menuDelete->isEnabled());

        // The menu's "Löschen" does the same.
        {
            ZelkScriptedRequester asked;
            asked << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
            QVERIFY2(asked.errors().isEmpty(), qPrintable(asked.errors().join(QLatin1Char('\n'))));
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked.lastRequest().text, question);
        }
        QCOMPARE(lines->rowCount(), 1);
        QCOMPARE(bar(), line(lines->orderItem(lines->index(0, 0))));
        // One print of one copy: "1 Abzug".
        QTRY_VERIFY2(named<QLabel>("fotomodeTotals")->text().contains(QStringLiteral("Gesamt: 1 Abzug,")),
                     qPrintable(named<QLabel>("fotomodeTotals")->text()));
        AppTest::windowShot(QStringLiteral("printsmode-bar-after-removal"));
    }

    void aNewOrderAfterAnOrderStartsAtOneCopy()
    {
        const CatalogueOrder::Row row = standardPrints();
        QString why;
        QVERIFY2(m_bench.make(row, &why), qPrintable(why));
        // No print selected: two copies of every print.
        printsBarTypeAmount(named<ETAmountLineEdit>("fotomodeAmount"), 2);
        QVERIFY2(m_bench.intoCart(row, &why), qPrintable(why));
        QList<CatalogueOrder::Received> orders;
        QVERIFY2(m_bench.orderOnline(&orders, &why), qPrintable(why));
        QCOMPARE(orders.size(), 1);

        // Standard-Fotos again: a new order, one copy a picture.
        QVERIFY(CatalogueOrder::backToStartPage());
        QVERIFY2(m_bench.make(row, &why), qPrintable(why));
        QCOMPARE(named<ETAmountLineEdit>("fotomodeAmount")->value(), 1);
        ETOrder* prints = ETOrderGroup::instance()->findOrderForProductType(128);
        QVERIFY(prints);
        for (const ETOrderItem* print : prints->orderItems())
            QCOMPARE(print->amount(), 1);
    }
};

ZELK_TEST_MAIN(TestPrintsModeBar)
#include "tst_printsmodebar.moc"
