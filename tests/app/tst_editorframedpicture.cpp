// The framed picture ("Bild im Rahmen") as a user meets it in the program's
// main window on a copy of the demo resources: the start page's tile opens
// it in its wooden frame unchanged (no "*" in the title, nothing to undo);
// the layout dock offers the product's layout; a photo dragged from the
// file manager onto the page fills the picture area rather than becoming a
// small frame at the drop point. Screenshots of the main window are kept
// when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QAction>
#include <QMainWindow>
#include <QMimeData>
#include <QRect>
#include <QStringList>
#include <QTabWidget>
#include <QUrl>

namespace {

// The gifts side of the demo start page and its tab with the framed picture.
constexpr int framedPictureGiftsSide = 1;
constexpr int framedPictureGiftsTab = 1;

ETGraphicsPagesView* framedPictureView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The names of the layouts the layout dock's "Seitenlayout" tab lists.
QStringList framedPictureLayoutsOffered()
{
    QStringList names;
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Layout_Selection);
    auto* tabs = dock ? dock->findChild<QTabWidget*>() : nullptr;
    auto* list = tabs ? tabs->widget(0)->findChild<ETTemplateListView*>() : nullptr;
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    for (int row = 0; layouts && row < layouts->rowCount(); ++row) {
        if (ETTemplate* layout = layouts->templateAt(layouts->index(row, 0)))
            names << layout->name();
    }
    return names;
}

} // namespace

class TestEditorFramedPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void framedPictureTakesAPhoto()
    {
        QVERIFY(AppTest::showStartTab(framedPictureGiftsSide, framedPictureGiftsTab));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        ETPhotoFunPage* page = model->pageListModel()->page(0);
        QVERIFY(page && page->frame());
        QCOMPARE(page->frame()->name(), QStringLiteral("Holz Natur"));
        QCoreApplication::processEvents();

        // Opened in its frame, the product is unchanged: no "*", no step to
        // undo (the frame cannot be undone off it).
        const QString title = ETRoot::mainWindow()->windowTitle();
        QVERIFY2(title.endsWith(QStringLiteral("Bild im Rahmen 30x40")), qPrintable(title));
        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QVERIFY(undo);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!model->isDirty());

        // The layout dock offers the product's layout.
        ETDockWidgetManager::instance()->dockWidget(Layout_Selection)->raise();
        QTRY_COMPARE(framedPictureLayoutsOffered(), QStringList{QStringLiteral("Ein Bild im Rahmen")});
        AppTest::windowShot(QStringLiteral("framed-new"));

        // A photo dropped to the right of the page's middle fills the whole
        // picture, wherever it lands.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("photos"));
        ETImage* photo = ZelkPhotoGenerator::write(folder, QStringLiteral("landschaft.jpg"),
                                                   ZelkPhotoGenerator::colourfulLandscape(QSize(600, 800)));
        QVERIFY(photo);
        ETGraphicsBackground* target = AppTest::dropTarget(framedPictureView(), page);
        QVERIFY(target);
        const QRectF onScene = target->sceneBoundingRect();
        const QPoint at = framedPictureView()->mapFromScene(onScene.center() + QPointF(onScene.width() / 4, 0));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(photo->absoluteFilePath())});
        QVERIFY(ZelkTest::dropOnto(framedPictureView()->viewport(), at, &data));
        QCoreApplication::processEvents();
        const ETPhotoFunAreaList pictures = page->areas().filterByType(IMAGEAREA);
        QCOMPARE(pictures.size(), 1);
        auto* picture = qobject_cast<ETPhotoFunImage*>(pictures.first());
        QVERIFY(picture);
        QCOMPARE(picture->image(), photo);
        QCOMPARE(picture->rect(), QRect(QPoint(0, 0), page->usableSize()));
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*')));
        AppTest::windowShot(QStringLiteral("framed-photo"));
    }
};

ZELK_TEST_MAIN(TestEditorFramedPicture)
#include "tst_editorframedpicture.moc"
