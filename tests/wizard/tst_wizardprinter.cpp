// Printing a wizard text: the chosen printer receives the document, a
// cancelled choice prints nothing.
#include "ZelkTest.h"

#include "ETWizardPrinter.h"

#include <QFile>
#include <QPrinter>
#include <QTextDocument>

// Replaces the printer chooser, so the test decides which printer print() gets. One test returns a
// printer writing to a PDF file and looks at that file; the other returns none.
class TestWizardPrinter : public QObject
{
    Q_OBJECT

private slots:
    // The choosers refer to local variables of their test and must not outlive it.
    void cleanup() { ETWizardPrinter::setPrinterChooser(nullptr); }

    void printsToTheChosenPrinter()
    {
        const QString pdf = ZelkTest::makeTempDir(QStringLiteral("print")) + QStringLiteral("/out.pdf");
        // A value that is neither null nor the parent, so the comparison below proves that the
        // chooser ran. It is not dereferenced.
        QWidget* askedParent = reinterpret_cast<QWidget*>(1);
        QWidget parent;
        ETWizardPrinter::setPrinterChooser([&](QWidget* p) {
            askedParent = p;
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        QTextDocument document;
        document.setHtml(QStringLiteral("<p>Allgemeine Geschäftsbedingungen</p>"));
        QVERIFY(ETWizardPrinter::print(document, &parent));
        QCOMPARE(askedParent, &parent);
        const QByteArray written = ZelkTest::readFile(pdf);
        QVERIFY(written.startsWith("%PDF"));
        QVERIFY(written.size() > 500);
    }

    void cancelledChooserPrintsNothing()
    {
        int asked = 0;
        ETWizardPrinter::setPrinterChooser([&](QWidget*) {
            ++asked;
            // An empty pointer stands for a cancelled choice: print() returns false and does not
            // ask again.
            return std::unique_ptr<QPrinter>();
        });
        QTextDocument document;
        document.setPlainText(QStringLiteral("Text"));
        QVERIFY(!ETWizardPrinter::print(document, nullptr));
        QCOMPARE(asked, 1);
    }
};

ZELK_TEST_MAIN(TestWizardPrinter)
#include "tst_wizardprinter.moc"
