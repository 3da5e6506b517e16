// What the demo lab keeps of an order, as a user of scripts/run finds it:
// zelk-lab started as scripts/run starts it, the main window on a copy of
// the demo resources. A photo book goes into the cart twice over, with the
// add-on design the cart offers for it, and a new customer orders it by post
// with the demo coupon. The order's folder in the lab's received folder then
// holds, beside its files and "order.json", the declaration the program sent
// ("orderdeclaration.xml"): the book in its amount, the add-on with its
// article, the coupon, the delivery and the payment, without the session id.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETOrderGroup.h"
#include "ZelkLabXtci.h"
#include "zelk.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>

namespace {

// The "part" elements of type "supplement" below the element.
QList<QDomElement> demoLabSupplementParts(const QDomElement& element)
{
    QList<QDomElement> parts;
    const QDomNodeList all = element.elementsByTagName(QStringLiteral("part"));
    for (int i = 0; i < all.count(); ++i) {
        const QDomElement part = all.at(i).toElement();
        if (part.attribute(QStringLiteral("type")) == QLatin1String("supplement"))
            parts << part;
    }
    return parts;
}

// The files the element names below it ("filename"), their folders left
// out; not the print contents named by their content path ("$CONTENT/").
void demoLabUploadedFiles(const QDomElement& element, QStringList* names)
{
    const QString name = element.attribute(QStringLiteral("filename"));
    if (!name.isEmpty() && !name.startsWith(QLatin1String("$CONTENT/")))
        names->append(QFileInfo(name).fileName());
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        demoLabUploadedFiles(child, names);
}

} // namespace

class TestDemoLabReceivedOrder : public QObject
{
    Q_OBJECT

    QProcess m_lab;
    QString m_received;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        QString why;
        QVERIFY2(OrderEndToEnd::startLabAsScriptsRun(m_lab, m_received, &why), qPrintable(why));

        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1000), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        m_lab.terminate();
        m_lab.waitForFinished(10000);
    }

    void theLabKeepsTheDeclarationOfTheOrder()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures.mid(0, 6)));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        // Two books, and the design for them that the cart offers.
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#more-")));
        QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#addSupplement-")));
        QVERIFY2(CartOrders::summary()->toPlainText().contains(QStringLiteral("Design Sommer")),
                 qPrintable(CartOrders::summary()->toPlainText()));
        const QString coupon = QString::fromLatin1(ZelkLabXtci::DemoOrderLab::DemoCoupon);
        const QString failed = OrderEndToEnd::orderToTheEnd(240000, [&](ETOrderWizard* wizard, const QString& page) {
            if (page != QLatin1String("Login"))
                return;
            auto* field = wizard->currentScreen()->widget()->findChild<QLineEdit*>(QStringLiteral("couponEdit"));
            if (field && field->text().isEmpty()) {
                QTest::mouseClick(field, Qt::LeftButton);
                QTest::keyClicks(field, coupon);
            }
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        const QDir order(m_received + QStringLiteral("/order-1"));
        QVERIFY2(order.exists(QStringLiteral("order.json")), qPrintable(order.entryList().join(QLatin1Char(' '))));
        QFile file(order.filePath(QStringLiteral("orderdeclaration.xml")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(order.entryList().join(QLatin1Char(' '))));
        QDomDocument declaration;
        QVERIFY(declaration.setContent(file.readAll()));
        const QDomElement root = declaration.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("orderdeclaration_request"));
        // The session is over: its id is not kept.
        QVERIFY(root.firstChildElement(QStringLiteral("ocsid")).text().isEmpty());
        // By post, the coupon and the way it is paid.
        QCOMPARE(root.firstChildElement(QStringLiteral("delivery_type")).attribute(QStringLiteral("id")),
                 QStringLiteral("1"));
        QCOMPARE(root.firstChildElement(QStringLiteral("coupon_campaign")).attribute(QStringLiteral("code")), coupon);
        QVERIFY(!root.firstChildElement(QStringLiteral("pay_method")).attribute(QStringLiteral("id")).isEmpty());
        // The book twice, with the design once on it.
        const QDomElement position = root.firstChildElement(QStringLiteral("orderposition"));
        QVERIFY(!position.isNull());
        QVERIFY(position.nextSiblingElement(QStringLiteral("orderposition")).isNull());
        QCOMPARE(position.attribute(QStringLiteral("quantity")), QStringLiteral("2"));
        const QList<QDomElement> supplements = demoLabSupplementParts(position);
        QCOMPARE(supplements.size(), 1);
        QCOMPARE(supplements.first().attribute(QStringLiteral("art_id")), QStringLiteral("1951"));
        // The files it names came beside it (the print contents named by
        // their content path lie at the lab already).
        QStringList declared;
        demoLabUploadedFiles(root, &declared);
        QVERIFY(!declared.isEmpty());
        for (const QString& name : std::as_const(declared))
            QVERIFY2(order.exists(name), qPrintable(name));
    }
};

ZELK_TEST_MAIN(TestDemoLabReceivedOrder)
#include "tst_demolabreceivedorder.moc"
