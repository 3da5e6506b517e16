// The terms page of the generic retail-partner edition: it shows the terms
// of the current partner, not the edition's file, and those terms (which
// come from the network) cannot make the page read local files.
#include "DemoResources.h"
#include "WizardTestScreen.h"
#include "ZelkTest.h"

#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETOrderWizard.h"
#include "ETWizardScreenAGB.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextEdit>

// The edition is switched to the generic one once for the whole run, and the test then gives the
// current partner its own terms before the page is built.
class TestWizardScreenAGBPartner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        // The existing file has to be removed first, because QFile::copy does not overwrite.
        QFile::remove(resources + QStringLiteral("/keyaccount.xml"));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/genericcontroller/keyaccount.xml")),
                            resources + QStringLiteral("/keyaccount.xml")));
        // Asked only after keyaccount.xml has been exchanged, so the answer reflects the generic
        // configuration.
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        // The test writes its terms into the current partner, so one has to exist before it runs.
        ETGenericKeyAccountController::instance()->initDefaultPartner();
        QVERIFY(ETGenericKeyAccountController::instance()->currentPartner());
    }

    void partnerTermsWithoutLocalFiles()
    {
        const QString picture = ZelkTest::makeTempDir(QStringLiteral("picture")) + QStringLiteral("/intern.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        // Set before the page is constructed, like the terms file in the tests of the other
        // edition.
        ETGenericKeyAccountController::instance()->currentPartner()->setTerms(
            QStringLiteral("<h1>AGB des Händlers – gültig ab März</h1><img src=\"%1\">").arg(picture));

        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        auto* agb = new ETWizardScreenAGB(&wizard);
        wizard.addScreen(agb);
        wizard.show();
        // Rendering makes the layout ask for the picture before its size is checked.
        wizard.grab();
        const QString shown = agb->termsView()->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("AGB des Händlers – gültig ab März")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Geltungsbereich"))); // not the edition's file
        const QVariant seen = agb->termsView()->document()->resource(QTextDocument::ImageResource, QUrl(picture));
        // 1 x 1 instead of the 40 x 30 of the saved picture shows that the file was not read.
        const QSize size = seen.typeId() == QMetaType::QPixmap ? seen.value<QPixmap>().size() : seen.value<QImage>().size();
        QCOMPARE(size, QSize(1, 1));
    }
};

ZELK_TEST_MAIN(TestWizardScreenAGBPartner)
#include "tst_wizardscreenagbpartner.moc"
