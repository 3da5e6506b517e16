/*
 * Paints eight calendar layouts into images, checks that each shows more than a few colours and
 * saves it as a PNG. A table row pairs a layout with a colour schema, the type number the layout
 * must have and an area size. The test loads both schemas into parameters, builds an area from
 * them and has the area's renderer paint. The resource folders, the locale and the output folder
 * are set once in initTestCase, which Qt Test runs before the rows.
 */
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumLayoutSchemaListModel.h"
#include "RendererTestSupport.h"

#include <QDir>
#include <QSet>

using namespace RendererTestSupport;

// The demo edition's layouts drawn the way a template's layout preview
// draws them: into a picture of the area's size at 200 dpi, with the flags
// 0x8000 and the first of March of next year. The pictures are kept in the
// test's folder, or in the folder that ZELK_CALENDAR_PREVIEWS names.
class TestPreviews : public QObject
{
    Q_OBJECT

    QString myFolder;

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETApplicationConfig::instance()->setLocale(QLocale(QStringLiteral("de_DE")));
        // An unset variable and an empty one both read as an empty string, so either leads to the
        // temporary folder.
        myFolder = qEnvironmentVariable("ZELK_CALENDAR_PREVIEWS");
        if (myFolder.isEmpty())
            myFolder = ZelkTest::makeTempDir(QStringLiteral("previews"));
        // mkpath also succeeds when the folder is already there, so a named folder can be used
        // again.
        QVERIFY(QDir().mkpath(myFolder));
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<int>("type");
        // Area sizes in tenths of a millimetre.
        QTest::addColumn<QSize>("size");
        // The type number goes into the file name, so two rows with the same type would overwrite
        // each other's picture.
        QTest::newRow("1 one week per row") << "Monatsblatt" << "Klassisch" << 1 << QSize(2400, 1800);
        QTest::newRow("2 two weeks per row") << "Zwei Wochen je Zeile" << "Meeresblau" << 2 << QSize(2800, 1000);
        QTest::newRow("3 month only") << "Monatsname" << "Herbstrot" << 3 << QSize(1200, 300);
        QTest::newRow("4 one day per row") << "Tagesliste" << "Waldgrün" << 4 << QSize(1000, 2800);
        QTest::newRow("5 one column per week") << "Wochenspalten" << "Sonnengelb" << 5 << QSize(2400, 1400);
        QTest::newRow("6 year") << "Jahresübersicht" << "Klassisch" << 6 << QSize(2800, 2000);
        QTest::newRow("7 year only") << "Schuljahr" << "Meeresblau" << 7 << QSize(1600, 300);
        QTest::newRow("8 one row") << "Monatszeile" << "Herbstrot" << 8 << QSize(2800, 400);
    }
    void layouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, colours);
        QFETCH(int, type);
        QFETCH(QSize, size);
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setLayoutSchema(layout));
        QVERIFY(parameters.setColorSchema(colours));
        // The layout's name decides its type; a schema that has changed its type fails here,
        // before a picture is made.
        QCOMPARE(parameters.type(), type);
        auto area = std::make_unique<ETPhotoFunCalendarium>(ETPhotoFunPosition(nullptr, QRect(QPoint(), size), 0, 0),
                                                            parameters);
        // An inch is 254 tenths of a millimetre, so 2400 x 1800 becomes 1889 x 1417 pixels, with
        // the fraction dropped. Multiplying comes first because 200 / 254 alone would be 0 in
        // integers.
        const QSize pixels(size.width() * 200 / 254, size.height() * 200 / 254);
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        // An inch is 0.0254 metres, which gives 7874 dots per metre. It is set before the painter
        // opens, so that fonts sized in points follow the 200 dpi.
        const int dotsPerMetre = static_cast<int>(200 / 0.0254);
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        // A new QImage has undefined pixels, which would otherwise be counted as colours below.
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read and the file is saved.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            area->renderer()->paint(&painter, QRect(QPoint(), pixels), 1.0, 0x8000,
                                    QDate(QDate::currentDate().year() + 1, 3, 1));
        }
        // More than a plain backdrop: the grid shows several colours.
        QSet<QRgb> seen;
        // Every third pixel in both directions is about a ninth of the picture. At least four
        // different values must turn up, and the transparent fill counts as one where it shows.
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3)
                seen.insert(picture.pixel(x, y));
        }
        QVERIFY2(seen.size() > 3, qPrintable(QString::number(seen.size())));
        const QString file = QStringLiteral("%1/calendar-type-%2.png").arg(myFolder).arg(type);
        QVERIFY(picture.save(file));
        qInfo().noquote() << file;
    }
};

ZELK_TEST_MAIN(TestPreviews)
#include "tst_previews.moc"
