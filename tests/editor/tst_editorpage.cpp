// The editor page of the editor mode: where its tool bars stand, what the
// text bar and the layout bar hold, the zoom slider and the canvas view.
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../model/DocumentTestSupport.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETFontSizeBox.h"
#include "ETGraphicsPagesView.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerNavigation.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunFactory.h"
#include "ETUndoManager.h"

#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QSignalSpy>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>
#include <tuple>

namespace {

// Writes the setting between openSettings() and closeSettings(). The configuration is a shared
// instance, so the value outlasts the calling test. A test that depends on it stores it before it
// creates the page.
void storeBarAtBottom(bool on)
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    config->setValue(QStringLiteral("editor.AutoLayoutBarAtBottom"), on);
    config->closeSettings();
}

// Searches all descendants of the page and takes the first tool bar whose window title matches
// exactly. The result is null when no title matches, so a changed or translated title shows up as
// a missing bar.
QToolBar* bar(QWidget* page, const QString& title)
{
    for (QToolBar* toolBar : page->findChildren<QToolBar*>()) {
        if (toolBar->windowTitle() == title)
            return toolBar;
    }
    return nullptr;
}

// The titles of the tool bars in one row of the page's grid, left to right.
QStringList rowTitles(QWidget* page, int row)
{
    // A page without a grid layout, or a row without a nested layout in column 0, ends in an empty
    // list. The comparison in the test then fails with readable lists instead of crashing on a
    // null pointer.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QLayoutItem* item = grid ? grid->itemAtPosition(row, 0) : nullptr;
    QLayout* box = item ? item->layout() : nullptr;
    QStringList titles;
    for (int i = 0; box && i < box->count(); ++i) {
        // Spacers and nested layouts have no widget, and qobject_cast turns that null into null
        // again, so only tool bars add a title.
        if (auto* toolBar = qobject_cast<QToolBar*>(box->itemAt(i)->widget()))
            titles << toolBar->windowTitle();
    }
    return titles;
}

// The actions' object names; "-" for a separator.
QStringList names(const QList<QAction*>& actions)
{
    // Separators keep their place in the list, so comparing two lists also checks where the groups
    // are divided, not just which actions exist.
    QStringList result;
    for (QAction* action : actions)
        result << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return result;
}

} // namespace

// The tests work on the shared factory, controller, registry and configuration, and each one
// builds its own editor page. The page dies with its test but the shared objects do not, so tests
// put back what they change there: the bar setting, the zoom, the selection and the model.
class TestEditorPage : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip all the test functions, so no page is built without the
    // document resources.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // Qt Test calls this after each test function and after each data row, even a failed one. The
    // "bottom row" case therefore can't leave its true value to the tests that follow.
    void cleanup() { storeBarAtBottom(false); }

    void diverseBarFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("atBottom");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("bottom");
        // Both rows name the same bars, and only "Diverse Funktionen" moves. With the text bar the
        // count is 5 + 1 + 2 = 8 here and 4 + 1 + 3 = 8 in the other row.
        QTest::newRow("first row") << false
                                   << QStringList{"Allgemeine Funktionen", "Diverse Funktionen", "Rahmen", "Bilder", "Layout"}
                                   << QStringList{"Navigation", "Speichern und verlassen"};
        QTest::newRow("bottom row") << true << QStringList{"Allgemeine Funktionen", "Rahmen", "Bilder", "Layout"}
                                    << QStringList{"Navigation", "Diverse Funktionen", "Speichern und verlassen"};
    }
    void diverseBarFollowsTheSetting()
    {
        QFETCH(bool, atBottom);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        storeBarAtBottom(atBottom);
        // The page has no parent, so the unique_ptr is its only owner and deletes it at the end of
        // the row.
        std::unique_ptr<QWidget> page(ETPhotoFunFactory::instance()->createEditorWidget(nullptr));
        QCOMPARE(rowTitles(page.get(), 0), top);
        QCOMPARE(rowTitles(page.get(), 1), QStringList{QStringLiteral("Texte")});
        QCOMPARE(rowTitles(page.get(), 3), bottom);
        // The row checks see only bars placed in the grid. This count covers every descendant, so
        // a bar created twice or left outside the rows is noticed too.
        QCOMPARE(page->findChildren<QToolBar*>().size(), 8);
        for (QToolBar* toolBar : page->findChildren<QToolBar*>())
            QCOMPARE(toolBar->iconSize(), QSize(20, 20));
    }

    void textBarStartsWithTheFontControls()
    {
        std::unique_ptr<QWidget> page(ETPhotoFunFactory::instance()->createEditorWidget(nullptr));
        QToolBar* texts = bar(page.get(), QStringLiteral("Texte"));
        QVERIFY(texts);
        const QList<QAction*> actions = texts->actions();
        QVERIFY(!actions.isEmpty());
        auto* controls = qobject_cast<QWidgetAction*>(actions.first());
        QVERIFY(controls);
        // The registry must hand out the very action that sits in the bar, not a second one with
        // the same controls.
        QCOMPARE(ETActionRegistry::instance()->getAction(106), controls);
        const QList<QComboBox*> boxes = controls->defaultWidget()->findChildren<QComboBox*>();
        QCOMPARE(boxes.size(), 2);
        // Both boxes are combo boxes, so the failed cast is what tells the family box at index 0
        // from the size box at index 1.
        QVERIFY(!qobject_cast<ETFontSizeBox*>(boxes.at(0)));
        QCOMPARE(boxes.at(0)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(ETPhotoFunController::instance()->textSettings()->familyBox(), boxes.at(0));
        auto* size = qobject_cast<ETFontSizeBox*>(boxes.at(1));
        QVERIFY(size);
        QCOMPARE(size->objectName(), QStringLiteral("comboSize"));
        QCOMPARE(size->currentText(), QStringLiteral("24"));
        // Then the text group.
        QToolBar reference;
        // Group 5 is filled into a separate bar as the expected content. The page's bar must hold
        // the same names in the same order once mid(1) has dropped the font controls.
        ETActionRegistry::instance()->fillToolBar(5, &reference);
        QCOMPARE(names(actions.mid(1)), names(reference.actions()));
        QVERIFY(bar(page.get(), QStringLiteral("Layout"))->actions().isEmpty());

        // Refilling keeps the order and makes new controls.
        ETPhotoFunFactory::instance()->refillToolBars();
        // The list was copied before the refill, so only its size is used from here on; its
        // pointers may belong to replaced actions.
        QCOMPARE(texts->actions().size(), actions.size());
        QVERIFY(qobject_cast<QWidgetAction*>(texts->actions().first()));
    }

    void zoomSliderDrivesTheEditorZoom()
    {
        std::unique_ptr<QWidget> page(ETPhotoFunFactory::instance()->createEditorWidget(nullptr));
        auto* slider = page->findChild<ETIconSizeSlider*>(QStringLiteral("editorZoomSlider"));
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), 100);
        QCOMPARE(slider->maximum(), 400);
        QCOMPARE(slider->value(), 100);
        // Values outside 100 to 400 are pulled to the nearer end: 50 gives 100 and 900 gives 400.
        slider->setValue(50);
        QCOMPARE(slider->value(), 100);
        slider->setValue(900);
        QCOMPARE(slider->value(), 400);
        // The spy starts while the slider stands at 400, so the earlier clamped moves are not
        // counted. The step to 250 must then give exactly one signal, carrying 250 / 100 = 2.5.
        QSignalSpy zoom(ETPhotoFunController::instance(), &ETPhotoFunController::editorZoomFactorChanged);
        slider->setValue(250);
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.first().first().toDouble(), 2.5);
        // The controller outlives this page, so the zoom goes back to the starting value.
        slider->setValue(100);
    }

    void canvasViewIsWired()
    {
        std::unique_ptr<QWidget> page(ETPhotoFunFactory::instance()->createEditorWidget(nullptr));
        auto* view = page->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        QCOMPARE(view->renderFlags(), 0x2001C00);
        QCOMPARE(view->minimumSize(), QSize(100, 100));
        QVERIFY(view->isInteractive());
        // The shared controller must point to the view of the page just built, not to one from a
        // page that an earlier test destroyed.
        QCOMPARE(ETPhotoFunController::instance()->navigation()->graphicsView(), view);
    }

    // A look at the page as a user sees it: a spread with two photos and a
    // text, one photo selected, and the storyboard below.
    void screenshot()
    {
        auto window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        ETPhotoFunFactory* factory = ETPhotoFunFactory::instance();
        // The stretch factor 1 gives the spare height to the editor, and the storyboard below
        // stays at its own height.
        column->addWidget(factory->createEditorWidget(window.get()), 1);
        column->addWidget(factory->createPageListView(window.get()));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        // After release() the test holds only a plain pointer, which it hands to the controller.
        ETPhotoFunModel* model = DocumentTestSupport::document(6).release();
        editor->setModel(model);
        editor->gotoDoublePage(1);
        ETPhotoFunPage* left = model->pageListModel()->page(3);
        ETPhotoFunPage* right = model->pageListModel()->page(4);
        ETPhotoFunImage* photo = nullptr;
        for (const auto& [page, rect, colour] : {std::tuple{left, QRect(200, 200, 1800, 1200), QColor(40, 120, 200)},
                                                 std::tuple{right, QRect(600, 300, 1600, 1100), QColor(200, 120, 40)}}) {
            // The red part of the colour makes the names differ: shot40.png and shot200.png. The
            // picture has to be on disk because the registry looks it up by file.
            const QString path = ZelkTest::tempRoot() + QStringLiteral("/shot%1.png").arg(colour.red());
            QImage image(600, 400, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(path));
            auto* area = new ETPhotoFunImage(page, rect, 0, 1);
            area->setImage(ETItemRegistry::instance()->imageForFile(QFileInfo(path)));
            area->fitContent();
            page->addArea(area, true);
            // Only the first pass sets this, so the photo on the left page is the one selected
            // later.
            if (!photo)
                photo = area;
        }
        // The right photo ends at 300 + 1100 = 1400, so the text starting at 1550 stands clear
        // below it.
        auto* text = new ETPhotoFunText(right, QRect(600, 1550, 1600, 300), 0, 0);
        text->setHtml(QStringLiteral("<p>Urlaub am Meer</p>"));
        right->addArea(text, true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        editor->areaActions()->selectAreas({photo});
        // Runs the event loop for a while so that pending layout and painting can happen before
        // the window is grabbed.
        QTest::qWait(300);
        const QImage shot = window->grab().toImage();
        QVERIFY(!shot.isNull());
        // Kept only when a folder for screenshots is named.
        QVERIFY(ZelkTest::saveShot(shot, QStringLiteral("editorpage")));
        // The selection refers to areas of the model, so it is cleared before the model is taken
        // away.
        editor->setSelectedAreas({}, QRectF());
        editor->setModel(nullptr);
    }
};

ZELK_TEST_MAIN(TestEditorPage)
#include "tst_editorpage.moc"
