// The editor that opens in a cell of the prints mode's grid, as a user meets
// it on the demo start page: it lies over the whole cell, whose picture and
// frame it shows under its controls, and it offers the formats of the line's
// own kind, the ones of the format box above the grid. A premium print is
// never offered a poster format nor a poster a premium print's, which would
// put a product of another key account into the order.
// With ZELK_SCREENSHOTS set, the open cell editor is saved there.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderItemDelegateEditor.h"
#include "ETOrderListView.h"
#include "ETProductAbstract.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList cellEditorTexts(const QComboBox* box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->itemText(row);
    return texts;
}

} // namespace

class TestPrintsModeCellEditor : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

    template <class Widget>
    Widget* named(const char* name) const
    {
        return m_window->findChild<Widget*>(QString::fromLatin1(name));
    }

    // The tile entered, a picture dropped on the grid as from a file
    // manager, and a click on its cell: the editor that opened, or null.
    ETOrderItemDelegateEditor* openCellEditor(const QString& tile, int group)
    {
        if (!AppTest::enterPrintsFromStartPage(tile))
            return nullptr;
        auto* grid = named<ETOrderListView>("fotomodeLines");
        if (!grid || !grid->isVisible())
            return nullptr;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub0.jpg"))});
        if (!ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &data))
            return nullptr;
        ETOrder* order = ETOrderGroup::instance()->findOrderForProductType(group);
        if (!order || order->count() != 1)
            return nullptr;
        QCoreApplication::processEvents();
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ETOrderItemDelegateEditor* editor = nullptr;
        if (!QTest::qWaitFor([&] {
                editor = grid->viewport()->findChild<ETOrderItemDelegateEditor*>();
                return editor && editor->isVisible();
            }))
            return nullptr;
        return editor;
    }

    static void kinds()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("group");
        QTest::newRow("premium print") << QStringLiteral("premiumfoto") << 1;
        QTest::newRow("poster") << QStringLiteral("poster") << 32;
    }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Over the whole cell: the view's own painting of the cell shows
    // nowhere beside it (no second frame, no picture drawn twice).
    void liesOverTheWholeCell_data() { kinds(); }
    void liesOverTheWholeCell()
    {
        QFETCH(QString, tile);
        QFETCH(int, group);
        ETOrderItemDelegateEditor* editor = openCellEditor(tile, group);
        QVERIFY(editor);
        QVERIFY(ZelkTest::shot(m_window, QStringLiteral("prints-cell-editor-%1").arg(tile)));
        auto* grid = named<ETOrderListView>("fotomodeLines");
        QCOMPARE(editor->geometry(), grid->visualRect(grid->model()->index(0, 0)));
    }

    void offersTheFormatsOfTheLinesOwnKind_data() { kinds(); }
    void offersTheFormatsOfTheLinesOwnKind()
    {
        QFETCH(QString, tile);
        QFETCH(int, group);
        ETOrderItemDelegateEditor* editor = openCellEditor(tile, group);
        QVERIFY(editor);
        ETOrder* order = ETOrderGroup::instance()->findOrderForProductType(group);
        ETOrderItem* line = order->orderItems().first();
        auto* formats = editor->findChild<QComboBox*>();
        QVERIFY(formats && formats->isVisible());
        QCOMPARE(formats->currentText(), line->product()->name());

        // Whatever the user picks in the cell, from the first format to the
        // last, the line keeps a product of its order's key account.
        QTest::keyClick(formats, Qt::Key_Home);
        QCOMPARE(formats->currentIndex(), 0);
        for (int row = 0; row < formats->count(); ++row) {
            if (row > 0)
                QTest::keyClick(formats, Qt::Key_Down);
            QCOMPARE(formats->currentIndex(), row);
            QCOMPARE(line->product()->name(), formats->currentText());
            QCOMPARE(line->product()->keyAccountProductType(), group);
        }
        QCOMPARE(order->count(), 1);
        // The formats of the box above the grid.
        auto* formatBox = named<QComboBox>("fotomodeFormat");
        QVERIFY(formatBox);
        QVERIFY(formats->count() > 0);
        QCOMPARE(cellEditorTexts(formats), cellEditorTexts(formatBox));
    }
};

ZELK_TEST_MAIN(TestPrintsModeCellEditor)
#include "tst_printsmodecelleditor.moc"
