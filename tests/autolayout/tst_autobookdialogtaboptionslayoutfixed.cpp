// The calendar layout tab: the month layouts it chooses at once, the choice
// by double click, button and drop, and the picture-count filter.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialogTabOptionsLayoutFixed.h"
#include "ETAutoBookDialogTemplateLabel.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {
// Collects the texts of the labels at any depth below the tab. The tests use it for the captions
// "Oben" and "Unten", which they look for by text.
QStringList tstLayoutFixedLabels(QWidget* tab)
{
    QStringList texts;
    for (QLabel* label : tab->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Double-clicks the middle of a row. The events go to the viewport because visualRect gives
// viewport coordinates and item views take their mouse input there. The callers size and show the
// tab first, so that the row is laid out and has a rectangle to hit.
void tstLayoutFixedDoubleClick(ETAutoBookDialogTabOptionsLayoutFixed& tab, int row)
{
    ETTemplateListView* view = tab.templateView();
    const QModelIndex index = tab.templateModel()->index(row, 0);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}
} // namespace

// The tests share the layouts that initTestCase puts into the registry, a single instance for the
// whole program, and do not change them. Each test builds its own tab, so a choice or filter made
// in one does not reach the next.
class TestAutoBookDialogTabOptionsLayoutFixed : public QObject
{
    Q_OBJECT

    ETTemplateList m_oneMonth;
    // Apart from keeping the layouts, each list gives the running number for the next one: its
    // size before the append goes into the name and the last argument.
    ETTemplateList m_twoMonths;

private slots:
    void initTestCase()
    {
        QVERIFY(AutoBookDialogTest::useResources());
        // Has to follow useResources, so that layouts registered up to then are gone; the tests
        // count on exactly four layouts per calendar type.
        ETTemplateRegistry::instance()->removeAllTemplates();
        // The counts are unsorted, name 1 twice and leave out 3. That lets countFilter tell a
        // sorted list without duplicates from one that copies the registry. The names run "one 2
        // 0", "one 1 1", "one 4 2", "one 1 3".
        for (int pictures : {2, 1, 4, 1}) {
            m_oneMonth << AutoBookDialogTest::addLayout(AutoBookDialogTest::onePageCalendar(),
                                                        QStringLiteral("one %1 %2").arg(pictures).arg(m_oneMonth.size()),
                                                        pictures, int(m_oneMonth.size()));
            m_twoMonths << AutoBookDialogTest::addLayout(AutoBookDialogTest::twoPageCalendar(),
                                                         QStringLiteral("two %1 %2").arg(pictures).arg(m_twoMonths.size()),
                                                         pictures, int(m_twoMonths.size()));
        }
        // Eight layouts were added, four for each calendar; a result of four shows that the
        // registry keeps the two product types apart.
        QCOMPARE(ETTemplateRegistry::instance()->layoutTemplates(AutoBookDialogTest::twoPageCalendar()).size(), 4);
    }

    void onePagePerMonth()
    {
        ETAutoBookDialogTabOptionsLayoutFixed tab(nullptr, nullptr, AutoBookDialogTest::onePageCalendar());
        tab.resize(800, 600);
        tab.show();
        // With one page a month there is no upper page, so the label, its button and both captions
        // must be missing, not just hidden.
        QVERIFY(!tab.upperLabel());
        QVERIFY(!tab.findChild<QPushButton*>(QStringLiteral("settop")));
        QVERIFY(!tstLayoutFixedLabels(&tab).contains(QStringLiteral("<b>Oben</b>")));
        QVERIFY(!tstLayoutFixedLabels(&tab).contains(QStringLiteral("<b>Unten</b>")));
        // The first layout is chosen while the tab is built.
        QCOMPARE(tab.lowerLabel()->currentTemplate(), tab.templateModel()->templates().constFirst());
        QCOMPARE(tab.templateModel()->rowCount(), 4);

        // The spy is attached after the tab is built, so the choice made during construction does
        // not count as a signal.
        QSignalSpy lower(&tab, &ETAutoBookDialogTabOptionsLayoutFixed::lowerTemplateChanged);
        // Row 2 differs from row 0, the layout chosen at the start, so the click has to change
        // something.
        tstLayoutFixedDoubleClick(tab, 2);
        QVERIFY(!lower.isEmpty());
        QCOMPARE(tab.lowerLabel()->currentTemplate(), tab.templateModel()->templates().at(2));
        // A layout without a preview image has nothing to draw, so an empty pixmap passes in that
        // case alone.
        QVERIFY(!tab.lowerLabel()->pixmap().isNull() || tab.lowerLabel()->currentTemplate()->preview().isNull());
    }

    void twoPagesPerMonth()
    {
        ETAutoBookDialogTabOptionsLayoutFixed tab(nullptr, nullptr, AutoBookDialogTest::twoPageCalendar());
        tab.resize(800, 600);
        tab.show();
        QVERIFY(tab.upperLabel());
        QVERIFY(tstLayoutFixedLabels(&tab).contains(QStringLiteral("<b>Oben</b>")));
        const ETTemplateList layouts = tab.templateModel()->templates();
        // At the start the two pages differ: the upper one takes the last layout, row 3, the lower
        // one the first, row 0.
        QCOMPARE(tab.upperLabel()->currentTemplate(), layouts.constLast());
        QCOMPARE(tab.lowerLabel()->currentTemplate(), layouts.constFirst());

        QSignalSpy upper(&tab, &ETAutoBookDialogTabOptionsLayoutFixed::upperTemplateChanged);
        QSignalSpy lower(&tab, &ETAutoBookDialogTabOptionsLayoutFixed::lowerTemplateChanged);
        // Row 1 is neither of the two starting choices, so both labels must change, with one
        // signal each.
        tstLayoutFixedDoubleClick(tab, 1);
        QCOMPARE(tab.upperLabel()->currentTemplate(), layouts.at(1));
        QCOMPARE(tab.lowerLabel()->currentTemplate(), layouts.at(1));
        QCOMPARE(upper.count(), 1);
        QCOMPARE(lower.count(), 1);

        // The upper button takes the list's current layout for the upper page only.
        tab.templateView()->setCurrentIndex(tab.templateModel()->index(2, 0));
        QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("settop")), Qt::LeftButton);
        QCOMPARE(tab.upperLabel()->currentTemplate(), layouts.at(2));
        // The lower page keeps row 1 from the double click; had the button set both pages, this
        // would be row 2.
        QCOMPARE(tab.lowerLabel()->currentTemplate(), layouts.at(1));
    }

    void countFilter()
    {
        ETAutoBookDialogTabOptionsLayoutFixed tab(nullptr, nullptr, AutoBookDialogTest::twoPageCalendar());
        QComboBox* filter = tab.countFilter();
        QStringList items;
        for (int i = 0; i < filter->count(); ++i)
            items << filter->itemText(i);
        // One entry for each count that occurs, in ascending order although the layouts were
        // registered as 2, 1, 4, 1. There is no entry for 3, and the entry for 1 uses the
        // singular.
        QCOMPARE(items, QStringList({QStringLiteral("Alles anzeigen..."), QStringLiteral("1 Bild pro Seite"),
                                     QStringLiteral("2 Bilder pro Seite"), QStringLiteral("4 Bilder pro Seite")}));
        filter->setCurrentIndex(1);
        // QComboBox emits textActivated when a user picks an entry, not on setCurrentIndex, so the
        // test emits it itself. The row count is then polled, which leaves room for a filter that
        // works from the event loop.
        emit filter->textActivated(filter->currentText());
        QTRY_COMPARE(tab.templateModel()->rowCount(), 2);
        for (ETTemplate* layout : tab.templateModel()->templates())
            QCOMPARE(layout->areas().imageAreaCount(), 1);
        // Index 0 lifts the filter, and the two layouts it had removed must come back.
        filter->setCurrentIndex(0);
        emit filter->textActivated(filter->currentText());
        QTRY_COMPARE(tab.templateModel()->rowCount(), 4);
    }

    // A drop of several layouts shows the first.
    void dropOfSeveralLayouts()
    {
        ETAutoBookDialogTabOptionsLayoutFixed tab(nullptr, nullptr, AutoBookDialogTest::twoPageCalendar());
        ETTemplateListModel* model = tab.templateModel();
        // mimeData hands a new object to its caller. The drag events merely point to it, so it has
        // to outlive both of them.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(2, 0), model->index(3, 0)}));
        QVERIFY(data);
        ETAutoBookDialogTemplateLabel* lower = tab.lowerLabel();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // The events go straight to the label, with no real drag and its nested event loop.
        // sendEvent returns after the label has handled the event, so the accepted flag can be
        // read at once.
        QCoreApplication::sendEvent(lower, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lower, &drop);
        QVERIFY(drop.isAccepted());
        // Row 2 is the first of the two dropped rows and differs from row 0, which the lower page
        // showed before.
        QCOMPARE(lower->currentTemplate(), model->templates().at(2));

        // Other data is not taken.
        QMimeData text;
        text.setText(QStringLiteral("Hallo"));
        QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // Cleared beforehand, so that an accepted event afterwards could come from the label alone
        // and not from the event's starting state.
        other.setAccepted(false);
        QCoreApplication::sendEvent(lower, &other);
        QVERIFY(!other.isAccepted());
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogTabOptionsLayoutFixed)
#include "tst_autobookdialogtaboptionslayoutfixed.moc"
