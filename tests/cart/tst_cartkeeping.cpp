// The cart file following the cart once the saved cart was offered: each
// change is written, a change that is none writes nothing, an emptied cart
// removes the file it wrote but never a cart the user declined to restore;
// the quit keeps it or throws it away. A picture of the run's work folder
// is kept as a copy in the cart folder while a line names it. A damaged
// file or one whose pictures are gone is restored as far as it goes, the
// user is told, and the file is kept as "lastOrder_unrestored.qpt".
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
#include <QDomElement>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QScopeGuard>

#include <memory>

namespace {

ETOrder* cartKeepingPrints()
{
    return ETOrderGroup::instance()->orderForKeyAccount(7128);
}

ETProductAbstract* cartKeepingArticle()
{
    return ETProductRegistry::instance()->productById(2130);
}

QString cartKeepingFile()
{
    return ETOrderSaver::lastOrderFile().absoluteFilePath();
}

// The lines the cart file holds: "<count>x<file name>" each.
QStringList cartKeepingLines()
{
    QStringList lines;
    const QDomElement root = readXmlFile(QFileInfo(cartKeepingFile()));
    for (QDomElement line = root.firstChildElement(); !line.isNull(); line = line.nextSiblingElement())
        lines << line.attribute(QStringLiteral("count")) + QLatin1Char('x')
                     + QFileInfo(line.attribute(QStringLiteral("path"))).fileName();
    return lines;
}

} // namespace

class TestCartKeeping : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_first;
    std::unique_ptr<ETImage> m_second;
    // The program mode the restore switches to.
    DocumentTestSupport::ModeControl m_modes;

    // The cart file as a closed program leaves it, with a line per picture.
    void saveCartOf(const QList<ETImage*>& pictures)
    {
        for (ETImage* picture : pictures)
            QVERIFY(cartKeepingPrints()->addItem(picture, cartKeepingArticle(), 1));
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_first = std::make_unique<ETImage>(QFileInfo(CartTest::writePhoto(QStringLiteral("erstes.jpg"))));
        m_second = std::make_unique<ETImage>(QFileInfo(CartTest::writePhoto(QStringLiteral("zweites.jpg"))));
        // The restore has switched nowhere yet.
        m_modes.mode = -1;
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
    }

    void cleanup()
    {
        ETOrderSaver::instance()->stopKeepingCart(true);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(ETOrderSaver::unrestoredFile().absoluteFilePath());
        m_modes.mode = -1;
    }

    void cartFileFollowsTheCart()
    {
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
        QVERIFY(ETOrderSaver::instance()->isKeepingCart());
        QVERIFY(!QFile::exists(cartKeepingFile()));

        ETOrderItem* line = cartKeepingPrints()->addItem(m_first.get(), cartKeepingArticle(), 1);
        QVERIFY(line);
        QTRY_COMPARE(cartKeepingLines(), QStringList{QStringLiteral("1xerstes.jpg")});
        line->setAmount(3);
        QTRY_COMPARE(cartKeepingLines(), QStringList{QStringLiteral("3xerstes.jpg")});
        QVERIFY(cartKeepingPrints()->addItem(m_second.get(), cartKeepingArticle(), 2));
        QTRY_COMPARE(cartKeepingLines(), (QStringList{QStringLiteral("3xerstes.jpg"), QStringLiteral("2xzweites.jpg")}));
        line->setCropping(2);
        QTRY_COMPARE(readXmlFile(QFileInfo(cartKeepingFile())).firstChildElement().attribute(QStringLiteral("croptype")),
                     QStringLiteral("2"));

        // A change that changes nothing in the file writes nothing: the
        // backup a write leaves does not come back.
        QVERIFY(QFile::remove(cartKeepingFile() + QLatin1Char('~')));
        ETOrderGroup::instance()->setInputSource(1);
        ETOrderGroup::instance()->setInputSource(0);
        line->setAmount(3);
        QTest::qWait(50);
        QVERIFY(!QFile::exists(cartKeepingFile() + QLatin1Char('~')));

        ETOrderGroup::instance()->removeAll();
        QTRY_VERIFY(!QFile::exists(cartKeepingFile()));
        QCOMPARE(scripted.count(), 0);
    }

    void aDeclinedCartStaysForTheNextStart()
    {
        saveCartOf({m_first.get()});
        const QByteArray saved = ZelkTest::readFile(cartKeepingFile());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY(ETOrderSaver::instance()->isKeepingCart());
        // The empty cart changes; the file is not its to remove.
        ETOrderGroup::instance()->setInputSource(1);
        ETOrderGroup::instance()->setInputSource(0);
        ETOrderGroup::instance()->removeAll();
        QTest::qWait(50);
        QCOMPARE(ZelkTest::readFile(cartKeepingFile()), saved);
        QCOMPARE(m_modes.mode, -1);
    }

    void theQuitKeepsOrDiscards_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("Warenkorb speichern") << false;
        QTest::newRow("Warenkorb verwerfen") << true;
    }
    void theQuitKeepsOrDiscards()
    {
        QFETCH(bool, discard);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY(cartKeepingPrints()->addItem(m_first.get(), cartKeepingArticle(), 4));
        QTRY_COMPARE(cartKeepingLines(), QStringList{QStringLiteral("4xerstes.jpg")});
        ETOrderSaver::instance()->stopKeepingCart(discard);
        // The quit empties the cart.
        ETOrderGroup::instance()->removeAll();
        QTest::qWait(50);
        QCOMPARE(QFile::exists(cartKeepingFile()), !discard);
        if (!discard)
            QCOMPARE(cartKeepingLines(), QStringList{QStringLiteral("4xerstes.jpg")});
    }

    // A picture of the run's work folder (an edit kept for the order
    // alone) ordered by two lines: the cart file names one copy of it in
    // the cart folder, which the next start finds after the work folder
    // went; the copy stays while a line names it and goes with the last.
    void aPictureOfTheRunsFolderIsKeptWhileALineNamesIt()
    {
        const QString edit =
            ETPlatformIndependent::instance()->tempDir().absoluteFilePath(QStringLiteral("bearbeitet.jpg"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QVERIFY(image.save(edit));
        const QByteArray bytes = ZelkTest::readFile(edit);
        auto picture = std::make_unique<ETImage>(QFileInfo(edit));
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QVERIFY(cartKeepingPrints()->addItem(picture.get(), cartKeepingArticle(), 1));
        QVERIFY(cartKeepingPrints()->addItem(picture.get(), cartKeepingArticle(), 2));
        const auto named = [] {
            QStringList paths;
            const QDomElement root = readXmlFile(QFileInfo(cartKeepingFile()));
            for (QDomElement line = root.firstChildElement(); !line.isNull(); line = line.nextSiblingElement())
                paths << line.attribute(QStringLiteral("path"));
            return paths;
        };
        QTRY_COMPARE(named().size(), 2);
        const QString kept = named().first();
        QCOMPARE(named().last(), kept);
        QVERIFY(QFileInfo(kept).canonicalFilePath().startsWith(
            QDir(ETImageDiskHandling::instance()->cartFolder()).canonicalPath() + QLatin1Char('/')));
        QCOMPARE(ZelkTest::readFile(kept), bytes);

        // The run is killed; the next start clears its work folder.
        ETOrderSaver::instance()->stopKeepingCart(false);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        picture.reset();
        QVERIFY(QFile::remove(edit));
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        ETOrderSaver::instance()->restoreAll();
        // Asked to restore, nothing told missing.
        QCOMPARE(scripted.count(), 1);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QList<ETOrderItem*> lines = cartKeepingPrints()->orderItems();
        QCOMPARE(lines.size(), 2);
        for (const ETOrderItem* line : lines)
            QCOMPARE(ZelkTest::readFile(qobject_cast<ETImage*>(line->orderableItem())->absoluteFilePath()), bytes);

        // One line goes, the other keeps the copy; the last takes it along.
        QVERIFY(cartKeepingPrints()->remove(lines.first(), true));
        QTRY_COMPARE(named(), QStringList{kept});
        QVERIFY(QFileInfo::exists(kept));
        ETOrderGroup::instance()->removeAll();
        QTRY_VERIFY(!QFile::exists(cartKeepingFile()));
        QTRY_VERIFY(!QFileInfo::exists(kept));
    }

    void aDamagedFileIsToldAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Whether the restore is offered, and the line that comes back.
        QTest::addColumn<bool>("offered");
        QTest::addColumn<int>("lines");
        QTest::newRow("cut off") << QByteArray() << true << 1;
        QTest::newRow("no cart file at all") << QByteArray("\x01\x02 kein XML") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
    }
    void aDamagedFileIsToldAndKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, offered);
        QFETCH(int, lines);
        if (offered) {
            // The file of a cart with two lines, cut off in the second one.
            saveCartOf({m_first.get(), m_second.get()});
            content = ZelkTest::readFile(cartKeepingFile());
            content.truncate(content.indexOf("zweites"));
        }
        QVERIFY(ZelkTest::writeFile(cartKeepingFile(), content));
        // No backup beside it to come back instead.
        QFile::remove(cartKeepingFile() + QLatin1Char('~'));
        ZelkScriptedRequester scripted;
        if (offered)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), offered ? 2 : 1);
        if (offered)
            QCOMPARE(scripted.requests().first().text,
                     QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));
        const QString told = scripted.lastRequest().text;
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb wiederherstellen"));
        QVERIFY2(told.contains(QStringLiteral("beschädigt")), qPrintable(told));
        QVERIFY2(told.contains(ETOrderSaver::unrestoredFile().absoluteFilePath()), qPrintable(told));
        QCOMPARE(ZelkTest::readFile(ETOrderSaver::unrestoredFile().absoluteFilePath()), content);
        QCOMPARE(ETOrderGroup::instance()->count(), lines);
        QCOMPARE(m_modes.mode, offered ? 3 : -1);
    }

    // A cart that cannot be kept (a folder stands at the file's name, as a
    // full disk refuses the file) is told once, not at every change; once it
    // can be kept again, the file follows the cart.
    void aCartThatCannotBeKeptIsToldOnce()
    {
        ZelkScriptedRequester scripted;
        ETOrderSaver::instance()->restoreAll();
        QCOMPARE(scripted.count(), 0);
        QFile::remove(cartKeepingFile());
        QVERIFY(QDir().mkpath(cartKeepingFile()));
        auto cleanup = qScopeGuard([] { QDir(cartKeepingFile()).removeRecursively(); });
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderItem* line = cartKeepingPrints()->addItem(m_first.get(), cartKeepingArticle(), 1);
        QVERIFY(line);
        QTRY_COMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb speichern"));
        QVERIFY2(scripted.lastRequest().text.contains(cartKeepingFile()), qPrintable(scripted.lastRequest().text));
        line->setAmount(2);
        QTest::qWait(50);
        QCOMPARE(scripted.count(), 1);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));

        cleanup.dismiss();
        QVERIFY(QDir(cartKeepingFile()).removeRecursively());
        line->setAmount(3);
        QTRY_COMPARE(cartKeepingLines(), QStringList{QStringLiteral("3xerstes.jpg")});
        QCOMPARE(scripted.count(), 1);
    }

    void missingPicturesAreNamedAtTheRestore()
    {
        const QString gone = CartTest::writePhoto(QStringLiteral("geloescht.jpg"));
        ETImage deleted{QFileInfo(gone)};
        saveCartOf({m_first.get(), &deleted});
        QVERIFY(QFile::remove(gone));
        const QByteArray saved = ZelkTest::readFile(cartKeepingFile());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSaver::instance()->restoreAll();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        const QString told = scripted.lastRequest().text;
        QVERIFY2(told.contains(QStringLiteral("Diese Bilder fehlen:</p><ul><li>%1</li></ul>").arg(gone.toHtmlEscaped())),
                 qPrintable(told));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        // The whole cart stays aside; the cart file holds what came back.
        QCOMPARE(ZelkTest::readFile(ETOrderSaver::unrestoredFile().absoluteFilePath()), saved);
        QCOMPARE(cartKeepingLines(), QStringList{QStringLiteral("1xerstes.jpg")});
    }
};

ZELK_TEST_MAIN(TestCartKeeping)
#include "tst_cartkeeping.moc"
