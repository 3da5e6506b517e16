/*
 * Checks how a background is chosen to suit photos: colours are reduced to hue keys 30 degrees
 * apart, background templates are filed in groups under those keys, and the photos' average colour
 * picks the group and then the nearest brightness in it. The tests write one-coloured pictures and
 * photos to a temporary folder and put templates for them into the shared registry. The pool fills
 * its groups from the registry when it is constructed, so backgrounds must be registered first.
 * Its flags decide which of them it files.
 */
#include "ZelkTest.h"

#include "../support/ZelkPhotoGenerator.h"

#include "ETAutoBackgroundPool.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateRegistry.h"

namespace {

// Registry backgrounds as "number:#colour" (a square picture of that colour).
using TstBackgroundPoolEntries = QStringList;

} // namespace

class TestAutoBackgroundPool : public QObject
{
    Q_OBJECT

private:
    QString m_folder;
    // Never reset during the run, so each photo gets a file name of its own in the shared folder:
    // p1.jpg, p2.jpg and so on.
    int m_count = 0;

    // A background with its picture, not yet in the registry.
    ETTemplate* makeBackground(const QString& name, const QColor& colour)
    {
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        auto* templ = new ETTemplate();
        templ->setName(name);
        templ->setCategory(2);
        templ->setPageTypeMask(16);
        templ->setProducts({ETProductType(0)});
        templ->setAutoThumb(1);
        templ->fileParts().setKind(1);
        templ->fileParts().setFolder(m_folder);
        templ->fileParts().setFileName(name + QStringLiteral(".png"));
        return templ;
    }

    // Hands the template to the registry. A refused one still belongs to this method, which
    // deletes it and answers null; an accepted one must not be deleted by the caller.
    ETTemplate* addBackground(const QString& name, const QColor& colour)
    {
        ETTemplate* templ = makeBackground(name, colour);
        if (!ETTemplateRegistry::instance()->addTemplate(templ)) {
            delete templ;
            return nullptr;
        }
        return templ;
    }

    void addBackgrounds(const QStringList& entries)
    {
        // The entry 201:#ffffff becomes the template cromo-201 with a white picture. A failed
        // QVERIFY returns from this helper alone: the test counts as failed, but its caller
        // carries on.
        for (const QString& entry : entries)
            QVERIFY(addBackground(QStringLiteral("cromo-") + entry.section(QLatin1Char(':'), 0, 0),
                                  QColor(entry.section(QLatin1Char(':'), 1))));
    }

    ETImage* photo(const QColor& colour)
    {
        return ZelkPhotoGenerator::write(m_folder, QStringLiteral("p%1.jpg").arg(++m_count),
                                         ZelkPhotoGenerator::solid(QSize(60, 45), colour));
    }

private slots:
    void initTestCase()
    {
        ETImageLoader::installServices();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("backgrounds"));
    }
    // The registry is shared by the whole program and emptied around each data row; a background
    // left over could otherwise be picked in the next one.
    void init() { ETTemplateRegistry::instance()->removeAllTemplates(); }
    void cleanup() { ETTemplateRegistry::instance()->removeAllTemplates(); }

    void hueKey_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("key");
        QTest::newRow("grey") << QColor(128, 128, 128) << 0;
        QTest::newRow("black") << QColor(Qt::black) << 0;
        QTest::newRow("350 rounds to 0") << QColor::fromHsv(350, 200, 200) << 0;
        // 345 lies midway between 330 and 360, rounds up and wraps to 0, while 344 still goes down
        // to 330.
        QTest::newRow("345 rounds to 0") << QColor::fromHsv(345, 200, 200) << 0;
        QTest::newRow("344 rounds to 330") << QColor::fromHsv(344, 200, 200) << 330;
        QTest::newRow("14 stays at 0") << QColor::fromHsv(14, 200, 200) << 0;
        QTest::newRow("15 rounds to 30") << QColor::fromHsv(15, 200, 200) << 30;
        QTest::newRow("blue") << QColor(Qt::blue) << 240;
    }
    void hueKey()
    {
        QFETCH(QColor, colour);
        QFETCH(int, key);
        QCOMPARE(ETAutoBackgroundPool::hueKey(colour), key);
    }

    // The cells are visited column by column; the first of equally bright
    // cells wins, and a black picture stays black.
    void brightestColor()
    {
        QImage cells(3, 3, QImage::Format_RGB32);
        cells.fill(Qt::black);
        QCOMPARE(ETAutoBackgroundPool::brightestColor(cells), QColor(Qt::black));
        cells.setPixelColor(1, 0, QColor(200, 0, 0));
        cells.setPixelColor(0, 2, QColor(0, 200, 0));
        // Both cells have a strongest channel of 200. Column 0 is read to its end before column 1
        // begins, so the green at (0, 2) comes before the red at (1, 0); reading row by row would
        // give red.
        QCOMPARE(ETAutoBackgroundPool::brightestColor(cells), QColor(0, 200, 0));
        cells.setPixelColor(2, 1, QColor(0, 0, 201));
        // One step more is enough, even for a later cell. The channels count alike: weighted as
        // the eye sees them, this blue would be darker than the green.
        QCOMPARE(ETAutoBackgroundPool::brightestColor(cells), QColor(0, 0, 201));
        QCOMPARE(ETAutoBackgroundPool::brightestColor(QImage()), QColor(Qt::black));
    }

    void backgroundFor_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<TstBackgroundPoolEntries>("registry");
        QTest::addColumn<QColor>("photoColour");
        QTest::addColumn<int>("found");
        const TstBackgroundPoolEntries all{"201:#ffffff", "212:#000000", "250:#ff0000", "260:#0000ff"};
        QTest::newRow("flags 0: none") << 0 << all << QColor(Qt::red) << 0;
        QTest::newRow("flags 1: white for red") << 1 << all << QColor(Qt::red) << 201;
        QTest::newRow("flags 1: white for blue") << 1 << all << QColor(Qt::blue) << 201;
        QTest::newRow("flags 1: white for black") << 1 << all << QColor(Qt::black) << 201;
        QTest::newRow("flags 64: the photos' hue") << 64 << all << QColor(Qt::blue) << 260;
        QTest::newRow("flags 64: no background of the hue") << 64 << all << QColor(Qt::green) << 0;
        // Both blues share key 240, so brightness decides: the photos' 112 is 16 away from 128 but
        // 143 away from 255.
        QTest::newRow("nearest brightness")
            << 64 << TstBackgroundPoolEntries{"260:#0000ff", "261:#000080"} << QColor(0, 0, 112) << 261;
        // Both blues have the photos' brightness of 192. Number 263 is registered first and still
        // loses to 262, so the order of adding does not settle the tie.
        QTest::newRow("the first of equals")
            << 64 << TstBackgroundPoolEntries{"263:#0000c0", "262:#0000c0", "201:#ffffff"} << QColor(0, 0, 192) << 262;
        // Flags 3 ask for 201 and 212 together. Both pictures are white here, so the files cannot
        // decide: 212 counts as #484848, whose brightness of 72 is nearer to the photos' 0 than
        // white's 255.
        QTest::newRow("black photos: the dark grey of 212")
            << 3 << TstBackgroundPoolEntries{"201:#ffffff", "212:#ffffff"} << QColor(Qt::black) << 212;
        QTest::newRow("bright photos: white") << 3 << all << QColor(Qt::white) << 201;
        QTest::newRow("flags 2 without 212: nothing")
            << 2 << TstBackgroundPoolEntries{"201:#ffffff"} << QColor(Qt::black) << 0;
        // 245 and 279 are as red as the photos, but flag 64 does not take their numbers.
        QTest::newRow("flags 64 without its numbers: nothing")
            << 64 << TstBackgroundPoolEntries{"201:#ffffff", "245:#ff0000", "279:#ff0000"} << QColor(Qt::red) << 0;
    }
    void backgroundFor()
    {
        QFETCH(int, flags);
        QFETCH(TstBackgroundPoolEntries, registry);
        QFETCH(QColor, photoColour);
        QFETCH(int, found);
        addBackgrounds(registry);
        ETAutoBackgroundPool pool(flags);
        const ETImageList photos{photo(photoColour), photo(photoColour)};
        ETTemplate* background = pool.backgroundFor(photos);
        QCOMPARE(background ? background->backgroundId() : 0, found);
        // The pool files each template at most once per key, and only the
        // ones asked for.
        for (const ETTemplateList& group : std::as_const(pool.groups))
            for (const ETTemplate* templ : group) {
                QVERIFY(templ);
                QCOMPARE(group.count(const_cast<ETTemplate*>(templ)), 1);
            }
    }

    // White and black stand under every key.
    void whiteAndBlackUnderEveryKey()
    {
        addBackgrounds({"201:#ffffff", "212:#000000"});
        ETAutoBackgroundPool pool(3);
        // 360 degrees in steps of 30 give the twelve keys 0 to 330.
        QCOMPARE(pool.groups.size(), 12);
        for (int key = 0; key < 360; key += 30)
            QCOMPARE(pool.groups.value(key).size(), 2);
        // The pictures are pure white and pure black, so this grey is not read from either file.
        QCOMPARE(ETAutoBackgroundPool::templateColor(pool.groups.value(0).first()), QColor(QStringLiteral("#484848")));
    }

    // The strengths file the colour variants of their fading under their
    // own hue; the plain source is no variant and is never filed.
    void strengthsFileTheirFading_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("fadings");
        QTest::newRow("subtle") << 4 << QList<int>{2};
        QTest::newRow("medium") << 8 << QList<int>{1};
        QTest::newRow("strong") << 16 << QList<int>{0};
        QTest::newRow("all three") << 28 << QList<int>{0, 1, 2};
    }
    void strengthsFileTheirFading()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, fadings);
        // The variants are made before the source's identifier is known, as
        // the template readers make them.
        ETTemplate* source = makeBackground(QStringLiteral("Multicolor"), Qt::red);
        source->setMulticolor(true);
        const QList<ETTemplateConfig*>& configs = ETTemplateConfig::allConfigurations();
        ETTemplateList variants;
        // These nine configurations hold each of the fadings 0, 1 and 2 three times, which the
        // final count relies on.
        for (int i = 0; i < 9; ++i)
            variants << new ETTemplate(*source, configs.at(i));
        for (ETTemplate* variant : std::as_const(variants))
            QVERIFY(ETTemplateRegistry::instance()->addTemplate(variant));
        QVERIFY(ETTemplateRegistry::instance()->addTemplate(source));
        ETAutoBackgroundPool pool(flags);
        int filed = 0;
        for (auto it = pool.groups.cbegin(); it != pool.groups.cend(); ++it)
            for (const ETTemplate* templ : it.value()) {
                QVERIFY(templ != source);
                QVERIFY(fadings.contains(templ->fading()));
                QCOMPARE(templ->hue(), it.key());
                ++filed;
            }
        // The checks in the loop would also pass on empty groups, so the total is needed: 3 * 1
        // for one strength, 3 * 3 = 9 for all three.
        QCOMPARE(filed, 3 * int(fadings.size()));
    }

    // A photo's colour is computed once and kept in its metadata; photos
    // without colour average to black, no photos to grey.
    void photoColours()
    {
        ETImage* red = photo(Qt::red);
        QVERIFY(!red->averageColor().isValid());
        const QColor computed = ETAutoBackgroundPool::imageColor(red);
        QCOMPARE(ETAutoBackgroundPool::hueKey(computed), 0);
        // JPEG is lossy, so pure red may come back slightly below 255.
        QVERIFY(computed.value() > 240);
        QCOMPARE(red->averageColor(), computed);
        red->setAverageColor(Qt::blue);
        // The file still holds red; blue shows that a stored colour is used without computing it
        // again.
        QCOMPARE(ETAutoBackgroundPool::imageColor(red), QColor(Qt::blue));

        ETAutoBackgroundPool pool(0);
        QCOMPARE(pool.averageColor({}), QColor(Qt::gray));
        const QColor black = pool.averageColor({photo(Qt::black), photo(Qt::black)});
        QCOMPARE(black, QColor(Qt::black));
        QCOMPARE(ETAutoBackgroundPool::hueKey(black), 0);
        ETImage* blue = photo(Qt::blue);
        blue->setAverageColor(QColor(0, 0, 200));
        ETImage* other = photo(Qt::blue);
        other->setAverageColor(QColor(100, 0, 101));
        // Each channel is averaged on its own and cut to a whole number: (0 + 100) / 2 = 50, and
        // (200 + 101) / 2 = 150.5 becomes 150.
        QCOMPARE(pool.averageColor({blue, other}), QColor(50, 0, 150));
        QVERIFY(!pool.backgroundFor({blue, other}));
    }
};

ZELK_TEST_MAIN(TestAutoBackgroundPool)
#include "tst_autobackgroundpool.moc"
