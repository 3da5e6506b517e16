// A cart file from elsewhere read into the cart: a line whose amount the
// cart does not allow is left out and named with its amount (never ordered
// in another one), a slideshow is one DVD whatever its amount, a line comes back
// only for a picture the user put into a cart that is still a picture, a
// book only for a project of the cart folder that loads; the user is told
// which files were left out.
#include "CartTestSupport.h"
#include "ETCartSlideshowAccess.h"
#include "ETDVDOptions.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETProductRegistry.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <sys/stat.h>

namespace {

// The DVD mode's slideshow, which a restored DVD line fills.
class CartFileHostileSlideshow : public ETCartSlideshowAccess
{
public:
    // Hands out the address of the member, so a restored DVD line works on an object that the
    // fixture owns and that outlasts the line.
    ETItemDVD* currentSlideshow() override { return &slideshow; }

    ETItemDVD slideshow;
};

} // namespace

// initTestCase() lays out files that each differ from an acceptable one in a particular respect,
// then the data table names them in cart lines. Each row is parsed by document(), read through
// ETOrderSaver, and checked for the message shown, the lines left in the cart and the amount
// written back. The cart, the saver and the slideshow access are shared by the rows, so cleanup()
// has to empty the cart and the slideshow after each one.
class TestCartFileHostile : public QObject
{
    Q_OBJECT

    QString m_pictures;
    // Stands in for %C in the table; m_pictures does so for %P and m_elsewhere for %E.
    QString m_cartFolder;
    QString m_elsewhere;
    CartFileHostileSlideshow m_slideshow;

    // Wraps the given lines in a cart root. The lines are inserted by the last arg(), so a percent
    // sign in them is not taken for a placeholder. Text that is not well-formed XML gives a null
    // element. The returned element keeps its document alive after the local doc is gone.
    static QDomElement document(const QString& lines)
    {
        QDomDocument doc;
        if (!doc.setContent(QStringLiteral("<foto version=\"2.0\" programversion=\"%1\" count=\"1\">%2</foto>")
                                .arg(ETVersionConfig::instance()->versionAsNumber())
                                .arg(lines)))
            return QDomElement();
        return doc.documentElement();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString noted = CartTest::writePhoto(QStringLiteral("a.jpg"));
        const QString replaced = CartTest::writePhoto(QStringLiteral("replaced.jpg"));
        QVERIFY(!noted.isEmpty() && !replaced.isEmpty());
        m_pictures = QFileInfo(noted).absolutePath();
        m_cartFolder = ETImageDiskHandling::instance()->cartFolder().absolutePath();
        // a.jpg and replaced.jpg went into a cart; the cart noted them.
        ETImage a{QFileInfo(noted)};
        ETImage b{QFileInfo(replaced)};
        // The lines are given the addresses of two local images, so the cart is emptied and
        // deferred deletions are run below, before a and b go out of scope.
        QVERIFY(CartTest::order(7128)->addItem(&a, ETProductRegistry::instance()->productById(2130), 1));
        QVERIFY(CartTest::order(7128)->addItem(&b, ETProductRegistry::instance()->productById(2130), 1));
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // replaced.jpg is a picture no more.
        QVERIFY(ZelkTest::writeFile(replaced, "kein Bild"));
        // A picture nobody put into a cart, a text in the cart folder, a
        // link from the cart folder to a picture elsewhere, a named pipe.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkRed);
        m_elsewhere = ZelkTest::makeTempDir(QStringLiteral("elsewhere"));
        const QString elsewhere = m_elsewhere;
        // A valid picture, so what speaks against it is where it comes from, not its content.
        QVERIFY(photo.save(elsewhere + QStringLiteral("/fremd.jpg")));
        // The reverse case: the right folder and a picture's suffix, but no picture inside.
        QVERIFY(ZelkTest::writeFile(m_cartFolder + QStringLiteral("/notiz.jpg"), "kein Bild"));
        // The link's own path lies in the cart folder while its canonical path does not, so
        // comparing the path as written would not tell them apart.
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/fremd.jpg"), m_cartFolder + QStringLiteral("/link.jpg")));
        // A project cut off in the cart folder, and a link from there to a
        // project elsewhere.
        QVERIFY(ZelkTest::writeFile(m_cartFolder + QStringLiteral("/kaputt.qpt"),
                                    "<?xml version=\"1.0\"?>\n<fotobook version=\"3.0\"><pa"));
        QVERIFY(ZelkTest::writeFile(elsewhere + QStringLiteral("/projekt.qpt"), "<fotobook/>"));
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/projekt.qpt"), m_cartFolder + QStringLiteral("/verweis.qpt")));
        // Opening a pipe for reading blocks until a writer appears, so a restore that simply
        // opened this path would hang the test instead of failing it. mkfifo() returns 0 on
        // success and fails if the name already exists.
        QCOMPARE(::mkfifo(QFile::encodeName(m_pictures + QStringLiteral("/rohr.jpg")).constData(), 0600), 0);
        // The access gets a pointer to a member of this fixture, which is why cleanupTestCase()
        // takes it out again.
        ETCartSlideshowAccess::install(&m_slideshow);
    }

    void cleanupTestCase() { ETCartSlideshowAccess::install(nullptr); }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The slideshow belongs to the fixture and does not go with its cart line, so its pictures
        // must be cleared by hand or they would carry over into the next row.
        m_slideshow.slideshow.setImages({}, {});
    }

    void hostileLinesAreReadWithCare_data()
    {
        QTest::addColumn<QString>("line");
        // The lines restored and the amount of the first one.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("amount");
        // What the message names (none: no message).
        QTest::addColumn<QStringList>("told");
        // arg() replaces only a percent sign followed by a digit, so %P, %C and %E pass through
        // untouched until the test puts the real folders in.
        const QString print = QStringLiteral("<image path=\"%1\" article=\"1130\" count=\"%2\" croptype=\"1\" optimize=\"true\"/>");
        const QString picture = QStringLiteral("%P/a.jpg");
        // The message is expected to quote the amount as the file wrote it, not as a number parsed
        // from it: "-5" gives "%P/a.jpg: Anzahl „-5“".
        const auto amountTold = [&picture](const QString& count) {
            return QStringList{QStringLiteral("%1: Anzahl „%2“").arg(picture, count)};
        };
        // 2147483647 is 2^31 - 1 and still parses as an int, so it has to be turned down by its
        // size and not by a failed conversion.
        QTest::newRow("largest int") << print.arg(picture, QStringLiteral("2147483647")) << 0 << 0
                                     << amountTold(QStringLiteral("2147483647"));
        QTest::newRow("smallest int") << print.arg(picture, QStringLiteral("-2147483648")) << 0 << 0
                                      << amountTold(QStringLiteral("-2147483648"));
        QTest::newRow("negative") << print.arg(picture, QStringLiteral("-5")) << 0 << 0 << amountTold(QStringLiteral("-5"));
        // 4294967291 is 2^32 - 5, too large for a 32-bit int; cut down to 32 bits it would read as
        // -5.
        QTest::newRow("beyond int") << print.arg(picture, QStringLiteral("4294967291")) << 0 << 0
                                    << amountTold(QStringLiteral("4294967291"));
        QTest::newRow("no number") << print.arg(picture, QStringLiteral("viele")) << 0 << 0
                                   << amountTold(QStringLiteral("viele"));
        // The accepted counterpart to the rows above: 999 comes back unchanged and without a
        // message.
        QTest::newRow("the most a line orders") << print.arg(picture, QStringLiteral("999")) << 1 << 999 << QStringList();
        QTest::newRow("/etc/passwd") << print.arg(QStringLiteral("/etc/passwd"), QStringLiteral("1")) << 0 << 0
                                     << QStringList{QStringLiteral("/etc/passwd")};
        QTest::newRow("a picture nobody put into a cart")
            << print.arg(QStringLiteral("%E/fremd.jpg"), QStringLiteral("1")) << 0 << 0
            << QStringList{QStringLiteral("%E/fremd.jpg")};
        QTest::newRow("a text in the cart folder") << print.arg(QStringLiteral("%C/notiz.jpg"), QStringLiteral("1")) << 0
                                                   << 0 << QStringList{QStringLiteral("%C/notiz.jpg")};
        QTest::newRow("a link out of the cart folder")
            << print.arg(QStringLiteral("%C/link.jpg"), QStringLiteral("1")) << 0 << 0
            << QStringList{QStringLiteral("%C/link.jpg")};
        // This path was once ordered just like a.jpg, so having been in a cart is not enough; the
        // file has to be a picture at the time of the restore.
        QTest::newRow("a picture no more") << print.arg(QStringLiteral("%P/replaced.jpg"), QStringLiteral("1")) << 0 << 0
                                           << QStringList{QStringLiteral("%P/replaced.jpg")};
        QTest::newRow("a folder") << print.arg(QStringLiteral("%P"), QStringLiteral("1")) << 0 << 0
                                  << QStringList{QStringLiteral("%P")};
        QTest::newRow("a named pipe") << print.arg(QStringLiteral("%P/rohr.jpg"), QStringLiteral("1")) << 0 << 0
                                      << QStringList{QStringLiteral("%P/rohr.jpg")};
        // weg.jpg was not created at all. Both texts must appear in the one message, which puts
        // the file under the heading for missing pictures.
        QTest::newRow("a picture that is gone") << print.arg(QStringLiteral("%P/weg.jpg"), QStringLiteral("1")) << 0 << 0
                                                << QStringList{QStringLiteral("Diese Bilder fehlen"), QStringLiteral("%P/weg.jpg")};
        // The slideshow survives with its bad parts corrected: the count of 2147483647 becomes 1,
        // the rotation of -1 becomes 3, the duration of 2147483647 becomes 60, and of the two
        // pictures only a.jpg stays. The message names just the picture left out.
        QTest::newRow("a slideshow with /etc/passwd")
            << QStringLiteral("<dvd article=\"1500\" count=\"2147483647\" title=\"T\" duration=\"2147483647\">"
                              "<image path=\"%P/a.jpg\" rotation=\"-1\"/><image path=\"/etc/passwd\" rotation=\"0\"/></dvd>")
            << 1 << 1 << QStringList{QStringLiteral("/etc/passwd")};
        // A book left out is named by its product and the bare file name of its project, so
        // "/etc/passwd" is told as "passwd".
        const QString book = QStringLiteral("<printfun article=\"8601\" count=\"1\" savefile=\"%1\"/>");
        QTest::newRow("a book whose project is /etc/passwd")
            << book.arg(QStringLiteral("/etc/passwd")) << 0 << 0 << QStringList{QStringLiteral("Fotobuch A4 (passwd)")};
        QTest::newRow("a book whose project does not load")
            << book.arg(QStringLiteral("%C/kaputt.qpt")) << 0 << 0
            << QStringList{QStringLiteral("Fotobuch A4 (kaputt.qpt)")};
        // The name told is that of the link, "verweis.qpt", not that of its target "projekt.qpt".
        QTest::newRow("a book whose project links out of the cart folder")
            << book.arg(QStringLiteral("%C/verweis.qpt")) << 0 << 0
            << QStringList{QStringLiteral("Fotobuch A4 (verweis.qpt)")};
    }
    void hostileLinesAreReadWithCare()
    {
        QFETCH(QString, line);
        QFETCH(int, lines);
        QFETCH(int, amount);
        QFETCH(QStringList, told);
        // Takes its text by value, so the same function serves the line and the expected texts
        // without changing the latter.
        const auto place = [this](QString text) {
            return text.replace(QStringLiteral("%P"), m_pictures)
                .replace(QStringLiteral("%C"), m_cartFolder)
                .replace(QStringLiteral("%E"), m_elsewhere);
        };
        line = place(line);
        ZelkScriptedRequester scripted;
        // An answer is queued only for rows that expect a message. The count below then demands
        // exactly one message for those rows and none for the others.
        if (!told.isEmpty())
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSaver::instance()->readCart(document(line), nullptr);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), told.isEmpty() ? 0 : 1);
        // The folders are filled in first and the result is escaped afterwards, because the
        // message holds its file names as HTML; a folder name with "&" would otherwise not match.
        for (const QString& text : std::as_const(told))
            QVERIFY2(scripted.lastRequest().text.contains(place(text).toHtmlEscaped()), qPrintable(scripted.lastRequest().text));

        ETOrderGroup* cart = ETOrderGroup::instance();
        QCOMPARE(cart->count(), lines);
        // Nothing but the noted picture became a line.
        for (ETImage* picture : cart->images())
            QCOMPARE(picture->fileInfo().canonicalFilePath(), QFileInfo(m_pictures + QStringLiteral("/a.jpg")).canonicalFilePath());
        // Rows that restore nothing end here, since first() on an empty list is not allowed.
        if (lines == 0)
            return;
        ETOrderItem* first = cart->items().first();
        QCOMPARE(first->amount(), amount);
        // The totals add up without overflowing.
        QCOMPARE(cart->totalAmount(), amount);
        QVERIFY(cart->grandTotal() >= 0);
        // The cast succeeds only for the slideshow row; a print line has an image as its item and
        // skips these checks.
        if (auto* slideshow = qobject_cast<ETItemDVD*>(first->orderableItem())) {
            QCOMPARE(slideshow->images().size(), 1);
            QCOMPARE(slideshow->rotationOf(slideshow->images().first()), 3);
            QCOMPARE(slideshow->options()->imageDuration(), 60);
        }
        // Written back as read.
        const QFileInfo file(ZelkTest::makeTempDir(QStringLiteral("back")) + QStringLiteral("/order.qpt"));
        QVERIFY(ETOrderSaver::instance()->writeCart(cart->nonEmptyOrders(), file));
        QCOMPARE(readXmlFile(file).firstChildElement().attribute(QStringLiteral("count")), QString::number(amount));
    }
};

ZELK_TEST_MAIN(TestCartFileHostile)
#include "tst_cartfilehostile.moc"
