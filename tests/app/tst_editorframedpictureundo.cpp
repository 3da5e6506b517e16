// Changing the framed picture ("Bild im Rahmen") to another wall product
// and size in the product panel, then undoing and redoing through the edit
// menu, as a user does it in the main window on a copy of the demo
// resources: each undo and redo gives back a product together with pages
// and frames of its own shape, the dropped photo survives the product's
// undo, and what the document then holds is the product the window shows.
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductAbstract.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QRect>

namespace {

// The gifts side of the demo start page and its tab with the framed picture.
constexpr int framedUndoGiftsSide = 1;
constexpr int framedUndoGiftsTab = 1;

QComboBox* framedUndoBox(ETRole role)
{
    return qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(role));
}

ETPhotoFunModel* framedUndoModel()
{
    return ETPhotoFunController::instance()->photoFunModel();
}

QString framedUndoProductName()
{
    ETPhotoFunModel* model = framedUndoModel();
    return model && model->product() ? model->product()->name() : QString();
}

ETPhotoFunImage* framedUndoPicture(ETPhotoFunPage* page)
{
    const ETPhotoFunAreaList pictures = page->areas().filterByType(IMAGEAREA);
    return pictures.size() == 1 ? qobject_cast<ETPhotoFunImage*>(pictures.first()) : nullptr;
}

// The shown product's page holds the photo in a frame that covers the
// whole page, whatever the product's shape.
bool framedUndoPhotoFillsPage(ETImage* photo, QString* why)
{
    ETPhotoFunModel* model = framedUndoModel();
    ETPhotoFunPage* page = model ? model->pageListModel()->page(0) : nullptr;
    ETPhotoFunImage* picture = page ? framedUndoPicture(page) : nullptr;
    if (!picture) {
        *why = QStringLiteral("no single picture on %1").arg(framedUndoProductName());
        return false;
    }
    if (picture->image() != photo) {
        *why = QStringLiteral("the photo is gone from %1").arg(framedUndoProductName());
        return false;
    }
    const QRect whole(QPoint(0, 0), page->usableSize());
    if (picture->rect() != whole) {
        *why = QStringLiteral("%1: frame %2x%3 at %4,%5 on a page of %6x%7")
                   .arg(framedUndoProductName())
                   .arg(picture->rect().width())
                   .arg(picture->rect().height())
                   .arg(picture->rect().x())
                   .arg(picture->rect().y())
                   .arg(whole.width())
                   .arg(whole.height());
        return false;
    }
    return true;
}

} // namespace

class TestEditorFramedPictureUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void undoGivesBackProductAndFrameTogether_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("converted");
        QTest::newRow("canvas 60x40") << QStringLiteral("Leinwand") << QStringLiteral("60 x 40 cm")
                                      << QStringLiteral("Leinwand 60x40");
        QTest::newRow("poster 30x45") << QStringLiteral("Deko-Poster") << QStringLiteral("30 x 45 cm")
                                      << QStringLiteral("30x45");
    }

    void undoGivesBackProductAndFrameTogether()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        QFETCH(QString, converted);
        {
            // Leaves the previous row's product unsaved.
            ZelkScriptedRequester scripted;
            if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage)
                AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::showStartTab(framedUndoGiftsSide, framedUndoGiftsTab));
        }
        QVERIFY(AppTest::clickShownTile(QStringLiteral("30x40QV: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QCoreApplication::processEvents();
        const QString original = framedUndoProductName();
        QVERIFY2(original.startsWith(QStringLiteral("Bild im Rahmen")), qPrintable(original));
        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QAction* redo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen"));
        QVERIFY(undo && redo);
        QVERIFY(!undo->isEnabled());

        // A portrait photo dropped onto the frame.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("photos"));
        ETImage* photo = ZelkPhotoGenerator::write(folder, QStringLiteral("hochformat.jpg"),
                                                   ZelkPhotoGenerator::colourfulLandscape(QSize(600, 800)));
        QVERIFY(photo);
        QVERIFY(AppTest::dropPictureOnMiddle(ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(),
                                             framedUndoModel()->pageListModel()->page(0),
                                             photo->absoluteFilePath()));
        QString why;
        QVERIFY2(framedUndoPhotoFillsPage(photo, &why), qPrintable(why));

        // Another product, then another size of it.
        QVERIFY2(CatalogueOrder::chooseByKeys(framedUndoBox(CatalogueOrder::DecoGroupBoxRole), group), qPrintable(group));
        QComboBox* sizes = framedUndoBox(CatalogueOrder::DecoSizeBoxRole);
        if (sizes->currentText() != size)
            QVERIFY2(CatalogueOrder::chooseByKeys(sizes, size), qPrintable(size));
        QCoreApplication::processEvents();
        const QString changed = framedUndoProductName();
        QVERIFY2(changed.contains(converted), qPrintable(changed));
        QVERIFY2(framedUndoPhotoFillsPage(photo, &why), qPrintable(why));
        AppTest::windowShot(QStringLiteral("framed-undo-changed"));

        // Undo, step by step (a choice made by keys converts at every entry
        // passed), back to the framed picture: every step shows a
        // product with a frame of its own shape, and the photo stays.
        int steps = 0;
        while (framedUndoProductName() != original) {
            QVERIFY2(undo->isEnabled(), qPrintable(framedUndoProductName()));
            QVERIFY2(++steps <= 4, qPrintable(framedUndoProductName()));
            undo->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(framedUndoPhotoFillsPage(photo, &why), qPrintable(why));
            AppTest::windowShot(QStringLiteral("framed-undo-%1").arg(steps));
        }
        QVERIFY(undo->isEnabled()); // the drop is still there to undo

        // Redo brings the changed product back, with its own frame.
        for (int i = 0; i < steps; ++i) {
            QVERIFY(redo->isEnabled());
            redo->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(framedUndoPhotoFillsPage(photo, &why), qPrintable(why));
        }
        QCOMPARE(framedUndoProductName(), changed);
        QVERIFY(!redo->isEnabled());
        AppTest::windowShot(QStringLiteral("framed-undo-redone"));
    }
};

ZELK_TEST_MAIN(TestEditorFramedPictureUndo)
#include "tst_editorframedpictureundo.moc"
