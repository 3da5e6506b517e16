// An online order confirmed by the lab, through the main window against the
// local lab: while the wizard's last page shows the confirmation, the cart
// file kept for the next start no longer holds the ordered book, so a
// program ended there is not offered it again; after the wizard the file is
// gone.
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETOrderWizard.h"
#include "ETXMLFileReaders.h"

#include <QFileInfo>
#include <QTimer>

class TestConfirmedOrderCart : public QObject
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

    // While the last page confirms the order, the saved cart no longer
    // holds it: a program ended there is not offered the ordered book at
    // its next start.
    void theConfirmedOrderLeavesTheSavedCart()
    {
        if (ETOrderGroup::instance()->isEmpty())
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QString cartFile = ETOrderSaver::lastOrderFile().absoluteFilePath();
        const auto savedLines = [&cartFile] {
            return readXmlFile(QFileInfo(cartFile)).elementsByTagName(QStringLiteral("printfun")).size();
        };
        QTRY_COMPARE(savedLines(), 1);
        int linesAtConfirmation = -1;
        const QString failed = OrderEndToEnd::orderToTheEnd(180000, [&](ETOrderWizard*, const QString& page) {
            if (page == QLatin1String("NetFinal"))
                linesAtConfirmation = QFileInfo::exists(cartFile) ? savedLines() : 0;
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(linesAtConfirmation, 0);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QTRY_VERIFY(!QFileInfo::exists(cartFile));
    }
};

ZELK_TEST_MAIN(TestConfirmedOrderCart)
#include "tst_confirmedordercart.moc"
