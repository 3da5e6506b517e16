// The final page of the online and CD-by-mail orders: only "Fertig" is left,
// the confirmation of the cart is shown, and "Drucken" prints it only when
// the printer chooser was accepted.
#include "DemoResources.h"
#include "WizardTestScreen.h"
#include "ZelkTest.h"

#include "ETOrderRichTextBuilder.h"
#include "ETLabSession.h"
#include "ETOrderWizard.h"
#include "ETWizardPrinter.h"
#include "ETWizardScreenNetFinal.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>

#include <memory>

// Checks what the user can see and do on the last page of an order wizard. Tests that need a shown
// page build the Wizard helper, which leaves the wizard open on that page, while the branch test
// only questions a screen that is never shown. The printer chooser is shared by all tests through
// ETWizardPrinter, so cleanup() takes it back after each of them.
class TestNetFinal : public QObject
{
    Q_OBJECT

    // A plain page, then the final page, on the order branch.
    struct Wizard
    {
        ETOrderWizard wizard;
        WizardTest::Screen* before = nullptr;
        ETWizardScreenNetFinal* screen = nullptr;
        Wizard()
        {
            wizard.setLoginPath(true);
            wizard.setOrderBranch(true);
            before = new WizardTest::Screen(&wizard, QStringLiteral("before"));
            wizard.addScreen(before);
            screen = new ETWizardScreenNetFinal(&wizard);
            wizard.addScreen(screen);
            wizard.show();
            wizard.next();
        }
    };

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    // Runs even when a check ended the test early. The chooser set below holds references to
    // locals of its test, so it must not outlive that test.
    void cleanup() { ETWizardPrinter::setPrinterChooser(nullptr); }

    void onlyFinishIsLeftAndTheConfirmationShows()
    {
        Wizard w;
        QCOMPARE(w.wizard.currentScreen(), w.screen);
        QVERIFY(w.screen->isFinal());
        QVERIFY(w.wizard.finishButton()->isVisible());
        QVERIFY(w.wizard.finishButton()->isEnabled());
        QCOMPARE(w.wizard.finishButton()->text(), QStringLiteral("Fertig"));
        QVERIFY(!w.wizard.nextButton()->isVisible());
        QVERIFY(!w.wizard.backButton()->isVisible());
        QVERIFY(!w.wizard.cancelButton()->isVisible());
        ETOrderRichTextBuilder builder;
        QTextBrowser expected;
        // Sent through a browser as well, so both sides lose their markup in the same way before
        // they are compared.
        expected.setHtml(builder.confirmationText(w.wizard.labSession()->orderIDsByKeyAccount()));
        // Two empty texts would compare equal and prove nothing.
        QVERIFY(!expected.toPlainText().isEmpty());
        QCOMPARE(w.screen->browser()->toPlainText(), expected.toPlainText());
        // "Fertig" ends the wizard; the page before is never shown again.
        w.wizard.finishButton()->click();
        QCOMPARE(w.wizard.result(), int(QDialog::Accepted));
        // The one showing is the one from wizard.show(), before next() moved on.
        QCOMPARE(w.before->count(QStringLiteral("atShow")), 1);
    }

    void theFinalPageAppliesOnlyToTheOrderBranch()
    {
        ETOrderWizard wizard;
        ETWizardScreenNetFinal screen(&wizard);
        QVERIFY(!screen.appropriate());
        wizard.setLoginPath(true);
        // The login path with a forgotten password is still not enough; only the order branch
        // makes the page apply.
        wizard.setPasswordForgotten(true);
        QVERIFY(!screen.appropriate());
        wizard.setOrderBranch(true);
        QVERIFY(screen.appropriate());
    }

    void printingNeedsAnAcceptedChooser_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cancelled") << false;
        QTest::newRow("accepted") << true;
    }
    void printingNeedsAnAcceptedChooser()
    {
        QFETCH(bool, accepted);
        const QString pdf = ZelkTest::makeTempDir(QStringLiteral("print")) + QStringLiteral("/bon.pdf");
        int asked = 0;
        ETWizardPrinter::setPrinterChooser([&](QWidget*) -> std::unique_ptr<QPrinter> {
            ++asked;
            // A null printer stands for the cancelled chooser.
            if (!accepted)
                return nullptr;
            // Printing into a PDF file needs no real printer and leaves a file to look for.
            auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        Wizard w;
        w.screen->printButton()->click();
        // Holds for both rows, so a missing file in the cancelled row can't come from a button
        // that did nothing.
        QCOMPARE(asked, 1);
        QCOMPARE(QFile::exists(pdf), accepted);
        if (accepted)
            QVERIFY(ZelkTest::readFile(pdf).startsWith("%PDF"));
    }
};

ZELK_TEST_MAIN(TestNetFinal)
#include "tst_netfinal.moc"
