// The CD screens: choosing the burner and the image file before the
// processing, what leaving that page hands on, and the closing texts of the
// CD burnt here and of the CD sent by mail.
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETCDBurner.h"
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETWizardScreenBurnParameter.h"
#include "ETWizardScreenCDFinal.h"
#include "ETWizardScreenCDMailOrderBurn.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace {

// A burner that only registers itself and says whether it writes an image
// and whether it can be used here.
class CDScreensTestBurner : public ETCDBurner
{
public:
    // Registers itself in the constructor body, after the three members are set, so name() and the
    // other overrides already answer correctly if they are asked during registration. The tests
    // create their burners before the wizard, because the burner page has to find them when it
    // fills its box.
    CDScreensTestBurner(const QString& name, bool imageOnly, bool available = true)
        : m_name(name)
        , m_imageOnly(imageOnly)
        , m_available(available)
    {
        registerBurner(this);
    }
    bool isAvailable() const override { return m_available; }
    QString name() const override { return m_name; }
    // Differs from name() on purpose: the box on the page shows this text, while the wizard is
    // handed the plain name(). A burner called "image" is therefore listed as "image (Test)" but
    // arrives in burnDevice() as "image".
    QString externalName() const override { return m_name + QStringLiteral(" (Test)"); }
    QString libraryName() const override { return QStringLiteral("None"); }
    int maxWriteSpeed() const override { return 4; }
    int currentWriteSpeed() const override { return 4; }
    bool setWriteSpeed(int) override { return true; }
    bool isBurnProofSupported() const override { return false; }
    bool isBurnProofEnabled() const override { return false; }
    bool setBurnProofEnabled(bool) override { return false; }
    int bufferSizeInKB() const override { return 0; }
    bool isTestWriteSupported() const override { return false; }
    // Decides which row of targetRow() the page shows: index 0 with the ISO file for an image-only
    // burner, index 1 for a disc burner.
    bool writesImageOnly() const override { return m_imageOnly; }
    bool burn(const QString&, const QString&) override { return true; }
    bool finishBurn(const QString&, int) override { return true; }
    bool isReady() override { return true; }
    bool isFinished() override { return true; }
    uint actions() const override { return MakeImage; }

private:
    QString m_name;
    bool m_imageOnly;
    bool m_available;
};

// Key accounts whose orders the tests look up in the cart. Items go into the Premium order alone,
// so the Books order serves as the empty one.
constexpr int CDScreensBooks = 7008;
constexpr int CDScreensPremium = 7001;

} // namespace

// The tests share process-wide singletons: the order group, the image pool and the general
// configuration. init() and cleanup() bring the cart and the pool back to a known state around
// each test. The ISO folder is made once for the whole run, so a test that writes files there also
// removes them.
class TestCDScreens : public QObject
{
    Q_OBJECT

    QString m_isoFolder;
    // Made anew for each test by init(), and expected as the folder of a disc burner's target
    // path.
    QString m_orderFolder;
    // Owned here, while addItem() gets the raw pointer. The picture has to outlive the order
    // items, which cleanup() removes after each test.
    std::unique_ptr<ETImage> m_picture;

    // The burner page between two plain pages, in a CD order.
    struct Wizard
    {
        ETOrderWizard wizard;
        WizardTest::Screen* before = nullptr;
        ETWizardScreenBurnParameter* screen = nullptr;
        // Sets the CD order first, because without mailOrder the burner page applies to a CD order
        // and next() is meant to land on it. After construction the burner page is the current
        // one, with "before" behind it and "after" as the page that shows whether the user got on.
        explicit Wizard(bool mailOrder = false)
        {
            wizard.setCDOrder(true);
            before = new WizardTest::Screen(&wizard, QStringLiteral("before"));
            wizard.addScreen(before);
            screen = new ETWizardScreenBurnParameter(&wizard, mailOrder);
            wizard.addScreen(screen);
            wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("after")));
            wizard.show();
            wizard.next();
        }
    };

private slots:
    void initTestCase()
    {
        // The resources are copied into a temporary folder, so the tests work on their own copy
        // and leave the fixture alone. Both resource folders are set before the configuration and
        // the product registry are asked for the first time in this function.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        // The pictures of the closing pages.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/wizard"),
                                   resources + QStringLiteral("/icons/wizard")));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        m_isoFolder = ZelkTest::makeTempDir(QStringLiteral("iso"));
        // The page proposes its image file in this folder, which makes the expected path in the
        // tests predictable.
        ETConfigGeneral::instance()->setLastIsoDirectory(m_isoFolder);
        // A small real picture is written to disk, since ETImage is built from a file and not from
        // pixels.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString photo = ZelkTest::makeTempDir(QStringLiteral("pictures")) + QStringLiteral("/a.jpg");
        QVERIFY(image.save(photo));
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        // The tests pass this product straight to addItem(). Checking it here makes a missing
        // product fail in the setup instead of as a null pointer in the middle of a test.
        QVERIFY(ETProductRegistry::instance()->productById(1130));
    }

    void init()
    {
        m_orderFolder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(m_orderFolder));
        // Leaving the burner page and showing a closing page both set this flag. It is cleared
        // here so that the checks on isIncluded() see what the test itself caused.
        for (ETOrder* order : ETOrderGroup::instance()->orders())
            order->setIncluded(false);
    }

    // Qt Test runs this after a failed test too, so a QVERIFY that returns early leaves no items
    // in the cart for the next test.
    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    void withoutBurnerTheUserCannotGoOn()
    {
        Wizard w;
        QCOMPARE(w.wizard.currentScreen(), w.screen);
        QComboBox* box = w.screen->burnerBox();
        // The single entry is the placeholder text and not a burner, which is why the box must be
        // disabled as well.
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), QStringLiteral("keine Brenner gefunden"));
        QVERIFY(!box->isEnabled());
        // Two separate barriers: the page itself refuses to be left, and the button is already off
        // before anybody clicks it.
        QVERIFY(!w.screen->checkIntegrity());
        QVERIFY(!w.wizard.nextButton()->isEnabled());
    }

    void anImageOnlyBurnerShowsTheIsoFile()
    {
        // The order of these two lines matters: the box lists burners as they registered, so disc
        // gets index 0 and image gets index 1.
        CDScreensTestBurner disc(QStringLiteral("disc"), false);
        CDScreensTestBurner image(QStringLiteral("image"), true);
        Wizard w;
        QComboBox* box = w.screen->burnerBox();
        QCOMPARE(box->count(), 2);
        QVERIFY(box->isEnabled());
        // The disc burner comes first: no file row, "Weiter >" on.
        QCOMPARE(w.screen->targetRow()->currentIndex(), 1);
        QVERIFY(w.wizard.nextButton()->isEnabled());
        // Choosing another burner must switch the row at once, here from 1 to 0, without leaving
        // and entering the page again.
        box->setCurrentIndex(1);
        QCOMPARE(w.screen->targetRow()->currentIndex(), 0);
        // The folder holds no file of that name at this point, so the proposal is the plain name
        // without a number.
        QCOMPARE(w.screen->isoEdit()->text(),
                 m_isoFolder + QLatin1Char('/') + ETKeyAccountTexts::instance()->text(6) + QStringLiteral(".iso"));
        // An image-only burner without a file name lets nobody on.
        w.screen->isoEdit()->clear();
        QVERIFY(!w.wizard.nextButton()->isEnabled());
        // The test creates no such file or folder. A text that is not empty is enough to switch
        // the button on again.
        w.screen->isoEdit()->setText(QStringLiteral("/p/x.iso"));
        QVERIFY(w.wizard.nextButton()->isEnabled());
        box->setCurrentIndex(0);
        QCOMPARE(w.screen->targetRow()->currentIndex(), 1);
    }

    void theFileChooserReplacesTheFileUnlessCancelled()
    {
        CDScreensTestBurner image(QStringLiteral("image"), true);
        Wizard w;
        const QString proposed = w.screen->isoEdit()->text();
        // Has to exist, with its answer queued, before the click: click() runs the button's
        // handler directly, and the handler asks for the file there and then.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::cancel();
        w.screen->browseButton()->click();
        // Shows that the chooser really was asked. Without this check the unchanged file name
        // below would also fit a button that does nothing.
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bitte Filenamen auswählen"));
        QCOMPARE(w.screen->isoEdit()->text(), proposed);
        QVERIFY(w.wizard.nextButton()->isEnabled());

        const QString chosen = m_isoFolder + QStringLiteral("/chosen.iso");
        scripted << ZelkScriptedRequester::Answer::file(chosen);
        w.screen->browseButton()->click();
        QCOMPARE(w.screen->isoEdit()->text(), chosen);
    }

    // A disc burner without its drive is not offered: the choice holds the
    // usable burners only, and names the one chosen.
    void aBurnerThatCannotBeUsedIsNotOffered()
    {
        // The third argument makes isAvailable() answer false. The burner is registered like the
        // other, so its absence from the box comes from the page's own choice.
        CDScreensTestBurner noDrive(QStringLiteral("nodrive"), false, false);
        CDScreensTestBurner image(QStringLiteral("image"), true);
        Wizard w;
        QComboBox* box = w.screen->burnerBox();
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), image.externalName());
        QCOMPARE(w.screen->targetRow()->currentIndex(), 0);
        // Going on hands over the short name, although the box shows the external one.
        w.wizard.nextButton()->click();
        QCOMPARE(w.wizard.burnDevice(), QStringLiteral("image"));
    }

    // An image of an earlier order is never proposed: the next free name is.
    void theProposedImageIsANewFile()
    {
        const QString name = ETKeyAccountTexts::instance()->text(6);
        // Both files must be there before the wizard is built, since the proposal is ready as soon
        // as the page is shown. With the plain name and "_1" taken, the count goes on to "_2".
        QVERIFY(ZelkTest::writeFile(m_isoFolder + QLatin1Char('/') + name + QStringLiteral(".iso"), "first"));
        QVERIFY(ZelkTest::writeFile(m_isoFolder + QLatin1Char('/') + name + QStringLiteral("_1.iso"), "second"));
        CDScreensTestBurner image(QStringLiteral("image"), true);
        Wizard w;
        QCOMPARE(w.screen->isoEdit()->text(), m_isoFolder + QLatin1Char('/') + name + QStringLiteral("_2.iso"));
        // The folder is shared by all tests, and a file left here would turn the plain name
        // expected elsewhere into a numbered one.
        QVERIFY(QFile::remove(m_isoFolder + QLatin1Char('/') + name + QStringLiteral(".iso")));
        QVERIFY(QFile::remove(m_isoFolder + QLatin1Char('/') + name + QStringLiteral("_1.iso")));
    }

    // An existing file typed in is replaced only when the user says so; one
    // chosen in the file dialog (which asked) is not asked about again.
    void anExistingImageIsReplacedOnlyWhenConfirmed_data()
    {
        // The three rows cover refusing, agreeing and not being asked. The dialog row carries
        // NoButton because its answer is never queued.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("typed, kept") << true << QMessageBox::No << false;
        QTest::newRow("typed, replaced") << true << QMessageBox::Yes << true;
        QTest::newRow("chosen in the dialog") << false << QMessageBox::NoButton << true;
    }
    void anExistingImageIsReplacedOnlyWhenConfirmed()
    {
        QFETCH(bool, typed);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, goesOn);
        const QString existing = m_isoFolder + QStringLiteral("/frueher.iso");
        QVERIFY(ZelkTest::writeFile(existing, "earlier order"));
        CDScreensTestBurner image(QStringLiteral("image"), true);
        // Starts from an empty target, so that a refused replacement can be told from an accepted
        // one by the path alone.
        image.setTargetPath(QString());
        Wizard w;
        ZelkScriptedRequester scripted;
        if (typed) {
            w.screen->isoEdit()->setText(existing);
            scripted << ZelkScriptedRequester::Answer::button(answer);
        } else {
            scripted << ZelkScriptedRequester::Answer::file(existing);
            w.screen->browseButton()->click();
            // Drops the record of the file dialog, so that the count below covers just what the
            // click on the next button asks: 1 for a typed name, 0 for a chosen one.
            scripted.clear();
        }
        w.wizard.nextButton()->click();
        QCOMPARE(scripted.count(), typed ? 1 : 0);
        if (typed)
            QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("existiert bereits")),
                     qPrintable(scripted.lastRequest().text));
        // Compares two conditions: when the user keeps the old file the burner page stays current,
        // otherwise the wizard has moved on.
        QCOMPARE(w.wizard.currentScreen() == w.screen, !goesOn);
        QCOMPARE(image.targetPath(), goesOn ? existing : QString());
        // Holds for the confirmed rows too. Leaving the page merely hands on the path, and the old
        // file keeps its content until something is written there.
        QCOMPARE(ZelkTest::readFile(existing), QByteArray("earlier order"));
        QVERIFY(QFile::remove(existing));
    }

    void leavingThePageHandsOnBurnerTargetAndOrders_data()
    {
        QTest::addColumn<bool>("imageOnly");
        QTest::newRow("image") << true;
        QTest::newRow("disc") << false;
    }
    void leavingThePageHandsOnBurnerTargetAndOrders()
    {
        QFETCH(bool, imageOnly);
        CDScreensTestBurner burner(QStringLiteral("chosen"), imageOnly);
        // A target left from before, which both rows have to overwrite.
        burner.setTargetPath(QStringLiteral("/old/target"));
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->orderForKeyAccount(CDScreensPremium)->addItem(m_picture.get(),
                                                                     ETProductRegistry::instance()->productById(1130), 1));
        Wizard w;
        // Preset with other values, so that the checks below prove a replacement: the device
        // changes from "other" to "chosen" and the speed from 8 to 0.
        w.wizard.setBurnParameters(QStringLiteral("other"), 8);
        const QString file = m_isoFolder + QStringLiteral("/mine.iso");
        // Filled in for both rows. The image burner takes it as its target, while the disc burner
        // must ignore it and use the order's CD image in the pool's folder.
        w.screen->isoEdit()->setText(file);
        w.wizard.nextButton()->click();
        QCOMPARE(w.wizard.currentScreen()->widget()->objectName(), QStringLiteral("after"));
        QCOMPARE(w.wizard.burnDevice(), QStringLiteral("chosen"));
        QCOMPARE(w.wizard.burnSpeed(), 0);
        QCOMPARE(burner.targetPath(),
                 imageOnly ? file : QDir(m_orderFolder).absoluteFilePath(ETApplicationConfig::instance()->orderCDImageName()));
        // Leaving this page includes the order that has an item and leaves out the empty one,
        // unlike the closing pages, which include them all.
        QVERIFY(cart->orderForKeyAccount(CDScreensPremium)->isIncluded());
        QVERIFY(!cart->orderForKeyAccount(CDScreensBooks)->isIncluded());
    }

    void theBurnerPageFollowsItsPath_data()
    {
        // In each row cdOrder and loginPath have opposite values, so the result shows which of
        // them counts: the mail page follows the login path, and the page for burning here follows
        // the CD order.
        QTest::addColumn<bool>("mailOrder");
        QTest::addColumn<bool>("cdOrder");
        QTest::addColumn<bool>("loginPath");
        QTest::addColumn<bool>("shown");
        QTest::newRow("mail, login path") << true << false << true << true;
        QTest::newRow("mail, no login path") << true << true << false << false;
        QTest::newRow("burnt here, CD order") << false << true << false << true;
        QTest::newRow("burnt here, login path") << false << false << true << false;
    }
    void theBurnerPageFollowsItsPath()
    {
        QFETCH(bool, mailOrder);
        QFETCH(bool, cdOrder);
        QFETCH(bool, loginPath);
        QFETCH(bool, shown);
        ETOrderWizard wizard;
        wizard.setCDOrder(cdOrder);
        wizard.setLoginPath(loginPath);
        // Not added to the wizard, because appropriate() can be asked without showing the page. It
        // reads the wizard's flags, so these are set beforehand.
        ETWizardScreenBurnParameter screen(&wizard, mailOrder);
        QCOMPARE(screen.appropriate(), shown);
    }

    void theFinalTextsNameImageAndPlace_data()
    {
        // The column "start" must open the text, while each of "parts" may stand anywhere in it.
        // Qt Test calls this function after initTestCase(), so the key account texts already come
        // from the copied resources.
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("parts");
        const QString place = ETKeyAccountTexts::instance()->text(1);
        const QString address = ETKeyAccountTexts::instance()->text(7);
        // An empty image path stands for a burnt disc and brings the thanks. With a path, the text
        // opens with the place of the ISO image instead.
        QTest::newRow("burnt here")
            << false << QString()
            << QStringLiteral("<qt>Vielen Dank für das Brennen der CD.<p>Bitte stecken Sie Ihre gebrannte CD %1 in eine "
                              "Fotoauftragstasche")
                   .arg(place)
            << QStringList{QStringLiteral("<b>Hinweis:</b>"), QStringLiteral("<b>Wichtig:</b>"),
                           QStringLiteral("Verzögerung %1 zur Abholung").arg(place), QStringLiteral("</qt>")};
        QTest::newRow("image here")
            << false << QStringLiteral("/p/x.iso") << QStringLiteral("<qt>Ein ISO-Image wurde unter /p/x.iso erzeugt.")
            << QStringList{QStringLiteral("Bitte stecken Sie Ihre gebrannte CD %1 in").arg(place),
                           QStringLiteral("<b>Hinweis:</b>"), QStringLiteral("<b>Wichtig:</b>")};
        // The mail variants name the address to send the CD to, where the others name the place to
        // hand it in.
        QTest::newRow("mail, burnt")
            << true << QString() << QStringLiteral("<html>Vielen Dank für das Brennen der CD.<p><br>") + address
            << QStringList{QStringLiteral("<b>Wichtig:</b>Diese CD"), QStringLiteral("</html>")};
        QTest::newRow("mail, image")
            << true << QStringLiteral("/p/x.iso") << QStringLiteral("<html>Ein ISO-Image wurde unter /p/x.iso erzeugt.")
            << QStringList{QStringLiteral("<br><br>") + address + QStringLiteral("<br>")};
    }
    void theFinalTextsNameImageAndPlace()
    {
        QFETCH(bool, mail);
        QFETCH(QString, imagePath);
        QFETCH(QString, start);
        QFETCH(QStringList, parts);
        ETOrderGroup* cart = ETOrderGroup::instance();
        // Fills one order and leaves the others empty, so the loop over the orders below meets
        // both kinds.
        QVERIFY(cart->orderForKeyAccount(CDScreensPremium)->addItem(m_picture.get(),
                                                                     ETProductRegistry::instance()->productById(1130), 1));
        ETOrderWizard wizard;
        // Set before atShow(), which builds the text from it.
        wizard.setCDImagePath(imagePath);
        // The mail page derives from the CD-final page, so one pointer type serves both. This page
        // is not added to the wizard and stays owned by the test; declared after the wizard, it is
        // destroyed before it.
        std::unique_ptr<ETWizardScreenCDFinal> screen(mail ? new ETWizardScreenCDMailOrderBurn(&wizard)
                                                           : new ETWizardScreenCDFinal(&wizard));
        QVERIFY(screen->atShow());
        const QString text = screen->textLabel()->text();
        QVERIFY2(text.startsWith(start), qPrintable(text));
        for (const QString& part : parts)
            QVERIFY2(text.contains(part), qPrintable(part));
        // Every order takes part, the empty ones too.
        for (ETOrder* order : cart->orders())
            QVERIFY(order->isIncluded());
        QVERIFY(screen->checkIntegrity());
        // The mail page always applies; the CD-final page only to a CD order.
        QCOMPARE(screen->appropriate(), mail);
        // The same page is asked twice, first without and now with a CD order, to show that its
        // answer follows the wizard's current state.
        wizard.setCDOrder(true);
        QVERIFY(screen->appropriate());
    }

    // The closing texts are set when their page shows: the window, smaller
    // than they need, grows so that the last paragraph is not cut.
    void theWindowGrowsToTheClosingText_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("burnt here") << false;
        QTest::newRow("by mail") << true;
    }
    void theWindowGrowsToTheClosingText()
    {
        QFETCH(bool, mail);
        ETOrderWizard wizard;
        wizard.setCDOrder(true);
        wizard.setCDImagePath(QStringLiteral("/p/x.iso"));
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("before")));
        auto* screen = mail ? new ETWizardScreenCDMailOrderBurn(&wizard) : new ETWizardScreenCDFinal(&wizard);
        wizard.addScreen(screen);
        // Deliberately too low for the closing text, so that the window has to grow.
        wizard.resize(640, 420);
        wizard.show();
        // The height is measured after the window is really on screen; before that the layout may
        // not be settled.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        const int before = wizard.height();
        wizard.next();
        QCOMPARE(wizard.currentPage(), screen->widget());
        QLabel* text = screen->textLabel();
        // Makes sure the text is there, as an empty label would pass the height check trivially.
        QVERIFY(text->text().contains(QStringLiteral("Wichtig:")));
        // The label must be at least as high as its wrapped text needs at its present width. The
        // check is repeated while events run, because the layout may follow the new text with a
        // delay.
        QTRY_VERIFY2(text->height() >= text->heightForWidth(text->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
        QVERIFY(wizard.height() > before);
        // The room is gained in height alone; a wider window would also wrap the text into fewer
        // lines.
        QCOMPARE(wizard.width(), 640);
    }
};

// The include of the moc file after this line is needed because the class with Q_OBJECT is defined
// in this source file and not in a header.
ZELK_TEST_MAIN(TestCDScreens)
#include "tst_cdscreens.moc"
