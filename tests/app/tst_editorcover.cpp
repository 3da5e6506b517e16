// The cover of a photo book as a user meets it in the program's main window
// on a copy of the demo resources: "Einband" clicked in the storyboard, the
// cover layout double-clicked on the "Layout" tab gives the cover an empty
// frame, and a photo dropped into that frame fills it; "Softcover" chosen in
// the "Einband" box keeps the cover current in the storyboard and on the
// canvas, names the product (not its article code) in the window title,
// and the layout tab keeps offering cover layouts, one of which a double
// click applies; the box above the layouts names the book's binding.
// Screenshots of the main window are kept when ZELK_SCREENSHOTS names a
// folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ZelkTestWidgets.h"
#include "zelk.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsItem>
#include <QImage>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {

// The editor's widget role of the binding box ("Einband").
constexpr ETRole editorCoverBindingRole = 9;

ETPhotoFunController* editorCoverEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* editorCoverView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

ETPhotoFunPageListView* editorCoverStoryboard()
{
    return ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
}

// The list of the "Layout" tab, its dock raised.
ETTemplateListView* editorCoverLayoutList()
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Layout_Selection);
    if (!dock)
        return nullptr;
    dock->raise();
    auto* tabs = dock->findChild<QTabWidget*>();
    if (!tabs)
        return nullptr;
    tabs->setCurrentIndex(0);
    return tabs->widget(0)->findChild<ETTemplateListView*>();
}

// The names of the layouts the list offers.
QStringList editorCoverLayoutNames(ETTemplateListView* list)
{
    QStringList names;
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; layouts && row < layouts->rowCount(); ++row) {
        if (ETTemplate* layout = layouts->templateAt(layouts->index(row, 0)))
            names << layout->name();
    }
    return names;
}

// Double-clicks the layout of that name in the list; false when the list
// does not offer it.
bool editorCoverDoubleClickLayout(ETTemplateListView* list, const QString& name)
{
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; layouts && row < layouts->rowCount(); ++row) {
        const QModelIndex index = layouts->index(row, 0);
        ETTemplate* layout = layouts->templateAt(index);
        if (!layout || layout->name() != name)
            continue;
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    return false;
}

// The picture frames of the shown spread.
ETPhotoFunAreaList editorCoverFrames()
{
    ETPhotoFunAreaList frames;
    for (ETPhotoFunPage* page : editorCoverEditor()->visiblePages())
        frames.append(page->areas().filterByType(IMAGEAREA));
    return frames;
}

QRect editorCoverOnScreen(ETPhotoFunArea* area)
{
    ETGraphicsPagesView* view = editorCoverView();
    QGraphicsItem* item = area ? area->graphicsItem() : nullptr;
    if (!view || !item)
        return QRect();
    return view->mapFromScene(item->sceneBoundingRect()).boundingRect();
}

bool editorCoverNear(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestEditorCover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // The cover layout's frame lies on the front of the cover, though the
    // cover's spread keeps it with its first page (the back): a photo
    // dropped inside fills that frame, and no new frame appears.
    void coverFrameTakesADroppedPhoto()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::showCoverFromStoryboard());
        QVERIFY(editorCoverFrames().isEmpty());
        ETTemplateListView* list = editorCoverLayoutList();
        QVERIFY(list);
        QTRY_VERIFY(editorCoverLayoutNames(list).contains(QStringLiteral("Einband Titel")));
        QVERIFY(editorCoverDoubleClickLayout(list, QStringLiteral("Einband Titel")));
        QTRY_COMPARE(editorCoverFrames().size(), 1);
        ETPhotoFunArea* frame = editorCoverFrames().first();
        QVERIFY(!frame->image());
        const QRect onScreen = editorCoverOnScreen(frame);
        QVERIFY(onScreen.isValid());

        const QColor colour(200, 40, 40);
        const QString photo = ZelkTest::makeTempDir(QStringLiteral("photos")) + QStringLiteral("/titel.jpg");
        QImage picture(800, 1000, QImage::Format_RGB32);
        picture.fill(colour);
        QVERIFY(picture.save(photo));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(photo)});
        ETGraphicsPagesView* view = editorCoverView();
        ZelkTest::dropOnto(view->viewport(), onScreen.center(), &data);

        QCOMPARE(editorCoverFrames().size(), 1);
        QCOMPARE(editorCoverFrames().first(), frame);
        QVERIFY(frame->image());
        QCOMPARE(frame->image()->fileInfo().fileName(), QStringLiteral("titel.jpg"));
        // The canvas shows the photo in the frame once it is loaded.
        QTRY_VERIFY(editorCoverNear(view->viewport()->grab().toImage().pixelColor(onScreen.center()), colour, 24));
        AppTest::windowShot(QStringLiteral("cover-frame-filled"));
    }

    // "Softcover" chosen while the cover is shown: the cover stays the
    // current spread of the storyboard and of the canvas, the title names
    // the converted product, the layout tab offers the cover's layouts and
    // a double click on one applies it to the cover.
    void bindingChangeKeepsTheCoverCurrent()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::showCoverFromStoryboard());
        const QString configured = ETApplicationConfig::instance()->windowTitle();
        QMainWindow* window = ETRoot::mainWindow();
        QCOMPARE(window->windowTitle(), configured + QStringLiteral(" - Fotobuch A4"));
        ETTemplateListView* list = editorCoverLayoutList();
        QVERIFY(list);
        QTRY_VERIFY(editorCoverLayoutNames(list).contains(QStringLiteral("Einband Titel")));

        // "Softcover" chosen by keys; the question about the cover: "Ja".
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        auto* binding = qobject_cast<QComboBox*>(editorCoverEditor()->findWidget(editorCoverBindingRole));
        QVERIFY(binding);
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            binding->setFocus();
            QTest::keyClick(binding, Qt::Key_Down);
            QTRY_COMPARE(editorCoverEditor()->photoFunModel()->productType().name(), QStringLiteral("BKQ14"));
            QCOMPARE(scripted.count(), 1);
        }
        QCOMPARE(binding->currentText(), QStringLiteral("Softcover"));

        // The product's name as the catalogue gives it, not its code; the
        // binding is a change of the project.
        QCOMPARE(window->windowTitle(), configured + QStringLiteral(" - Fotobuch A4 Softcover 24 Seiten*"));
        // "Einband" stays current in the storyboard, and the canvas shows it.
        ETPhotoFunPageListView* storyboard = editorCoverStoryboard();
        QCOMPARE(storyboard->currentIndex().row(), 0);
        QVERIFY(storyboard->selectionModel()->isSelected(storyboard->model()->index(0, 0)));
        const ETPhotoFunPageList pages = editorCoverEditor()->visiblePages();
        QVERIFY(!pages.isEmpty());
        QVERIFY(pages.first()->isCover());
        // The layout tab offers the cover's layouts, not the inner pages'.
        QTRY_VERIFY(editorCoverLayoutNames(list).contains(QStringLiteral("Einband Titel")));
        QVERIFY2(!editorCoverLayoutNames(list).contains(QStringLiteral("Ein Bild")),
                 qPrintable(editorCoverLayoutNames(list).join(QLatin1Char(','))));
        AppTest::windowShot(QStringLiteral("softcover-cover"));

        // A double click applies the cover layout to the shown cover.
        QVERIFY(editorCoverFrames().isEmpty());
        list = editorCoverLayoutList();
        QVERIFY(editorCoverDoubleClickLayout(list, QStringLiteral("Einband Titel")));
        QTRY_COMPARE(editorCoverFrames().size(), 1);
        QVERIFY(editorCoverEditor()->visiblePages().first()->isCover());
        AppTest::windowShot(QStringLiteral("softcover-cover-layout"));
    }

    void coverLayoutBoxNamesTheBinding_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("hardcover") << QStringLiteral("BKQ6");
        QTest::newRow("softcover") << QStringLiteral("BKQ7");
    }

    // "Einband" shown: the box above the layout tab's list names the book's
    // binding as the "Einband" box of the product panel does (it only
    // shows it); on an inner page it offers the picture counts, and back on
    // the cover the binding again.
    void coverLayoutBoxNamesTheBinding()
    {
        QFETCH(QString, product);
        QVERIFY(AppTest::startProductFromEditor(product));
        QVERIFY(AppTest::showCoverFromStoryboard());
        ETTemplateListView* list = editorCoverLayoutList();
        QVERIFY(list);
        QWidget* tab = AppTest::layoutPanelTab();
        auto* box = tab ? tab->findChild<QComboBox*>() : nullptr;
        QVERIFY(box);
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        auto* binding = qobject_cast<QComboBox*>(editorCoverEditor()->findWidget(editorCoverBindingRole));
        QVERIFY(binding);
        QVERIFY(!binding->currentText().isEmpty());
        QTRY_COMPARE(box->currentText(), binding->currentText());
        QVERIFY(!box->isEnabled());
        AppTest::windowShot(QStringLiteral("cover-layout-box-%1").arg(product));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(box->findText(QStringLiteral("Alles anzeigen...")) >= 0);
        QVERIFY(AppTest::showCoverFromStoryboard());
        QTRY_COMPARE(box->currentText(), binding->currentText());
    }
};

ZELK_TEST_MAIN(TestEditorCover)
#include "tst_editorcover.moc"
