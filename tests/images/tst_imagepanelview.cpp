// The image panel as the user sees it: the dock's panel with a selection and
// the similar-picture dialog. With ZELK_SCREENSHOTS set, both are also
// written there as PNG files for a look by eye.
#include "ZelkTestShots.h"
#include "ImageListTestSupport.h"

#include "ETConfigGeneral.h"
#include "ETDockWidgetFactoryImages.h"
#include "ETFilterController.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETImageLoader.h"
#include "ETLeftSideController.h"
#include "ETPlatformIndependent.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

using namespace ImageListTestSupport;

namespace {

// QVERIFY returns from the function it stands in, so a failed save is recorded as a failure here
// but the calling test runs on.
void keep(const QImage& image, const QString& name)
{
    QVERIFY(ZelkTest::saveShot(image, name));
}

} // namespace

// Qt Test runs initTestCase first and cleanupTestCase last wherever they are declared, and the
// tests between them in declaration order. Both tests write to the one ETConfigGeneral instance,
// so settings made by the first are still there in the second.
class TestImagePanelView : public QObject
{
    Q_OBJECT

private:
    ModeContext m_context;

private slots:
    void initTestCase()
    {
        QVERIFY(prepare(&m_context, nullptr));
    }

    void panelWithASelection()
    {
        const QString home = ZelkTest::makeTempDir(QStringLiteral("Urlaub"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(picture(home, QStringLiteral("bild%1.jpg").arg(i), QColor::fromHsv(i * 55, 180, 230)));
        ETConfigGeneral::instance()->setPicturesHome(home);
        ETConfigGeneral::instance()->setShowFilenamesInBrowser(true);
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryImages().createWidget(nullptr));
        panel->resize(320, 640);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        ETLeftSideController* pictures = ETLeftSideController::instance();
        ETImageListView* view = pictures->panelView();
        // Polls while events run, because the rows may arrive after the panel is shown; the
        // indexes selected below need them to exist.
        QTRY_COMPARE(pictures->directoryModel()->rowCount(), 6);
        // Plain Select adds to the selection. ClearAndSelect would leave only row 2 selected, and
        // row 1 is the one probed below.
        for (int row : {1, 2})
            view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
        for (ETImage* image : pictures->directoryModel()->images())
            PictureFiles::waitForPicture(image, view->iconSize());
        QTest::qWait(100);
        const QImage shot = panel->grab().toImage();
        keep(shot, QStringLiteral("image-panel"));
        // The selected item's frame is orange under its white edge.
        const QRect item = view->visualRect(view->model()->index(1, 0));
        // visualRect gives viewport coordinates, so the pixels are read from a grab of the
        // viewport and not from the panel shot.
        const QImage inside = view->viewport()->grab().toImage();
        const QRgb frame = inside.pixel(item.left() + 1, item.center().y());
        // An orange such as (230, 140, 30) passes; white fails, as its green of 255 is not below
        // 180.
        QVERIFY2(qRed(frame) > 180 && qGreen(frame) > 100 && qGreen(frame) < 180 && qBlue(frame) < 80,
                 qPrintable(QColor(frame).name()));
        QCOMPARE(inside.pixel(item.left(), item.center().y()), qRgb(255, 255, 255));
        QCOMPARE(pictures->sourceChooser()->currentText(), QStringLiteral("Aktuelles Verzeichnis"));
    }

    void cleanupTestCase() { ETActionContext::install(nullptr); }

    void similarPictureDialog()
    {
        ETConfigGeneral::instance()->setFilterController(QStringLiteral("1,1,8"));
        std::unique_ptr<QDialog> dialog(ETFilterController::instance()->createOptionsDialog());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->size(), QSize(500, 250));
        QStringList texts;
        // The search goes through nested children too; contains then needs a label's whole text to
        // match, dots and spaces included.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("fast gleich...")));
        QVERIFY(texts.contains(QStringLiteral("... einigermaßen ähnlich")));
        keep(dialog->grab().toImage(), QStringLiteral("similar-pictures"));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class definition.
ZELK_TEST_MAIN(TestImagePanelView)
#include "tst_imagepanelview.moc"
