// The start screen's element factories: colours, state picture names,
// picture and text labels, picture buttons and backgrounds.
#include "ETButtonImageSet.h"
#include "ETPushButton.h"
#include "ETStartScreenAbstract.h"
#include "StartScreenTestSupport.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextBlock>

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

// Feeds small XML elements to the static factories of ETStartScreenAbstract and inspects the
// labels, buttons and palettes that come back. The pictures are written once into a fresh resource
// folder before the first test, each with its own size or colour, so that a test can tell from a
// size or a pixel which file was loaded. Widgets are created under a parent on the stack, which
// deletes them at the end of the test. The helpers for colours and state picture names are checked
// on plain values, without any widget.
class TestStartScreenFactories : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        // The pictures below go into this folder, so it has to exist before the first
        // writeStartPicture() call. A failed QVERIFY in initTestCase() makes Qt Test skip the
        // remaining test functions.
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        using StartScreenTestSupport::writeStartPicture;
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("bg.png"), solidPicture(QSize(40, 30), Qt::red)));
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("image.png"), solidPicture(QSize(20, 10), Qt::blue)));
        // The three state pictures differ by one pixel in size and in colour, so a mix-up of the
        // states shows in either.
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("start_a.png"), solidPicture(QSize(50, 20), Qt::red)));
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("start_b.png"), solidPicture(QSize(51, 21), Qt::green)));
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("start_c.png"), solidPicture(QSize(52, 22), Qt::blue)));
        // This colour has a definite hue and a saturation of 200, which the test for derived hover
        // and pressed pictures needs; on grey there would be no saturation to scale.
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("plain.png"),
                                  solidPicture(QSize(30, 30), QColor::fromHsv(120, 200, 200))));
        QVERIFY(writeStartPicture(m_resources, QStringLiteral("over.png"), solidPicture(QSize(30, 30), Qt::yellow)));
    }

    void colorFromString_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("hash and six digits") << "#a1b2c3" << QColor(0xa1, 0xb2, 0xc3);
        QTest::newRow("capital digits") << "#A1B2C3" << QColor(0xa1, 0xb2, 0xc3);
        // A string that is not a hash followed by six characters gives plain black. The rows up to
        // the colour name each break this form in another way.
        QTest::newRow("without hash") << "a1b2c3" << QColor(0, 0, 0);
        QTest::newRow("five digits") << "#a1b2c" << QColor(0, 0, 0);
        // QColor itself would read this form as alpha and colour, and would also know the name
        // "magenta" below. Both still give black here, because the form is checked first.
        QTest::newRow("eight digits with alpha") << "#80a1b2c3" << QColor(0, 0, 0);
        QTest::newRow("empty") << "" << QColor(0, 0, 0);
        QTest::newRow("colour name") << "magenta" << QColor(0, 0, 0);
        // The right form but no colour: invalid, not black.
        QTest::newRow("not hexadecimal") << "#gg0000" << QColor();
    }
    void colorFromString()
    {
        QFETCH(QString, value);
        QFETCH(QColor, expected);
        const QColor colour = ETStartScreenAbstract::colorFromString(value);
        // Validity is compared separately because an invalid QColor also returns opaque black from
        // rgba(), so the colour value alone could not tell the two results apart.
        QCOMPARE(colour.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(colour.rgba(), expected.rgba());
            QCOMPARE(colour.alpha(), 255);
        }
    }

    void stateImageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // The state suffix goes in front of the last four characters: "home.png" is cut into
        // "home" and ".png", which gives "home_a.png", then _b and _c up to the count.
        QTest::newRow("three states") << "home.png" << 3
                                      << QStringList {"home_a.png", "home_b.png", "home_c.png"};
        QTest::newRow("sub-folder") << "side/tab.jpg" << 2 << QStringList {"side/tab_a.jpg", "side/tab_b.jpg"};
        // The extension is the last four characters, whatever they are.
        QTest::newRow("long extension") << "pic.jpeg" << 1 << QStringList {"pic._ajpeg"};
        // With fewer than four characters the whole name counts as the extension, so nothing is
        // left in front of the suffix: "ab" becomes "_aab".
        QTest::newRow("short name") << "ab" << 2 << QStringList {"_aab", "_bab"};
        // An empty name gives an empty list even though three names are asked for, not three bare
        // suffixes.
        QTest::newRow("empty name") << "" << 3 << QStringList();
        QTest::newRow("no names asked") << "home.png" << 0 << QStringList();
    }
    void stateImageNames()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        QCOMPARE(ETStartScreenAbstract::stateImageNames(name, count), expected);
    }

    void resourceFileIsInStartScreenFolder()
    {
        // Both paths are cleaned first, so that only the place counts and not doubled separators
        // or dot segments in the spelling.
        QCOMPARE(QDir::cleanPath(ETStartScreenAbstract::resourceFile(QStringLiteral("bg.png")).absoluteFilePath()),
                 QDir::cleanPath(m_resources + QStringLiteral("/startscreen/bg.png")));
    }

    void labelPicture_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QSize>("pictureSize");
        // The two files differ in size, so the size of the pixmap shows which attribute was used:
        // 40 x 30 for bg, 20 x 10 for image.
        QTest::newRow("bg wins over image") << R"(<label bg="bg.png" image="image.png"/>)" << QSize(40, 30);
        QTest::newRow("image without bg") << R"(<label image="image.png"/>)" << QSize(20, 10);
        // An empty bg attribute is treated like an absent one.
        QTest::newRow("empty bg falls back") << R"(<label bg="" image="image.png"/>)" << QSize(20, 10);
        // The default QSize is invalid and marks the row where no picture can be loaded. The text
        // attribute is there to show that it does not step in for the missing picture.
        QTest::newRow("missing picture") << R"(<label bg="gone.png" text="ignored"/>)" << QSize();
    }
    void labelPicture()
    {
        QFETCH(QString, xml);
        QFETCH(QSize, pictureSize);
        QWidget parent;
        QLabel* label = ETStartScreenAbstract::createLabel(&parent, element(xml));
        QCOMPARE(label->parentWidget(), &parent);
        // A null pixmap reports the size (0, 0), while QSize() is (-1, -1), so the marker has to
        // be translated before comparing.
        QCOMPARE(label->pixmap().size(), pictureSize.isValid() ? pictureSize : QSize(0, 0));
        // A picture label shows no text, even when its picture is missing.
        QVERIFY(label->text().isEmpty());
    }

    void textLabelWithBreakAndBold()
    {
        QWidget parent;
        // A raw < is not allowed in an XML attribute value, so tags in the text are written
        // between @ signs: "@br@" becomes "<br>" and "@/b@" becomes "</b>".
        QLabel* label = ETStartScreenAbstract::createLabel(
            &parent, element(R"(<label text="eins@br@@b@zwei@/b@" face="DejaVu Sans" size="14" width="200" height="60"/>)"));
        QCOMPARE(label->text(), QStringLiteral("eins<br><b>zwei</b>"));
        QCOMPARE(label->textFormat(), Qt::RichText);
        QVERIFY(label->wordWrap());
        // The flags are compared as a whole, so the label must carry AlignTop alone, without the
        // vertical centring that QLabel starts with.
        QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignTop));
        QCOMPARE(label->size(), QSize(200, 60));
        QCOMPARE(label->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(label->font().pointSize(), 14);

        // Shown: two lines, the second one bold.
        QTextDocument document;
        // The label's text is parsed again by a separate document, which shows that the replaced
        // tags are understood as rich text and not merely spelled correctly.
        document.setHtml(label->text());
        QString plain = document.toPlainText();
        // A <br> is a line separator inside one block, not a new block. Mapping that character to
        // a newline lets the split find two lines, and both parts can be looked for in the first
        // block below.
        QCOMPARE(plain.replace(QChar(QChar::LineSeparator), QLatin1Char('\n')).split(QLatin1Char('\n')), QStringList({"eins", "zwei"}));
        const QTextBlock block = document.begin();
        // Both flags start with the value that fails the checks after the loop, so a fragment that
        // is never found cannot pass unnoticed.
        bool firstBold = true;
        bool secondBold = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().contains(QLatin1String("eins")))
                firstBold = fragment.charFormat().fontWeight() > QFont::Normal;
            if (fragment.text().contains(QLatin1String("zwei")))
                secondBold = fragment.charFormat().fontWeight() > QFont::Normal;
        }
        QVERIFY(!firstBold);
        QVERIFY(secondBold);
    }

    void textLabelFont_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Without any font attribute the label uses 12 points, neither bold nor italic.
        QTest::newRow("defaults") << "" << 12 << false << false;
        QTest::newRow("fontsize when size is missing") << R"(fontsize="9")" << 9 << false << false;
        // When both attributes are given, size is taken and fontsize is ignored: 20, not 9.
        QTest::newRow("size before fontsize") << R"(size="20" fontsize="9")" << 20 << false << false;
        QTest::newRow("bold and italic exactly true") << R"(bold="true" italic="true")" << 12 << true << true;
        // The comparison with "true" respects case, so other spellings leave the font as it is.
        QTest::newRow("capital TRUE is not bold") << R"(bold="TRUE" italic="True")" << 12 << false << false;
    }
    void textLabelFont()
    {
        QFETCH(QString, attributes);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QWidget parent;
        QLabel* label = ETStartScreenAbstract::createLabel(
            &parent, element(QStringLiteral("<label text=\"x\" %1/>").arg(attributes)));
        QCOMPARE(label->font().pointSize(), pointSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
    }

    void emptyLabelHasItsSize()
    {
        QWidget parent;
        QLabel* label = ETStartScreenAbstract::createLabel(&parent, element(R"(<label width="120" height="45"/>)"));
        QVERIFY(label->text().isEmpty());
        QVERIFY(label->pixmap().isNull());
        // Equal minimum and maximum sizes fix the label at 120 x 45, so a layout keeps the space
        // free although there is nothing to show.
        QCOMPARE(label->minimumSize(), QSize(120, 45));
        QCOMPARE(label->maximumSize(), QSize(120, 45));
    }

    void buttonImgNamesTheThreeStates()
    {
        QWidget parent;
        // All picture attributes are given at once to show that buttonimg takes precedence: the
        // states come from start_a, start_b and start_c, and neither plain.png nor over.png is
        // used.
        ETPushButton* button = ETStartScreenAbstract::createButton(
            &parent, element(R"(<product buttonimg="start.png" image="plain.png" overimg="over.png" downimg="over.png"/>)"));
        QCOMPARE(button->parentWidget(), &parent);
        ETButtonImageSet* images = button->imageSet();
        QVERIFY(images);
        QCOMPARE(images->normalFile().fileName(), QStringLiteral("start_a.png"));
        QCOMPARE(images->overFile().fileName(), QStringLiteral("start_b.png"));
        QCOMPARE(images->downFile().fileName(), QStringLiteral("start_c.png"));
        // Only three state names are derived from buttonimg, so the disabled state has no file.
        QVERIFY(images->disabledFile().filePath().isEmpty());
        QCOMPARE(images->normalImage().size(), QSize(50, 20));
        QCOMPARE(images->normalImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(images->overImage().pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(images->downImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void imageAloneDerivesHoverAndPressed()
    {
        QWidget parent;
        // Without overimg and downimg the other two states are computed from the normal picture by
        // scaling its saturation.
        ETPushButton* button =
            ETStartScreenAbstract::createButton(&parent, element(R"(<product image="plain.png"/>)"));
        ETButtonImageSet* images = button->imageSet();
        QVERIFY(images);
        const QColor normal = images->normalImage().pixelColor(5, 5);
        const QColor over = images->overImage().pixelColor(5, 5);
        const QColor down = images->downImage().pixelColor(5, 5);
        QCOMPARE(over.hsvHue(), normal.hsvHue());
        // Pixels are stored as 8-bit RGB, so converting to HSV and back loses a little. The
        // tolerance of 2 covers this rounding.
        QVERIFY(qAbs(over.hsvSaturation() - qRound(normal.hsvSaturation() * ETButtonImageSet::OverSaturation)) <= 2);
        QVERIFY(qAbs(down.hsvSaturation() - qRound(normal.hsvSaturation() * ETButtonImageSet::DownSaturation)) <= 2);
    }

    void buttonSizeScalesThePictures_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("both given") << R"(width="60" height="40")" << QSize(60, 40);
        // The size is applied only when width and height are both given and the height is not
        // zero; otherwise plain.png keeps its own 30 x 30 pixels.
        QTest::newRow("width only") << R"(width="60")" << QSize(30, 30);
        QTest::newRow("zero height") << R"(width="60" height="0")" << QSize(30, 30);
    }
    void buttonSizeScalesThePictures()
    {
        QFETCH(QString, size);
        QFETCH(QSize, expected);
        QWidget parent;
        ETPushButton* button = ETStartScreenAbstract::createButton(
            &parent, element(QStringLiteral("<product image=\"plain.png\" %1/>").arg(size)));
        QCOMPARE(button->imageSet()->normalImage().size(), expected);
        // The size hint has to follow the scaled picture, because a button with a fixed size
        // policy takes its size in a layout from the hint.
        QCOMPARE(button->sizeHint(), expected);
    }

    void buttonWithoutPictureIsBare()
    {
        QWidget parent;
        // Hover and pressed pictures alone do not make a picture button: without buttonimg or
        // image there is no image set. The element's text "Info" is not put on the button either.
        ETPushButton* button = ETStartScreenAbstract::createButton(
            &parent, element(R"(<product overimg="over.png" downimg="over.png">Info</product>)"));
        QVERIFY(!button->imageSet());
        QVERIFY(button->text().isEmpty());
    }

    void plainBackground()
    {
        QWidget widget;
        ETStartScreenAbstract::setBackground(&widget, QColor(10, 20, 30));
        QVERIFY(widget.autoFillBackground());
        QCOMPARE(widget.backgroundRole(), QPalette::Window);
        QCOMPARE(widget.palette().color(QPalette::Window), QColor(10, 20, 30));
        // The palette entries alone do not prove that the widget paints them, so a pixel from the
        // middle of the painted widget is checked too.
        widget.resize(20, 20);
        QCOMPARE(WidgetTestSupport::grabbed(&widget).pixelColor(10, 10), QColor(10, 20, 30));
    }

    void gradientRunsFromFirstPoint()
    {
        QWidget widget;
        widget.resize(1000, 1000);
        // The gradient runs from the first point (1000, 1000) to the second (0, 0), so red, the
        // first colour, belongs at the bottom right and blue at the top left.
        ETStartScreenAbstract::setBackground(&widget, QColor(Qt::red), QColor(Qt::blue), 1000, 1000, 0, 0);
        QVERIFY(widget.autoFillBackground());
        const QImage shown = WidgetTestSupport::grabbed(&widget);
        const QColor bottomRight = shown.pixelColor(995, 995);
        const QColor topLeft = shown.pixelColor(4, 4);
        // The pixel lies about half a percent along the gradient, which makes its red roughly 254
        // and its blue roughly 1. The limits leave room for rounding in the painting.
        QVERIFY2(bottomRight.red() > 240 && bottomRight.blue() < 15, qPrintable(bottomRight.name()));
        QVERIFY2(topLeft.blue() > 240 && topLeft.red() < 15, qPrintable(topLeft.name()));
        // Qt picks the brush by the widget's state. A gradient set for the active group alone
        // would vanish when the window loses the focus or is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(widget.palette().brush(group, QPalette::Window).style(), Qt::LinearGradientPattern);
    }

    void offeredProductsIsOneList()
    {
        // offeredProducts() hands out a reference to one shared list, so the id appended through
        // this call is seen by the next one.
        ETStartScreenAbstract::offeredProducts() << QStringLiteral("BKQ6");
        QCOMPARE(ETStartScreenAbstract::offeredProducts(), QStringList {"BKQ6"});
        // The list outlives the test, so it is left empty again.
        ETStartScreenAbstract::offeredProducts().clear();
        QVERIFY(ETStartScreenAbstract::offeredProducts().isEmpty());
    }
};

ZELK_TEST_MAIN(TestStartScreenFactories)
#include "tst_startscreenfactories.moc"
