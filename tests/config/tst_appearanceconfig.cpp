/*
 * Checks how the appearance settings come out of appearance.xml, from the built-in values that
 * hold without a file to the complete demo edition. Each test first points the platform at new
 * temporary folders, puts a file there or leaves it out, and only then creates the configuration,
 * because the constructor already reads the folder. Small cases write their XML inline, larger
 * ones copy a fixture. Where a message is expected or forbidden, a recorder is started before the
 * configuration is asked for.
 */
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"

#include <QGraphicsView>
#include <QLinearGradient>
#include <QWidget>

#include <memory>

using Entry = ETAppearanceConfig::HeadlineEntry;

class TestAppearanceConfig : public QObject
{
    Q_OBJECT

private:
    // The resource folder of the current test, replaced on each call of useResources() so that no
    // file of an earlier test is seen.
    QString m_resources;

    // A null text leaves the folder without appearance.xml, which is how the built-in values and
    // the fixtures get their empty start; any other text is written as the file.
    void useResources(const QString& appearanceXml)
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        if (!appearanceXml.isNull())
            QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"), appearanceXml.toUtf8()));
    }

    void useFixture(const QString& name)
    {
        // This must come first: it creates the folder that the copy goes into, and QFile::copy()
        // does not overwrite an existing file.
        useResources(QString());
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/appearance/") + name),
                            m_resources + QStringLiteral("/appearance.xml")));
    }

    static QString document(const QString& content)
    {
        return QStringLiteral("<?xml version=\"1.0\"?>\n<appearance>%1</appearance>\n").arg(content);
    }

private slots:
    void defaultsWithoutAnyFile()
    {
        useResources(QString());
        // The recorder has to exist before the configuration, whose constructor already reports
        // the file it cannot read.
        ZelkTest::MessageRecorder recorder;
        ETAppearanceConfig config;
        QVERIFY(recorder.contains(QStringLiteral("Konnte default.xml nicht lesen.")));

        QCOMPARE(config.color(13), QColor(Qt::lightGray));
        QCOMPARE(config.color(43), QColor(Qt::black));
        // Roles 13 and 43 are the two that do not default to white. No role has a brush until a
        // file gives it one.
        for (int role = 0; role < ETAppearanceConfig::RoleCount; ++role) {
            if (role != 13 && role != 43)
                QCOMPARE(config.color(role), QColor(Qt::white));
            QCOMPARE(config.brush(role).style(), Qt::NoBrush);
        }
        QCOMPARE(config.font().family(), QStringLiteral("Helvetica"));
        QCOMPARE(config.font().pointSize(), 12);
        QCOMPARE(config.font().weight(), QFont::Normal);
        QVERIFY(!config.font().italic());

        // The order counts as well as the content, and entry 7 appears twice, so the list must not
        // be treated as a set.
        const QList<Entry> builtIn = {
            {8, Qt::Alignment()}, {7, Qt::Alignment()}, {9, Qt::Alignment()}, {7, Qt::Alignment()},
            {1, Qt::Alignment()}, {2, Qt::Alignment()}, {3, Qt::Alignment()}, {4, Qt::Alignment()},
            {5, Qt::Alignment()}, {6, Qt::Alignment()}};
        QCOMPARE(config.headlineItems(), builtIn);
        QCOMPARE(config.storyboardDockArea(), Qt::TopDockWidgetArea);
        // The defaults switch the menu on for "mac" only and the headline
        // for "windows,linux".
        QVERIFY(!config.showMenu());
        QVERIFY(config.showHeadline());
        QVERIFY(!config.longCartButton());
        QVERIFY(!config.cartButtonRightToLeft());

        QCOMPARE(config.headlineSpacing(), 5);
        QCOMPARE(config.headlineTileWidth(), 1);
        QCOMPARE(config.infoBoxPosition(), QPoint(240, 545));
        QCOMPARE(config.infoBoxSize(), QSize(714, 75));
        QCOMPARE(config.splashScreenVersionPosition(), QPoint(300, 100));
        QCOMPARE(config.splashScreenTextPosition(), QPoint(10, 100));
        QCOMPARE(config.splashScreenFontFamily(), QStringLiteral("Arial"));
        QCOMPARE(config.splashScreenFontSize(), 9);
        QCOMPARE(config.startScreenLayoutFile(), QStringLiteral("startscreen/layout.xml"));
        QCOMPARE(config.menuedActions(), QStringList({"edit", "frame", "image", "text"}));
        QCOMPARE(config.defaultOrderSource(), qMakePair(-1, -1));
        QCOMPARE(config.adornerHandleShape(), 1);
        QVERIFY(config.canStartOnHelp());
        QVERIFY(config.forceShowBookPageIncrement());
        QVERIFY(config.enableAlternativeShippingAddress());
        QVERIFY(config.dockTabsOnTop());
        QVERIFY(config.adornerHandleAnimation());
        QVERIFY(!config.isWhiteLabelAssistant());
        QCOMPARE(config.useAbkIfPhotoShop(), 0);
        QVERIFY(!ETAppearanceConfig::okButtonFirst());
        QVERIFY(ETAppearanceConfig::openPaymentFormInBrowser());
    }

    // Sizes up to 12 grow by 3 and 13 stays: 12 becomes 15, 10 becomes 13. As a result 10 and 13
    // end up the same. The built-in size of 12, used without a file, is not raised.
    void fontSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("13 stays") << "13" << 13;
        QTest::newRow("12 grows") << "12" << 15;
        QTest::newRow("10 grows") << "10" << 13;
        QTest::newRow("6 grows") << "6" << 9;
        // Text that is no number counts as 0 and then grows like any small size, which gives 3.
        QTest::newRow("not a number") << "groß" << 3;
    }
    void fontSize()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        useResources(document(QStringLiteral("<fontfamily>DejaVu Sans</fontfamily><fontsize>%1</fontsize>").arg(text)));
        ETAppearanceConfig config;
        QCOMPARE(config.fontSize(), size);
        QCOMPARE(config.font().pointSize(), size);
        QCOMPARE(config.font().family(), QStringLiteral("DejaVu Sans"));
    }

    void colorsAndBrushes()
    {
        useFixture(QStringLiteral("colors.xml"));
        ETAppearanceConfig config;
        QCOMPARE(config.color(2), QColor(0x10, 0x20, 0x30));
        QCOMPARE(config.color(30), QColor(Qt::red));
        // "Grid" is not "grid"; other element names are no configuration.
        QCOMPARE(config.color(13), QColor(Qt::lightGray));
        QCOMPARE(config.color(4), QColor(Qt::white));
        // A name that is no colour is kept as an invalid colour.
        QVERIFY(!config.color(7).isValid());

        // The teaser role has a gradient and no colour.
        QCOMPARE(config.color(20), QColor(Qt::white));
        // The brush is held in a local variable because gradient() returns a pointer into it,
        // which must stay valid for the checks that follow.
        const QBrush teaser = config.brush(20);
        QCOMPARE(teaser.style(), Qt::LinearGradientPattern);
        // The cast is reached only for a linear gradient, since a failed comparison of the style
        // above would have left the test.
        const auto* gradient = static_cast<const QLinearGradient*>(teaser.gradient());
        QCOMPARE(gradient->start(), QPointF(0, 10));
        QCOMPARE(gradient->finalStop(), QPointF(0, 110));
        const QGradientStops stops = gradient->stops();
        QCOMPARE(stops.size(), 3);
        QCOMPARE(stops.at(1), QGradientStop(0.5, QColor(0x80, 0x80, 0x80)));

        QWidget widget;
        config.applyBackground(&widget, 20);
        QVERIFY(widget.autoFillBackground());
        // A palette holds a separate brush for each group, so all three are checked; a group left
        // out would show a different background when the window is inactive or the widget
        // disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(widget.palette().brush(group, widget.backgroundRole()).style(), Qt::LinearGradientPattern);

        // A role with a colour and a brush: the brush paints, the colour stays.
        QCOMPARE(config.color(23), QColor(0, 255, 0));
        QWidget second;
        config.applyBackground(&second, 23);
        QCOMPARE(second.palette().brush(second.backgroundRole()).style(), Qt::LinearGradientPattern);

        QWidget plain;
        config.applyBackground(&plain, 2);
        // Role 2 has a colour and no gradient, so the background becomes a solid brush of that
        // colour, again checked in a group other than the active one.
        QCOMPARE(plain.palette().brush(QPalette::Inactive, plain.backgroundRole()), QBrush(QColor(0x10, 0x20, 0x30)));

        QGraphicsView view;
        config.setViewBackground(&view, 20);
        QCOMPARE(view.backgroundBrush().style(), Qt::LinearGradientPattern);
        // The same view is used again on purpose: a role with only a colour must clear the
        // gradient set before, and the colour itself is not put on the view, unlike on a widget.
        config.setViewBackground(&view, 2);
        QCOMPARE(view.backgroundBrush().style(), Qt::NoBrush);
    }

    void reloadKeepsEarlierRoles()
    {
        useFixture(QStringLiteral("colors.xml"));
        ETAppearanceConfig config;
        QCOMPARE(config.color(30), QColor(Qt::red));
        // The old file has to go first, because QFile::copy() fails when the target exists.
        QFile::remove(m_resources + QStringLiteral("/appearance.xml"));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/appearance/reload.xml")),
                            m_resources + QStringLiteral("/appearance.xml")));
        // Loading again on the same object adds to what it holds: role 31 arrives from the new
        // file, while the colour of role 30 and the brush of role 20 remain from the first one.
        config.load();
        QCOMPARE(config.color(31), QColor(Qt::blue));
        QCOMPARE(config.color(30), QColor(Qt::red));
        QCOMPARE(config.brush(20).style(), Qt::LinearGradientPattern);
    }

    void storyboardArea_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<Qt::DockWidgetArea>("area");
        QTest::newRow("top") << "top" << Qt::TopDockWidgetArea;
        QTest::newRow("Top is not top") << "Top" << Qt::BottomDockWidgetArea;
        QTest::newRow("bottom") << "bottom" << Qt::BottomDockWidgetArea;
        // Any value other than the exact word "top" means bottom, although a missing file gives
        // top.
        QTest::newRow("anything else") << "left" << Qt::BottomDockWidgetArea;
    }
    void storyboardArea()
    {
        QFETCH(QString, value);
        QFETCH(Qt::DockWidgetArea, area);
        useResources(document(QStringLiteral("<dockwidgets storyboard=\"%1\"/>").arg(value)));
        QCOMPARE(ETAppearanceConfig().storyboardDockArea(), area);
    }

    // Platform lists are matched exactly against this build's word.
    void platformLists_data()
    {
        // The expected results are those of a Linux build, whose word is "linux" in lower case; a
        // list matches when one of its comma-separated words is exactly that.
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("on");
        QTest::newRow("windows,linux") << "windows,linux" << true;
        QTest::newRow("linux") << "linux" << true;
        QTest::newRow("windows,mac") << "windows,mac" << false;
        QTest::newRow("Linux") << "Linux" << false;
        QTest::newRow("LINUX") << "LINUX" << false;
        QTest::newRow("MAC") << "MAC" << false;
        QTest::newRow("yes is no platform") << "yes" << false;
    }
    void platformLists()
    {
        QFETCH(QString, list);
        QFETCH(bool, on);
        // arg() replaces every %1, so a single list drives all four switches, and each must answer
        // the same.
        useResources(document(QStringLiteral("<head headline=\"%1\" menu=\"%1\"/>"
                                             "<shopcartbutton long=\"%1\" rightToLeft=\"%1\"/>")
                                  .arg(list)));
        ETAppearanceConfig config;
        QCOMPARE(config.showHeadline(), on);
        QCOMPARE(config.showMenu(), on);
        QCOMPARE(config.longCartButton(), on);
        QCOMPARE(config.cartButtonRightToLeft(), on);
    }

    void headlineFromTheFile()
    {
        useFixture(QStringLiteral("headline.xml"));
        ZelkTest::MessageRecorder recorder;
        ETAppearanceConfig config;
        // Entries keep their own alignment, and 6 may appear twice with different ones, so the
        // comparison covers order, repetition and alignment together.
        const QList<Entry> expected = {{1, Qt::AlignBottom}, {2, Qt::AlignTop}, {6, Qt::AlignVCenter},
                                       {6, Qt::AlignTop},    {11, Qt::AlignTop}};
        QCOMPARE(config.headlineItems(), expected);
        // The wording, spelling included, has to match the message the program writes.
        QVERIFY(recorder.contains(QStringLiteral("unkown qualifier: \"Home\" in appearance.xml")));
        QCOMPARE(config.headlineMargin(), 4);
        QCOMPARE(config.headlineSpacing(), 0);
        QCOMPARE(config.headlineTileWidth(), 1);
    }

    // A headline element without children is a real setting: it replaces the ten built-in entries
    // with none, whereas a missing file keeps them.
    void emptyHeadlineGivesNoItems()
    {
        useResources(document(QStringLiteral("<headline/>")));
        QVERIFY(ETAppearanceConfig().headlineItems().isEmpty());
    }

    // The red-eye setting has more than two states: "no" is 2, while 0 stands for an unknown word
    // or a missing element. For the handles, 0 is the rectangle, also written "Box", and 1 is the
    // oval, which unknown shapes fall back to.
    void switches_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("abk");
        QTest::addColumn<int>("redEyes");
        QTest::addColumn<int>("handleShape");
        QTest::newRow("yes/no, rect") << "<dialogs useAbkIfPhotoShop=\"yes\" correctRedEyesIfFlash=\"no\"/>"
                                         "<adornerhandletype mode=\"rect\"/>"
                                      << 1 << 2 << 0;
        QTest::newRow("upper case, Box") << "<dialogs useAbkIfPhotoShop=\"YES\" correctRedEyesIfFlash=\"maybe\"/>"
                                            "<adornerhandletype mode=\"Box\"/>"
                                         << 1 << 0 << 0;
        QTest::newRow("oval") << "<adornerhandletype mode=\"oval\"/>" << 0 << 0 << 1;
        QTest::newRow("unknown shape") << "<adornerhandletype mode=\"star\"/>" << 0 << 0 << 1;
    }
    void switches()
    {
        QFETCH(QString, content);
        QFETCH(int, abk);
        QFETCH(int, redEyes);
        QFETCH(int, handleShape);
        useResources(document(content));
        ETAppearanceConfig config;
        QCOMPARE(config.useAbkIfPhotoShop(), abk);
        QCOMPARE(config.correctRedEyesIfFlash(), redEyes);
        QCOMPARE(config.adornerHandleShape(), handleShape);
    }

    void demoEditionShowsAMenuBarOnLinux()
    {
        const QString demo = ZelkTest::makeTempDir(QStringLiteral("demo"));
        // The test works on a copy of the shipped resources, so nothing it does can touch the
        // source tree.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), demo));
        QVERIFY(ETPlatformIndependent::setResourceDir(demo));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));

        ZelkTest::MessageRecorder recorder;
        // Folders and recorder are ready before the shared object is asked for, so that a load
        // made here reads the copy and its warnings are caught.
        ETAppearanceConfig* config = ETAppearanceConfig::instance();
        QCOMPARE(ETAppearanceConfig::instance(), config);
        // The built-in menu list names only "mac", so a visible menu on Linux has to come from the
        // demo edition's own file.
        QVERIFY(config->showMenu());
        QCOMPARE(config->headlineItems().size(), 10);
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        // A colour name that could not be read leaves an invalid colour, which is accepted only if
        // the role has a brush to paint with instead.
        for (int role = 0; role < ETAppearanceConfig::RoleCount; ++role)
            QVERIFY2(config->color(role).isValid() || config->brush(role).style() != Qt::NoBrush,
                     qPrintable(QString::number(role)));
        // Every role the file names is one the program knows.
        QDomDocument file;
        QVERIFY(file.setContent(ZelkTest::readFile(demo + QStringLiteral("/appearance.xml"))));
        const QDomNodeList configs = file.elementsByTagName(QStringLiteral("config"));
        // The file must have as many config elements as the program has roles, so a new role also
        // needs an entry in the demo edition's appearance.xml.
        QCOMPARE(configs.size(), ETAppearanceConfig::RoleCount);
        for (int i = 0; i < configs.size(); ++i) {
            const QString role = configs.at(i).toElement().attribute(QStringLiteral("role"));
            QVERIFY2(ETAppearanceConfig::roleNumber(role) >= 0, qPrintable(role));
        }
        QCOMPARE(config->font().pointSize(), 12);
        QCOMPARE(config->storyboardDockArea(), Qt::TopDockWidgetArea);
    }
};

ZELK_TEST_MAIN(TestAppearanceConfig)
#include "tst_appearanceconfig.moc"
