// Every product tile of the demo start page opens the product its name
// promises: the editor shows a product type of the tile's format, the
// catalogue's article for that type (the cart line) carries the tile's
// name, and the type's identifier, which the project file hands to the lab
// as "fotobooksize", names the same product.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProductCalendar.h"
#include "ETProductFotoBook.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"

#include <QSize>

class TestStartPageTileProducts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // The assistant's own questions are another test's.
        ETConfigEditor::instance()->setEnableAssistant(false);
    }

    void tileOpensTheProductItNames_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("identifier");
        // "hoch", "quer" or "quadratisch": the shape of a page.
        QTest::addColumn<QString>("shape");
        QTest::newRow("Fotobuch A4") << 0 << 0 << QStringLiteral("Fotobuch A4") << QStringLiteral("BKQ6")
                                     << QStringLiteral("A4") << QStringLiteral("hoch");
        QTest::newRow("Fotobuch A5") << 0 << 0 << QStringLiteral("Fotobuch A5") << QStringLiteral("BKQ7")
                                     << QStringLiteral("A5") << QStringLiteral("hoch");
        QTest::newRow("Fotobuch 21x21") << 0 << 0 << QStringLiteral("Fotobuch 21x21") << QStringLiteral("BKQ8")
                                        << QStringLiteral("21x21cm") << QStringLiteral("quadratisch");
        QTest::newRow("Fotobuch A4 quer") << 0 << 0 << QStringLiteral("Fotobuch A4 quer") << QStringLiteral("BKQ13")
                                          << QStringLiteral("A4-QUER-HARDCOVER") << QStringLiteral("quer");
        QTest::newRow("Wandkalender A4 hoch") << 1 << 0 << QStringLiteral("Wandkalender A4 hoch")
                                              << QStringLiteral("YRQ8") << QStringLiteral("WANDKALENDER_HOCH")
                                              << QStringLiteral("hoch");
        QTest::newRow("Tischkalender") << 1 << 0 << QStringLiteral("Tischkalender") << QStringLiteral("YRQ9")
                                       << QStringLiteral("TISCHKALENDER") << QStringLiteral("quer");
    }
    void tileOpensTheProductItNames()
    {
        QFETCH(int, side);
        QFETCH(int, tab);
        QFETCH(QString, tile);
        QFETCH(QString, code);
        QFETCH(QString, identifier);
        QFETCH(QString, shape);
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::showStartTab(side, tab));
        }
        {
            ZelkScriptedRequester scripted;
            QVERIFY2(AppTest::clickShownTile(code + QStringLiteral(": normal")), qPrintable(tile));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(model);
        const ETProductType type = model->productType();
        QCOMPARE(type.name(), code);

        // The page's shape is the tile's.
        const QSize page = type.usablePrintSize(NORMALPAGE);
        QVERIFY2(page.isValid(), qPrintable(code));
        const QString pageShape = page.width() == page.height() ? QStringLiteral("quadratisch")
                                  : page.width() > page.height() ? QStringLiteral("quer")
                                                                 : QStringLiteral("hoch");
        QCOMPARE(pageShape, shape);

        // The article of the cart line carries the tile's name.
        ETProductRegistry* registry = ETProductRegistry::instance();
        ETProductAbstract* article = nullptr;
        if (type.productKind() == ProductKindCalendar)
            article = registry->calendarProduct(type);
        else
            article = registry->fotoBookProduct(type);
        QVERIFY2(article, qPrintable(code));
        QVERIFY2(article->name() == tile || article->name().startsWith(tile + QLatin1Char(' ')),
                 qPrintable(QStringLiteral("tile \"%1\", article \"%2\"").arg(tile, article->name())));

        // What the lab is told the product is.
        QCOMPARE(type.toString(), identifier);
    }
};

ZELK_TEST_MAIN(TestStartPageTileProducts)
#include "tst_startpagetileproducts.moc"
