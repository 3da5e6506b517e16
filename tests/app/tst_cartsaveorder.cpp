// The cart's "(Speichern)" of a prints order, as a user saves it: the file
// chooser opens in the folder used last with no name typed (the folder's
// own name was offered as the file's), and a name typed without ".qpt" is
// saved with it, so that "Datei > Öffnen" lists the saved order again.
#include "CartOrdersSupport.h"
#include "CatalogueOrderSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"

#include <QFileInfo>

class TestCartSaveOrder : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
    }

    void cleanup() { m_bench.tidyUp(); }

    void savedOrderGetsItsSuffix()
    {
        CatalogueOrder::Row prints;
        for (const CatalogueOrder::Row& row : CatalogueOrder::rows()) {
            if (row.name == QLatin1String("Standard-Fotos"))
                prints = row;
        }
        QString why;
        QVERIFY2(m_bench.make(prints, &why), qPrintable(why));
        QVERIFY2(m_bench.intoCart(prints, &why), qPrintable(why));

        const QString folder = ZelkTest::makeTempDir(QStringLiteral("saved"));
        ETConfigGeneral::instance()->setLastDataDirectory(folder);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(folder + QStringLiteral("/bestellung"));
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#saveorder-")));
        QTRY_VERIFY(scripted.count() >= 1);
        const ZelkScriptedRequester::Request asked = scripted.requests().first();
        QCOMPARE(asked.kind, ZelkScriptedRequester::Request::SaveFile);
        QVERIFY2(asked.selectedFile.isEmpty() || !QFileInfo(asked.selectedFile).isDir(), qPrintable(asked.selectedFile));
        QTRY_VERIFY(QFileInfo::exists(folder + QStringLiteral("/bestellung.qpt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/bestellung")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestCartSaveOrder)
#include "tst_cartsaveorder.moc"
