// The two orders on CD through the whole program, offscreen: a photo book
// made in the editor goes into the cart and the cart page's start runs the
// CD wizard, which a driver fills and clicks through page by page. Burnt
// here with the image burner, the chosen ISO file holds the prepared files,
// "order.txt" (with the customer's German address letter for letter),
// "Offline2.clt" and the 1 MiB pad file, the last page names the file, and
// the lab hears nothing. Sent by mail, the order's folder of
// the key account is named after the lab's order id and holds the lab's
// order text, and the last text names where to send the CD; once the lab
// has it, a cancel there is refused with a word. Screenshots of
// the pages are kept when ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETCDBurnerIsoImage.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"
#include "ETRoot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>

namespace {

// The names (without folders) that "xorriso -indev <image> -find" lists.
QStringList orderCDEndToEndListImage(const QString& image)
{
    QProcess xorriso;
    xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), image, QStringLiteral("-find")});
    if (!xorriso.waitForFinished(60000) || xorriso.exitCode() != 0)
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(xorriso.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QString name = line.trimmed();
        if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty())
            names << QFileInfo(name).fileName();
    }
    return names;
}

// The files of an ISO image, extracted into a new folder; empty when
// xorriso failed.
QString orderCDEndToEndExtract(const QString& image)
{
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("image"));
    QProcess xorriso;
    xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
                                              image, QStringLiteral("-extract"), QStringLiteral("/"), folder});
    if (!xorriso.waitForFinished(60000) || xorriso.exitCode() != 0)
        return QString();
    return folder;
}

// On the burner page: the image burner chosen, the file typed in.
void orderCDEndToEndChooseImage(ETOrderWizard* wizard, const QString& image)
{
    QWidget* page = wizard->currentScreen()->widget();
    auto* box = page->findChild<QComboBox*>(QStringLiteral("burnerCombo"));
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("isoTargetEdit"));
    if (!box || !edit)
        return;
    box->setCurrentIndex(box->findText(ETCDBurnerIsoImage::instance()->externalName()));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, image);
}

// The main text of the CD closing page shown.
QString orderCDEndToEndFinalText(ETOrderWizard* wizard)
{
    auto* text = wizard->currentScreen()->widget()->findChild<QLabel*>(QStringLiteral("cdFinalText"));
    return text ? text->text() : QString();
}

} // namespace

class TestOrderCDEndToEnd : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;
    QStringList m_pictures;

    // Runs the wizard of the cart page's start; the page names met.
    QStringList runWizard(const std::function<void(ETOrderWizard*, const QString&)>& onPage, QStringList* log,
                          const OrderWizardTest::Customer& customer = OrderWizardTest::Customer())
    {
        return OrderEndToEnd::runCartWizard(customer, 120000, onPage, log);
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        // The program's translations as its start installs them, before the
        // first brand text is read: the demo edition's address is among them.
        ETRoot::setProgramTranslationsDir(QCoreApplication::applicationDirPath() + QStringLiteral("/international"));
        ETRoot::installTranslators(QString());
        ETAppearanceConfig::instance()->load();
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, m_resources));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cdBurntHereWritesTheChosenImage()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 0));
        m_labs.clear();
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/bestellung.iso");
        QString finalText;
        ZelkScriptedRequester scripted;
        QStringList log;
        // A German address as the customer types it.
        OrderWizardTest::Customer customer;
        customer.typed = {{QStringLiteral("firstname"), QStringLiteral("Jürgen")},
                          {QStringLiteral("lastname"), QStringLiteral("Weiß")},
                          {QStringLiteral("street"), QStringLiteral("Hauptstraße 5")},
                          {QStringLiteral("city"), QStringLiteral("Köln")}};
        const QStringList pages = runWizard(
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("BurnParameter"))
                    orderCDEndToEndChooseImage(wizard, image);
                if (page == QLatin1String("CDFinal"))
                    finalText = orderCDEndToEndFinalText(wizard);
                AppTest::shot(wizard, QStringLiteral("cd-") + page);
            },
            &log, customer);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        // The processing page does its work inside the click that leads to
        // it and hands on to the closing page.
        const QStringList path{QStringLiteral("Address"), QStringLiteral("BurnParameter"), QStringLiteral("CDFinal")};
        QVERIFY2(pages == path, qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY2(finalText.startsWith(QStringLiteral("<qt>Ein ISO-Image wurde unter %1 erzeugt.")
                                          .arg(QDir::toNativeSeparators(image))),
                 qPrintable(finalText));

        // The image holds the prepared files, one at least per picture.
        const QStringList listed = orderCDEndToEndListImage(image);
        for (const QString& name : {QStringLiteral("order.txt"), QStringLiteral("Offline2.clt"), QStringLiteral("zzz.pad")})
            QVERIFY2(listed.contains(name), qPrintable(name + QStringLiteral(" in ") + listed.join(QLatin1Char(' '))));
        const QString extracted = orderCDEndToEndExtract(image);
        QVERIFY(!extracted.isEmpty());
        const auto files = OrderEndToEnd::fileSums(extracted);
        int pictures = 0;
        bool pad = false;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            pictures += name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? 1 : 0;
            if (name == QLatin1String("zzz.pad")) {
                QCOMPARE(it.value().size, qint64(1048576));
                pad = true;
            }
        }
        QVERIFY(pad);
        QVERIFY2(pictures >= m_pictures.size(), qPrintable(QStringList(files.keys()).join(QLatin1Char(' '))));
        // "order.txt" keeps the address letter for letter.
        QDirIterator texts(extracted, {QStringLiteral("order.txt")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(texts.hasNext());
        const QStringList lines = QString::fromUtf8(ZelkTest::readFile(texts.next())).split(QLatin1Char('\n'));
        for (const QString& line : {QStringLiteral("FIRSTNAME=Jürgen"), QStringLiteral("NAME=Weiß"),
                                    QStringLiteral("STREET=Hauptstraße 5"), QStringLiteral("CITY=Köln")})
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" in ") + lines.join(QLatin1Char('|'))));
        // Burnt here: no lab request; the cart is empty again.
        QVERIFY(m_labs.lab(0).requests().isEmpty());
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
    }

    void cdByMailKeepsTheLabsOrderText()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 1));
        m_labs.clear();
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/post.iso");
        QString mailText;
        ZelkScriptedRequester scripted;
        // The program's update check after the order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QStringList log;
        const QStringList pages = runWizard(
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("BurnParameter"))
                    orderCDEndToEndChooseImage(wizard, image);
                if (page == QLatin1String("CDMailOrderBurn"))
                    mailText = orderCDEndToEndFinalText(wizard);
                AppTest::shot(wizard, QStringLiteral("cdmail-") + page);
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")) && pages.contains(QStringLiteral("CDMailOrderBurn"))
                     && !pages.contains(QStringLiteral("StoreSelection")),
                 qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY2(mailText.startsWith(QStringLiteral("<html>")), qPrintable(mailText));
        QVERIFY2(mailText.contains(ETKeyAccountTexts::instance()->text(7)), qPrintable(mailText));
        // The demo edition's postal address, not the placeholder.
        QVERIFY2(mailText.contains(QStringLiteral("Am Fotohof 12<br>51147 Köln")) && !mailText.contains(QStringLiteral("CompanyName")),
                 qPrintable(mailText));

        // The key account's folder is named after the lab's order id "A-1"
        // and holds the lab's decoded order text.
        const QString extracted = orderCDEndToEndExtract(image);
        QVERIFY(!extracted.isEmpty());
        QDirIterator folders(extracted, {QStringLiteral("A_1")}, QDir::Dirs, QDirIterator::Subdirectories);
        QVERIFY(folders.hasNext());
        const QString orderText = QString::fromUtf8(ZelkTest::readFile(folders.next() + QStringLiteral("/order.txt")));
        QCOMPARE(orderText, QStringLiteral("Demo-Bestellung A-1\nVielen Dank für Ihre Bestellung.\n"));
        QVERIFY(ZelkLabXtci::receivedRoots(m_labs.lab(0)).contains(QStringLiteral("orderfinish_request")));
    }

    // Once the lab has the order, "Abbrechen" on the page that says where
    // to send the CD cancels nothing: the user is told that the order
    // stands, the page stays, and "Weiter >" leads to the confirmation. The
    // image stays, and the ordered book leaves the cart.
    void cdByMailIsNotCancelledOnceTheLabHasIt()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(1, 1));
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/abbruch.iso");
        ZelkScriptedRequester scripted;
        // The order stands; the program's update check after the order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool stayed = false;
        QStringList log;
        const QStringList pages = runWizard(
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page == QLatin1String("BurnParameter"))
                    orderCDEndToEndChooseImage(wizard, image);
                if (page != QLatin1String("CDMailOrderBurn"))
                    return;
                ETWizardScreen* screen = wizard->currentScreen();
                QTest::mouseClick(wizard->cancelButton(), Qt::LeftButton);
                stayed = wizard->isVisible() && wizard->currentScreen() == screen;
                AppTest::shot(wizard, QStringLiteral("cdmail-cancel-refused"));
            },
            &log);
        QVERIFY2(!log.contains(QStringLiteral("timed out")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(stayed);
        QVERIFY2(pages.endsWith(QStringLiteral("NetFinal")), qPrintable(pages.join(QLatin1Char(' '))));
        QVERIFY(!scripted.requests().isEmpty());
        const ZelkScriptedRequester::Request told = scripted.requests().first();
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("cdmail-order-stands"));
        QCOMPARE(told.title, QStringLiteral("Bestellung bleibt bestehen"));
        QVERIFY2(told.text.contains(QStringLiteral("bereits angemeldet")) && told.text.contains(QStringLiteral("ISO-Image")),
                 qPrintable(told.text));
        QVERIFY(QFileInfo::exists(image));
        QCOMPARE(ETOrderGroup::instance()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestOrderCDEndToEnd)
#include "tst_ordercdendtoend.moc"
