/*
 * Reads small partner lists from fixture files into ETGenericKeyAccount records and checks what
 * the records answer, on their own and at the end through the list model. The XML goes from
 * readXmlFile to readPartners, which hands back records parented to the owner a test passes in, so
 * they live as long as that owner. One resource folder, chosen before the first test, serves the
 * whole run; the terms and logo test puts files into it under the partner's number. The scaling
 * tests need no list and use records on the stack.
 */
#include "ConfigTestSupport.h"
#include "ZelkTest.h"

#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountListModel.h"
#include "ETXMLFileReaders.h"

#include <QPainter>

namespace {

using Sources = QSet<ETGenericKeyAccount::OrderSource>;
using Numbers = QMap<int, int>;

QImage picture(int width, int height, const QColor& color = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The rectangle of pixels that are not fully transparent.
QRect opaqueBounds(const QImage& image)
{
    // Starts as a null rectangle, which adds nothing to a union. An image without a visible pixel
    // therefore gives width 0, while a single one at (3, 4) gives QRect(3, 4, 1, 1).
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// The retail-partner records read from the partner list, their logos and
// terms, and the list model of the selection dialog.
class TestGenericPartner : public QObject
{
    Q_OBJECT

    QString m_resources;

    // With existing set, a listed partner of the same number comes back as that very record
    // instead of a new one; listedCurrentPartnerIsItsOwnRecord depends on this. The records belong
    // to owner, so the pointers must not be used after it is gone.
    ETGenericKeyAccountList read(const QString& name, QObject* owner, ETGenericKeyAccount* existing = nullptr)
    {
        const QDomElement root =
            readXmlFile(QFileInfo(ZelkTest::fixture(QStringLiteral("config/genericpartner/") + name)));
        return ETGenericKeyAccount::readPartners(root, existing, owner);
    }

private slots:
    void initTestCase()
    {
        // A failed check here makes Qt Test leave out the test functions, so none runs without its
        // resource folder.
        m_resources = ConfigTestSupport::useResources(QString());
        QVERIFY(!m_resources.isEmpty());
    }

    void readsOffers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Numbers>("numbers");
        QTest::addColumn<Sources>("sources");
        QTest::addColumn<QStringList>("warnings");

        QTest::newRow("no offers") << "no_offers.xml" << 7001 << "Foto Kiel" << Numbers() << Sources()
                                   << QStringList();
        QTest::newRow("unknown group keeps its order sources")
            << "unknown_group.xml" << 7002 << "Foto Ulm" << Numbers() << Sources{{0, 1}}
            << QStringList{QStringLiteral("unbekannte Gruppe: 7")};
        // Both offers are for type 8 and the map keeps one number per type, so 7203 from the later
        // offer is what remains.
        QTest::newRow("second book offer wins")
            << "two_books.xml" << 7003 << "Foto Hof" << Numbers{{8, 7203}} << Sources{{1, 0}, {0, 0}}
            << QStringList();
        QTest::newRow("lines partners cannot sell are skipped, reported once")
            << "unsupported_groups.xml" << 7004 << "Foto Gera" << Numbers{{8, 7104}} << Sources()
            << QStringList{QStringLiteral("Programm kann bei generisch z. Zt. nur mit Büchern umgehen")};
        QTest::newRow("text that is no number reads as 0")
            << "not_numbers.xml" << 0 << "Foto Zeitz" << Numbers{{8, 0}} << Sources{{0, 0}} << QStringList();
    }

    void readsOffers()
    {
        QFETCH(QString, file);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(Numbers, numbers);
        QFETCH(Sources, sources);
        QFETCH(QStringList, warnings);

        QObject owner;
        // Has to exist before the read, as the warnings are raised during it.
        ZelkTest::MessageRecorder recorder;
        const ETGenericKeyAccountList partners = read(file, &owner);
        QVERIFY(!partners.isEmpty());
        const ETGenericKeyAccount* partner = partners.first();
        QCOMPARE(partner->number(), number);
        QCOMPARE(partner->description(), description);
        QCOMPARE(partner->productNumbers(), numbers);
        QCOMPARE(partner->orderSources(), sources);
        // An exact count of 1 also catches a warning that is repeated for each skipped line.
        for (const QString& warning : warnings)
            QCOMPARE(recorder.count(warning), 1);
        QVERIFY(!recorder.contains(QStringLiteral("unbekannte Gruppe: 5")));
        // Without an offer no order-source filter matches.
        if (sources.isEmpty()) {
            // Covers the partner without offers and the one whose lines were skipped: an empty set
            // must answer no and not match everything.
            QVERIFY(!partner->offersOrderSource(1, 0));
            QVERIFY(!partner->offersOrderSource(0, 0));
        }
    }

    void skippedLinesDoNotLoseOrderSources()
    {
        QObject owner;
        const ETGenericKeyAccountList partners = read(QStringLiteral("unsupported_groups.xml"), &owner);
        QCOMPARE(partners.size(), 2);
        QVERIFY(partners.at(1)->productNumbers().isEmpty());
        QCOMPARE(partners.at(1)->orderSources(), (Sources{{0, 0}}));
        QCOMPARE(partners.at(1)->shortName(), QStringLiteral("Jena"));
        for (ETGenericKeyAccount* partner : partners)
            QCOMPARE(partner->QObject::parent(), &owner);
    }

    void listedCurrentPartnerIsItsOwnRecord()
    {
        // The order of these two matters: current is destroyed first and takes itself out of the
        // owner's children. The other way round, the owner would delete an object that lives on
        // the stack.
        QObject owner;
        ETGenericKeyAccount current(&owner);
        current.setNumber(7004);
        const ETGenericKeyAccountList partners = read(QStringLiteral("unsupported_groups.xml"), &owner, &current);
        QCOMPARE(partners.size(), 2);
        QCOMPARE(partners.at(0), &current);
        QVERIFY(partners.at(1) != &current);
        // The record kept its own state: nothing was read into it.
        QVERIFY(current.productNumbers().isEmpty());
    }

    void termsAndCachedLogo()
    {
        // Both files are found by the partner number, here 7003. The text holds a long dash, which
        // Latin-1 does not have, so it comes back right only when decoded as UTF-8.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/partnerAGB7003.xml"),
                                    QStringLiteral("Geschäftsbedingungen für Hof – gültig").toUtf8()));
        QVERIFY(picture(240, 60).save(m_resources + QStringLiteral("/partnerlogo7003.png")));
        QObject owner;
        const ETGenericKeyAccount* withFiles = read(QStringLiteral("two_books.xml"), &owner).first();
        QCOMPARE(withFiles->terms(), QStringLiteral("Geschäftsbedingungen für Hof – gültig"));
        QVERIFY(withFiles->hasLogo());
        // The 240x60 file is fitted into a box of 120x60: the smaller factor of 120/240 and 60/60
        // is 0.5, which gives 120x30.
        QCOMPARE(withFiles->logo().size(), QSize(120, 30));
        QCOMPARE(withFiles->logoFile(), QFileInfo(m_resources + QStringLiteral("/partnerlogo7003.png")).absoluteFilePath());

        const ETGenericKeyAccount* without = read(QStringLiteral("no_offers.xml"), &owner).first();
        QCOMPARE(without->terms(), QStringLiteral("Für diesen Partner konnten keine AGBs gefunden werden"));
        QVERIFY(!without->hasLogo());
        QVERIFY(without->logoFile().isEmpty());
    }

    void placeholderLogo()
    {
        ETGenericKeyAccount partner;
        const QImage logo = partner.logo();
        QCOMPARE(logo.size(), QSize(120, 60));
        QVERIFY(logo.hasAlphaChannel());
        QCOMPARE(QColor(logo.pixel(5, 5)), QColor(Qt::red));
        // The outline with the default (black) pen.
        QCOMPARE(QColor(logo.pixel(0, 30)), QColor(Qt::black));
        // The text "Kein Logo" darkens pixels in the middle.
        bool text = false;
        // Looks for one pixel that is not red, as the shape of the letters depends on the font at
        // hand; both loops stop at the first hit.
        for (int x = 20; x < 100 && !text; ++x)
            for (int y = 20; y < 40 && !text; ++y)
                text = QColor(logo.pixel(x, y)) != QColor(Qt::red);
        QVERIFY(text);
        // A missing size hint converts to an invalid QSize, which also counts as empty, so no hint
        // at all is fine here.
        QVERIFY(partner.data(Qt::SizeHintRole).toSize().isEmpty());
    }

    void logoScaling_data()
    {
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QSize>("kept");
        // The box is 120x60 and a logo is shrunk but not enlarged: 100x50 would fit 1.2 times and
        // stays, while 60x120 is halved because its height is the tighter limit.
        QTest::newRow("240x60 is halved") << QSize(240, 60) << QSize(120, 30);
        QTest::newRow("100x50 stays") << QSize(100, 50) << QSize(100, 50);
        QTest::newRow("too high") << QSize(60, 120) << QSize(30, 60);
        QTest::newRow("exactly the box") << QSize(120, 60) << QSize(120, 60);
    }

    void logoScaling()
    {
        QFETCH(QSize, given);
        QFETCH(QSize, kept);
        ETGenericKeyAccount partner;
        partner.setLogo(picture(given.width(), given.height()), QStringLiteral("/logo.png"));
        QCOMPARE(partner.logo().size(), kept);
        QCOMPARE(partner.data(Qt::SizeHintRole).toSize(), kept);
        QCOMPARE(partner.logoFile(), QStringLiteral("/logo.png"));
        // The item's icon keeps the picture as given.
        QCOMPARE(partner.icon().availableSizes().value(0, given), given);
    }

    void scaledLogoPlacement()
    {
        // The drawn width is limited to 116 of the 120 columns, and here small logos do grow.
        // 120x30 is scaled by 116/120 to 116x29 and centred at (60 - 29) / 2 = 15.5; 100x50 is
        // scaled by 1.16 to 116x58 and starts at y = 1.
        QCOMPARE(ETGenericKeyAccount::scaledLogoPlacement(QSize(120, 30), QSize(120, 60)), QRectF(0, 15.5, 116, 29));
        QCOMPARE(ETGenericKeyAccount::scaledLogoPlacement(QSize(100, 50), QSize(120, 60)), QRectF(0, 1, 116, 58));
        // Fitting a height of 1000 into 60 leaves 0.06 of a pixel in width, so there is nothing to
        // draw.
        QVERIFY(ETGenericKeyAccount::scaledLogoPlacement(QSize(1, 1000), QSize(120, 60)).isEmpty());

        ETGenericKeyAccount partner;
        partner.setLogo(picture(120, 30), QString());
        const QImage scaled = partner.scaledLogo(QSize(120, 60));
        QCOMPARE(scaled.size(), QSize(120, 60));
        QCOMPARE(scaled.format(), QImage::Format_ARGB32_Premultiplied);
        const QRect drawn = opaqueBounds(scaled);
        QCOMPARE(drawn.left(), 0);
        QCOMPARE(drawn.width(), 116);
        // 29 rows from y = 15.5: the half rows at both ends may show.
        QVERIFY2(drawn.top() >= 15 && drawn.top() <= 16, qPrintable(QString::number(drawn.top())));
        QVERIFY2(drawn.height() >= 29 && drawn.height() <= 30, qPrintable(QString::number(drawn.height())));
        // Column 118 is one of the four free columns at the right, and row 5 lies above the logo's
        // start at 15.5.
        QCOMPARE(qAlpha(scaled.pixel(118, 30)), 0);
        QCOMPARE(qAlpha(scaled.pixel(50, 5)), 0);
    }

    void itemData()
    {
        QObject owner;
        ETGenericKeyAccount* partner = read(QStringLiteral("two_books.xml"), &owner).first();
        QCOMPARE(partner->data(Qt::DisplayRole).toString(), QStringLiteral("Foto Hof"));
        QCOMPARE(partner->data(Qt::ToolTipRole).toString(), QStringLiteral("Klicken Sie um diesen Partner auszuwählen."));
        QCOMPARE(partner->data(Qt::DecorationRole).value<QImage>().size(), partner->logo().size());
        QVERIFY(!partner->data(Qt::EditRole).isValid());
    }

    void listModel()
    {
        QObject owner;
        ETGenericKeyAccountList partners = read(QStringLiteral("unsupported_groups.xml"), &owner);
        partners.first()->setLogo(picture(120, 30), QString());
        ETGenericKeyAccountListModel model;
        model.setPartners(partners);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rowCount(model.index(0, 0)), 2);
        QCOMPARE(model.columnCount(), 1);
        // The cast reaches parent(index) as the base class declares it, public and virtual, so the
        // model's own version still answers.
        QVERIFY(!static_cast<const QAbstractItemModel&>(model).parent(model.index(1, 0)).isValid());

        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Foto Gera"));
        QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QString());
        QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(),
                 QStringLiteral("Klicken Sie um diesen Partner auszuwählen."));
        // The hint is the full cell although the logo itself is 120x30, so the row height does not
        // depend on the logo.
        QCOMPARE(model.data(model.index(0, 0), Qt::SizeHintRole).toSize(), QSize(120, 60));
        const QImage decoration = model.data(model.index(0, 0), Qt::DecorationRole).value<QImage>();
        QCOMPARE(decoration.size(), QSize(120, 60));
        QCOMPARE(decoration, partners.first()->scaledLogo(QSize(120, 60)));
        // Without logo, the fitted placeholder.
        QCOMPARE(opaqueBounds(model.data(model.index(1, 0), Qt::DecorationRole).value<QImage>()).width(), 116);
        QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
        QCOMPARE(model.partner(model.index(1, 0)), partners.at(1));

        model.setPartners({});
        QCOMPARE(model.rowCount(), 0);
    }
};

ZELK_TEST_MAIN(TestGenericPartner)
#include "tst_genericpartner.moc"
