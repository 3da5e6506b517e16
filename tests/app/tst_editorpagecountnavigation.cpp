// The spread buttons of the main window follow a change of a photo book's
// page count at once: shown at the last spread, "Seiten:" grown (or a
// reduction undone) makes ▶ and ▶| usable without another spread being
// chosen first, and a reduction that leaves the shown spread the last one
// switches them off. Page numbers stay where the numbering put them when
// the pages are renumbered. Screenshots are kept when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "CatalogueOrderSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageNumber.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QToolButton>

namespace {

// The tool button of the action that the window shows; null when none.
QToolButton* pageCountButton(int action)
{
    QAction* wanted = ETActionRegistry::instance()->getAction(action);
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->defaultAction() == wanted && button->isVisible())
            return button;
    }
    return nullptr;
}

// Whether ▶ ("zur nächsten Seite wechseln") and ▶| ("zur letzten Seite
// wechseln") can be pressed, as "next,last".
QString pageCountForward()
{
    QToolButton* next = pageCountButton(33);
    QToolButton* last = pageCountButton(124);
    if (!next || !last)
        return QStringLiteral("buttons missing");
    return QStringLiteral("%1,%2").arg(next->isEnabled()).arg(last->isEnabled());
}

// The box "Seiten:" of the product properties.
QComboBox* pageCountBox()
{
    return ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("pages"));
}

// Chooses the entry of "Seiten:" with the arrow keys, as a user does.
bool pageCountChoose(const QString& entry)
{
    return CatalogueOrder::chooseByKeys(pageCountBox(), entry);
}

int pageCountSpreads()
{
    return ETPhotoFunController::instance()->doublePageListModel()->rowCount();
}

int pageCountShownRow()
{
    return ETPhotoFunController::instance()->doublePageSelectionModel()->currentIndex().row();
}

} // namespace

class TestEditorPageCountNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QVERIFY(pageCountBox());
        QCOMPARE(pageCountBox()->currentText(), QStringLiteral("24 Seiten"));
    }

    // Shown at the last spread, the book grows from 24 to 40 pages: ▶ and
    // ▶| can be pressed at once, and ▶ shows the next spread.
    void grownBookCanBeBrowsedOn()
    {
        QVERIFY(pageCountButton(124));
        QTest::mouseClick(pageCountButton(124), Qt::LeftButton);
        const int last = pageCountSpreads() - 1;
        QCOMPARE(pageCountShownRow(), last);
        QCOMPARE(pageCountForward(), QStringLiteral("0,0"));

        QVERIFY(pageCountChoose(QStringLiteral("40 Seiten")));
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->numberOfPages(false, false), 40);
        QVERIFY(pageCountSpreads() > last + 1);
        QCOMPARE(pageCountShownRow(), last);
        QCOMPARE(pageCountForward(), QStringLiteral("1,1"));
        AppTest::windowShot(QStringLiteral("pagecount-grown"));
        QTest::mouseClick(pageCountButton(33), Qt::LeftButton);
        QCOMPARE(pageCountShownRow(), last + 1);
    }

    // Shown at the last spread of 40 pages, the book shrinks to 24: the last
    // spread shows and both buttons are off; the reduction undone brings
    // the pages back, and the buttons with them.
    void undoneReductionCanBeBrowsedOn()
    {
        // 40 pages, grown from the first spread when the test runs alone.
        QTest::mouseClick(pageCountButton(123), Qt::LeftButton);
        QVERIFY(pageCountChoose(QStringLiteral("40 Seiten")));
        QTest::mouseClick(pageCountButton(124), Qt::LeftButton);
        QCOMPARE(pageCountShownRow(), pageCountSpreads() - 1);
        QVERIFY(pageCountChoose(QStringLiteral("24 Seiten")));
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->numberOfPages(false, false), 24);
        const int last = pageCountSpreads() - 1;
        QCOMPARE(pageCountShownRow(), last);
        QCOMPARE(pageCountForward(), QStringLiteral("0,0"));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->numberOfPages(false, false), 40);
        QCOMPARE(pageCountBox()->currentText(), QStringLiteral("40 Seiten"));
        QVERIFY(pageCountSpreads() > last + 1);
        QCOMPARE(pageCountForward(), QStringLiteral("1,1"));
        QTest::mouseClick(pageCountButton(124), Qt::LeftButton);
        QCOMPARE(pageCountShownRow(), pageCountSpreads() - 1);
        QCOMPARE(pageCountForward(), QStringLiteral("0,0"));

        // Redone: the shown spread is gone, the new last one shows.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->numberOfPages(false, false), 24);
        QCOMPARE(pageCountShownRow(), pageCountSpreads() - 1);
        QCOMPARE(pageCountForward(), QStringLiteral("0,0"));
    }

    // Numbers centred at the bottom: a page count change renumbers the
    // pages, and each number stays where the numbering put it.
    void centredNumbersStayWhenPagesAreRenumbered()
    {
        QTest::mouseClick(pageCountButton(123), Qt::LeftButton);
        QTest::mouseClick(pageCountButton(33), Qt::LeftButton);
        const QString problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 24);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ETPhotoFunPage* page = ETPhotoFunController::instance()->visiblePages().value(1);
        QVERIFY(page);
        ETPhotoFunPageNumber* number = PageNumbering::areaOf(page);
        QVERIFY(number && number->graphicsItem());
        const QRectF box = number->graphicsItem()->sceneBoundingRect();
        const bool centred = number->isVerticallyCentered();

        QVERIFY(pageCountChoose(QStringLiteral("40 Seiten")));
        QCOMPARE(PageNumbering::areaOf(page), number);
        QCOMPARE(number->graphicsItem()->sceneBoundingRect(), box);
        QCOMPARE(number->isVerticallyCentered(), centred);
        QVERIFY(!centred);
        AppTest::windowShot(QStringLiteral("pagecount-numbers"));
    }
};

ZELK_TEST_MAIN(TestEditorPageCountNavigation)
#include "tst_editorpagecountnavigation.moc"
