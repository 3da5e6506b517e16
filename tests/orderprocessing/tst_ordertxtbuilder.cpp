// The rules of "order.txt" beyond the golden file of the order run: the
// affiliate id's length, the key account of one or more orders, the coupon,
// the shipping method by pay method, the photo index, the end of a file of
// pictures only, and values that cannot break their line.
#include "OrderRunTestSupport.h"

#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderHTMLBuilder.h"
#include "ETOrderTxtBuilder.h"
#include "ETProductRegistry.h"

#include <QRegularExpression>

// Fills the shared cart with products, hands its order value to a new ETOrderTxtBuilder and
// compares the text it builds with literal expected lines; one test does the same for the HTML
// overview. The cart, the key account manager, the installed customer and services.xml outlive a
// single test, so init() puts them back before each test and each data row. A test therefore sets
// its own state first and makes the builder afterwards, because runValue() reads the cart at that
// moment.
class TestOrderTxtBuilder : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_photos;
    // Installed by address in initTestCase(), so tests change this one object in place, and it has
    // to stay alive until cleanupTestCase() uninstalls it.
    OrderRunTestSupport::Customer m_customer;
    // Owns the pictures; the cart is given raw pointers to them.
    std::vector<std::unique_ptr<ETImage>> m_pictures;

    static ETProductAbstract* product(int id) { return ETProductRegistry::instance()->productById(id); }

    // Adds one cart line per product, all with the same picture and quantity 1. The products alone
    // decide which orders come about: 9012 falls to key account 7202, 9011 to another order.
    void addLines(const QList<int>& products)
    {
        for (int id : products)
            QVERIFY(ETOrderGroup::instance()->addItem(m_pictures.front().get(), product(id), 1));
    }

    // The cart's order value, as the wizard hands it to the run.
    static ETOrderValue runValue() { return ETOrderGroup::instance()->orderValue(); }

    // Cuts one section out of the text, from its head up to the next line that starts with a
    // bracket, or to the end of the text when none follows. A head that is not found gives an
    // empty string, so a later contains() check fails.
    static QString section(const QString& text, const QString& head)
    {
        const qsizetype start = text.indexOf(head);
        if (start < 0)
            return QString();
        const qsizetype end = text.indexOf(QStringLiteral("\n["), start + 1);
        // The + 1 keeps the line end in front of the next head: in "[A]\nX=1\n\n[B]" the match is
        // at 8, and 9 characters are taken, blank line included.
        return end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
    }

private slots:
    void initTestCase()
    {
        m_resources = OrderRunTestSupport::useResources();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(product(9011) && product(9012) && product(9021) && product(9051));
        // The comparison covers the order of the list too. The expected lines of keyAccountIds()
        // and the lookup in photoIndex() rely on these numbers.
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountNumbers(), (QList<int>{7201, 7202, 7102}));
        m_photos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        m_pictures = OrderRunTestSupport::pictures(m_photos, 1, QStringLiteral("regel"));
        ETCustomerAccess::install(&m_customer);
    }

    // Empties the cart and takes the customer out while the members they point to still exist.
    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        ETCustomerAccess::install(nullptr);
    }

    // Qt Test calls this before every data row as well, so rows do not see what an earlier row
    // left behind.
    void init()
    {
        ETOrderGroup::instance()->removeAll();
        // Every order takes part in the run, as the wizard leaves them.
        for (ETOrder* order : ETOrderGroup::instance()->orders())
            order->setIncluded(true);
        // productHead() sets 12 in its second row, and the cart keeps it.
        ETOrderGroup::instance()->setPayMethod(0);
        // Replacing the whole map also drops the pseudo_coupon that payment() inserts.
        m_customer.values = {{QStringLiteral("lastname"), QStringLiteral("Muster")},
                             {QStringLiteral("firstname"), QStringLiteral("Erika")}};
        m_customer.countryId.clear();
        // affiliateId() writes this file. It is often absent here, so the result of remove() is
        // not checked.
        QFile::remove(m_resources + QStringLiteral("/services.xml"));
        ETKeyAccountManager::instance()->setMasterKeyAccount(0);
    }

    void affiliateId_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("kept");
        QTest::newRow("63 characters") << 63 << false;
        QTest::newRow("64 characters") << 64 << true;
        QTest::newRow("65 characters") << 65 << false;
    }
    void affiliateId()
    {
        QFETCH(int, length);
        QFETCH(bool, kept);
        const QString id(length, QLatin1Char('a'));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/services.xml"),
                                    "<services><service name=\"d\">" + id.toLatin1() + "</service></services>"));
        // Has to exist before the builder runs, or the warning about the length would not be
        // recorded.
        ZelkTest::MessageRecorder messages;
        ETOrderTxtBuilder builder(runValue());
        const QString text = builder.buildAll(0, QString(), QStringLiteral("CC"), QString());
        QVERIFY(text.contains(QStringLiteral("\nAFFILIATEID=%1\n").arg(kept ? id : QString())));
        // The message names the arguments of the buildAll() call above, with the two empty strings
        // leaving gaps between the commas. It must appear exactly when the id is dropped, so at 64
        // characters it must be missing.
        QCOMPARE(messages.contains(QStringLiteral("ETOrderTxtBuilder::buildProlog(0,,CC,) AFFILIATEID Length!=64 affiliateID=")
                                   + id + QStringLiteral(" resetting to empty String")),
                 !kept);
    }

    // KEYACCOUNTID: the one order's key account, else the master's;
    // MASTERKEYACCID takes the given number when it is not 0.
    void keyAccountIds_data()
    {
        QTest::addColumn<QList<int>>("products");
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("masterLine");
        QTest::addColumn<QString>("keyAccountLine");
        QTest::newRow("one order") << QList<int>{9012} << 0 << "MASTERKEYACCID=7102" << "KEYACCOUNTID=7202";
        QTest::newRow("two orders") << QList<int>{9012, 9011} << 0 << "MASTERKEYACCID=7102" << "KEYACCOUNTID=7102";
        // A given number replaces only the master line: with 4711 the single order still reports
        // its own 7202.
        QTest::newRow("given master") << QList<int>{9012} << 4711 << "MASTERKEYACCID=4711" << "KEYACCOUNTID=7202";
        QTest::newRow("no order") << QList<int>{} << 0 << "MASTERKEYACCID=7102" << "KEYACCOUNTID=7102";
    }
    void keyAccountIds()
    {
        QFETCH(QList<int>, products);
        QFETCH(int, master);
        QFETCH(QString, masterLine);
        QFETCH(QString, keyAccountLine);
        ETKeyAccountManager::instance()->setMasterKeyAccount(7102);
        addLines(products);
        ETOrderTxtBuilder builder(runValue());
        const QString prolog = builder.buildProlog(master, QString(), QStringLiteral("CC"), QString());
        // Checks the end of the prolog, so these two lines must come last and in this order.
        QVERIFY(prolog.endsWith(masterLine + QLatin1Char('\n') + keyAccountLine + QLatin1Char('\n')));
    }

    void payment_data()
    {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "" << "[PAYMENT]\nMETHOD=0\nSTATUS=00\n\n";
        // The blanks around the coupon are trimmed, and the voucher lines go before the closing
        // blank line.
        QTest::newRow("blanks around") << "  X1  " << "[PAYMENT]\nMETHOD=0\nSTATUS=00\n(VOUCHER)\nVOUCHERID=X1\n\n";
    }
    void payment()
    {
        QFETCH(QString, coupon);
        QFETCH(QString, expected);
        m_customer.values.insert(QStringLiteral("pseudo_coupon"), coupon);
        ETOrderTxtBuilder builder(runValue());
        QCOMPARE(builder.buildPayment(), expected);
    }

    void productHead_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("method");
        QTest::newRow("burnt here") << 0 << "3";
        QTest::newRow("paid otherwise") << 12 << "0";
    }
    void productHead()
    {
        QFETCH(int, payMethod);
        QFETCH(QString, method);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderTxtBuilder builder(runValue());
        QCOMPARE(builder.buildProductHead(),
                 QStringLiteral("[PRODUCT]\n[CUSTSHIP]\nMETHOD=%1\nTRANSFERDESCRIPTION=Bearbeitungspauschale\n").arg(method));
    }

    // Only premium prints with a small format get the photo index.
    void photoIndex_data()
    {
        QTest::addColumn<QList<int>>("products");
        QTest::addColumn<bool>("index");
        // Compared with the next row, adding 9051 to 9021 is what brings the index.
        QTest::newRow("premium small") << QList<int>{9021, 9051} << true;
        QTest::newRow("premium large only") << QList<int>{9021} << false;
        QTest::newRow("premium prints only") << QList<int>{9011} << false;
        QTest::newRow("standard prints only") << QList<int>{9012} << false;
    }
    void photoIndex()
    {
        QFETCH(QList<int>, products);
        QFETCH(bool, index);
        addLines(products);
        ETOrderTxtBuilder builder(runValue());
        // Asked in each row, even with only 9012 in the cart, so the group must return an order
        // for 7201 there too.
        const QString subject = ETOrderGroup::instance()->orderForKeyAccount(7201)->subjectOfFotoIndex();
        QCOMPARE(builder.buildPhotoIndex(),
                 index ? QStringLiteral("\n[PHOTOINDEX]\nSUBJECTLINE=%1\n\n").arg(subject) : QString());
    }

    // Pictures only: the picture lines, then the blank line of the order
    // lines.
    void picturesOnlyEndWithTheirLines()
    {
        addLines({9011, 9012});
        ETOrderTxtBuilder builder(runValue());
        // Passed without a line end; the expected text below has one after it, added by the
        // builder.
        builder.appendProductLines(QStringLiteral("[PHOTOPRODUCT]\nTYPE=P10x15"));
        const QString text = builder.buildAll(0, QString(), QStringLiteral("CC"), QString());
        QVERIFY(text.endsWith(QStringLiteral("Bearbeitungspauschale\n[PHOTOPRODUCT]\nTYPE=P10x15\n")));
    }

    // A value never starts a line of its own; optional fields stay out when
    // empty, NAME never.
    void valuesKeepToTheirLine()
    {
        m_customer.values.insert(QStringLiteral("lastname"), QStringLiteral("Max\n[PAYMENT]\nMETHOD=9"));
        m_customer.values.insert(QStringLiteral("city"), QStringLiteral("Bad\r\nTölz\t"));
        m_customer.countryId = QStringLiteral("DE");
        ETOrderTxtBuilder builder(runValue());
        const QString text = builder.buildAll(0, QString(), QStringLiteral("CC"), QString());
        // One hit is the real section head, the other sits inside the NAME line. The anchored
        // search below counts only the real one.
        QCOMPARE(text.count(QStringLiteral("[PAYMENT]")), 2);
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("^\\[PAYMENT\\]$"), QRegularExpression::MultilineOption)), 1);
        QVERIFY(text.contains(QStringLiteral("\nNAME=Max [PAYMENT] METHOD=9\n")));
        // Carriage return, line feed and tab each become one space, hence two blanks in the middle
        // and one at the end.
        QVERIFY(text.contains(QStringLiteral("\nCITY=Bad  Tölz \n")));
        // The two are those of [PAYMENT] and [CUSTSHIP]; the METHOD=9 from the name stays within
        // its line.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("^METHOD="), QRegularExpression::MultilineOption)), 2);
        const QString customer = section(text, QStringLiteral("[CUSTOMER]"));
        QVERIFY(customer.contains(QStringLiteral("\nCOUNTRY=\nISOCOUNTRY=DE\nCOMPANYNAME=\n\n")));

        m_customer.values.clear();
        m_customer.countryId.clear();
        // With no country id the ISOCOUNTRY line disappears, while the other fields remain with
        // empty values.
        const QString empty = ETOrderTxtBuilder(runValue()).buildCustomer();
        QCOMPARE(empty, QStringLiteral("[CUSTOMER]\n(CUSTOMERA)\nDELIVERY=10\nNAME=\nFIRSTNAME=\nSTREET=\nZIP=\nCITY=\n"
                                       "COUNTRY=\nCOMPANYNAME=\n\n"));
    }

    // Rows are counted per cart line and not per order: 9011 and 9012 belong to different orders.
    // The escape check also shows that the ampersand made for the angle bracket is not escaped a
    // second time.
    void overviewRowsOfEveryLine()
    {
        addLines({9011, 9012, 9021});
        ETOrderHTMLBuilder overview(runValue());
        QVERIFY(overview.build(QStringLiteral("unused")));
        QCOMPARE(overview.rowCount(), 3);
        QCOMPARE(ETOrderHTMLBuilder::escape(QStringLiteral("a<b&")), QStringLiteral("a&lt;b&amp;"));
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output is included here, after the class.
ZELK_TEST_MAIN(TestOrderTxtBuilder)
#include "tst_ordertxtbuilder.moc"
