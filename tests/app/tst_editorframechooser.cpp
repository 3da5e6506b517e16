// The "Rahmen" dock of the framed picture ("Bild im Rahmen") as a user meets
// it in the main window on a copy of the demo resources against the local
// lab: the dock shows beside the editor and offers the frames the catalogue
// sells for the product; a frame dragged from it onto the page replaces the
// wooden one, undone and done again in one step each; in the cart the
// picture's line is followed by the charge of its frame article, the same
// whichever frame it hangs in. A poster or canvas made from the framed
// picture in the product panel hangs without a frame and is charged none;
// the dock goes with the frames and comes back with them on undo.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "CatalogueOrderSupport.h"
#include "EditorProductsSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplateFrame.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAction>
#include <QComboBox>

namespace {

// The gifts side of the demo start page and its tab with the framed picture.
constexpr int frameChooserGiftsSide = 1;
constexpr int frameChooserGiftsTab = 1;

ETPhotoFunPage* frameChooserPage()
{
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    return model ? model->pageListModel()->page(0) : nullptr;
}

QString frameChooserFrame()
{
    ETPhotoFunPage* page = frameChooserPage();
    return page && page->frame() ? page->frame()->name() : QString();
}

// The names of the frames the "Rahmen" dock's list offers.
QStringList frameChooserOffered()
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Frame_Selection);
    auto* list = dock ? dock->findChild<ETTemplateListView*>() : nullptr;
    auto* frames = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    QStringList names;
    for (int row = 0; frames && row < frames->rowCount(); ++row) {
        if (ETTemplate* frame = frames->templateAt(frames->index(row, 0)))
            names << frame->name();
    }
    names.sort();
    return names;
}

// The framed picture opened anew from its start tile.
bool frameChooserOpenFramedPicture()
{
    ETOrderGroup::instance()->removeAll();
    {
        ZelkScriptedRequester scripted;
        if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
            AppTest::scriptLeavingEditor(scripted);
        if (!AppTest::showStartTab(frameChooserGiftsSide, frameChooserGiftsTab))
            return false;
    }
    return AppTest::clickShownTile(QStringLiteral("30x40QV: normal"))
        && ETApplicationController::instance()->currentModeID() == ProgramModeEditor;
}

} // namespace

class TestEditorFrameChooser : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

    void framedPictureChoosesItsFrame_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("wood kept") << QString();
        QTest::newRow("silver aluminium") << QStringLiteral("Alu Silber");
        QTest::newRow("white plastic") << QStringLiteral("Kunststoff Weiß");
    }

    // The dock, the frame dropped from it, undo and redo, and the cart.
    void framedPictureChoosesItsFrame()
    {
        QFETCH(QString, frame);
        QVERIFY(frameChooserOpenFramedPicture());
        QCOMPARE(frameChooserFrame(), QStringLiteral("Holz Natur"));
        ETDockWidgetManager* docks = ETDockWidgetManager::instance();
        QVERIFY2(!docks->dockWidget(Frame_Selection)->isHidden(), "the \"Rahmen\" dock does not show");
        docks->dockWidget(Frame_Selection)->raise();
        QTRY_COMPARE(frameChooserOffered(),
                     (QStringList{QStringLiteral("Alu Schwarz"), QStringLiteral("Alu Silber"), QStringLiteral("Holz Natur"),
                                  QStringLiteral("Holz Weiß"), QStringLiteral("Kunststoff Weiß")}));
        AppTest::windowShot(QStringLiteral("frame-chooser-dock"));

        if (!frame.isEmpty()) {
            QString why;
            QVERIFY2(CatalogueOrder::dropFrame(frameChooserPage(), frame, &why), qPrintable(why));
            AppTest::windowShot(QStringLiteral("frame-chooser-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
            // One step each way.
            QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
            QAction* redo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen"));
            QVERIFY(undo && redo);
            QVERIFY(undo->isEnabled());
            undo->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(frameChooserFrame(), QStringLiteral("Holz Natur"));
            QVERIFY(redo->isEnabled());
            redo->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(frameChooserFrame(), frame);
        }

        // The cart: the picture's line, then its frame at the frame
        // article's price, in the total.
        QVERIFY(EditorProducts::dropPhoto(m_pictures.at(0)));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        QVERIFY(summary);
        QTRY_VERIFY(summary->isVisible());
        const QString text = summary->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        const qsizetype at = lines.indexOf(QStringLiteral("Bild im Rahmen 30x40"));
        QVERIFY2(at >= 0, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Bilderrahmen 30x40")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("15,00 €")), qPrintable(text));
        const QList<int> positions = CartOrders::amountsAfter(text, QStringLiteral("Gesamtpreis:"));
        const QList<int> handling = CartOrders::amountsAfter(text, QStringLiteral("Bearbeitungspauschale:"));
        QCOMPARE(positions.size(), 1);
        QCOMPARE(handling.size(), 1);
        const int fees = CartOrders::sum(CartOrders::amountsAfter(text, QStringLiteral("Gebühr für Zahlverfahren:")));
        QCOMPARE(positions.first() - handling.first() - fees, 1999 + 1500);
        AppTest::windowShot(QStringLiteral("frame-chooser-cart-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    void otherWallProductHasNoFrame_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("cartName");
        QTest::addColumn<int>("price");
        QTest::newRow("poster 20x30") << QStringLiteral("Deko-Poster") << QStringLiteral("20 x 30 cm")
                                      << QStringLiteral("Poster 20x30") << 499;
        QTest::newRow("canvas 30x30") << QStringLiteral("Leinwand") << QStringLiteral("30 x 30 cm")
                                      << QStringLiteral("Leinwand 30x30") << 2999;
    }

    // The framed picture in another frame turned into a poster or canvas:
    // the page hangs without a frame, the dock offers none, and the cart
    // charges the product alone.
    void otherWallProductHasNoFrame()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        QFETCH(QString, cartName);
        QFETCH(int, price);
        QVERIFY(frameChooserOpenFramedPicture());
        QString why;
        QVERIFY2(CatalogueOrder::dropFrame(frameChooserPage(), QStringLiteral("Alu Schwarz"), &why), qPrintable(why));
        auto* editor = ETPhotoFunController::instance();
        QVERIFY2(CatalogueOrder::chooseByKeys(qobject_cast<QComboBox*>(editor->findWidget(CatalogueOrder::DecoGroupBoxRole)),
                                              group),
                 qPrintable(group));
        auto* sizes = qobject_cast<QComboBox*>(editor->findWidget(CatalogueOrder::DecoSizeBoxRole));
        if (sizes && sizes->currentText() != size)
            QVERIFY2(CatalogueOrder::chooseByKeys(sizes, size), qPrintable(size));
        QCoreApplication::processEvents();
        const QString made = editor->photoFunModel()->productType().name();
        QCOMPARE(frameChooserFrame(), QString());
        QTRY_COMPARE(frameChooserOffered(), QStringList());
        ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Frame_Selection);
        QVERIFY2(dock->isHidden(), "the \"Rahmen\" dock shows beside a product without frames");
        AppTest::windowShot(QStringLiteral("frame-chooser-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

        // Back to the framed picture and forth again: the dock comes and goes
        // with it.
        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QAction* redo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen"));
        QVERIFY(undo && redo);
        for (int steps = 0; editor->photoFunModel()->productType().name() != QLatin1String("30x40QV"); ++steps) {
            QVERIFY(steps < 4 && undo->isEnabled());
            undo->trigger();
            QCoreApplication::processEvents();
        }
        QCOMPARE(frameChooserFrame(), QStringLiteral("Alu Schwarz"));
        QVERIFY(!dock->isHidden());
        for (int steps = 0; editor->photoFunModel()->productType().name() != made; ++steps) {
            QVERIFY(steps < 4 && redo->isEnabled());
            redo->trigger();
            QCoreApplication::processEvents();
        }
        QCOMPARE(frameChooserFrame(), QString());
        QVERIFY(dock->isHidden());

        QVERIFY(EditorProducts::dropPhoto(m_pictures.at(0)));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        QVERIFY(summary);
        QTRY_VERIFY(summary->isVisible());
        const QString text = summary->toPlainText();
        QVERIFY2(text.split(QLatin1Char('\n')).contains(cartName), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Bild im Rahmen")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Bilderrahmen")), qPrintable(text));
        const QList<int> positions = CartOrders::amountsAfter(text, QStringLiteral("Gesamtpreis:"));
        const QList<int> handling = CartOrders::amountsAfter(text, QStringLiteral("Bearbeitungspauschale:"));
        QCOMPARE(positions.size(), 1);
        QCOMPARE(handling.size(), 1);
        const int fees = CartOrders::sum(CartOrders::amountsAfter(text, QStringLiteral("Gebühr für Zahlverfahren:")));
        QCOMPARE(positions.first() - handling.first() - fees, price);
    }
};

ZELK_TEST_MAIN(TestEditorFrameChooser)
#include "tst_editorframechooser.moc"
