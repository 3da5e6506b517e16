// The theme-content tab: contents dropped into the selection reserve their
// pages; removing them gives the pages back.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialogController.h"
#include "ETAutoBookDialogTabContent.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

namespace {
// Drops contents onto the tab with synthetic drag events and checks the pages they take up, then
// checks the category filter that a controller passes on to a list model. The contents are
// registered templates, and one of two pages is a template linked to a second. The filter test
// needs neither the tab nor the helpers.
ETTemplate* tstContentTabTemplate(const QString& name)
{
    auto* content = new ETTemplate();
    content->setName(name);
    content->setCategory(3);
    content->setPageTypeMask(16);
    content->setSize(QSize(300, 200));
    ETTemplateRegistry::instance()->addTemplate(content);
    return content;
}

// Sends both events straight to the viewport and synchronously, so the drop has been handled when
// this returns. The events only borrow the mime data, which therefore has to live until the end of
// the function.
void tstContentTabDrop(ETTemplateListView* view, const ETTemplateList& templates)
{
    std::unique_ptr<QMimeData> data(templates.toMimeData());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
}
} // namespace

class TestAutoBookDialogTabContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(AutoBookDialogTest::useResources()); }

    void pagesOfTheChosenContents()
    {
        ETTemplate* twoPages = tstContentTabTemplate(QStringLiteral("content two"));
        twoPages->setNextTemplate(tstContentTabTemplate(QStringLiteral("content two, second page")), false);
        ETTemplate* onePage = tstContentTabTemplate(QStringLiteral("content one"));
        QCOMPARE(twoPages->pageCount(), 2);

        // Declared before the tab that receives its address, so it is destroyed after it.
        ETAutoBookDialogController categories;
        ETAutoBookDialogTabContent tab(nullptr, nullptr, AutoBookDialogTest::book(), &categories);
        tab.resize(800, 500);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QCOMPARE(tab.pagesUsed(false), 0);
        QCOMPARE(tab.pagesUsed(true), 0);
        QSignalSpy changed(&tab, &ETAutoBookDialogTabContent::boughtContentChanged);
        tstContentTabDrop(tab.selectionView(), ETTemplateList({twoPages, onePage}));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(tab.selectedCount(), 2);
        QCOMPARE(tab.selectedTemplates(), ETTemplateList({twoPages, onePage}));
        // 2 + 1 pages from two contents. With true it is 4, yet an empty selection gives 0, so the
        // additional page is no fixed surcharge.
        QCOMPARE(tab.pagesUsed(false), 3);
        QCOMPARE(tab.pagesUsed(true), 4);

        // Lying in the selection view is not the same as being marked there: selectedCount was 2
        // without any marking. The entries are marked first because the deletion works on marked
        // ones.
        tab.selectionView()->selectAll();
        tab.deleteSelectedContent();
        QCOMPARE(tab.selectedCount(), 0);
        QCOMPARE(tab.pagesUsed(true), 0);
    }

    // "Alles anzeigen..." clears the list's category filter.
    void categoryChoice()
    {
        ETAutoBookDialogController categories;
        ETTemplateListModel model;
        categories.setTemplateListModel(&model);
        QComboBox box;
        categories.setComboBox(&box);
        QCOMPARE(box.itemText(0), QStringLiteral("Alles anzeigen..."));
        // A filter is set first so that clearing it can be told from a model that never had one.
        categories.changeThemeContentCategory(QStringLiteral("Hochzeit"));
        QCOMPARE(model.subCategoryFilter(), QStringLiteral("Hochzeit"));
        categories.changeThemeContentCategory(QStringLiteral("Alles anzeigen..."));
        QCOMPARE(model.subCategoryFilter(), QString());
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogTabContent)
#include "tst_autobookdialogtabcontent.moc"
