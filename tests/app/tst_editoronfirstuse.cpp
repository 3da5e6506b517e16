#include "ZelkTest.h"

#include "AppTestSupport.h"
#include "EditorFirstUseSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETPhotoFunModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateSelectionControllerLayouts.h"

#include <QMessageBox>

// The first window is the start page: the editor's page, its controller and
// the contents of its docks are not made at start. The start page's product
// button builds them in their places, once; the panels then work.
class TestEditorOnFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void startBuildsNothingOfTheEditor()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        const QString absent = EditorFirstUse::editorAbsent();
        QVERIFY2(absent.isEmpty(), qPrintable(absent));
        // The stack keeps the editor's place; the pictures dock, which the
        // prints and DVD modes share, is there with its panel.
        QStackedWidget* stack = ETApplicationController::instance()->modeStack();
        QVERIFY(stack->count() > 2);
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(stack->widget(1)->objectName(), QStringLiteral("editorPlaceholder"));
        QVERIFY(ETDockWidgetManager::instance()->dockWidget(File_Selection)->widget());
    }

    void productButtonBuildsTheEditorInItsPlace()
    {
        QStackedWidget* stack = ETApplicationController::instance()->modeStack();
        const int pages = stack->count();
        const QList<ETDockWidget*> docks = ETRoot::applicationFactory()->docks();
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        const QString inPlace = EditorFirstUse::editorInPlace();
        QVERIFY2(inPlace.isEmpty(), qPrintable(inPlace));
        QCOMPARE(stack->count(), pages);
        QCOMPARE(stack->currentIndex(), 1);
        // The same docks, in the same order; the editor's are shown.
        QCOMPARE(ETRoot::applicationFactory()->docks(), docks);
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        QVERIFY(manager->isDockWidgetVisible(File_Selection));
        QVERIFY(manager->isDockWidgetVisible(Product_Properties));
        QVERIFY(manager->isDockWidgetVisible(Storyboard));
        // The choosers were connected before the new book came: they list
        // its layouts.
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        QCOMPARE(ETTemplateSelectionControllerLayouts::instance()->productType().id(), book->productType().id());
        auto* layouts = manager->dockWidget(Layout_Selection)->findChild<ETTemplateListView*>();
        QVERIFY(layouts && layouts->model());
        QTRY_VERIFY(layouts->model()->rowCount() > 0);
        // The storyboard shows the book's spreads.
        auto* storyboard = manager->dockWidget(Storyboard)->widget();
        auto* spreads = qobject_cast<QAbstractItemView*>(storyboard);
        QVERIFY(spreads && spreads->model());
        QVERIFY(spreads->model()->rowCount() > 1);
    }

    // Back on the start page and into the editor again: nothing is built twice.
    void secondEntryReusesTheEditor()
    {
        ETApplicationController* application = ETApplicationController::instance();
        QWidget* page = application->programMode(ProgramModeEditor)->widget();
        QList<QWidget*> panels;
        for (DockWidgetType type : EditorFirstUse::editorDocks())
            panels << ETDockWidgetManager::instance()->dockWidget(type)->widget();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QVERIFY(application->raiseHomePage());
        }
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QCOMPARE(application->programMode(ProgramModeEditor)->widget(), page);
        QCOMPARE(ETRoot::mainWindow()->findChildren<ETGraphicsPagesView*>().size(), 1);
        QList<QWidget*> again;
        for (DockWidgetType type : EditorFirstUse::editorDocks())
            again << ETDockWidgetManager::instance()->dockWidget(type)->widget();
        QCOMPARE(again, panels);
    }
};

ZELK_TEST_MAIN(TestEditorOnFirstUse)
#include "tst_editoronfirstuse.moc"
