// The sizes the framed picture ("Bild im Rahmen") offers in its product
// panel, as a user meets them in the main window on a copy of the demo
// resources: every size the size box lists is a framed picture of that size
// that keeps its frame and its name, never the prints' poster of the same
// measures (which would be named, priced and edited as a poster).
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductAbstract.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETTemplateFrame.h"

#include <QComboBox>
#include <QMainWindow>
#include <QStringList>

namespace {

// The gifts side of the demo start page and its tab with the framed picture.
constexpr int framedSizesGiftsSide = 1;
constexpr int framedSizesGiftsTab = 1;
// The editor's widget role of a wall decoration's size box ("Größe").
constexpr ETRole framedSizesBoxRole = 22;

QComboBox* framedSizesBox()
{
    return qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(framedSizesBoxRole));
}

QStringList framedSizesOffered()
{
    QStringList sizes;
    if (QComboBox* box = framedSizesBox()) {
        for (int i = 0; i < box->count(); ++i)
            sizes << box->itemText(i);
    }
    return sizes;
}

// Chooses the entry with the arrow keys, as a user does in the panel.
bool framedSizesChoose(const QString& entry)
{
    QComboBox* box = framedSizesBox();
    if (!box || box->findText(entry) < 0)
        return false;
    ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
    QCoreApplication::processEvents();
    box->setFocus();
    const int steps = box->findText(entry) - box->currentIndex();
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
    return box->currentText() == entry;
}

} // namespace

class TestEditorFramedPictureSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void everyOfferedSizeStaysAFramedPicture()
    {
        QVERIFY(AppTest::showStartTab(framedSizesGiftsSide, framedSizesGiftsTab));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCoreApplication::processEvents();
        const QStringList sizes = framedSizesOffered();
        QVERIFY(!sizes.isEmpty());
        AppTest::windowShot(QStringLiteral("framed-sizes"));
        for (const QString& size : sizes) {
            QVERIFY2(framedSizesChoose(size), qPrintable(size));
            ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
            QVERIFY(model && model->product());
            ETPhotoFunPage* page = model->pageListModel()->page(0);
            QVERIFY(page && page->frame());
            QCOMPARE(page->frame()->name(), QStringLiteral("Holz Natur"));
            const QString name = model->product()->name();
            QVERIFY2(name.startsWith(QStringLiteral("Bild im Rahmen")), qPrintable(size + QStringLiteral(": ") + name));
            const QString title = ETRoot::mainWindow()->windowTitle();
            QVERIFY2(title.contains(QStringLiteral("Bild im Rahmen")), qPrintable(size + QStringLiteral(": ") + title));
        }
    }
};

ZELK_TEST_MAIN(TestEditorFramedPictureSizes)
#include "tst_editorframedpicturesizes.moc"
