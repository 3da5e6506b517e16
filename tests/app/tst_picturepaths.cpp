// The photo viewer and the dialog headers as a user meets them in the
// program's main window, on a copy of the demo resources: a double click on
// a picture of the image panel shows the folder's pictures in the viewer
// (with the cart's button in the prints mode, without it in the editor);
// the assistant's dialog has the help button in its header; "Bild
// bearbeiten" (menu "Bilder") on a photo frame edits its picture in the
// viewer and the edited picture takes the frame's place, one undo step. The
// viewer's window is not opened: its session is replaced by one that notes
// what it was asked and answers with an edited picture. Screenshots are
// kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDialogHeader.h"
#include "ETEnumRegistryTypes.h"
#include "ETFactoryButtonsAbstract.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPictureAccess.h"
#include "ETProgramMode.h"
#include "ETPushButton.h"

#include <QDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

namespace {

ETGraphicsPagesView* picturePathsView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// A file dragged from the file manager and dropped at the view point.
void picturePathsDropFile(const QPoint& at, const QString& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QWidget* viewport = picturePathsView()->viewport();
    ZelkTest::dropOnto(viewport, at, &data);
    QCoreApplication::processEvents();
}

// Saved when ZELK_SCREENSHOTS names a folder, after the pictures had the
// time (ms) to be drawn.
void picturePathsShot(QWidget* widget, const QString& name, int settle = 0)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (folder.isEmpty())
        return;
    QTest::qWait(settle);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// What the viewer was asked in its sessions; it answers with the picture.
struct PicturePathsViewer
{
    int sessions = 0;
    int features = -1;
    QList<ETImage*> pictures;
    ETImage* start = nullptr;
    QImage answer;

    PicturePathsViewer()
    {
        ETBestShowController::setRunner([this](ETBestShowController* viewer) {
            ++sessions;
            features = viewer->features();
            pictures = viewer->images();
            start = viewer->startImage();
            viewer->setEditedImage(answer);
        });
    }
    ~PicturePathsViewer() { ETBestShowController::setRunner(nullptr); }
};

} // namespace

class TestPicturePaths : public QObject
{
    Q_OBJECT

    QString m_pictures;

    static void goHome()
    {
        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        else
            ETApplicationController::instance()->raiseHomePage();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        // An edition whose start screen offers premium prints.
        QVERIFY(AppTest::addPremiumPrintsTile(resources));
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_pictures);
        // A double click on a picture shows it in the viewer (the preset).
        ETConfigGeneral::instance()->setDoubleClickActionIsStartBestShow(true);
        // The program's start installs the picture access: the one of the
        // tests' shared set-up is taken away first.
        ETPictureAccess::install(nullptr);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETBestShowController::setRunner(nullptr); }

    // The image panel's double click shows the folder's pictures from the
    // one clicked; in the prints mode the viewer offers the cart (feature 2).
    void doubleClickOnThePanelShowsThePictures_data()
    {
        QTest::addColumn<bool>("prints");
        QTest::addColumn<int>("features");
        QTest::newRow("prints mode") << true << 47;
        QTest::newRow("editor") << false << 45;
    }
    void doubleClickOnThePanelShowsThePictures()
    {
        QFETCH(bool, prints);
        QFETCH(int, features);
        goHome();
        if (prints) {
            // The prints mode's dialog: the classic choice of pictures.
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")),
                                  Qt::LeftButton);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
            QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        } else {
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        }
        ETLeftSideController* side = ETLeftSideController::instance();
        side->setCurrentDirectory(m_pictures);
        ETImageListView* panel = side->panelView();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        QTRY_COMPARE(panel->model()->rowCount(), 3);
        ETImageListModel* model = panel->imageListModel();
        QVERIFY(model);
        const QModelIndex second = model->index(1, 0);
        panel->scrollTo(second);

        PicturePathsViewer viewer;
        // A double click as the toolkit sees it: a click, then the second press.
        const QPoint at = panel->visualRect(second).center();
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(viewer.sessions, 1);
        QCOMPARE(viewer.features, features);
        QCOMPARE(viewer.pictures, QList<ETImage*>(model->images()));
        QCOMPARE(viewer.start, model->imageAt(second));
        QVERIFY(viewer.start);
    }

    // The assistant's dialog has the help button (F1) in its header; a
    // click on it asks for the help.
    void assistantDialogHeaderHasTheHelpButton()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        int helps = 0;
        ETDialogHeader::setHelpLauncher([&helps] { ++helps; });
        bool seen = false;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([&seen](QDialog* dialog) {
                auto* header = dialog->findChild<ETDialogHeader*>();
                QVERIFY(header);
                auto* help = header->findChild<ETPushButton*>();
                QVERIFY(help);
                QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
                QCOMPARE(help->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QVERIFY(help->isVisible());
                picturePathsShot(dialog, QStringLiteral("picturepaths-assistant-header"));
                QTest::mouseClick(help, Qt::LeftButton);
                seen = true;
            });
            scripted << ZelkScriptedRequester::Answer::escapeKey();
            const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        ETDialogHeader::setHelpLauncher({});
        QVERIFY(seen);
        // Its buttons come from the composition root's button factory.
        QCOMPARE(ETFactoryButtonsAbstract::instance(), ETRoot::buttonFactory());
        QCOMPARE(helps, 1);
    }

    // "Bild bearbeiten" on a selected photo frame: the viewer edits its
    // picture; the edited picture takes its place, and one undo puts the
    // photo back.
    void framePictureIsEditedInTheViewer()
    {
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(editor->activeBundle());
        const ETPhotoFunPageList spread = editor->currentDoublePage().pages();
        QVERIFY(!spread.isEmpty());
        ETPhotoFunPage* left = spread.first();
        ETGraphicsBackground* target = AppTest::dropTarget(picturePathsView(), left);
        QVERIFY(target);
        const QRectF page = target->sceneBoundingRect();
        picturePathsDropFile(picturePathsView()->mapFromScene(page.topLeft() + QPointF(page.width() / 5, page.height() / 5)),
                             m_pictures + QStringLiteral("/urlaub0.jpg"));
        const ETPhotoFunAreaList photos = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 1);
        ETPhotoFunArea* photo = photos.first();
        ETImage* dropped = photo->image();
        QVERIFY(dropped);
        QGraphicsItem* item = photo->graphicsItem();
        QVERIFY(item);
        QTest::mouseClick(picturePathsView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          picturePathsView()->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());

        QAction* edit = AppTest::menuEntry(QStringLiteral("Bilder"), QStringLiteral("Bild bearbeiten"));
        QVERIFY(edit);
        QTRY_VERIFY(edit->isEnabled());
        PicturePathsViewer viewer;
        viewer.answer = QImage(300, 200, QImage::Format_RGB32);
        viewer.answer.fill(QColor(240, 200, 10));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bilder"), QStringLiteral("Bild bearbeiten")));
        QCOMPARE(viewer.sessions, 1);
        // The picture-data feature, on the frame's picture.
        QCOMPARE(viewer.features, 16);
        QCOMPARE(viewer.pictures, QList<ETImage*> {dropped});
        ETImage* edited = photo->image();
        QVERIFY(edited && edited != dropped);
        QCOMPARE(edited->size(), QSize(300, 200));
        picturePathsShot(ETRoot::mainWindow(), QStringLiteral("picturepaths-edited-frame"), 1500);

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(photo->image(), dropped);
    }
};

ZELK_TEST_MAIN(TestPicturePaths)
#include "tst_picturepaths.moc"
