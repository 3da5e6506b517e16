// Two copies of the program running at once keep one cart file. The other
// copy is played here as it works on the disk: it adds its line to the
// cart file as it finds it, notes its picture in the record of pictures
// put into a cart, and holds its lock beside the cart folder while it runs.
// Whatever this copy does then (changes, saves at the close, throws its
// cart away, empties it), the other copy's line stays in the file and comes
// back at the next start; a copy started while another runs does not offer
// the saved cart, which is the other copy's, and says so.
#include "CartTestSupport.h"
#include "../model/DocumentTestSupport.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETProductRegistry.h"
#include "ETXMLFileReaders.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QEvent>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>

#include <memory>

namespace {

ETOrder* twoCopiesPrints()
{
    return ETOrderGroup::instance()->orderForKeyAccount(7128);
}

ETProductAbstract* twoCopiesArticle()
{
    return ETProductRegistry::instance()->productById(2130);
}

QString twoCopiesFile()
{
    return ETOrderSaver::lastOrderFile().absoluteFilePath();
}

// The lines the cart file holds: "<count>x<file name>" each, sorted.
QStringList twoCopiesLines()
{
    QStringList lines;
    const QDomElement root = readXmlFile(QFileInfo(twoCopiesFile()));
    for (QDomElement line = root.firstChildElement(); !line.isNull(); line = line.nextSiblingElement())
        lines << line.attribute(QStringLiteral("count")) + QLatin1Char('x')
                     + QFileInfo(line.attribute(QStringLiteral("path"))).fileName();
    lines.sort();
    return lines;
}

// The lines of the cart: "<count>x<file name>" each, sorted.
QStringList twoCopiesCart()
{
    QStringList lines;
    for (const ETOrderItem* line : ETOrderGroup::instance()->items())
        lines << QString::number(line->amount()) + QLatin1Char('x')
                     + QFileInfo(line->images().value(0)->absoluteFilePath()).fileName();
    lines.sort();
    return lines;
}

// The other copy puts the picture into its cart: its line is added to the
// cart file as found, its picture noted in the record.
bool twoCopiesOtherCopyAdds(const QString& picture, int amount)
{
    QDomDocument doc;
    if (!doc.setContent(ZelkTest::readFile(twoCopiesFile())))
        return false;
    QDomElement line = doc.createElement(QStringLiteral("image"));
    line.setAttribute(QStringLiteral("path"), picture);
    line.setAttribute(QStringLiteral("croptype"), 1);
    line.setAttribute(QStringLiteral("optimize"), QStringLiteral("true"));
    line.setAttribute(QStringLiteral("count"), amount);
    line.setAttribute(QStringLiteral("article"), 2130);
    doc.documentElement().appendChild(line);
    QFile file(twoCopiesFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(doc.toByteArray(1)) <= 0)
        return false;
    file.close();
    QFile record(ETImageDiskHandling::instance()->cartFolder().absoluteFilePath(QStringLiteral("cartpictures.txt")));
    return record.open(QIODevice::Append)
        && record.write(QFileInfo(picture).canonicalFilePath().toUtf8() + '\n') > 0;
}

} // namespace

class TestCartTwoCopies : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_first;
    std::unique_ptr<ETImage> m_third;
    QString m_second;
    DocumentTestSupport::ModeControl m_modes;

    void removeCartFile()
    {
        QFile::remove(twoCopiesFile());
        QFile::remove(twoCopiesFile() + QLatin1Char('~'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_first = std::make_unique<ETImage>(QFileInfo(CartTest::writePhoto(QStringLiteral("buch.jpg"))));
        m_third = std::make_unique<ETImage>(QFileInfo(CartTest::writePhoto(QStringLiteral("karte.jpg"))));
        m_second = CartTest::writePhoto(QStringLiteral("tasse.jpg"));
        QVERIFY(!m_second.isEmpty());
    }

    void cleanup()
    {
        ETOrderSaver::instance()->stopKeepingCart(true);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        removeCartFile();
    }

    void theOtherCopysLineStays_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("inFile");
        const QString other = QStringLiteral("2xtasse.jpg");
        QTest::newRow("Warenkorb speichern")
            << "save" << QStringList{QStringLiteral("1xkarte.jpg"), QStringLiteral("2xtasse.jpg"), QStringLiteral("3xbuch.jpg")};
        QTest::newRow("Warenkorb verwerfen") << "discard" << QStringList{other};
        QTest::newRow("Warenkorb geleert") << "empty" << QStringList{other};
    }
    void theOtherCopysLineStays()
    {
        QFETCH(QString, end);
        QFETCH(QStringList, inFile);
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
        ETOrderItem* line = twoCopiesPrints()->addItem(m_first.get(), twoCopiesArticle(), 1);
        QVERIFY(line);
        QTRY_COMPARE(twoCopiesLines(), QStringList{QStringLiteral("1xbuch.jpg")});

        QVERIFY(twoCopiesOtherCopyAdds(m_second, 2));
        // This copy's changes keep the other copy's line.
        line->setAmount(3);
        QTRY_COMPARE(twoCopiesLines(), (QStringList{QStringLiteral("2xtasse.jpg"), QStringLiteral("3xbuch.jpg")}));
        QVERIFY(twoCopiesPrints()->addItem(m_third.get(), twoCopiesArticle(), 1));
        QTRY_COMPARE(twoCopiesLines(),
                     (QStringList{QStringLiteral("1xkarte.jpg"), QStringLiteral("2xtasse.jpg"), QStringLiteral("3xbuch.jpg")}));

        if (end == QLatin1String("save")) {
            QVERIFY(ETOrderSaver::instance()->saveLastOrder());
            ETOrderSaver::instance()->stopKeepingCart(false);
        } else if (end == QLatin1String("discard")) {
            ETOrderSaver::instance()->stopKeepingCart(true);
        }
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(twoCopiesLines(), inFile);
        ETOrderSaver::instance()->stopKeepingCart(false);

        // The next start brings back every line of the file.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(twoCopiesCart(), inFile);
    }

    void aSecondCopyDoesNotOfferTheCart()
    {
        // The cart the first copy keeps.
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QVERIFY(twoCopiesPrints()->addItem(m_first.get(), twoCopiesArticle(), 1));
        QTRY_COMPARE(twoCopiesLines(), QStringList{QStringLiteral("1xbuch.jpg")});
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // That copy runs on while this one starts.
        QDir beside = ETImageDiskHandling::instance()->cartFolder();
        QVERIFY(beside.cdUp());
        QLockFile running(beside.absoluteFilePath(QStringLiteral("cart-copy-other.lock")));
        QVERIFY(running.tryLock(0));
        // Not offered: the user is told whose cart it is.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("läuft bereits in einem anderen Fenster")),
                 qPrintable(scripted.lastRequest().text));
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QVERIFY(twoCopiesPrints()->addItem(m_third.get(), twoCopiesArticle(), 2));
        QTRY_COMPARE(twoCopiesLines(), (QStringList{QStringLiteral("1xbuch.jpg"), QStringLiteral("2xkarte.jpg")}));
        // Thrown away here, the other copy's cart stays.
        ETOrderSaver::instance()->stopKeepingCart(true);
        QCOMPARE(twoCopiesLines(), QStringList{QStringLiteral("1xbuch.jpg")});
    }
};

ZELK_TEST_MAIN(TestCartTwoCopies)
#include "tst_carttwocopies.moc"
