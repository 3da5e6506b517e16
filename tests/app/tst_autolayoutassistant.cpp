// The automatic layout as a user meets it in the program's main window, on
// a copy of the demo resources: the program started with 40 pictures, a new
// photo book from the start page, the assistant chosen in the menu "Fenster"
// and "Fotobuch erstellen" pressed: the book's pages show the pictures, and
// one undo takes them off again. With the automatic layout switched on,
// pictures dropped onto an empty page get a layout of their own, and
// "Nächster Layoutvorschlag" puts on the next. A picture dragged to another
// place of the assistant's pool stays in it. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETConfigEditor.h"
#include "ETDecorationRegistry.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETKeyAccountTexts.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETProgramStartHandler.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETSurroundingMaker.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ZelkTestWidgets.h"
#include "zelk.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QMimeData>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

ETPhotoFunController* tstAutoLayoutAppEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* tstAutoLayoutAppView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The pictures on each normal page of the open book.
QList<ETImageList> tstAutoLayoutAppPictures()
{
    QList<ETImageList> pages;
    ETPhotoFunModel* model = tstAutoLayoutAppEditor()->photoFunModel();
    if (!model)
        return pages;
    for (ETPhotoFunPage* page : model->pageListModel()->normalPages()) {
        ETImageList shown;
        // A spread keeps its later pages' frames on its first page.
        for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(IMAGEAREA)) {
            auto* picture = qobject_cast<ETPhotoFunImage*>(area);
            if (picture && picture->image())
                shown << picture->image();
        }
        pages << shown;
    }
    return pages;
}

// Pictures dragged from the file manager and dropped at the view point.
void tstAutoLayoutAppDrop(const QPoint& at, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    QWidget* viewport = tstAutoLayoutAppView()->viewport();
    ZelkTest::dropOnto(viewport, at, &data);
    QCoreApplication::processEvents();
}

// Presses the action where the window shows it: a tool button, else its
// menu entry. False when it is nowhere to be seen or switched off.
bool tstAutoLayoutAppPress(int id)
{
    QAction* action = ETActionRegistry::instance()->getAction(id);
    if (!action || !action->isEnabled() || !action->isVisible())
        return false;
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        }
    }
    for (QObject* shown : action->associatedObjects()) {
        if (qobject_cast<QWidget*>(shown)) {
            action->trigger();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The names of the layouts the undo manager put on pages so far.
QStringList tstAutoLayoutAppLayouts()
{
    QStringList names;
    for (const QString& operation : ETUndoManager::instance()->pageOperations()) {
        if (operation.startsWith(QStringLiteral("setTemplate ")))
            names << operation.mid(12);
    }
    return names;
}

} // namespace

class TestAutoLayoutAssistant : public QObject
{
    Q_OBJECT

    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 40; ++i) {
            const QColor colour = QColor::fromHsv((i * 37) % 360, 160, 230);
            ETImage* image = ZelkPhotoGenerator::write(
                folder, QStringLiteral("reise_%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                ZelkPhotoGenerator::solid(i % 3 ? QSize(160, 120) : QSize(120, 160), colour),
                QDateTime(QDate(2013, 8, 1 + i / 8), QTime(9, i)));
            QVERIFY(image);
            m_pictures << image->absoluteFilePath();
        }
        ETProgramStartHandler::instance()->handleArguments(m_pictures);

        // A new product does not start the assistant by itself: the menu does.
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        // The program's seams and services, as its start installs them.
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // The assistant fills an empty book with the pictures the program was
    // started with; one undo takes the distributed pictures off again.
    void assistantFillsAnEmptyBook()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETUndoStack* stack = ETUndoManager::instance()->undoStack();
        const int stepsBefore = stack->count();
        const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
        int pool = 0;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([&pool](QDialog* window) {
                auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
                if (!dialog)
                    return;
                pool = int(dialog->images().size());
                dialog->resize(880, 700);
                AppTest::shot(dialog, QStringLiteral("autolayout-assistant-dialog"));
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            // An empty book: no question before the dialog.
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETAutoBookDialog"));
        }
        QCOMPARE(pool, 40);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        tstAutoLayoutAppEditor()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("autolayout-book-filled"));

        // The pictures lie on the pages, each once; from page to page the
        // capture times never go back.
        const QList<ETImageList> pages = tstAutoLayoutAppPictures();
        ETImageList shown;
        int filledPages = 0;
        for (const ETImageList& page : pages) {
            shown << page;
            filledPages += page.isEmpty() ? 0 : 1;
        }
        QVERIFY2(shown.size() >= 20, qPrintable(QString::number(shown.size())));
        QCOMPARE(QSet<ETImage*>(shown.begin(), shown.end()).size(), shown.size());
        QVERIFY(filledPages * 2 >= pages.size());
        QDateTime latest;
        for (const ETImageList& page : pages) {
            for (ETImage* image : page)
                QVERIFY(!latest.isValid() || image->dateTime() >= latest);
            for (ETImage* image : page)
                latest = std::max(latest, image->dateTime());
        }
        // The distributed pictures are one step.
        QVERIFY(stack->count() > stepsBefore);
        QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Modifikationen durchführen"));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        for (const ETImageList& page : tstAutoLayoutAppPictures())
            QVERIFY(page.isEmpty());
    }

    // In the assistant of the empty book, pictures dropped onto the pool,
    // one of them dragged with the mouse onto another one: it moves there,
    // the pool keeps all of them. The dialog is left with Escape.
    void pictureDraggedWithinThePoolStays()
    {
        if (ETApplicationController::instance()->currentModeID() != ProgramModeEditor)
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
        int before = -1;
        int after = -1;
        bool moved = false;
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&, this](QDialog* window) {
            auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
            auto* pool = window->findChild<ETImageListView*>(QStringLiteral("pool"));
            if (!dialog || !pool || !pool->imageListModel())
                return;
            // Shown, its tab "Bilder" chosen and an empty pool filled by a
            // drop of twelve pictures; the first and the fourth picture row (a
            // grouped pool shows heading rows between them).
            window->resize(880, 700);
            window->show();
            auto* tabs = window->findChild<QTabWidget*>();
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                if (tabs->tabText(i) == QStringLiteral("Bilder"))
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            }
            const ETImageListModel* model = pool->imageListModel();
            if (!pool->isVisible())
                return;
            if (dialog->images().isEmpty()) {
                QMimeData data;
                QList<QUrl> urls;
                for (const QString& picture : std::as_const(m_pictures).mid(0, 12))
                    urls << QUrl::fromLocalFile(picture);
                data.setUrls(urls);
                ZelkTest::dropOnto(pool->viewport(), pool->viewport()->rect().center(), &data);
            }
            if (!QTest::qWaitFor([&] { return dialog->images().size() >= 12 && model->rowCount() >= 12; }))
                return;
            QList<int> rows;
            for (int row = 0; row < model->rowCount() && rows.size() < 4; ++row) {
                if (model->imageAt(model->index(row, 0)))
                    rows << row;
            }
            if (rows.size() < 4)
                return;
            before = int(dialog->images().size());
            const QPoint onto = ZelkTest::visiblePointOf(pool, model->index(rows.at(3), 0));
            moved = AppTest::dragPictureWithinList(pool, rows.at(0), onto);
            after = int(dialog->images().size());
        });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY(moved);
        QVERIFY(before >= 12);
        QCOMPARE(after, before);
    }

    // A calendar's assistant, chosen in the menu, with the pictures dragged
    // onto its pool: the months show them, one undo takes them off again
    // and one redo puts them back.
    void calendarAssistantIsOneStep_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("Wandkalender A4 hoch") << QStringLiteral("YRQ8");
        QTest::newRow("Tischkalender") << QStringLiteral("YRQ9");
    }
    void calendarAssistantIsOneStep()
    {
        QFETCH(QString, code);
        QVERIFY(AppTest::startProductFromEditor(code));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const auto picturesShown = [] {
            int shown = 0;
            for (const ETImageList& page : tstAutoLayoutAppPictures())
                shown += int(page.size());
            return shown;
        };
        QCOMPARE(picturesShown(), 0);
        const QString entry = ETKeyAccountTexts::instance()->text(14) + QStringLiteral("...");
        {
            ZelkScriptedRequester scripted;
            bool dropped = false;
            scripted.setOnDialog([this, &dropped](QDialog* dialog) {
                auto* pool = dialog->findChild<ETImageListView*>(QStringLiteral("pool"));
                if (!pool || !pool->model())
                    return;
                QMimeData data;
                QList<QUrl> urls;
                for (const QString& picture : std::as_const(m_pictures).mid(0, 24))
                    urls << QUrl::fromLocalFile(picture);
                data.setUrls(urls);
                if (pool->model()->rowCount() == 0)
                    ZelkTest::dropOnto(pool->viewport(), pool->viewport()->rect().center(), &data);
                dropped = pool->model()->rowCount() > 0;
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Kalender erstellen"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry));
            QVERIFY(dropped);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        const int filled = picturesShown();
        QVERIFY2(filled >= 12, qPrintable(QString::number(filled)));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("autolayout-calendar-filled-") + code);

        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QVERIFY(undo && undo->isEnabled());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(picturesShown(), 0);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(picturesShown(), filled);
    }

    // A new calendar from the start page starts its assistant by itself (the
    // preference the program comes with). The new product comes into the
    // editor with an empty history, the assistant's months included; they
    // are the user's work all the same: the calendar counts as changed, and
    // leaving it asks about it.
    void calendarFromTheStartPageKeepsTheAssistantsWork()
    {
        ETConfigEditor::instance()->setEnableAssistant(true);
        const auto restore = qScopeGuard([] { ETConfigEditor::instance()->setEnableAssistant(false); });
        {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        {
            ZelkScriptedRequester scripted;
            bool dropped = false;
            scripted.setOnDialog([this, &dropped](QDialog* dialog) {
                auto* pool = dialog->findChild<ETImageListView*>(QStringLiteral("pool"));
                if (!pool || !pool->model())
                    return;
                QMimeData data;
                QList<QUrl> urls;
                for (const QString& picture : std::as_const(m_pictures).mid(0, 24))
                    urls << QUrl::fromLocalFile(picture);
                data.setUrls(urls);
                if (pool->model()->rowCount() == 0)
                    ZelkTest::dropOnto(pool->viewport(), pool->viewport()->rect().center(), &data);
                dropped = pool->model()->rowCount() > 0;
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Kalender erstellen"));
            QVERIFY(AppTest::startProduct(QStringLiteral("YRQ8")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QVERIFY(dropped);
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        int shown = 0;
        for (const ETImageList& page : tstAutoLayoutAppPictures())
            shown += int(page.size());
        QVERIFY2(shown >= 12, qPrintable(QString::number(shown)));
        ETPhotoFunModel* calendar = tstAutoLayoutAppEditor()->photoFunModel();
        QVERIFY(calendar && calendar->isDirty());
        QTRY_VERIFY2(ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*')),
                     qPrintable(ETRoot::mainWindow()->windowTitle()));
        // Leaving for the start page asks about the calendar (the window at
        // the end of editing, closed without a choice: the calendar stays).
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::escapeKey();
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QCOMPARE(scripted.count(), 1);
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCOMPARE(tstAutoLayoutAppEditor()->photoFunModel(), calendar);
    }

    // Switched on, the automatic layout gives pictures dropped onto an empty
    // page a layout for them; "Nächster Layoutvorschlag" puts on another.
    void droppedPicturesGetALayout()
    {
        // A new book: leaving the filled one is answered without saving.
        {
            ZelkScriptedRequester scripted;
            for (int i = 0; i < 4; ++i)
                scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QAction* autoLayout = ETActionRegistry::instance()->getAction(102);
        QVERIFY(autoLayout && autoLayout->isVisible());
        if (!autoLayout->isChecked())
            QVERIFY(tstAutoLayoutAppPress(102));
        QVERIFY(autoLayout->isChecked());

        tstAutoLayoutAppEditor()->gotoDoublePage(2);
        QCoreApplication::processEvents();
        const ETPhotoFunPageList spread = tstAutoLayoutAppEditor()->currentDoublePage().pages();
        QVERIFY(!spread.isEmpty());
        ETPhotoFunPage* left = spread.first();
        QVERIFY(left->isNormalPage());
        QVERIFY(left->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(2).isEmpty());
        ETGraphicsBackground* target = AppTest::dropTarget(tstAutoLayoutAppView(), left);
        QVERIFY(target);
        const QRectF page = target->sceneBoundingRect();
        ETUndoManager::instance()->clearPageOperations();
        tstAutoLayoutAppDrop(tstAutoLayoutAppView()->mapFromScene(page.center()), m_pictures.mid(0, 3));
        // The page took a layout of three picture frames, all filled.
        QCOMPARE(tstAutoLayoutAppLayouts().size(), 1);
        QVERIFY2(tstAutoLayoutAppLayouts().first().startsWith(QStringLiteral("Drei Bilder")),
                 qPrintable(tstAutoLayoutAppLayouts().first()));
        QCOMPARE(left->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(2).size(), 3);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("autolayout-dropped"));

        // A click selects a picture of the page; the next proposal comes
        // through the window's own control.
        QGraphicsItem* item = left->areasOnPage(30).filterByType(IMAGEAREA).first()->graphicsItem();
        QVERIFY(item);
        QTest::mouseClick(tstAutoLayoutAppView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tstAutoLayoutAppView()->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QVERIFY(tstAutoLayoutAppPress(103));
        QCOMPARE(tstAutoLayoutAppLayouts().size(), 2);
        QCOMPARE(left->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(2).size(), 3);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("autolayout-next"));
    }
};

ZELK_TEST_MAIN(TestAutoLayoutAssistant)
#include "tst_autolayoutassistant.moc"
