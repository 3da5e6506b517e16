// The frame of a wall decoration when the framed picture ("Bild im Rahmen",
// started in its wooden frame) becomes another product in the product
// panel, as a user does it in the main window on a copy of the demo
// resources: a poster ("Deko-Poster") or a canvas hangs without a frame, so
// its page keeps none (its preview shows no moulding); undo gives the
// framed picture back in its frame.
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "DemoResources.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductAbstract.h"
#include "ETRoot.h"
#include "ETTemplateFrame.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>

namespace {

constexpr int wallFramesGiftsSide = 1;
constexpr int wallFramesGiftsTab = 1;

ETPhotoFunPage* wallFramesPage()
{
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    return model ? model->pageListModel()->page(0) : nullptr;
}

QString wallFramesProduct()
{
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    return model && model->product() ? model->product()->name() : QString();
}

} // namespace

class TestEditorWallDecorationFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void otherProductHangsWithoutFrame_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::newRow("poster 20x30") << QStringLiteral("Deko-Poster") << QStringLiteral("20 x 30 cm");
        QTest::newRow("poster 40x60") << QStringLiteral("Deko-Poster") << QStringLiteral("40 x 60 cm");
        QTest::newRow("canvas 60x40") << QStringLiteral("Leinwand") << QStringLiteral("60 x 40 cm");
    }

    void otherProductHangsWithoutFrame()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        {
            ZelkScriptedRequester scripted;
            if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage)
                AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::showStartTab(wallFramesGiftsSide, wallFramesGiftsTab));
        }
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCoreApplication::processEvents();
        const QString framed = wallFramesProduct();
        ETPhotoFunPage* page = wallFramesPage();
        QVERIFY(page && page->frame());
        auto editor = [] { return ETPhotoFunController::instance(); };
        const QString wood = page->frame()->name();

        // Chosen with the mouse, straight from one entry to the other.
        QVERIFY2(EditorProducts::chooseEntry(qobject_cast<QComboBox*>(editor()->findWidget(CatalogueOrder::DecoGroupBoxRole)),
                                              group),
                 qPrintable(group));
        auto* sizes = qobject_cast<QComboBox*>(editor()->findWidget(CatalogueOrder::DecoSizeBoxRole));
        if (sizes && sizes->currentText() != size)
            QVERIFY2(EditorProducts::chooseEntry(sizes, size), qPrintable(size));
        QCoreApplication::processEvents();
        QVERIFY2(wallFramesProduct() != framed, qPrintable(wallFramesProduct()));
        page = wallFramesPage();
        QVERIFY(page);
        const QString kept = page->frame() ? page->frame()->name() : QString();
        QVERIFY2(kept.isEmpty(), qPrintable(wallFramesProduct() + QStringLiteral(" in ") + kept));
        AppTest::windowShot(QStringLiteral("wall-frames-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

        // Undo, step by step, back to the framed picture in its frame.
        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QVERIFY(undo);
        for (int steps = 0; wallFramesProduct() != framed; ++steps) {
            QVERIFY2(steps < 4 && undo->isEnabled(), qPrintable(wallFramesProduct()));
            undo->trigger();
            QCoreApplication::processEvents();
        }
        page = wallFramesPage();
        QVERIFY(page && page->frame());
        QCOMPARE(page->frame()->name(), wood);
    }
};

ZELK_TEST_MAIN(TestEditorWallDecorationFrames)
#include "tst_editorwalldecorationframes.moc"
