// The processing page checks the order's pictures before it prepares
// anything: pictures that went away while the wizard was open (their
// folder renamed) or that do not read whole are named in one message, the
// missing ones as missing and their gone folder once; nothing is prepared
// and the wizard closes with the order in the cart.
#include "WizardTestScreen.h"
#include "WizardTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETWizardScreenProcessOrder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <memory>
#include <vector>

namespace {

// The key account whose order in the cart receives the test's prints.
constexpr int ProcessPicturesPremium = 7001;

} // namespace

// Puts real picture files into the cart, spoils them by a renamed folder or a half-written JPEG,
// and then shows a wizard that starts on the processing page. The page runs its check during
// show(), so the scripted answer to its message has to be queued before that, and the tests can
// look at the result right afterwards. The cart and the image pool are shared by the whole
// process: init() gives each test an empty order folder, and cleanup() empties the cart and resets
// the pool.
class TestProcessOrderPictures : public QObject
{
    Q_OBJECT

    QString m_orderFolder;
    // Owns the pictures; the cart's order is given plain pointers to them. They have to stay until
    // the cart is emptied.
    std::vector<std::unique_ptr<ETImage>> m_pictures;

    struct Wizard
    {
        ETOrderWizard wizard;
        Wizard()
        {
            wizard.addScreen(new ETWizardScreenProcessOrder(&wizard));
            wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("after")));
        }
        // A dialog's result is Rejected from the start, so the result alone would also fit a
        // wizard that is still open; it counts only together with the closed window.
        bool rejected() const { return !wizard.isVisible() && wizard.result() == QDialog::Rejected; }
    };

    // Prints of count pictures written to a new folder, in the cart; the
    // folder.
    QString printsInTheCart(int count, const QByteArray& lastBytes = QByteArray())
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(ProcessPicturesPremium);
        ETProductAbstract* product = ETProductRegistry::instance()->productById(1130);
        for (int i = 0; i < count; ++i) {
            const QString path = folder + QStringLiteral("/bild%1.jpg").arg(i);
            // Only the last file takes lastBytes, and only if there are some: with a count of 2,
            // bild0.jpg is saved whole and bild1.jpg gets the given bytes.
            const bool written = i == count - 1 && !lastBytes.isEmpty() ? ZelkTest::writeFile(path, lastBytes)
                                                                       : image.save(path);
            // QVERIFY can't be used in a method that returns a value, so a failure is reported as
            // an empty folder name, which the callers check.
            if (!written || !order || !product)
                return QString();
            // The vector may move its entries as it grows, but the pictures themselves stay where
            // they are, so the pointers given to the order remain valid.
            m_pictures.push_back(std::make_unique<ETImage>(QFileInfo(path)));
            if (!order->addItem(m_pictures.back().get(), product, 1))
                return QString();
        }
        return folder;
    }

private slots:
    void initTestCase()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // Without this product printsInTheCart() could add nothing, so the run stops here rather
        // than in each test.
        QVERIFY(ETProductRegistry::instance()->productById(1130));
    }

    void init()
    {
        m_orderFolder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(m_orderFolder));
        ETOrderGroup::instance()->setInputSource(0);
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        // Carries out pending deleteLater() calls now, while the pictures still exist; the
        // pictures go last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pictures.clear();
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    // Twenty prints whose folder was renamed: one message, not one a file.
    void aRenamedFolderIsOneMessage()
    {
        const QString folder = printsInTheCart(20);
        QVERIFY(!folder.isEmpty());
        // The files stay whole under the new name. Only the path the pictures were created with
        // leads nowhere.
        QVERIFY(QDir().rename(folder, folder + QStringLiteral("-neu")));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        const QString text = scripted.lastRequest().text;
        QVERIFY2(text.contains(QStringLiteral("Diese Bilder der Bestellung fehlen:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("der Ordner %1 ist nicht mehr da: bild0.jpg, bild1.jpg")
                                   .arg(QDir::toNativeSeparators(folder))),
                 qPrintable(text));
        // bild19.jpg is the last of the twenty, so the list of names is not cut off, and no
        // missing picture is called damaged as well.
        QVERIFY2(text.contains(QStringLiteral("bild19.jpg")) && !text.contains(QStringLiteral("defekt")),
                 qPrintable(text));
        // Nothing was prepared; the prints stay in the cart.
        QVERIFY(QDir(m_orderFolder).isEmpty());
        QCOMPARE(ETOrderGroup::instance()->count(), 20);
    }

    // A picture cut short after it went into the cart is named as damaged.
    void aDamagedPictureIsNamed()
    {
        QImage noise(64, 48, QImage::Format_RGB32);
        // Neighbouring pixels differ strongly, for example red goes from 222 at x = 6 to 3 at x =
        // 7 (259 & 0xFF). Such a picture compresses badly, so half of the file lacks real picture
        // data and not just a short tail.
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 91) & 0xFF, (x * y) & 0xFF));
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(noise.save(&buffer, "JPEG"));
        }
        const QString folder = printsInTheCart(2, jpeg.left(jpeg.size() / 2));
        QVERIFY(!folder.isEmpty());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(scripted.count(), 1);
        const QString text = scripted.lastRequest().text;
        // The damaged file is named with its full path. The whole bild0.jpg must not appear, nor
        // the heading for missing pictures, since both files are there.
        QVERIFY2(text.contains(QStringLiteral("nicht vollständig gelesen werden"))
                     && text.contains(QDir::toNativeSeparators(folder + QStringLiteral("/bild1.jpg")))
                     && !text.contains(QStringLiteral("bild0.jpg")) && !text.contains(QStringLiteral("der Bestellung fehlen")),
                 qPrintable(text));
        QVERIFY(QDir(m_orderFolder).isEmpty());
    }
};

ZELK_TEST_MAIN(TestProcessOrderPictures)
#include "tst_processorderpictures.moc"
