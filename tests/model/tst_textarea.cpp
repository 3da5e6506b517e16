// Text areas: the outline's XML form, font-size scaling of template texts,
// the set-up of new and read texts, documents built ahead on a worker,
// whole-text formats, growing with the text, the 72-dpi layout and the text
// snapshot.
#include "PageTestSupport.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETCanvasMaker.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETGraphicsItemText.h"
#include "ETMementoText.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerTextSettings.h"
#include "ETPhotoFunText.h"
#include "ETTextDocumentBuilder.h"
#include "ETTextOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDomDocument>
#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QSignalSpy>
#include <QTextCursor>

#include <memory>
#include <vector>

using namespace PageTestSupport;

namespace {

// The family every measuring test pins (fonts-liberation2).
const QString pinnedFamily = QStringLiteral("Liberation Sans");

// A cursor reports the format of the character before it, so position 1 gives the first letter.
// The text needs at least one character, or the position does not exist and the cursor stays at 0.
QTextCharFormat firstCharFormat(ETPhotoFunText* text)
{
    QTextCursor cursor(text->document());
    cursor.setPosition(1);
    return cursor.charFormat();
}

// Escaping keeps characters such as < and & as visible text. The paragraph names no font or size,
// so whatever the text applies by itself shows up in the result.
QString htmlOf(const QString& plain)
{
    return QStringLiteral("<p>%1</p>").arg(plain.toHtmlEscaped());
}

} // namespace

// The tests work on real texts on a test page and read the results back from the QTextDocument.
// Editor settings, actions and the canvas maker are reached through shared instances, so init()
// and a scope guard put them back. Measured heights depend on the pinned font family.
class TestTextArea : public QObject
{
    Q_OBJECT

    static void compareBuiltAheadWithBuiltHere(const QString& html, bool outlined)
    {
        // Makes two texts with the same area, outline and HTML, builds one through the worker and
        // the other directly, and compares them in every respect that shows. The outline is set
        // before the HTML on both, so the order cannot cause a difference.
        TestPage page(QSize(2000, 2000));
        const ETTextOutline outline(outlined, QColor(Qt::red), 3);
        ETTextDocumentBuilder builder;
        ETPhotoFunText here(&page, QRect(100, 100, 800, 100), 0, 0);
        here.setOutline(outline);
        here.setStoredHtml(html);
        ETPhotoFunText ahead(&page, QRect(100, 100, 800, 100), 0, 0);
        ahead.setOutline(outline);
        ahead.setStoredHtml(html);
        // The counter is static and keeps the builds of earlier rows, so only its rise above this
        // value tells that the worker made this document.
        const int before = ETTextDocumentBuilder::builtOnWorker();
        ahead.buildAhead(&builder);
        builder.close();
        // The worker finishes in its own time, so the check is repeated until the counter has
        // risen or Qt Test's time limit is reached.
        QTRY_VERIFY(ETTextDocumentBuilder::builtOnWorker() > before);
        // A finished document is not yet the text's own. It is taken over in buildDocument(), so
        // until then the text reports none.
        QVERIFY(!ahead.hasDocument());
        here.buildDocument();
        ahead.buildDocument();
        // A QObject belongs to one thread. A document left in the worker's thread could not be
        // safely edited or send its signals directly to the text.
        QCOMPARE(ahead.document()->thread(), ahead.thread());
        QCOMPARE(ahead.toHtml(), here.toHtml());
        QCOMPARE(ahead.document()->defaultFont(), here.document()->defaultFont());
        QCOMPARE(ahead.document()->size(), here.document()->size());
        QCOMPARE(ahead.document()->pageSize(), here.document()->pageSize());
        QCOMPARE(ahead.rect(), here.rect());
        // Both documents are painted on equal white images, so differences in letters, colours or
        // outlines count even where HTML and sizes agree.
        const auto drawn = [](QTextDocument* document) {
            QImage image(900, 900, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            document->drawContents(&painter);
            return image;
        };
        QCOMPARE(drawn(ahead.document()), drawn(here.document()));
        // Still editable as its own: a change tells the text.
        QSignalSpy contents(&ahead, &ETPhotoFunArea::contentChanged);
        // The spy is made after the build, so what it catches comes from this change. It shows
        // that the document made by the worker is connected to its text like any other.
        ahead.setWholeTextPointSize(30);
        QVERIFY(!contents.isEmpty());
    }

private slots:
    void initTestCase()
    {
        // With another font the line heights and widths would differ, so the run stops here
        // instead of failing in the measuring tests.
        QVERIFY2(QFontDatabase::families().contains(pinnedFamily), "fonts-liberation2 is not installed");
        // New texts take their family from these settings, which makes the pinned family apply to
        // texts that name none.
        ETPhotoFunController::instance()->textSettings()->setFontFamily(pinnedFamily);
    }

    void init()
    {
        // Qt Test calls init() before each test and each data row. Without this, the actions 17
        // and 18 checked by newTextTakesEditorSettings() would also format the new texts of later
        // tests.
        for (int type : {17, 18, 19})
            ETActionRegistry::instance()->getAction(type)->setChecked(false);
        // The size differs from the 56 of the other constructor, so a result shows which of the
        // two sources was used.
        ETPhotoFunController::instance()->textSettings()->setFontSize(57);
    }

    void outlineFromXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("outline element") << R"(<outline enabled="no" width="3" color="#ff0000"/>)" << false << 3
                                         << QColor(Qt::red);
        // Missing attributes leave the outline switched on, with width 0 and an invalid colour.
        QTest::newRow("outline element, defaults") << "<outline/>" << true << 0 << QColor();
        QTest::newRow("outline child") << R"(<text><outline enabled="1" width="2" color="#00ff00"/></text>)" << true
                                       << 2 << QColor(Qt::green);
        // Both older attributes are present and contradict each other: hasOutline says false,
        // outlineactive says true, and false is expected.
        QTest::newRow("older attributes, hasOutline wins")
            << R"(<text hasOutline="false" outlineactive="true"/>)" << false << 0 << QColor();
        // Without hasOutline the value of outlineactive counts. Here "no" switches the outline off
        // while width and colour are still read.
        QTest::newRow("older attributes, outlineactive as default")
            << R"(<text outlineactive="no" outlinewidth="4" outlinecolor="blue"/>)" << false << 4 << QColor(Qt::blue);
        // An element that says nothing about an outline gives an enabled one of width 0, whereas
        // the null element in the next row gives a disabled one of width 1.
        QTest::newRow("no outline at all") << "<text/>" << true << 0 << QColor();
        QTest::newRow("null element") << QString() << false << 1 << QColor();
    }
    void outlineFromXml()
    {
        QFETCH(QString, xml);
        QFETCH(bool, enabled);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        QDomDocument doc;
        // For the null row the document stays empty, so documentElement() returns a null element.
        if (!xml.isEmpty())
            QVERIFY(doc.setContent(xml));
        // No row expects yellow or width 9, so any value that reading fails to overwrite is
        // noticed.
        ETTextOutline outline(true, QColor(Qt::yellow), 9);
        outline.readFromXml(doc.documentElement());
        QCOMPARE(outline.isEnabled(), enabled);
        QCOMPARE(outline.width(), width);
        QCOMPARE(outline.color(), colour);
    }

    void outlineWrittenAndReadBack()
    {
        QDomDocument doc;
        QDomElement parent = doc.createElement(QStringLiteral("text"));
        doc.appendChild(parent);
        const ETTextOutline written(true, QColor(0x12, 0x34, 0x56), 5);
        // The new element is returned and also hangs below parent, which is why reading from
        // parent further down finds it as a child.
        const QDomElement element = written.writeToXml(doc, parent);
        QCOMPARE(element.tagName(), QStringLiteral("outline"));
        QCOMPARE(element.attribute(QStringLiteral("enabled")), QStringLiteral("1"));
        QCOMPARE(element.attribute(QStringLiteral("width")), QStringLiteral("5"));
        QCOMPARE(element.attribute(QStringLiteral("color")), QStringLiteral("#123456"));
        ETTextOutline read;
        read.readFromXml(parent);
        QCOMPARE(read, written);
        // The two outlines differ by one unit of width, so equality has to take the width into
        // account.
        QVERIFY(read != ETTextOutline(true, QColor(0x12, 0x34, 0x56), 6));
    }

    void scaleFontSizes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // Results are whole numbers, cut off and not rounded. 20 to 53 needs a factor of at least
        // 2.65, and 12 to 31 keeps it below 2.667.
        QTest::newRow("20pt") << "font-size:20pt;" << "font-size:53pt;";
        // The number stays as it is because it has four digits.
        QTest::newRow("four digits unchanged") << "font-size:1000pt;" << "font-size:1000pt;";
        QTest::newRow("several, truncated") << "<span style=\"font-size:10pt\">a</span><span style=\"font-size:12pt\">"
                                            << "<span style=\"font-size:26pt\">a</span><span style=\"font-size:31pt\">";
        // The 1 becomes 2 and is not picked up again as a new match, which would have enlarged it
        // a second time. The 9 becomes 23.
        QTest::newRow("each match scaled once")
            << "font-size:1pt;font-size:9pt" << "font-size:2pt;font-size:23pt";
        QTest::newRow("case matters") << "FONT-SIZE:20pt" << "FONT-SIZE:20pt";
        // Only sizes in pt are scaled; the unit is part of the match.
        QTest::newRow("pixels untouched") << "font-size:20px" << "font-size:20px";
    }
    void scaleFontSizes()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(ETPhotoFunText::scaleFontSizes(html), expected);
    }

    void emptiness_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << QString() << QColor() << true;
        // A box colour alone is visible on the page, so such a text does not count as empty
        // although it has no letters.
        QTest::newRow("box colour only") << QString() << QColor(Qt::yellow) << false;
        QTest::newRow("text") << htmlOf("Hallo") << QColor() << false;
    }
    void emptiness()
    {
        QFETCH(QString, html);
        QFETCH(QColor, background);
        QFETCH(bool, empty);
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(100, 100, 800, 300), 0, 1), 1, QString(), 0);
        text.setBackgroundColor(background);
        // In the rows without HTML the text stays as its constructor left it, so emptiness is
        // judged on an untouched text.
        if (!html.isEmpty())
            text.setHtml(html);
        QCOMPARE(text.isEmpty(), empty);
        text.clearContent();
        // Only the letters are checked after clearing, because a box colour on its own keeps a
        // text from being empty.
        QCOMPARE(text.toPlainText(), QString());
    }

    void newTextTakesEditorSettings_data()
    {
        QTest::addColumn<int>("changeable");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("margin");
        // The margin follows from whether the text is resizable: 50 if it is, 5 if it is fixed.
        QTest::newRow("resizable") << 1 << false << 50.0;
        QTest::newRow("fixed, bold action on") << 0 << true << 5.0;
    }
    void newTextTakesEditorSettings()
    {
        QFETCH(int, changeable);
        QFETCH(bool, bold);
        QFETCH(double, margin);
        // The actions must be set before the text is made, as its constructor takes their state.
        // 17 stands for bold and 18 for italic; 19 stays off from init(), hence no underline
        // below.
        ETActionRegistry::instance()->getAction(17)->setChecked(bold);
        ETActionRegistry::instance()->getAction(18)->setChecked(true);
        TestPage page(QSize(2000, 2000));
        // The empty HTML makes this a new text, so it takes size, family and style from the
        // editor.
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(100, 100, 800, 300), 0, 1), changeable, QString(), 0);
        const QFont font = text.document()->defaultFont();
        QCOMPARE(font.pointSize(), 57);
        QCOMPARE(font.family(), pinnedFamily);
        QCOMPARE(font.weight(), bold ? QFont::Bold : QFont::Normal);
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QCOMPARE(text.document()->documentMargin(), margin);
        // No text box colour chosen: transparent box, still an empty text.
        QVERIFY(!text.backgroundColor().isValid());
        QVERIFY(text.isEmpty());
        // What the user types next takes the block's format.
        QTextCursor cursor(text.document());
        // Typing into an empty document uses the character format of its block. The default font
        // alone would not carry the point size and the black colour checked below.
        cursor.insertText(QStringLiteral("Hallo"));
        const QTextCharFormat format = firstCharFormat(&text);
        QCOMPARE(format.fontPointSize(), 57.0);
        QCOMPARE(format.foreground().color(), QColor(Qt::black));
        QCOMPARE(format.fontWeight(), bold ? int(QFont::Bold) : int(QFont::Normal));
    }

    void textFromHtmlKeepsItsOwnFormat()
    {
        TestPage page(QSize(2000, 2000));
        // The final 1 makes this a spine text. The HTML names its own size, so neither the 57 of
        // the editor nor a scaled value may appear.
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(100, 100, 800, 300), 0, 1), 1,
                            QStringLiteral("<p style=\"font-size:20pt\">Hallo</p>"), 1);
        QCOMPARE(text.toPlainText(), QStringLiteral("Hallo"));
        QCOMPARE(firstCharFormat(&text).fontPointSize(), 20.0);
        // No editor margin for texts that bring their content.
        QCOMPARE(text.document()->documentMargin(), QTextDocument().documentMargin());
        QVERIFY(text.isSpineText());
        QVERIFY(text.spineTextQuery());
        // A bound of -1 means that there is none, so both ends are open here.
        QCOMPARE(text.textSizeRange(), qMakePair(-1, -1));
    }

    void readerConstructorSetsSize56()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(&page, QRect(100, 100, 800, 300), 0, 0);
        // The editor's size is 57 at this point and must have no influence on this constructor. No
        // call to buildDocument() is needed first: asking for the document is enough.
        QCOMPARE(text.document()->defaultFont().pointSize(), 56);
        QTextCursor cursor(text.document());
        cursor.insertText(QStringLiteral("Hallo"));
        QCOMPARE(firstCharFormat(&text).fontPointSize(), 56.0);
        // This constructor has no argument for it, so a text made this way starts out changeable.
        QVERIFY(text.isChangeable());
    }

    // A read text built from its stored HTML ends as one that took size 56
    // as a whole and then the HTML: same HTML, default font, size and area.
    void storedHtmlBuildsLikeSize56ThenHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("no size named") << htmlOf("Ein Tag am Meer") << false;
        QTest::newRow("sizes, older bold, outline")
            << QStringLiteral("<p style=\"font-size:20pt\">klein <span style=\"font-weight:600\">fett</span></p>"
                              "<p>ohne Größe, die zweite Zeile</p>")
            << true;
        // An empty stored HTML still has to give a document with the same default font and size,
        // even though there is no letter to compare.
        QTest::newRow("empty html") << QString() << true;
        // Six paragraphs at size 56 cannot fit into a height of 100, so this row also compares how
        // the areas grow.
        QTest::newRow("taller than its area")
            << QStringLiteral("<p>Eins</p><p>Zwei</p><p>Drei</p><p>Vier</p><p>Fünf</p><p>Sechs</p>") << false;
    }
    void storedHtmlBuildsLikeSize56ThenHtml()
    {
        QFETCH(QString, html);
        QFETCH(bool, outlined);
        TestPage page(QSize(2000, 2000));
        const ETTextOutline outline(outlined, QColor(Qt::red), 3);
        // The reference goes the long way: outline first, then a document with size 56, then the
        // HTML through setHtml(). Another order could apply the outline or the size to different
        // content.
        ETPhotoFunText reference(&page, QRect(100, 100, 800, 100), 0, 0);
        reference.setOutline(outline);
        reference.buildDocument();
        reference.setHtml(html);
        ETPhotoFunText read(&page, QRect(100, 100, 800, 100), 0, 0);
        read.setOutline(outline);
        read.setStoredHtml(html);
        // setStoredHtml() keeps the HTML only. The document comes with buildDocument(), so texts
        // that have been read cost no layout before that.
        QVERIFY(!read.hasDocument());
        read.buildDocument();
        QCOMPARE(read.toHtml(), reference.toHtml());
        QCOMPARE(read.document()->defaultFont(), reference.document()->defaultFont());
        QCOMPARE(read.document()->size(), reference.document()->size());
        QCOMPARE(read.rect(), reference.rect());
        // Without letters there is no first character whose format could be compared.
        if (!html.isEmpty())
            QCOMPARE(firstCharFormat(&read).fontPointSize(), firstCharFormat(&reference).fontPointSize());
    }

    // A text whose document the builder's worker made ends as the same text
    // built on its own thread: HTML, fonts, size, area and the drawn letters,
    // and its document lives in the text's thread. A damaged HTML is no
    // different.
    void builtAheadEqualsBuiltHere_data()
    {
        // Calling the other data function reuses its rows. It has to come first, because it also
        // adds the columns that the extra row below needs.
        storedHtmlBuildsLikeSize56ThenHtml_data();
        // The markup has unclosed and wrongly nested tags, a control character, a negative size
        // and an unknown entity. What Qt makes of it does not matter, as long as both ways give
        // the same.
        QTest::newRow("damaged html")
            << QStringLiteral("<p><b>kaputt<table><tr><td>\x01<<span style=\"font-size:-5pt;font-weight:9999\">"
                              "</p></i>&#0;&bogus;<")
            << true;
    }
    void builtAheadEqualsBuiltHere()
    {
        QFETCH(QString, html);
        QFETCH(bool, outlined);
        compareBuiltAheadWithBuiltHere(html, outlined);
    }

    // Where no canvas shows texts, they are laid out without a width, alike.
    void builtAheadEqualsBuiltHereWithoutCanvas()
    {
        // The maker is shared by the whole program, so taking it away affects later tests as well.
        // The guard puts it back on every way out of this function, including the early return of
        // a failed check.
        ETCanvasMaker::install(nullptr);
        const auto restore = qScopeGuard([] { ETGraphicsCanvasMaker::install(); });
        // Even after nullptr was installed, instance() gives an object that can be asked; it
        // answers that it makes no items.
        QVERIFY(!ETCanvasMaker::instance()->makesItems());
        compareBuiltAheadWithBuiltHere(
            QStringLiteral("<p>Ein Tag am Meer, <b>Sommer</b> und ein langer Satz, der umbricht</p>"), false);
    }

    // Texts going away while the worker builds their documents, and the
    // builder going first (its document is deleted): nothing is left over,
    // and the texts the worker did not reach build their own.
    void textsAndBuilderGoWhileDocumentsAreBuilt()
    {
        // The page is declared before the texts, so it is destroyed after them and they never
        // refer to a page that is gone.
        TestPage page(QSize(2000, 2000));
        QString html;
        // Forty formatted paragraphs for each of thirty texts give the worker enough to do that
        // documents may be waiting, in work or finished when texts and builder go.
        for (int i = 0; i < 40; ++i)
            html += QStringLiteral("<p>Zeile <b>%1</b> <i>kursiv</i> und <u>mehr</u></p>").arg(i);
        std::vector<std::unique_ptr<ETPhotoFunText>> texts;
        auto builder = std::make_unique<ETTextDocumentBuilder>();
        for (int i = 0; i < 30; ++i) {
            texts.push_back(std::make_unique<ETPhotoFunText>(&page, QRect(0, 0, 800, 100), 0, 0));
            texts.back()->setStoredHtml(html);
            // The text gets the builder as a bare pointer, and the builder is destroyed further
            // down while half of the texts still exist. Neither side may rely on the other staying
            // alive.
            texts.back()->buildAhead(builder.get());
        }
        // Every other text goes at once, whatever its document's state.
        for (std::size_t i = 0; i < texts.size(); i += 2)
            texts[i].reset();
        // The texts with odd index, fifteen of them, are still there. Some may already have a
        // finished document from the worker, others none.
        builder.reset();
        ETPhotoFunText reference(&page, QRect(0, 0, 800, 100), 0, 0);
        reference.setStoredHtml(html);
        reference.buildDocument();
        for (const auto& text : texts) {
            // The texts with even index were reset in the loop above and have left null pointers
            // in the vector.
            if (!text)
                continue;
            // This has to work without the builder, and the result must not show whether the
            // worker got as far as this text.
            text->buildDocument();
            QCOMPARE(text->toHtml(), reference.toHtml());
        }
    }

    void coversOfferAtMost56_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maximum");
        QTest::newRow("front cover") << int(FRONTCOVER) << 56;
        QTest::newRow("back cover") << int(BACKCOVER) << 56;
        // A maximum of -1 means that a normal page sets no upper limit.
        QTest::newRow("normal page") << int(NORMALPAGE) << -1;
    }
    void coversOfferAtMost56()
    {
        QFETCH(int, type);
        QFETCH(int, maximum);
        TestPage page(QSize(2000, 2000), static_cast<ETPhotoFunPageType>(type));
        // Both constructors are checked, as each has to derive the range from the type of the
        // page. The lower bound stays open in all rows.
        ETPhotoFunText made(ETPhotoFunPosition(&page, QRect(0, 0, 500, 200), 0, 1), 1, QString(), 0);
        QCOMPARE(made.textSizeRange(), qMakePair(-1, maximum));
        ETPhotoFunText read(&page, QRect(0, 0, 500, 200), 0, 0);
        QCOMPARE(read.textSizeRange(), qMakePair(-1, maximum));
    }

    void combinedSizeRange()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText a(&page, QRect(0, 0, 500, 200), 0, 0);
        ETPhotoFunText b(&page, QRect(0, 0, 500, 200), 0, 0);
        a.setTextSizeRange(10, 80);
        b.setTextSizeRange(-1, 56);
        // The result is the range all texts allow: the larger lower bound, 10 over -1, and the
        // smaller upper bound, 56 under 80.
        QCOMPARE(ETPhotoFunText::combinedTextSizeRange({&a, &b}), qMakePair(10, 56));
        // With no text to restrict it, the range is 0 to 1000 and not the open pair of -1.
        QCOMPARE(ETPhotoFunText::combinedTextSizeRange({}), qMakePair(0, 1000));
    }

    void wholeTextFormats()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, htmlOf("Hallo Welt"), 0);
        // The spy comes after the constructor, so changes made while setting up the text are not
        // counted.
        QSignalSpy contents(&text, &ETPhotoFunArea::contentChanged);
        text.setWholeTextBold(true);
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Bold));
        // The default font changes together with the letters, so the two cannot disagree about the
        // weight.
        QCOMPARE(text.document()->defaultFont().weight(), QFont::Bold);
        text.setWholeTextBold(false);
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Normal));
        text.setWholeTextItalic(true);
        text.setWholeTextUnderline(true);
        text.setWholeTextPointSize(30);
        text.setWholeTextFamily(pinnedFamily);
        // Six calls so far, one signal for each: bold on, bold off, italic, underline, size and
        // family.
        QCOMPARE(contents.count(), 6);
        const QTextCharFormat format = firstCharFormat(&text);
        QVERIFY(format.fontItalic());
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.fontPointSize(), 30.0);
        QCOMPARE(format.font().family(), pinnedFamily);
        // The colour and the alignment change quietly.
        text.setWholeTextColor(Qt::blue);
        text.setWholeTextAlignment(Qt::AlignRight);
        // The count is still 6, so colour and alignment have changed the document without
        // contentChanged. Code that waits for this signal does not learn of them.
        QCOMPARE(contents.count(), 6);
        QCOMPARE(firstCharFormat(&text).foreground().color(), QColor(Qt::blue));
        QCOMPARE(text.document()->firstBlock().blockFormat().alignment(), Qt::AlignRight);
    }

    void olderBoldReadsAsBold()
    {
        TestPage page(QSize(2000, 2000));
        // Weight 600 is the older way of writing bold and has to become QFont::Bold, while 800 is
        // a weight of its own and must stay.
        const QString older = QStringLiteral("<p><span style=\"font-weight:600\">fett</span> normal "
                                             "<span style=\"font-weight:800\">schwarz</span></p>");
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, older, 0);
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Bold));
        QTextCursor cursor(text.document());
        // The plain text is "fett normal schwarz", so position 8 lies inside the word normal,
        // after its third letter.
        cursor.setPosition(8);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
        cursor.movePosition(QTextCursor::End);
        QCOMPARE(cursor.charFormat().fontWeight(), 800);
        // The constructor was checked above; setHtml() has to convert the older weight in the same
        // way.
        text.setHtml(QStringLiteral("<p><span style=\"font-weight:600\">fett</span></p>"));
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Bold));
    }

    void formattingSlotsReachTheItem()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, htmlOf("Hallo Welt"), 0);
        // With true as the second argument the change applies to the whole text, so no selection
        // is needed.
        text.toggleTextBold(true, true);
        text.toggleTextItalics(true, true);
        text.toggleTextUnderlined(true, true);
        text.setTextSize(40u, true);
        text.setTextColor(QColor(Qt::green), true);
        text.setTextAlignment(Qt::AlignHCenter, true);
        text.setTextMargin(12.0);
        const QTextCharFormat format = firstCharFormat(&text);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QVERIFY(format.fontItalic());
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.fontPointSize(), 40.0);
        QCOMPARE(format.foreground().color(), QColor(Qt::green));
        QCOMPARE(text.document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(text.document()->documentMargin(), 12.0);

        // Without a selection only what is typed next changes.
        ETGraphicsItemText* item = text.textItem();
        QTextCursor cursor(text.document());
        cursor.setPosition(1);
        item->setTextCursor(cursor);
        // Without the second argument the call goes by the cursor of the item. It has no selection
        // here, so the letters already there stay bold.
        text.toggleTextBold(false);
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Bold));
        // With a selection, only the selected letters.
        cursor.setPosition(0);
        // Moving with KeepAnchor selects the characters from 0 to 5, the word Hallo. The selection
        // takes effect once the cursor is handed to the item.
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        item->setTextCursor(cursor);
        text.setTextBGColor(QColor(Qt::yellow));
        QCOMPARE(firstCharFormat(&text).background().color(), QColor(Qt::yellow));
        QTextCursor last(text.document());
        last.movePosition(QTextCursor::End);
        // The last letter belongs to Welt, outside the selection, and must have no background.
        QCOMPARE(last.charFormat().background().style(), Qt::NoBrush);
    }

    void layoutRunsAt72Dpi()
    {
        TestPage page(QSize(2000, 2000));
        // The area is 5000 wide so that the word stays on one line, and family and size are named
        // in the HTML so that no setting changes the height.
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 5000, 800), 0, 1), 1,
                            QStringLiteral("<p style=\"font-family:'Liberation Sans'; font-size:12pt\">Hallo</p>"),
                            0);
        // The margin is part of the document's size, above and below the text, so it has to be 0
        // for the height to be that of the line alone.
        text.setTextMargin(0.0);
        QPaintDevice* device = text.document()->documentLayout()->paintDevice();
        QVERIFY(device);
        // At 72 dpi one point is one unit of the layout, so point sizes mean the same on any
        // screen.
        QCOMPARE(device->logicalDpiY(), 72);
        // One line of 12 pt is about 14 units high at 72 dpi (18.6 at 96 dpi).
        const qreal height = text.document()->size().height();
        // The limits leave room for rounding, yet exclude the height that a layout at 96 dpi would
        // give.
        QVERIFY2(height > 12.5 && height < 15.5, qPrintable(QString::number(height)));
    }

    void tallTextGrowsDownwardWhenResizable_data()
    {
        QTest::addColumn<int>("changeable");
        QTest::addColumn<bool>("grows");
        QTest::newRow("resizable") << 1 << true;
        QTest::newRow("fixed") << 0 << false;
    }
    void tallTextGrowsDownwardWhenResizable()
    {
        QFETCH(int, changeable);
        QFETCH(bool, grows);
        TestPage page(QSize(4000, 4000));
        const QRect start(100, 200, 1500, 100);
        ETPhotoFunText text(ETPhotoFunPosition(&page, start, 0, 1), changeable, htmlOf("kurz"), 0);
        // The short text gets size 60 first, and lines inserted at its end take over that format.
        text.setWholeTextPointSize(60);
        QTextCursor cursor(text.document());
        cursor.movePosition(QTextCursor::End);
        for (int i = 0; i < 5; ++i)
            cursor.insertText(QStringLiteral("\nNoch eine Zeile"));
        const int documentHeight = int(text.document()->size().height());
        // Six lines of 60 points need well over 300 units where the area has 100. This makes sure
        // that the text really is too tall before either outcome is checked.
        QVERIFY(documentHeight > start.height());
        if (grows) {
            QCOMPARE(text.rect().topLeft(), start.topLeft());
            QCOMPARE(text.rect().width(), start.width());
            // The height follows the document's, cut to a whole number, while the upper edge stays
            // at 200 and the width at 1500.
            QCOMPARE(text.rect().height(), documentHeight);
            QVERIFY(text.isAcceptable());
        } else {
            QCOMPARE(text.rect(), start);
            // A fixed area keeps its rectangle, so the overflow shows in isAcceptable() alone, and
            // the item gets no tool tip for it.
            QVERIFY(!text.isAcceptable());
            QCOMPARE(text.textItem()->toolTip(), QString());
        }
    }

    void mementoPutsHtmlBackWithoutTheOutline()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, htmlOf("Vorher"), 0);
        text.setBackgroundColor(Qt::yellow);
        text.setTextSizeRange(10, 80);
        // The caller owns the snapshot, and setMemento() further down only gets a bare pointer to
        // it.
        std::unique_ptr<ETMementoArea> memento(text.createMemento());
        auto* textMemento = dynamic_cast<ETMementoText*>(memento.get());
        QVERIFY(textMemento);
        // Nothing above sets a red text colour, a font or a second text, so these three are values
        // the snapshot brings by itself.
        QCOMPARE(textMemento->textColor(), QColor(Qt::red));
        QCOMPARE(textMemento->font(), QFont());
        QCOMPARE(textMemento->secondText(), QString());

        // From here on outline, HTML, background and size range are all changed, so each of them
        // has to come back from the snapshot and cannot simply have stayed.
        text.setOutline(ETTextOutline(true, QColor(Qt::red), 3));
        QCOMPARE(firstCharFormat(&text).textOutline().color(), QColor(Qt::red));
        text.setHtml(htmlOf("Nachher"));
        text.setBackgroundColor(QColor());
        text.setTextSizeRange(-1, -1);
        text.setMemento(memento.get());
        QCOMPARE(text.toPlainText(), QStringLiteral("Vorher"));
        QCOMPARE(text.backgroundColor(), QColor(Qt::yellow));
        QCOMPARE(text.textSizeRange(), qMakePair(10, 80));
        // Restored as stored: the red outline set since is not laid over it.
        QVERIFY(firstCharFormat(&text).textOutline().color() != QColor(Qt::red));
        // The outline the text saves and prints is the snapshot's, as shown.
        QVERIFY(!text.outline().isEnabled());
        // Setting the same text through setHtml applies the outline.
        text.setOutline(ETTextOutline(true, QColor(Qt::red), 3));
        // The same HTML gives two results: setMemento() leaves the letters as stored, setHtml()
        // lays the current outline over them.
        text.setHtml(textMemento->html());
        QCOMPARE(firstCharFormat(&text).textOutline().color(), QColor(Qt::red));
        QCOMPARE(firstCharFormat(&text).textOutline().width(), 3);
    }

    // A new text is taken in one step: the document tells one change (and is
    // laid out once), with older bold made bold and the outline on every letter.
    void setHtmlChangesTheDocumentOnce()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, htmlOf("Vorher"), 0);
        // The outline is set before the spy is made, because laying it over the letters would
        // count as a change of its own.
        text.setOutline(ETTextOutline(true, QColor(Qt::blue), 4));
        QSignalSpy changes(text.document(), &QTextDocument::contentsChanged);
        text.setHtml(QStringLiteral("<p><span style=\"font-weight:600\">fett</span> normal</p><p>zwei</p>"));
        // Separate steps for the HTML, the weight and the outline would each be told as a change
        // and push the count above 1.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(text.toPlainText(), QStringLiteral("fett normal\nzwei"));
        QCOMPARE(firstCharFormat(&text).fontWeight(), int(QFont::Bold));
        // The positions fall into fett, normal and zwei. The first paragraph has 11 characters and
        // its end counts as one, so zwei begins at 12 and position 14 is inside it.
        for (int position : {1, 7, 14}) {
            QTextCursor cursor(text.document());
            cursor.setPosition(position);
            QCOMPARE(cursor.charFormat().textOutline().color(), QColor(Qt::blue));
            QCOMPARE(cursor.charFormat().textOutline().width(), 4);
        }
    }

    void outlineOffIsATransparentPen()
    {
        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, htmlOf("Hallo"), 0);
        text.setOutline(ETTextOutline(false, QColor(Qt::red), 3));
        const QPen pen = firstCharFormat(&text).textOutline();
        // The colour and width given with the disabled outline, red and 3, must not reach the pen.
        // Only the switch decides.
        QCOMPARE(pen.color(), QColor(0, 0, 0, 0));
        QCOMPARE(pen.width(), 0);
    }

    void textsReadNoFiles()
    {
        // A picture next to the project that a text's markup names, as an
        // image and as a CSS background.
        const QString path = ZelkTest::makeTempDir(QStringLiteral("textfiles")) + QStringLiteral("/secret.png");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        const QUrl url = QUrl::fromLocalFile(path);
        // Both places are filled by the one arg() call, since it replaces each occurrence of %1.
        const QString html = QStringLiteral("<p style=\"background-image: url(%1)\">Hallo<img src=\"%1\"/></p>")
                                 .arg(url.toString());
        // A plain document would read the file.
        QTextDocument plain;
        plain.setHtml(html);
        // This shows that the picture exists and that its address works. Without it, the null
        // results below could also come from a wrong path.
        QVERIFY(!plain.resource(QTextDocument::ImageResource, url).isNull());

        TestPage page(QSize(2000, 2000));
        ETPhotoFunText text(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 800), 0, 1), 1, html, 0);
        // The constructor and setHtml() are separate ways for markup to get into the document, so
        // both are checked.
        QVERIFY(text.document()->resource(QTextDocument::ImageResource, url).isNull());
        text.setHtml(html);
        QVERIFY(text.document()->resource(QTextDocument::ImageResource, url).isNull());
        // What the document was given itself is still there.
        const QUrl own(QStringLiteral("own.png"));
        // Only loading from outside is cut off. A resource added to the document by hand is found
        // under its name, so pictures can still be supplied this way.
        text.document()->addResource(QTextDocument::ImageResource, own, picture);
        QVERIFY(!text.document()->resource(QTextDocument::ImageResource, own).isNull());
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
ZELK_TEST_MAIN(TestTextArea)
#include "tst_textarea.moc"
