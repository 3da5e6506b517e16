/*
 * Checks how the pixels available per printed millimetre become a quality level, and how that
 * level is shown as text, colour, icon and toolbar light. Levels run from -1 for no rating up to
 * 2. The table tests call ETQualityTypeManager directly, with article() building the record that
 * supplies print size and thresholds. The later tests follow a level from ETController to the
 * light inside a widget action. The action's registration callback is static state, so it is set
 * before an action is constructed and cleared straight afterwards.
 */
#include "ZelkTest.h"

#include "ETAPMProductDescription.h"
#include "ETController.h"
#include "ETPlatformIndependent.h"
#include "ETQualityLight.h"
#include "ETQualityLightWidgetAction.h"
#include "ETQualityTypeManager.h"

#include <QDomDocument>
#include <QPixmapCache>
#include <QToolBar>

#include <memory>

namespace {

// An article record with a print size and optional thresholds.
std::unique_ptr<ETAPMProductDescription> article(int width, int height, const QString& extra = QString())
{
    static QList<QDomDocument> documents; // the elements refer to their document
    QDomDocument document;
    document.setContent(QStringLiteral("<article><size width=\"%1\" height=\"%2\" %3/></article>")
                            .arg(width)
                            .arg(height)
                            .arg(extra));
    // Copies of a QDomDocument share one tree, so the stored copy keeps the element's document
    // alive after the local variable is gone. The list grows with each call and is kept until the
    // program ends.
    documents.append(document);
    return std::make_unique<ETAPMProductDescription>(nullptr, document.documentElement());
}

QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage();
}

} // namespace

class TestQualityLight : public QObject
{
    Q_OBJECT

private:
    ETQualityTypeManager* manager() { return ETQualityTypeManager::instance(); }

private slots:
    // The warning icon is later compared with the file in this folder, so the folder is set before
    // any test runs. QtTest skips the remaining tests if this check fails.
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    }

    // The rows reach one step beyond both ends of the range -1 to 2. Levels outside it share text
    // and colour with "no rating" but have no icon, which is the only thing that tells them apart
    // from -1.
    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("hasIcon");
        const QString noRating = QStringLiteral("Diese Anzeige zeigt die Qualität des aktuellen Bildes");
        QTest::newRow("no rating") << -1 << noRating << QString() << QColor(Qt::white) << true;
        // Full red cannot get any brighter, so lighter(120) lowers its saturation instead and
        // gives a paler red.
        QTest::newRow("bad") << 0 << "Nicht ausreichend"
                             << "Die Auflösung des Bildes ist zu niedrig, um eine gute Qualität zu erreichen!"
                             << QColor(Qt::red).lighter(120) << true;
        QTest::newRow("acceptable") << 1 << "Akzeptabel"
                                    << "Die Auflösung des Bildes ist nicht optimal, um eine gute Qualität zu erreichen."
                                    << QColor(Qt::yellow) << true;
        QTest::newRow("good") << 2 << "Sehr gut"
                              << "Die Auflösung des Bildes ist hoch genug, um eine gute Qualität zu erreichen."
                              << QColor(Qt::green) << true;
        QTest::newRow("above") << 3 << noRating << QString() << QColor(Qt::white) << false;
        QTest::newRow("below") << -2 << noRating << QString() << QColor(Qt::white) << false;
    }
    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QColor, colour);
        QFETCH(bool, hasIcon);
        QCOMPARE(ETQualityTypeManager::text(level), text);
        QCOMPARE(ETQualityTypeManager::toolTip(level), toolTip);
        QCOMPARE(ETQualityTypeManager::colorForQuality(level), colour);
        const QPixmap icon = manager()->pixmap(level);
        QCOMPARE(!icon.isNull(), hasIcon);
        if (hasIcon)
            QCOMPARE(icon.size(), QSize(20, 20));
    }

    // A set drops duplicates, so four entries mean four different centre colours. Pixel (10, 10)
    // lies in the middle of the 20 x 20 icons.
    void iconsDiffer()
    {
        QSet<QRgb> centres;
        for (int level = -1; level <= 2; ++level)
            centres.insert(imageOf(manager()->pixmap(level)).pixel(10, 10));
        QCOMPARE(centres.size(), 4);
    }

    void lightShowsALevelOnce()
    {
        ETQualityLight light;
        QCOMPARE(light.quality(), -1);
        QCOMPARE(imageOf(light.pixmap()), imageOf(manager()->pixmap(-1)));
        QVERIFY(light.toolTip().isEmpty());

        light.displayQuality(2);
        QCOMPARE(light.quality(), 2);
        QCOMPARE(imageOf(light.pixmap()), imageOf(manager()->pixmap(2)));
        QCOMPARE(light.toolTip(),
                 QStringLiteral("Die Auflösung des Bildes ist hoch genug, um eine gute Qualität zu erreichen."));

        // The same level again touches nothing.
        light.setToolTip(QStringLiteral("untouched"));
        // The changed tool tip is a marker: if the light applied level 2 again, it would overwrite
        // the marker with the level's own text.
        light.displayQuality(2);
        QCOMPARE(light.toolTip(), QStringLiteral("untouched"));

        // A different level must still get through after the repeated one was ignored.
        light.displayQuality(0);
        QCOMPARE(imageOf(light.pixmap()), imageOf(manager()->pixmap(0)));
    }

    // The expected values pair the longer pixel side with the print width and the shorter one with
    // the print height, and take the smaller quotient. For 3000 x 2000 on 4000 x 3000 that is
    // min(0.75, 0.667) = 0.667; for the portrait print it is min(3000/100, 2000/150) = 13.333.
    void pixelsPerMillimetre_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("print");
        QTest::addColumn<double>("perMillimetre");
        QTest::addColumn<int>("level");
        QTest::newRow("150x100") << QSize(3000, 2000) << QSize(150, 100) << 20.0 << 2;
        QTest::newRow("1500x1000") << QSize(3000, 2000) << QSize(1500, 1000) << 2.0 << 1;
        QTest::newRow("4000x3000") << QSize(3000, 2000) << QSize(4000, 3000) << 0.667 << 0;
        QTest::newRow("portrait picture") << QSize(2000, 3000) << QSize(150, 100) << 20.0 << 2;
        // The print size is taken as it is given.
        QTest::newRow("portrait print") << QSize(3000, 2000) << QSize(100, 150) << 13.333 << 2;
        // Exactly 1.0 already counts as level 1, while 0.667 is level 0 and 2.0 is not yet level
        // 2.
        QTest::newRow("at the yellow threshold") << QSize(1000, 500) << QSize(1000, 500) << 1.0 << 1;
        // One missing print side is enough for "no rating"; the result is 0.0 rather than a
        // division by zero.
        QTest::newRow("no print size") << QSize(3000, 2000) << QSize(0, 100) << 0.0 << -1;
        QTest::newRow("no pixels") << QSize(0, 0) << QSize(150, 100) << 0.0 << -1;
    }
    void pixelsPerMillimetre()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, print);
        QFETCH(double, perMillimetre);
        QFETCH(int, level);
        // The table holds rounded values such as 0.667 for 2/3, hence the tolerance.
        QVERIFY(qAbs(ETQualityTypeManager::pixelsPerMillimetre(pixels, print) - perMillimetre) < 0.001);
        const auto record = article(print.width(), print.height());
        QCOMPARE(int(ETQualityTypeManager::qualityFor(pixels, record.get())), level);
    }

    // At 150 x 100 the first picture has 20 pixels per millimetre, which is level 2 by default but
    // lies between the 10 and 25 given here, so level 1. The second has 1200/150 = 8, below 10, so
    // level 0. Without a record the level is -1.
    void thresholdsOfThePriceList()
    {
        const auto strict = article(150, 100, QStringLiteral("dpmm_green=\"25\" dpmm_yellow=\"10\""));
        QCOMPARE(int(ETQualityTypeManager::qualityFor(QSize(3000, 2000), strict.get())), 1);
        QCOMPARE(int(ETQualityTypeManager::qualityFor(QSize(1200, 800), strict.get())), 0);
        QCOMPARE(int(ETQualityTypeManager::qualityFor(QSize(3000, 2000),
                                                      static_cast<const ETAPMProductDescription*>(nullptr))),
                 -1);
    }

    void warningPixmapIsCachedAndNeverEnlarged()
    {
        // An emptied cache proves that the entry found below was put there by warningPixmap().
        QPixmapCache::clear();
        const QPixmap small = manager()->warningPixmap(16);
        QCOMPARE(small.height(), 16);
        QPixmap cached;
        QVERIFY(QPixmapCache::find(QStringLiteral("ETQualityPixmap_16"), &cached));
        // Equal cache keys mean the same pixmap data, not merely a second one that looks alike.
        QCOMPARE(manager()->warningPixmap(16).cacheKey(), small.cacheKey());
        QCOMPARE(cached.cacheKey(), small.cacheKey());

        // Asked higher than the icon, the icon comes at its own size.
        const QSize icon = QPixmap(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/status/warning.png")).size();
        QVERIFY(icon.height() > 16);
        QCOMPARE(manager()->warningPixmap(icon.height() * 2).size(), icon);
        QVERIFY(manager()->warningPixmap(0).isNull());
    }

    void widgetActionHandsItsLightOn()
    {
        QList<QPair<int, QWidget*>> registered;
        ETQualityLightWidgetAction::setControllerRegistration(
            [&registered](int role, QWidget* widget) { registered.append({role, widget}); });
        auto* action = new ETQualityLightWidgetAction();
        // The callback refers to the local list, so it must not stay registered beyond this
        // function.
        ETQualityLightWidgetAction::setControllerRegistration(nullptr);
        QCOMPARE(registered.size(), 1);
        QCOMPARE(registered.at(0).first, 15);
        QCOMPARE(registered.at(0).second, action->light());
        QVERIFY(!action->light()->parentWidget());

        QToolBar bar;
        bar.addAction(action);
        // The toolbar shows the action's own light and becomes its parent, not a copy; the
        // controller therefore keeps addressing the visible widget.
        QCOMPARE(bar.widgetForAction(action), action->light());
        QCOMPARE(action->light()->parentWidget(), &bar);
        QCOMPARE(action->light()->quality(), -1);
        bar.removeAction(action);
        delete action;
    }

    // The callback passes on whatever role the action reports, so the controller learns of the
    // light during construction. The controller is declared first and so outlives the action and
    // its light.
    void controllerSetsTheLevelOfItsLights()
    {
        ETController controller(0, nullptr, "editor");
        ETQualityLightWidgetAction::setControllerRegistration(
            [&controller](ETRole role, QWidget* widget) { controller.addWidget(role, widget); });
        ETQualityLightWidgetAction action;
        ETQualityLightWidgetAction::setControllerRegistration(nullptr);
        controller.setQuality(1);
        QCOMPARE(action.light()->quality(), 1);
        QCOMPARE(action.light()->toolTip(), ETQualityTypeManager::toolTip(1));
    }
};

ZELK_TEST_MAIN(TestQualityLight)
#include "tst_qualitylight.moc"
