// The colours of a multicolour background as the user meets them in the
// main window: on an inner page of a photo book the background list's
// category "Mehrfarbig" opens the colour field under the download button
// and lists the background in the colour chosen there; another category
// closes the field and lists plain backgrounds again. The panel's lists
// scroll with their handle: it sits where the content is and moves with it. Screenshots are kept
// when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ScrollBarLookSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETColorSelectionWidget.h"
#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QComboBox>
#include <QListView>
#include <QMainWindow>

namespace {

// What the background list shows: each background's name with the hue and
// fading of its colour ("-1/-1" for a plain one).
QStringList backgroundColoursShown(ETTemplateListView* list)
{
    QStringList shown;
    auto* model = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const ETTemplate* background = model->templateAt(model->index(row, 0));
        shown << QStringLiteral("%1 %2/%3").arg(background->name()).arg(background->hue()).arg(background->fading());
    }
    return shown;
}

// Chooses the category box's entry as the user does with the keyboard.
bool backgroundColoursChoose(QComboBox* box, const QString& text)
{
    const int index = box ? box->findText(text) : -1;
    if (index < 0)
        return false;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return box->currentIndex() == index;
}

} // namespace

class TestEditorBackgroundColours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startBookAtFirstSpread());
    }

    void multicolourBackgroundInTheChosenColour()
    {
        QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
        QVERIFY(tab);
        auto* box = tab->findChild<QComboBox*>();
        auto* list = tab->findChild<ETTemplateListView*>();
        auto* colours = tab->findChild<ETColorSelectionWidget*>();
        QVERIFY(box && list && colours);
        QCOMPARE(colours->height(), 0);

        QTRY_VERIFY2(box->findText(QStringLiteral("Mehrfarbig")) > 0, qPrintable(QStringLiteral("%1 entries").arg(box->count())));
        QVERIFY(backgroundColoursChoose(box, QStringLiteral("Mehrfarbig")));
        QTRY_COMPARE(colours->height(), 50);
        // The field opens on its first colour.
        QTRY_COMPARE(backgroundColoursShown(list), QStringList({QStringLiteral("Karomuster 0/0")}));

        // The fifth column's second row: hue 120, fading 1.
        const int cellWidth = colours->width() / ETColorSelectionWidget::Columns;
        const int cellHeight = colours->height() / ETColorSelectionWidget::Rows;
        QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(4 * cellWidth + cellWidth / 2, cellHeight + cellHeight / 2));
        QTRY_COMPARE(backgroundColoursShown(list), QStringList({QStringLiteral("Karomuster 120/1")}));
        ZelkTest::shot(ETDockWidgetManager::instance()->dockWidget(Background_Selection),
                       QStringLiteral("background-colours-chosen"));

        // Another category closes the field; the list shows plain backgrounds.
        QVERIFY(backgroundColoursChoose(box, QStringLiteral("Muster und Strukturen")));
        QTRY_COMPARE(colours->height(), 0);
        QTRY_COMPARE(backgroundColoursShown(list), QStringList({QStringLiteral("Karomuster -1/-1")}));
    }

    // The lists of the "Design" panel on "Alles anzeigen...": at the top of
    // the list the handle is at the top of its bar and the groove beside it
    // is drawn as light as a plain scroll bar's (a dark groove reads as the
    // handle, at the wrong end); the mouse wheel moves the content up and
    // the handle down, and the groove stays light.
    void designListScrollBarFollowsTheContent_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("Hintergrund") << QStringLiteral("Hintergrund");
        QTest::newRow("Clipart") << QStringLiteral("Clipart");
    }
    void designListScrollBarFollowsTheContent()
    {
        QFETCH(QString, tab);
        QWidget* page = AppTest::designTab(tab);
        QVERIFY(page);
        auto* box = page->findChild<QComboBox*>();
        QVERIFY(box);
        // The panel's list (not the category box's drop-down list).
        QListView* list = nullptr;
        for (QListView* view : page->findChildren<QListView*>()) {
            if (view->isVisible() && view->window() == page->window())
                list = view;
        }
        QVERIFY(list);
        QTRY_VERIFY(box->findText(QStringLiteral("Alles anzeigen...")) >= 0);
        QVERIFY(backgroundColoursChoose(box, QStringLiteral("Alles anzeigen...")));
        QTRY_VERIFY(list->model()->rowCount() > 0);
        const QModelIndex first = list->model()->index(0, 0);
        const int firstTop = list->visualRect(first).top();
        const QString fault = ScrollBarLook::followsTheContent(list, [&] { return list->visualRect(first).top() < firstTop; });
        ZelkTest::shot(ETDockWidgetManager::instance()->dockWidget(Background_Selection),
                       QStringLiteral("design-list-scrolled-") + tab);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

ZELK_TEST_MAIN(TestEditorBackgroundColours)
#include "tst_editorbackgroundcolours.moc"
