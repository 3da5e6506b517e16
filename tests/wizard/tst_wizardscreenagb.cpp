// The terms page of the lab's own edition: where the terms come from, the
// tick the sign-on options ask for or waive, printing and saving them, and
// a terms text that names a local picture.
#include "DemoResources.h"
#include "LoginTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETOrderWizard.h"
#include "ETWizardPrinter.h"
#include "ETWizardScreenAGB.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A picture of 40 x 30 pixels that terms texts may name.
QString agbScreenTestPicture()
{
    // The size is what gives a loaded picture away: termsLoadNoLocalFiles expects 1 x 1 from the
    // page, so 40 x 30 there would mean the file was read.
    const QString path = ZelkTest::makeTempDir(QStringLiteral("picture")) + QStringLiteral("/geheim.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // An empty string reports that the PNG could not be written. The caller checks for it first,
    // since terms naming a file that does not exist would pass the picture test without proving
    // anything.
    return picture.save(path) ? path : QString();
}

} // namespace

// Each test sets up the terms file and the sign-on options first and builds its Wizard afterwards,
// because the page already holds its text once it is constructed. init() puts file and options
// back, so the tests do not depend on their order.
class TestWizardScreenAGB : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Path of the terms file in the working copy. Tests overwrite or delete it, and init()
    // restores it from the source folder.
    QString m_agb;

    // The terms page on the order branch, then a plain page.
    struct Wizard
    {
        // Held by value, so it lives exactly as long as the struct. The page pointer below is
        // meant for use within that time.
        ETOrderWizard wizard;
        ETWizardScreenAGB* agb = nullptr;
        Wizard()
        {
            // Both flags are needed for the page to count as appropriate, as
            // appliesOnTheOrderBranch shows by taking them away again.
            wizard.setLoginPath(true);
            wizard.setOrderBranch(true);
            agb = new ETWizardScreenAGB(&wizard);
            wizard.addScreen(agb);
            // The second page gives the terms page something to go on to, so that the state of the
            // next button depends on the tick and not on being the last page.
            wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("after")));
        }
        QCheckBox* box() const { return agb->acceptBox(); }
        bool nextEnabled() const { return wizard.nextButton()->isEnabled(); }
    };

private slots:
    void initTestCase()
    {
        // The tests work on a copy, because they rewrite and delete the terms file.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        m_agb = m_resources + QStringLiteral("/keyaccount/agb.txt");
        QVERIFY(QFile::exists(m_agb));
    }

    void init()
    {
        // Empty attributes take back what an earlier test set, such as showAGBCheckbox='no', which
        // would otherwise leave the box hidden and ticked.
        QVERIFY(LoginTest::useSignOn(m_resources, QString()));
        // QFile::copy does not overwrite an existing file, so the old one has to go first. The
        // result is ignored because the "missing" row has already deleted it.
        QFile::remove(m_agb);
        QVERIFY(QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/keyaccount/agb.txt"), m_agb));
    }

    // The choosers set by the tests capture local variables by reference, so they must not outlive
    // the test. Qt Test calls cleanup() even when a check has ended the test early.
    void cleanup() { ETWizardPrinter::setPrinterChooser(nullptr); }

    // The edition's file, read as UTF-8; without it a notice, and the tick
    // is still asked for.
    void termsFromTheResources_data()
    {
        // An empty value keeps the demo terms, "-" deletes the file, and anything else becomes its
        // new content.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("demo terms") << QByteArray() << QStringLiteral("§ 1 Geltungsbereich");
        QTest::newRow("umlauts") << QStringLiteral("<p>Rücktritt, Größe, Gebühr: ÄÖÜ ß</p>").toUtf8()
                                 << QStringLiteral("Rücktritt, Größe, Gebühr: ÄÖÜ ß");
        QTest::newRow("missing") << QByteArray("-") << QStringLiteral("Keine Allgemeinen Geschäftsbedingungen gefunden.");
    }
    void termsFromTheResources()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        if (file == "-")
            QVERIFY(QFile::remove(m_agb));
        else if (!file.isEmpty())
            QVERIFY(ZelkTest::writeFile(m_agb, file));
        // Built only after the file is in its final state. The text is checked before show(), so
        // it has to be there from construction on.
        Wizard w;
        QVERIFY2(w.agb->termsView()->toPlainText().contains(shown), qPrintable(w.agb->termsView()->toPlainText()));
        QVERIFY(w.agb->termsView()->isReadOnly());
        // isVisible() is false for a child as long as its window is hidden, so the box can be
        // judged only after this.
        w.wizard.show();
        QVERIFY(w.box()->isVisible());
        QVERIFY(!w.box()->isChecked());
        QVERIFY(!w.nextEnabled());
        QTest::mouseClick(w.box(), Qt::LeftButton);
        QVERIFY(w.nextEnabled());
    }

    void tickWaivedBySignOnOptions()
    {
        // Replaces the empty options set by init(), and must come before the page is built.
        QVERIFY(LoginTest::useSignOn(m_resources, QStringLiteral("showAGBCheckbox='no'")));
        Wizard w;
        w.wizard.show();
        QVERIFY(!w.box()->isVisible());
        // The hidden box is ticked all the same, which keeps the rule "next needs the tick" valid
        // without a click from the user.
        QVERIFY(w.box()->isChecked());
        QVERIFY(w.nextEnabled());
    }

    // Only on the order branch (logged in, password not forgotten).
    void appliesOnTheOrderBranch()
    {
        Wizard w;
        QVERIFY(w.agb->appropriate());
        // Takes the order branch away while the login path stays on.
        w.wizard.setPasswordForgotten(true);
        w.wizard.setOrderBranch(false);
        QVERIFY(!w.agb->appropriate());
        // Puts the first two flags back, so that the last check depends on the missing login path
        // alone.
        w.wizard.setPasswordForgotten(false);
        w.wizard.setOrderBranch(true);
        w.wizard.setLoginPath(false);
        QVERIFY(!w.agb->appropriate());
    }

    void saveWritesUtf8Html()
    {
        QVERIFY(ZelkTest::writeFile(m_agb, QStringLiteral("<p>Kündigung binnen 14 Tagen</p>").toUtf8()));
        const QString target = ZelkTest::makeTempDir(QStringLiteral("save")) + QStringLiteral("/agb.html");
        // The answers are used up in order: the first click on the save button is cancelled, the
        // second gets the target file.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::cancel() << ZelkScriptedRequester::Answer::file(target);
        Wizard w;
        w.wizard.show();
        QToolButton* save = ZelkTest::buttonWithText<QToolButton>(w.agb->widget(), QStringLiteral("AGB Speichern"));
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Save as..."));
        QCOMPARE(scripted.lastRequest().filter, QStringLiteral("HTML-Files (*.htm *.html);;All Files (*)"));
        // A cancelled dialog must leave no file behind, not even an empty one.
        QVERIFY(!QFile::exists(target));

        QTest::mouseClick(save, Qt::LeftButton);
        // Decoding the raw bytes as UTF-8 proves the encoding: the "ü" of "Kündigung" comes back
        // only if it was written that way. The check for "utf-8" further down covers the
        // declaration inside the HTML.
        const QString written = QString::fromUtf8(ZelkTest::readFile(target));
        QVERIFY2(written.contains(QStringLiteral("Kündigung binnen 14 Tagen")), qPrintable(written));
        QVERIFY(written.contains(QStringLiteral("<html")));
        QVERIFY(written.contains(QStringLiteral("utf-8"), Qt::CaseInsensitive));
        QVERIFY(scripted.errors().isEmpty());
    }

    // Printing goes through the printer chooser: a PDF when it answers a
    // printer, nothing when it is cancelled.
    void printThroughTheChooser()
    {
        const QString pdf = ZelkTest::makeTempDir(QStringLiteral("print")) + QStringLiteral("/agb.pdf");
        int asked = 0;
        bool cancel = true;
        // The lambda captures by reference, so setting cancel to false later changes the answer of
        // the chooser already installed, and asked counts the calls across both clicks.
        ETWizardPrinter::setPrinterChooser([&](QWidget* parent) {
            ++asked;
            // A null pointer stands for a cancelled choice. It is also the answer to a call with a
            // parent widget, so the second click yields a PDF only if the page asks without a
            // parent.
            if (parent || cancel)
                return std::unique_ptr<QPrinter>();
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        Wizard w;
        w.wizard.show();
        QToolButton* print = ZelkTest::buttonWithText<QToolButton>(w.agb->widget(), QStringLiteral("AGB Drucken"));
        QVERIFY(print);
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(pdf));
        cancel = false;
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(asked, 2);
        // A PDF file begins with this signature, so the check tells a finished document from an
        // empty or foreign file.
        QVERIFY(ZelkTest::readFile(pdf).startsWith("%PDF"));
    }

    // A picture named by the terms is not read from disk, neither for the
    // page nor for printing.
    void termsLoadNoLocalFiles()
    {
        const QString picture = agbScreenTestPicture();
        QVERIFY(!picture.isEmpty());
        QVERIFY(ZelkTest::writeFile(m_agb, QStringLiteral("<p>AGB</p><img src=\"%1\"><img src=\"file://%1\">")
                                               .arg(picture)
                                               .toUtf8()));
        const QString pdf = ZelkTest::makeTempDir(QStringLiteral("printpicture")) + QStringLiteral("/agb.pdf");
        ETWizardPrinter::setPrinterChooser([&](QWidget*) {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        Wizard w;
        w.wizard.show();
        // Rendering the page makes the text layout ask for its pictures, so an attempt to load
        // them would have happened before the checks.
        w.wizard.grab();
        w.agb->printAGB();
        QVERIFY(QFile::exists(pdf));
        QTextDocument* document = w.agb->termsView()->document();
        for (const QString& name : {picture, QStringLiteral("file://") + picture}) {
            const QVariant seen = document->resource(QTextDocument::ImageResource, QUrl(name));
            // The document may hold the picture as a pixmap or as an image, so the size is taken
            // from whichever type is there. 40 x 30 would be the real file, and a missing resource
            // gives a null image of 0 x 0, which fails as well.
            const QSize size = seen.typeId() == QMetaType::QPixmap ? seen.value<QPixmap>().size()
                                                                     : seen.value<QImage>().size();
            QCOMPARE(size, QSize(1, 1));
        }
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
ZELK_TEST_MAIN(TestWizardScreenAGB)
#include "tst_wizardscreenagb.moc"
