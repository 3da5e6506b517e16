// The sizes the framed picture ("Bild im Rahmen") offers in its product
// panel, as a user meets them in the main window on a copy of the demo
// resources: every size the size box lists is a framed picture of that size
// that keeps its frame and its name, never the prints' poster of the same
// measures (which would be named, priced and edited as a poster).
#include "CatalogueOrderSupport.h"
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
QComboBox* framedSizesBox()
{
    return qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(CatalogueOrder::DecoSizeBoxRole));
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
            QVERIFY2(CatalogueOrder::chooseByKeys(framedSizesBox(), size), qPrintable(size));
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
