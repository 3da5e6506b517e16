// The user's own layouts as the user makes them in the main window: a
// frame of a photo book's spread chosen, "Rahmen > Layout speichern"; the
// layout list then starts with the new layout, which holds the frames of
// the chosen frame's page, each inside the page, whichever page of the
// spread the frame lies on. Screenshots are kept when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"

#include <QAction>
#include <QMainWindow>
#include <QTabWidget>
#include <QToolButton>

namespace {

ETTemplateListView* userLayoutsList()
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Layout_Selection);
    auto* tabs = dock ? dock->findChild<QTabWidget*>() : nullptr;
    if (!tabs)
        return nullptr;
    dock->raise();
    tabs->setCurrentIndex(0);
    return tabs->widget(0)->findChild<ETTemplateListView*>();
}

ETTemplateListModel* userLayoutsModel()
{
    ETTemplateListView* list = userLayoutsList();
    return list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
}

// Clicks the layout of that name in the layout list.
bool userLayoutsChoose(const QString& name)
{
    ETTemplateListView* list = userLayoutsList();
    ETTemplateListModel* layouts = userLayoutsModel();
    if (!list || !layouts)
        return false;
    QModelIndex named;
    const bool found = QTest::qWaitFor([layouts, &named, &name] {
        for (int row = 0; row < layouts->rowCount(); ++row) {
            if (ETTemplate* layout = layouts->templateAt(layouts->index(row, 0)); layout && layout->name() == name)
                named = layouts->index(row, 0);
        }
        return named.isValid();
    });
    if (!found)
        return false;
    list->scrollTo(named);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(named).center());
    return list->currentIndex() == named;
}

// Presses the tool button of the action in the window.
bool userLayoutsPress(int action)
{
    QAction* wanted = ETActionRegistry::instance()->getAction(action);
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->defaultAction() == wanted && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The picture frames lying on the page, with their places on it.
QList<QRect> userLayoutsFramesOn(ETPhotoFunPage* page)
{
    QList<QRect> frames;
    for (ETPhotoFunPage* holder : page->buddies()->pages()) {
        for (ETPhotoFunArea* area : holder->areas()) {
            const ETPhotoFunPosition position = ETPhotoFunPosition::boundingPosition(area->position());
            if (area->areaType() == IMAGEAREA && position.page() == page)
                frames << position.rect();
        }
    }
    return frames;
}

// Clicks the frame in the editor's view.
bool userLayoutsClickFrame(ETPhotoFunPage* page, const QRect& frame)
{
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    if (!view)
        return false;
    for (ETPhotoFunPage* holder : page->buddies()->pages()) {
        for (ETPhotoFunArea* area : holder->areas()) {
            const ETPhotoFunPosition position = ETPhotoFunPosition::boundingPosition(area->position());
            if (position.page() != page || position.rect() != frame || !area->graphicsItem())
                continue;
            const QPoint at = view->mapFromScene(area->graphicsItem()->sceneBoundingRect().center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return QTest::qWaitFor([area] { return ETPhotoFunController::instance()->currentArea() == area; });
        }
    }
    return false;
}

} // namespace

class TestEditorUserLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startTemplateRegistry());
    }

    // The left page gets one frame, the right page two; the layout saved
    // with a frame of one page chosen holds that page's frames, each where
    // it lies on the page.
    void savedLayoutIsThePageOfTheChosenFrame_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("linke Seite") << 0;
        QTest::newRow("rechte Seite") << 1;
    }
    void savedLayoutIsThePageOfTheChosenFrame()
    {
        QFETCH(int, side);
        if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
            QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        else
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->currentDoublePage().pages().size(), 2);
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->currentDoublePage().pages();

        // "Layout auf die linke Seite legen" and "... rechte Seite legen".
        QVERIFY(userLayoutsChoose(QStringLiteral("Ein Bild")));
        QVERIFY(userLayoutsPress(50));
        QVERIFY(userLayoutsChoose(QStringLiteral("Zwei Bilder")));
        QVERIFY(userLayoutsPress(51));
        QTRY_COMPARE(userLayoutsFramesOn(pages.at(0)).size(), 1);
        QTRY_COMPARE(userLayoutsFramesOn(pages.at(1)).size(), 2);

        ETPhotoFunPage* page = pages.at(side);
        const QList<QRect> frames = userLayoutsFramesOn(page);
        QVERIFY(userLayoutsClickFrame(page, frames.first()));
        // The editor offers the command once it has taken the choice.
        QTRY_VERIFY(AppTest::menuEntry(QStringLiteral("Rahmen"), QStringLiteral("Layout speichern"))->isEnabled());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Rahmen"), QStringLiteral("Layout speichern")));

        // The list starts with the new layout.
        ETTemplateListModel* layouts = userLayoutsModel();
        QVERIFY(layouts);
        ETTemplate* saved = nullptr;
        QTRY_VERIFY((saved = layouts->templateAt(layouts->index(0, 0)))
                    && ETTemplateRegistry::instance()->isUserTemplate(saved) && saved->areas().size() == frames.size());
        ZelkTest::saveShot(ETRoot::mainWindow()->grab(), QStringLiteral("userlayout-") + QString::number(side));
        QCOMPARE(saved->size(), page->usableSize());
        QList<QRect> kept;
        for (const ETTemplateAreaDefinition& definition : saved->areas()) {
            QCOMPARE(definition.type(), 2);
            QVERIFY2(QRect(QPoint(0, 0), page->usableSize()).contains(definition.rect()),
                     qPrintable(QStringLiteral("%1 %2 %3 %4")
                                    .arg(definition.rect().left())
                                    .arg(definition.rect().top())
                                    .arg(definition.rect().right())
                                    .arg(definition.rect().bottom())));
            kept << definition.rect();
        }
        QCOMPARE(kept, frames);
    }
};

ZELK_TEST_MAIN(TestEditorUserLayouts)
#include "tst_editoruserlayouts.moc"
