// The last page of an online order as a new customer meets it, offscreen,
// against the local lab: a photo book and a desk calendar (two orders of two
// key accounts) ordered for pick-up through every page of the wizard. The
// last page confirms each order with the lab's order number (one of its
// own for each), its products and its value, which is the order's
// "Gesamtpreis" on the cart page;
// "Drucken" prints that text, and Return, even on "Drucken", finishes the
// wizard with "Fertig". The order logs no noise. Screenshots of the pages
// when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETPDFPrinter.h"
#include "ETWizardPrinter.h"
#include "ETWizardScreenNetFinal.h"

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBrowser>

#include <algorithm>
#include <memory>

namespace {

// The text of a PDF file as pdftotext reads it; empty without pdftotext.
QString orderConfirmationPdfText(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestOrderConfirmation : public QObject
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
    }

    void cleanup() { ETWizardPrinter::setPrinterChooser(nullptr); }

    void theLastPageConfirmsEveryOrderAndReturnFinishes()
    {
        ZelkTest::MessageRecorder log;
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(0, 4)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        // What the cart page says each order costs.
        QList<int> billed = CartOrders::amountsAfter(CartOrders::summary()->toPlainText(), QStringLiteral("Gesamtpreis:"));
        QCOMPARE(billed.size(), 2);

        const QString pdf = ZelkTest::makeTempDir(QStringLiteral("print")) + QStringLiteral("/bestaetigung.pdf");
        int printed = 0;
        ETWizardPrinter::setPrinterChooser([&](QWidget*) {
            ++printed;
            auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 120000;
        QString confirmation;
        int resultAfterReturn = -1;
        driver.onPage = [&](ETOrderWizard* wizard, const QString& page) {
            AppTest::shot(wizard, QStringLiteral("confirmation-") + page);
            auto* last = qobject_cast<ETWizardScreenNetFinal*>(wizard->currentScreen());
            if (!last)
                return;
            confirmation = last->browser()->toPlainText();
            QTest::mouseClick(last->printButton(), Qt::LeftButton);
            // Return where the focus is after printing: on "Drucken".
            QTest::keyClick(last->printButton(), Qt::Key_Return);
            resultAfterReturn = wizard->isVisible() ? -1 : wizard->result();
        };
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // Every order: the lab's number, its products and its value.
        QCOMPARE(confirmation.count(QStringLiteral("Auftragsnummer:")), 2);
        // Each order its own number: the two can be told apart.
        QStringList numbers;
        static const QRegularExpression numberPattern(QStringLiteral("Auftragsnummer:\\s*(\\S+)"));
        for (auto match = numberPattern.globalMatch(confirmation); match.hasNext();)
            numbers << match.next().captured(1);
        QCOMPARE(numbers.size(), 2);
        QVERIFY2(numbers.at(0) != numbers.at(1), qPrintable(numbers.join(QLatin1Char(' '))));
        QVERIFY2(numbers.contains(QStringLiteral("A-1")) && numbers.contains(QStringLiteral("A-2")),
                 qPrintable(numbers.join(QLatin1Char(' '))));
        QCOMPARE(confirmation.count(QStringLiteral("Bestellte Produkte:")), 2);
        QVERIFY2(confirmation.contains(QStringLiteral("1 x Fotobuch A4 Hardcover 24 Seiten")), qPrintable(confirmation));
        QVERIFY2(confirmation.contains(QStringLiteral("1 x Tischkalender")), qPrintable(confirmation));
        QList<int> confirmed = CartOrders::amountsAfter(confirmation, QStringLiteral("Auftragswert:"));
        std::sort(billed.begin(), billed.end());
        std::sort(confirmed.begin(), confirmed.end());
        QCOMPARE(confirmed, billed);

        // "Drucken" printed that text once; Return on it finished instead.
        QCOMPARE(printed, 1);
        const QString paper = orderConfirmationPdfText(pdf);
        if (!paper.isEmpty()) {
            QCOMPARE(paper.count(QStringLiteral("Auftragsnummer:")), 2);
            QVERIFY2(paper.contains(QStringLiteral("Tischkalender")), qPrintable(paper));
        }
        QCOMPARE(resultAfterReturn, int(QDialog::Accepted));
        // An accepted order: the cart is empty and the start page shows.
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);

        // The order's log holds no noise: no lone letters of a drop, no
        // template short of a value, no customer field that no page reads.
        const QStringList lines = log.messages();
        QVERIFY(!lines.contains(QStringLiteral("A")));
        for (const QString& noise : {QStringLiteral("QString::arg"), QStringLiteral("Feld nicht gefunden")})
            QVERIFY2(!log.contains(noise), qPrintable(noise));
    }
};

ZELK_TEST_MAIN(TestOrderConfirmation)
#include "tst_orderconfirmation.moc"
