// The cart file: lines written and read back, what a restore empties and
// skips, the question at the start, files of another version, and where
// the file lies.
#include "CartTestSupport.h"
#include "../model/DocumentTestSupport.h"
#include "ETCartSlideshowAccess.h"
#include "ETDVDOptions.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>

#include <sys/stat.h>

#include <memory>

namespace {

// Key account numbers by which the tests fetch orders. Article 8700 belongs to 7008, articles
// 1130, 1131 and 1500 to 7001, and articles 2120 and 2130 to 7128. A line in the cart file needs
// to name just its article, and the restore finds the order from that.
constexpr int CartFileBooks = 7008;
constexpr int CartFilePremium = 7001;
constexpr int CartFileStandard = 7128;

// The DVD mode's slideshow, which a restored DVD line fills.
class CartFileSlideshowAccess : public ETCartSlideshowAccess
{
public:
    // Hands out the address of a member, so this object must live as long as it is installed or a
    // cart line refers to its slideshow.
    ETItemDVD* currentSlideshow() override { return &slideshow; }

    ETItemDVD slideshow;
};

} // namespace

// The orders and the saver are singletons shared by all tests here. cleanup() therefore empties
// the orders, ends the keeping of the cart and removes its files after each test, so that the next
// one starts without a saved cart.
class TestCartFile : public QObject
{
    Q_OBJECT

    QString m_pictures;
    // Owned here for the whole run. The orders are emptied after each test, before
    // cleanupTestCase() releases the pictures.
    std::unique_ptr<ETImage> m_picture;
    std::unique_ptr<ETImage> m_otherPicture;
    // The program mode the restore switches to.
    DocumentTestSupport::ModeControl m_modes;

    // A cart document of this program with the given lines.
    static QDomElement cartDocument(const QString& lines, const QString& programVersion = QString())
    {
        // Without a given version the document carries this program's own number, which the
        // restore accepts. Tests pass "999" to stand for another program version.
        const QString version =
            programVersion.isEmpty() ? QString::number(ETVersionConfig::instance()->versionAsNumber()) : programVersion;
        QDomDocument doc;
        // The count of 9 fits none of the documents built here, which hold one or two lines, so
        // these tests also show that the restore does not depend on it. Markup that cannot be
        // parsed yields a null element.
        if (!doc.setContent(QStringLiteral("<foto version=\"2.0\" programversion=\"%1\" count=\"9\">%2</foto>")
                                .arg(version, lines)))
            return QDomElement();
        return doc.documentElement();
    }

    QString imageLine(const QString& path, int article, int count = 1) const
    {
        // The arguments are filled in by a single arg() call, which does not look again at text
        // already inserted. A path such as "%1/a.jpg" thus keeps its own "%1" for the test to
        // replace later; chained calls would overwrite it.
        return QStringLiteral("<image path=\"%1\" article=\"%2\" count=\"%3\" croptype=\"1\" optimize=\"true\"/>")
            .arg(path, QString::number(article), QString::number(count));
    }

private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        // The folders are set before the first order or article is looked up below.
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QImage image(40, 30, QImage::Format_RGB32);
        // Both files get the same image and differ in name alone, so the tests tell them apart by
        // file or description.
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(m_pictures + QStringLiteral("/a.jpg")));
        QVERIFY(image.save(m_pictures + QStringLiteral("/b.jpg")));
        m_picture = std::make_unique<ETImage>(QFileInfo(m_pictures + QStringLiteral("/a.jpg")));
        m_otherPicture = std::make_unique<ETImage>(QFileInfo(m_pictures + QStringLiteral("/b.jpg")));
        // The restore has switched nowhere yet.
        m_modes.mode = -1;
        // The user put both pictures into a cart before: the cart noted them.
        QVERIFY(CartTest::order(CartFileStandard)->addItem(m_picture.get(), CartTest::article(2130), 1));
        QVERIFY(CartTest::order(CartFileStandard)->addItem(m_otherPicture.get(), CartTest::article(2130), 1));
        // Written to a folder of its own and not to lastOrderFile(), which the tests of the start
        // question need to control.
        QVERIFY(ETOrderSaver::instance()->writeCart(
            {CartTest::order(CartFileStandard)}, QFileInfo(ZelkTest::makeTempDir(QStringLiteral("earlier")) + QStringLiteral("/order.qpt"))));
        ETOrderGroup::instance()->removeAll();
    }

    void cleanup()
    {
        // restoreAll() can leave the saver keeping the cart, as restoreQuestion() checks. That is
        // ended first, before the orders are emptied and the files removed.
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        // Where symbolicLinkIsRefused() has put a link in this place, this removes the link and
        // not its target.
        QFile::remove(ETOrderSaver::lastOrderFile().absoluteFilePath());
        QFile::remove(ETOrderSaver::lastOrderFile().absoluteFilePath() + QLatin1Char('~'));
        QFile::remove(ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(
            QStringLiteral("lastOrder_unrestored.qpt")));
        // The value -1 stands for "not switched", which restoreQuestion() expects after a declined
        // restore.
        m_modes.mode = -1;
    }

    void cleanupTestCase()
    {
        m_picture.reset();
        m_otherPicture.reset();
    }

    void pictureLineReadsBackTheSame()
    {
        // Amount, cropping and optimization get values that differ from those of the other lines,
        // so a mix-up in the file would show.
        ETOrderItem* line = CartTest::order(CartFilePremium)->addItem(m_picture.get(), CartTest::article(1130), 3);
        QVERIFY(line);
        line->setCropping(2);
        line->setEnableOptimization(false);
        line->incrementQuarterTurns();
        QVERIFY(CartTest::order(CartFileStandard)->addItem(m_otherPicture.get(), CartTest::article(2130), 1));
        QVERIFY(CartTest::order(CartFileStandard)->addItem(m_picture.get(), CartTest::article(2120), 4));
        const QFileInfo file(ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/order.qpt"));
        QVERIFY(ETOrderSaver::instance()->writeCart(ETOrderGroup::instance()->nonEmptyOrders(), file));

        const QDomElement root = readXmlFile(file);
        QCOMPARE(root.tagName(), QStringLiteral("foto"));
        // Set per order: the second order's line count remains.
        QCOMPARE(root.attribute(QStringLiteral("count")), QStringLiteral("2"));
        QCOMPARE(root.elementsByTagName(QStringLiteral("image")).size(), 3);
        // The premium order was written first, so its one line is the first element.
        const QDomElement first = root.firstChildElement();
        QCOMPARE(first.attribute(QStringLiteral("croptype")), QStringLiteral("2"));
        QCOMPARE(first.attribute(QStringLiteral("count")), QStringLiteral("3"));
        QCOMPARE(first.attribute(QStringLiteral("optimize")), QStringLiteral("false"));
        QCOMPARE(first.attribute(QStringLiteral("article")), QStringLiteral("1130"));
        QCOMPARE(QFileInfo(first.attribute(QStringLiteral("path"))), m_picture->fileInfo());

        // Emptied so that the lines compared below can come from the file alone.
        ETOrderGroup::instance()->removeAll();
        int productType = 0;
        ETOrderSaver::instance()->readCart(root, &productType);
        // The type reported belongs to the last line read: article 2120 gives 128, although the
        // file begins with article 1130.
        QCOMPARE(productType, 128);
        const QList<ETOrderItem*> premium = CartTest::order(CartFilePremium)->orderItems();
        QCOMPARE(premium.size(), 1);
        QCOMPARE(premium.first()->orderableItem()->visibleDescription(), m_picture->visibleDescription());
        QCOMPARE(premium.first()->product(), CartTest::article(1130));
        QCOMPARE(premium.first()->amount(), 3);
        QCOMPARE(premium.first()->cropping(), 2);
        QVERIFY(!premium.first()->isOptimizationEnabled());
        // The quarter turn made before saving does not come back: the restored line starts at 0
        // turns, while its cropping and optimization return.
        QCOMPARE(premium.first()->quarterTurns(), 0);
        const QList<ETOrderItem*> standard = CartTest::order(CartFileStandard)->orderItems();
        QCOMPARE(standard.size(), 2);
        QCOMPARE(standard.last()->product(), CartTest::article(2120));
        QCOMPARE(standard.last()->amount(), 4);
    }

    void dvdLineReturnsWithAmountOneAndItsRotations()
    {
        ETItemDVD dvd;
        // One picture turned and one not, so a rotation given to the wrong picture would be
        // noticed.
        dvd.addImage(m_picture.get(), 2);
        dvd.addImage(m_otherPicture.get(), 0);
        dvd.options()->setTitle(QStringLiteral("Sommer"));
        dvd.options()->setTheme(QStringLiteral("klassisch"));
        dvd.options()->setImageDuration(7);
        // Ordered three times, and the file says 3, yet the line comes back with amount 1.
        QVERIFY(CartTest::order(CartFilePremium)->addItem(&dvd, CartTest::article(1500), 3));
        const QFileInfo file(ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/dvd.qpt"));
        QVERIFY(ETOrderSaver::instance()->writeCart({CartTest::order(CartFilePremium)}, file));
        // The line refers to the local DVD, so it is removed before the restore fills another one.
        ETOrderGroup::instance()->removeAll();

        // Without the DVD mode's slideshow the line is skipped.
        const QDomElement root = readXmlFile(file);
        QCOMPARE(root.firstChildElement().attribute(QStringLiteral("count")), QStringLiteral("3"));
        // A caller that does not need the product type passes null.
        ETOrderSaver::instance()->readCart(root, nullptr);
        QVERIFY(ETOrderGroup::instance()->isEmpty());

        CartFileSlideshowAccess access;
        ETCartSlideshowAccess::install(&access);
        ETOrderSaver::instance()->readCart(root, nullptr);
        const QList<ETOrderItem*> lines = CartTest::order(CartFilePremium)->orderItems();
        // Uninstalled before the checks, because a failing one leaves the function at once and the
        // singleton would keep a pointer to a local object that is gone.
        ETCartSlideshowAccess::install(nullptr);
        QCOMPARE(lines.size(), 1);
        // The line holds the installed slideshow itself, filled by the restore, and not a copy.
        QCOMPARE(lines.first()->orderableItem(), &access.slideshow);
        QCOMPARE(lines.first()->amount(), 1);
        QCOMPARE(lines.first()->product(), CartTest::article(1500));
        QCOMPARE(access.slideshow.options()->title(), QStringLiteral("Sommer"));
        QCOMPARE(access.slideshow.options()->theme(), QStringLiteral("klassisch"));
        QCOMPARE(access.slideshow.options()->imageDuration(), 7);
        const ETImageList pictures = access.slideshow.images();
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.at(0)->fileInfo(), m_picture->fileInfo());
        QCOMPARE(access.slideshow.rotationOf(pictures.at(0)), 2);
        QCOMPARE(access.slideshow.rotationOf(pictures.at(1)), 0);
        // The line still points into the local access object, so it has to go before that object
        // is destroyed.
        ETOrderGroup::instance()->removeAll();
    }

    void restoreEmptiesOnlyThePhotoOrders()
    {
        // Article 1131 here and 1130 in the document: a line left over in the premium order would
        // show by its product as well as by the size.
        QVERIFY(CartTest::order(CartFilePremium)->addItem(m_otherPicture.get(), CartTest::article(1131), 1));
        QVERIFY(CartTest::order(CartFileBooks)->addItem(m_otherPicture.get(), CartTest::article(8700), 2));
        const QString path = m_picture->fileInfo().absoluteFilePath();
        ETOrderSaver::instance()->readCart(cartDocument(imageLine(path, 1130) + imageLine(path, 8700, 5)), nullptr);
        const QList<ETOrderItem*> premium = CartTest::order(CartFilePremium)->orderItems();
        QCOMPARE(premium.size(), 1);
        QCOMPARE(premium.first()->product(), CartTest::article(1130));
        // The books keep their line; the restored one comes after it.
        const QList<ETOrderItem*> books = CartTest::order(CartFileBooks)->orderItems();
        QCOMPARE(books.size(), 2);
        // The amounts tell the two lines apart: 2 was there before, 5 comes from the document.
        QCOMPARE(books.first()->amount(), 2);
        QCOMPARE(books.last()->amount(), 5);
    }

    void linesWithoutPictureOrArticleAreSkipped_data()
    {
        // In the rows "%1" stands for the pictures folder, which the test fills in for both the
        // line and the message.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("productType");
        // What the message about the skipped line names; none for an element
        // that is no line.
        QTest::addColumn<QString>("told");
        QTest::newRow("unknown article") << imageLine(QStringLiteral("%1/a.jpg"), 4242) << 1 << "Artikel 4242";
        QTest::newRow("missing picture") << imageLine(QStringLiteral("%1/weg.jpg"), 2130) << 128 << "%1/weg.jpg";
        QTest::newRow("unknown element") << QStringLiteral("<poster article=\"2130\" count=\"1\"/>") << 128 << "";
        // The file named here does exist, so its absence cannot be why the line is skipped.
        QTest::newRow("project outside the cart folder")
            << QStringLiteral("<printfun article=\"8601\" count=\"1\" savefile=\"%1/a.jpg\"/>") << 8
            << "Fotobuch A4 (a.jpg)";
        // An amount no line can order is none to guess: the line stays out.
        const auto withCount = [](const QString& count) {
            // The search text has a space on both sides, so it matches the bare placeholder and
            // not the "%1" that begins the path. With "1000" the result reads article="2130"
            // count="1000" croptype="1". A null string leaves the attribute out.
            return QStringLiteral("<image path=\"%1/a.jpg\" article=\"2130\" %1 croptype=\"1\" optimize=\"true\"/>")
                .replace(QStringLiteral(" %1 "), count.isNull() ? QStringLiteral(" ") : QStringLiteral(" count=\"%1\" ").arg(count));
        };
        QTest::newRow("amount above the most") << withCount(QStringLiteral("1000")) << 128 << "%1/a.jpg: Anzahl „1000“";
        QTest::newRow("negative amount") << withCount(QStringLiteral("-3")) << 128 << "%1/a.jpg: Anzahl „-3“";
        QTest::newRow("amount 0") << withCount(QStringLiteral("0")) << 128 << "%1/a.jpg: Anzahl „0“";
        // Starts with a digit, but must not be read as the amount 2.
        QTest::newRow("amount no number") << withCount(QStringLiteral("2x")) << 128 << "%1/a.jpg: Anzahl „2x“";
        QTest::newRow("no amount") << withCount(QString()) << 128 << "%1/a.jpg: keine Anzahl";
    }
    void linesWithoutPictureOrArticleAreSkipped()
    {
        QFETCH(QString, line);
        QFETCH(int, productType);
        QFETCH(QString, told);
        line.replace(QStringLiteral("%1"), m_pictures);
        told.replace(QStringLiteral("%1"), m_pictures);
        const QString path = m_picture->fileInfo().absoluteFilePath();
        // The skipped line is tried before and after a good one: it must neither end the reading
        // nor cost a line already restored.
        for (const bool first : {true, false}) {
            ETOrderGroup::instance()->removeAll();
            ZelkScriptedRequester scripted;
            // An answer is prepared just for rows that expect a message; the number of requests is
            // checked in both cases.
            if (!told.isEmpty())
                scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            int readType = 0;
            ETOrderSaver::instance()->readCart(
                cartDocument(first ? line + imageLine(path, 1131) : imageLine(path, 1131) + line), &readType);
            // With the skipped line last, the type still follows its article: 2130 gives 128 and
            // 8601 gives 8, even for an element that is no line. The unknown article 4242 gives 1,
            // the same as the good line.
            QCOMPARE(readType, first ? 1 : productType);
            // Just the line with article 1131 has arrived.
            QCOMPARE(ETOrderGroup::instance()->count(), 1);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), told.isEmpty() ? 0 : 1);
            if (!told.isEmpty()) {
                QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb wiederherstellen"));
                // The message is rich text, so the expected part is escaped the same way before
                // the search; a path with "&" appears there as "&amp;".
                QVERIFY2(scripted.lastRequest().text.contains(told.toHtmlEscaped()), qPrintable(scripted.lastRequest().text));
            }
        }
    }

    void anotherVersionRestoresNothing()
    {
        // This line must survive: the version is refused before the orders are emptied, unlike in
        // a restore that goes ahead.
        QVERIFY(CartTest::order(CartFileStandard)->addItem(m_picture.get(), CartTest::article(2130), 1));
        const QString path = m_picture->fileInfo().absoluteFilePath();
        int readType = 0;
        ETOrderSaver::instance()->readCart(cartDocument(imageLine(path, 1130), QStringLiteral("999")), &readType);
        // The type is reported although nothing was restored.
        QCOMPARE(readType, 1);
        QCOMPARE(CartTest::order(CartFileStandard)->count(), 1);
        QCOMPARE(CartTest::order(CartFilePremium)->count(), 0);
    }

    void cartFileLiesInThePrivateCartFolder()
    {
        QVERIFY(CartTest::order(CartFilePremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        const QFileInfo file = ETOrderSaver::lastOrderFile();
        QVERIFY(file.exists());
        QCOMPARE(file.dir().dirName(), QStringLiteral("shopcart"));
        // Persistent: under the user's data location, not a temporary folder.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QVERIFY2(file.absoluteFilePath().startsWith(data + QLatin1Char('/')), qPrintable(file.absoluteFilePath()));
        QVERIFY(!file.absoluteFilePath().startsWith(ETPlatformIndependent::instance()->tempDir().absolutePath()));
        struct stat info {};
        // The folder is asked, not the file; stat() returns 0 when it could read the entry.
        QCOMPARE(::stat(QFile::encodeName(file.absolutePath()).constData(), &info), 0);
        // The mask leaves the permission bits, and 0700 gives access to the owner alone.
        QCOMPARE(int(info.st_mode & 0777), 0700);
    }

    void restoreQuestion_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }
    void restoreQuestion()
    {
        QFETCH(bool, accept);
        QVERIFY(CartTest::order(CartFilePremium)->addItem(m_picture.get(), CartTest::article(1130), 2));
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        // Emptied after saving, so a line found after the question can come from the file alone.
        ETOrderGroup::instance()->removeAll();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(accept ? QMessageBox::Yes : QMessageBox::No);
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(CartTest::order(CartFilePremium)->count(), accept ? 1 : 0);
        // An accepted restore switches the program to mode 3; a declined one switches nowhere.
        QCOMPARE(m_modes.mode, accept ? 3 : -1);
        // Declined, the file stays for the next start; restored, it holds
        // the restored cart from now on.
        const QDomElement kept = readXmlFile(ETOrderSaver::lastOrderFile());
        // Checked for both answers: the file still holds the one line with its amount of 2.
        QCOMPARE(kept.elementsByTagName(QStringLiteral("image")).size(), 1);
        QCOMPARE(kept.firstChildElement().attribute(QStringLiteral("count")), QStringLiteral("2"));
        // From here on the cart is kept, whichever answer was given.
        QVERIFY(ETOrderSaver::instance()->isKeepingCart());
    }

    void noFileNoQuestion()
    {
        // No answer is prepared, since no question may come; cleanup() has removed the file of the
        // test before.
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
    }

    void fileOfAnotherVersionIsKeptAside()
    {
        const QFileInfo file = ETOrderSaver::lastOrderFile();
        QVERIFY(ZelkTest::writeFile(file.absoluteFilePath(),
                                    "<foto version=\"2.0\" programversion=\"999\" count=\"1\">"
                                    "<image path=\"/x.jpg\" article=\"1130\" count=\"1\"/></foto>"));
        ZelkScriptedRequester scripted;
        // Has to exist before the restore to catch the message that names the version.
        ZelkTest::MessageRecorder recorder;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
        // The file has left its usual place and lies beside it under another name, so it is no
        // longer found there at the next start.
        QVERIFY(!file.exists());
        const QString kept = file.dir().absoluteFilePath(QStringLiteral("lastOrder_unrestored.qpt"));
        // The first 20 bytes are compared, up to the space after the version, to show that it is
        // the file written above.
        QCOMPARE(ZelkTest::readFile(kept).left(20), QByteArray("<foto version=\"2.0\" "));
        QVERIFY(recorder.contains(QStringLiteral("Programm 999")));
        QVERIFY(ETOrderGroup::instance()->isEmpty());
    }

    void symbolicLinkIsRefused()
    {
        const QString target = ZelkTest::makeTempDir(QStringLiteral("elsewhere")) + QStringLiteral("/target.qpt");
        QVERIFY(ZelkTest::writeFile(target, "kept"));
        const QFileInfo file = ETOrderSaver::lastOrderFile();
        // The link takes the place of the cart file before anything is saved, so both saving and
        // restoring meet it.
        QVERIFY(QFile::link(target, file.absoluteFilePath()));
        QVERIFY(CartTest::order(CartFilePremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        QVERIFY(!ETOrderSaver::instance()->saveLastOrder());
        // Saving through the link would have replaced this text with a cart.
        QCOMPARE(ZelkTest::readFile(target), QByteArray("kept"));
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
        // A new QFileInfo is made because the one above dates from before the link. The link
        // itself must still be there, neither replaced nor moved aside.
        QVERIFY(QFileInfo(file.absoluteFilePath()).isSymLink());
    }
};

ZELK_TEST_MAIN(TestCartFile)
#include "tst_cartfile.moc"
