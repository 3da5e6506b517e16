/*
 * Checks two layers of XML input: the free functions that turn a file into a QDomElement or
 * QDomDocument, and ETXMLReader, which turns attributes and children into numbers, rectangles,
 * fonts and type codes. The loader tests write a temporary file, read it back and compare the
 * root, the parsed flag, the recorded messages and what the parse-error handler was told. The
 * ETXMLReader tests parse a short inline string instead and touch no file. The parse-error handler
 * is shared state outside the test object, so a test that installs one has to put back an empty
 * handler before its captured locals go away.
 */
#include "ZelkTest.h"

#include "ETXMLFileReaders.h"
#include "ETProductType.h"
#include "ETXMLReader.h"

namespace {

// The document comes from the caller so that the owner of the tree lives as long as the element
// being tested. setContent replaces what doc held before, which lets a test parse several strings
// into one document, one after another.
QDomElement parse(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

// Writes the text to the file and reads it back: whether the whole file was
// parsed and whether a root element came back. The answer starts as unset
// (a reader that does not set it answers it); nothing read is (false, false).
QPair<bool, bool> writtenAndRead(const QString& path, const QByteArray& xml, bool unset)
{
    if (!ZelkTest::writeFile(path, xml))
        return qMakePair(false, false);
    // Callers pass the opposite of the answer they expect. A reader that leaves the flag untouched
    // then fails the comparison instead of matching by luck.
    bool parsed = unset;
    const QDomElement root = readXmlFile(QFileInfo(path), &parsed);
    return qMakePair(parsed, !root.isNull());
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Rename both together, and keep the QFETCH names equal to the column names, because
// they are matched as strings at run time.
class TestXMLReaders : public QObject
{
    Q_OBJECT
private slots:
    // Every file is read as UTF-8, whatever its declaration names and
    // whether the parser is given the bytes or the text; bytes that are not
    // UTF-8 become replacement characters rather than a parse error.
    void readXmlFileDecodesUtf8WhateverTheDeclaration_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        // In UTF-8 the ö is the two bytes C3 B6. A reader that obeyed a Latin-1 declaration would
        // return them as the two characters Ã and ¶, so the rows below would notice.
        const QByteArray umlauts = QStringLiteral("Größe").toUtf8();
        QTest::newRow("latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") << umlauts;
        QTest::newRow("latin-1 declared, apostrophes")
            << QByteArray("<?xml version='1.0' encoding = 'latin1'?>") << umlauts;
        // The bytes stay 8-bit although UTF-16 is named; obeying the declaration would join
        // neighbouring bytes into wrong characters.
        QTest::newRow("utf-16 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") << umlauts;
        QTest::newRow("utf-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") << umlauts;
        QTest::newRow("no encoding named") << QByteArray("<?xml version=\"1.0\"?>") << umlauts;
        QTest::newRow("no declaration") << QByteArray() << umlauts;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") << umlauts;
        // F6 and DF are ö and ß in Latin-1 but do not form valid UTF-8 here. The literal is split
        // before the e because a hex escape takes in every hex digit that follows, and \xDFe would
        // not fit a char.
        QTest::newRow("not utf-8, utf-8 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QByteArray("Gr\xF6\xDF" "e");
        // C3 opens a two-byte sequence that is never completed. In the file it is followed by the
        // closing quote or by the end tag, and that markup must not be swallowed as the missing
        // second byte.
        QTest::newRow("not utf-8, no declaration") << QByteArray() << QByteArray("Gr\xF6\xDF" "e \xC3");
    }
    void readXmlFileDecodesUtf8WhateverTheDeclaration()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/text.xml");
        // The same bytes go into the attribute and the text, so one row checks the decoding in
        // both places.
        QVERIFY(ZelkTest::writeFile(path, head + "<r a=\"" + body + "\">" + body + "</r>"));
        bool parsed = false;
        const QDomElement root = readXmlFile(QFileInfo(path), &parsed);
        QVERIFY(parsed);
        // The expected text is decoded with fromUtf8, which puts replacement characters where
        // bytes are invalid, so this one comparison serves the valid and the invalid rows alike.
        QCOMPARE(root.text(), QString::fromUtf8(body));
        QCOMPARE(root.attribute(QStringLiteral("a")), QString::fromUtf8(body));
    }

    void readXmlFileMissing()
    {
        ZelkTest::MessageRecorder recorder;
        // The file is not created, so opening it fails. Two messages are expected, one naming the
        // path and one starting with "Fehler: ".
        const QString path = ZelkTest::tempRoot() + QStringLiteral("/none.xml");
        QVERIFY(readXmlFile(QFileInfo(path)).isNull());
        QVERIFY(recorder.contains(QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path)));
        QVERIFY(recorder.contains(QStringLiteral("Fehler: ")));
    }

    void readXmlFileTruncated()
    {
        ZelkTest::MessageRecorder recorder;
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/cut.xml");
        QVERIFY(ZelkTest::writeFile(path, "<root><a>1</a><b>"));
        // What was read before the cut is kept: the root and its finished child a are there
        // although the input ends inside b. A root that is not null is therefore no proof of a
        // complete file; the warning tells the difference.
        const QDomElement root = readXmlFile(QFileInfo(path));
        QCOMPARE(root.tagName(), QStringLiteral("root"));
        QCOMPARE(root.firstChildElement("a").text(), QStringLiteral("1"));
        QVERIFY(recorder.contains(QStringLiteral("Error parsing %1, line ").arg(path)));
    }

    void readXmlDocumentReportsParseErrorsToTheUser()
    {
        QString reportedPath;
        int reportedLine = -1;
        // The handler captures the two locals by reference, so it must not outlive this function.
        setXmlParseErrorHandler([&](const QString& p, int line, int, const QString&) {
            reportedPath = p;
            reportedLine = line;
        });
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/broken.xml");
        QVERIFY(ZelkTest::writeFile(path, "<root>\n<a></b>\n</root>"));
        const QDomDocument doc = readXmlDocument(QFileInfo(path));
        // Cleared before the first comparison, because a failing QCOMPARE returns at once and
        // would leave a handler that refers to dead locals.
        setXmlParseErrorHandler({});
        QCOMPARE(reportedPath, path);
        QCOMPARE(reportedLine, 2);
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
        // A file that cannot be opened gives a null document, unlike the broken file above, whose
        // root survives the parse error.
        QVERIFY(readXmlDocument(QFileInfo(path + QStringLiteral(".none"))).isNull());
    }

    void readScrambledXmlFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        const QByteArray plain = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><book name=\"Ä\"/>").toUtf8();
        // The bytes in front must be skipped to find the scrambled part. They contain no k, the
        // byte that the last row uses as its marker; keep it that way when changing them.
        QTest::newRow("scrambled with preamble") << QByteArray("\x01\x02junq") + scrambleXmlBytes(plain) << true;
        QTest::newRow("scrambled without preamble") << scrambleXmlBytes(plain) << true;
        // Made of marker bytes alone and too short to hold a document, so the result is a null
        // element.
        QTest::newRow("four bytes") << QByteArray("kkkk") << false;
        QTest::newRow("no marker byte") << QByteArray("abcdefghij") << false;
        // The marker is found here, but what follows does not unscramble to XML.
        QTest::newRow("garbage after marker") << QByteArray("k\x11\x22\x33\x44\x55") << false;
    }
    void readScrambledXmlFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/old.fbk");
        QVERIFY(ZelkTest::writeFile(path, content));
        ZelkTest::MessageRecorder recorder;
        // The leading :: is needed: inside the class the plain name means this test slot, which
        // hides the free function.
        const QDomElement root = ::readScrambledXmlFile(QFileInfo(path));
        QCOMPARE(!root.isNull(), valid);
        if (valid) {
            QCOMPARE(root.tagName(), QStringLiteral("book"));
            // The non-ASCII value shows that the UTF-8 bytes come through the scrambling
            // unchanged.
            QCOMPARE(root.attribute("name"), QStringLiteral("Ä"));
        }
        // Unusable content must be turned down without a warning, for the invalid rows too.
        // readXmlFile, in contrast, warns when it cannot parse.
        QVERIFY(recorder.warnings().isEmpty());
    }

    // Files from outside are checked before a document is built: nesting
    // beyond 256 levels is refused as unreadable, with the usual warning
    // and, where the caller shows one, the parse-error box.
    void nestingLimit_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        // The first two rows pin the edge from both sides: 256 is the last depth accepted and 257
        // the first refused.
        QTest::newRow("256 levels") << 256 << true;
        QTest::newRow("257 levels") << 257 << false;
        // At seven bytes a level this is 700000 bytes, far below the size limit, so the depth
        // alone must cause the refusal.
        QTest::newRow("100000 levels") << 100000 << false;
    }
    void nestingLimit()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        const QByteArray xml = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/deep.xml");
        ZelkTest::MessageRecorder recorder;
        // A refused file yields no root at all, while a truncated one keeps its partial tree.
        QCOMPARE(writtenAndRead(path, xml, !accepted), qMakePair(accepted, accepted));
        QCOMPARE(recorder.contains(QStringLiteral("Error parsing %1, line 1, column").arg(path)), !accepted);
        if (!accepted)
            QVERIFY(recorder.contains(QStringLiteral("elements nested deeper than 256 levels")));

        QString reported;
        setXmlParseErrorHandler([&](const QString&, int, int, const QString& message) { reported = message; });
        // The same file goes through readXmlDocument, which has to apply the same limit and also
        // pass the message to the handler.
        const QDomDocument doc = readXmlDocument(QFileInfo(path));
        setXmlParseErrorHandler({});
        QCOMPARE(doc.documentElement().isNull(), !accepted);
        QCOMPARE(reported.isEmpty(), accepted);

        const QString scrambled = ZelkTest::makeTempDir() + QStringLiteral("/deep.fbk");
        // The scrambled form of the same text must meet the same limit, so scrambling is no way
        // past it.
        QVERIFY(ZelkTest::writeFile(scrambled, scrambleXmlBytes(xml)));
        QCOMPARE(::readScrambledXmlFile(QFileInfo(scrambled)).isNull(), !accepted);
    }

    // Markup that only looks like tags (in comments, character data,
    // processing instructions and attribute values) neither hides nor adds
    // levels: the limit counts the elements as the parser sees them.
    void nestingLimitCountsRealElements_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        const QByteArray plainClose = "</a>";
        // Each repetition opens one real level and shows two end tags inside a comment. A count
        // fooled by them would fall by one each time and never reach the limit, yet the 300 real
        // levels must be refused.
        QTest::newRow("end tags in comments") << QByteArray("<a><!-- </a></a> -->") << plainClose << 300 << false;
        QTest::newRow("end tags in character data")
            << QByteArray("<a><![CDATA[</a></a>]]>") << plainClose << 300 << false;
        QTest::newRow("end tags in instructions") << QByteArray("<a><?pi </a></a>?>") << plainClose << 300 << false;
        // The values hold "/>" and a slash close to the closing bracket. Taking either for the end
        // of an empty element would lose the level that the tag opens.
        QTest::newRow("slash and bracket in values") << QByteArray("<a x=\"/>\" y='/'>") << plainClose << 300 << false;
        // Empty elements do not use up a level: b and c inside the 256th a are still accepted.
        QTest::newRow("empty elements between") << QByteArray("<a><b/><c x='1'/>") << plainClose << 256 << true;
        QTest::newRow("comments at the limit") << QByteArray("<a><!-- <a><a> -->") << plainClose << 256 << true;
        // XML does not allow a bare < in an attribute value, so this row is refused for its syntax
        // although 256 levels are within the limit.
        QTest::newRow("opening bracket in a value") << QByteArray("<a x=\"<\" y='>'>") << plainClose << 256 << false;
    }
    void nestingLimitCountsRealElements()
    {
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        const QByteArray xml = open.repeated(depth) + close.repeated(depth);
        const ZelkTest::MessageRecorder recorder;
        QCOMPARE(writtenAndRead(ZelkTest::makeTempDir() + QStringLiteral("/markup.xml"), xml, !accepted),
                 qMakePair(accepted, accepted));
        // The same markup goes straight to the checking function as bytes, so the result does not
        // depend on the way through a file.
        QDomDocument bytes;
        QCOMPARE(setXmlContentWithinLimits(bytes, xml), accepted);
    }

    // A file beyond 64 MB is refused by its size before it is read (a
    // sparse file here: it takes no room on disk).
    void sizeLimit()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/huge.xml");
        QVERIFY(ZelkTest::writeFile(path, "<root>"));
        QFile file(path);
        // One byte over the limit, 67108865 bytes, is the smallest size that must be refused.
        QVERIFY(file.resize(kXmlMaximumFileSize + 1));
        ZelkTest::MessageRecorder recorder;
        // Starts as true so that the reader has to set it to false itself.
        bool parsed = true;
        QVERIFY(readXmlFile(QFileInfo(path), &parsed).isNull());
        QVERIFY(!parsed);
        QVERIFY(recorder.contains(QStringLiteral("Error parsing %1, line 0, column 0: file larger than 67108864 bytes")
                                      .arg(path)));
        int reported = 0;
        setXmlParseErrorHandler([&](const QString&, int, int, const QString&) { ++reported; });
        QVERIFY(readXmlDocument(QFileInfo(path)).documentElement().isNull());
        setXmlParseErrorHandler({});
        // The user is to be told exactly once for one refused file.
        QCOMPARE(reported, 1);
        QVERIFY(::readScrambledXmlFile(QFileInfo(path)).isNull());

        // Just below the limit the size alone refuses nothing.
        QDomDocument doc;
        QVERIFY(setXmlContentWithinLimits(doc, QByteArray("<r/>")));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("r"));
    }

    void readChildren()
    {
        QDomDocument doc;
        const QDomElement status = parse(doc, QStringLiteral("<s><total_bytes>7</total_bytes><filename>a.jpg</filename></s>"));
        int value = 5;
        // With false a value that is already set is kept, so 5 stays 5 although the child holds 7.
        readIntChild(false, value, QStringLiteral("total_bytes"), status);
        QCOMPARE(value, 5);
        readIntChild(true, value, QStringLiteral("total_bytes"), status);
        QCOMPARE(value, 7);
        // Zero counts as not set, so even with false the child's 7 is taken.
        int zero = 0;
        readIntChild(false, zero, QStringLiteral("total_bytes"), status);
        QCOMPARE(zero, 7);
        // With true a missing child also overwrites, and 7 becomes 0.
        readIntChild(true, zero, QStringLiteral("missing"), status);
        QCOMPARE(zero, 0);
        QString text = QStringLiteral("kept");
        // Text follows the same rule as far as tested here: with false a text that is not empty is
        // kept, with true it is replaced.
        readTextChild(false, text, QStringLiteral("filename"), status);
        QCOMPARE(text, QStringLiteral("kept"));
        readTextChild(true, text, QStringLiteral("filename"), status);
        QCOMPARE(text, QStringLiteral("a.jpg"));
    }

    void readRect_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("x y width height") << "x=\"1\" y=\"2\" width=\"30\" height=\"40\"" << QRect(1, 2, 30, 40);
        QTest::newRow("left top beat x y") << "x=\"1\" y=\"2\" left=\"5\" top=\"6\" width=\"3\" height=\"4\"" << QRect(5, 6, 3, 4);
        // The width is right minus left, 110 - 10 = 100, not the inclusive count by which
        // QRect::right() works.
        QTest::newRow("right and bottom") << "left=\"10\" top=\"20\" right=\"110\" bottom=\"70\"" << QRect(10, 20, 100, 50);
        // The centre is applied last and overrides left: the width is 110 - 10 = 100, so left
        // becomes 100 - 50 = 50.
        QTest::newRow("centre after right") << "left=\"10\" right=\"110\" centerX=\"100\"" << QRect(50, 0, 100, 0);
        // Half of 5 is truncated to 2, so left is 0 - 2 = -2. The centerY row does the same: 10 -
        // 4 = 6.
        QTest::newRow("odd width truncates") << "width=\"5\" centerX=\"0\"" << QRect(-2, 0, 5, 0);
        QTest::newRow("centerY") << "height=\"9\" centerY=\"10\"" << QRect(0, 6, 0, 9);
    }
    void readRect()
    {
        QFETCH(QString, attributes);
        QFETCH(QRect, expected);
        QDomDocument doc;
        ETXMLReader reader;
        QCOMPARE(reader.readRect(parse(doc, QStringLiteral("<r %1/>").arg(attributes))), expected);
    }

    // Values at the int limits give a clamped rectangle whose corners and
    // size are all int values; nothing overflows.
    void readRectAtTheLimits_data()
    {
        // The limits are held as qint64 so that sums such as low + 1, and left + width - 1 in the
        // test, are computed without overflow.
        const qint64 low = std::numeric_limits<int>::min();
        const qint64 high = std::numeric_limits<int>::max();
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("width");
        // The right edge would lie at 2147483647 + 10 - 1, beyond int. It is clamped to
        // 2147483647, the same as left, which leaves a width of 1.
        QTest::newRow("largest left with a width") << "left=\"2147483647\" width=\"10\"" << high << qint64(1);
        QTest::newRow("smallest left, negative width") << "left=\"-2147483648\" width=\"-10\"" << low << qint64(1);
        QTest::newRow("right minus left beyond the range") << "left=\"-2147483648\" right=\"2147483647\""
                                                           << low << high;
        // The width stops at low + 1, not low: right is then -1, and right minus left is exactly
        // the smallest int, so QRect can still work out its width. In these rows + binds tighter
        // than <<, so low + 1 is one column value.
        QTest::newRow("right below left") << "left=\"2147483647\" right=\"-2147483648\"" << high << low + 1;
        QTest::newRow("centre beyond the range") << "width=\"-2147483648\" centerX=\"2147483647\"" << high
                                                 << low + 1;
        // The full width 4294967295 is halved before it is clamped: 0 - 2147483647 gives left, and
        // only then is the width cut to the largest int. Clamping first would put left at
        // -1073741823.
        QTest::newRow("centre of a wide rectangle") << "left=\"-2147483648\" right=\"2147483647\" centerX=\"0\""
                                                    << -(qint64(1) << 31) + 1 << high;
        QTest::newRow("x at the limit") << "x=\"2147483647\" width=\"2147483647\"" << high << qint64(1);
    }
    void readRectAtTheLimits()
    {
        QFETCH(QString, attributes);
        QFETCH(qint64, left);
        QFETCH(qint64, width);
        QDomDocument doc;
        ETXMLReader reader;
        const QRect rect = reader.readRect(parse(doc, QStringLiteral("<r %1/>").arg(attributes)));
        QCOMPARE(qint64(rect.left()), left);
        QCOMPARE(qint64(rect.width()), width);
        // Checks that the right corner agrees with left and width, computed in 64 bits, so a
        // wrapped corner cannot pass.
        QCOMPARE(qint64(rect.right()), left + width - 1);
        // No vertical attribute is given in these rows, so top and height stay 0.
        QCOMPARE(rect.top(), 0);
        QCOMPARE(rect.height(), 0);
    }

    void readFont()
    {
        QDomDocument doc;
        ETXMLReader reader;
        const int defaultSize = QFont().pointSize();
        // size wins over fontsize even when it is 0, and 0 leaves the point size that a plain
        // QFont has.
        QFont f = reader.readFont(parse(doc, QStringLiteral("<f size=\"0\" fontsize=\"14\"/>")));
        QCOMPARE(f.pointSize(), defaultSize);
        QCOMPARE(f.family(), QStringLiteral("Arial"));
        // Spaces around "true" are ignored, but the capital in "True" further down is not
        // accepted. QFont::family() returns the family asked for, so the font need not be
        // installed.
        f = reader.readFont(parse(doc, QStringLiteral("<f fontsize=\"14\" bold=\" true \" italic=\"true\" face=\"Liberation Sans\"/>")));
        QCOMPARE(f.pointSize(), 14);
        QCOMPARE(f.weight(), QFont::Bold);
        QVERIFY(f.italic());
        QCOMPARE(f.family(), QStringLiteral("Liberation Sans"));
        f = reader.readFont(parse(doc, QStringLiteral("<f bold=\"True\"/>")));
        QCOMPARE(f.weight(), QFont::Normal);
        // With neither size nor fontsize the result is 12, which is a different case from size 0.
        QCOMPARE(f.pointSize(), 12);
    }

    void boolAttributes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("onElement");
        // The overload for an element and the one for an attribute map accept different words:
        // "ON" and "Enabled" are true for the element and false for the map.
        QTest::addColumn<bool>("onMap");
        // default is false for the element form and the map form
        QTest::newRow("ON") << "ON" << true << false;
        QTest::newRow("Enabled") << " Enabled " << true << false;
        QTest::newRow("yes") << "yes" << true << true;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("other") << "maybe" << false << false;
    }
    void boolAttributes()
    {
        QFETCH(QString, value);
        QFETCH(bool, onElement);
        QFETCH(bool, onMap);
        QDomDocument doc;
        ETXMLReader reader;
        const QDomElement e = parse(doc, QStringLiteral("<a v=\"%1\"/>").arg(value));
        QCOMPARE(reader.getBoolAttribute(e, QStringLiteral("v"), false), onElement);
        QCOMPARE(reader.getBoolAttribute(e.attributes(), QStringLiteral("v"), false), onMap);
        // The default is true here, against false above, so an absent attribute is seen to return
        // what the caller passed.
        QCOMPARE(reader.getBoolAttribute(e, QStringLiteral("absent"), true), true);
    }

    void plainAttributes()
    {
        QDomDocument doc;
        ETXMLReader r;
        const QDomElement e = parse(doc, QStringLiteral("<a t=\"  two   words \" n=\" 12 \" x=\"12abc\" empty=\"\" c=\"red\"><child>kid</child><child2/></a>"));
        QCOMPARE(r.getAttribute(e, QStringLiteral("t")), QStringLiteral("two words"));
        // An attribute that is present but empty hides the default; only an absent one yields "d".
        QCOMPARE(r.getAttribute(e, QStringLiteral("empty"), QStringLiteral("d")), QString());
        QCOMPARE(r.getAttribute(e, QStringLiteral("none"), QStringLiteral("d")), QStringLiteral("d"));
        // The default is lower-cased as well, not just a value that was read.
        QCOMPARE(r.getLowerAttribute(e, QStringLiteral("none"), QStringLiteral("DeF")), QStringLiteral("def"));
        QCOMPARE(r.getIntAttribute(e, QStringLiteral("n"), 7), 12);
        // Text that is no number gives 0, while an empty attribute on the next line gives the
        // default 7. Callers cannot rely on the default to catch bad numbers.
        QCOMPARE(r.getIntAttribute(e, QStringLiteral("x"), 7), 0);
        QCOMPARE(r.getIntAttribute(e, QStringLiteral("empty"), 7), 7);
        QCOMPARE(r.getIntAttribute(e.attributes(), QStringLiteral("n"), 7), 12);
        QCOMPARE(r.getColorAttribute(e, QStringLiteral("c"), Qt::blue), QColor(Qt::red));
        QCOMPARE(r.getColorAttribute(e.attributes(), QStringLiteral("none"), QColor()).alpha(), 0);
        QCOMPARE(r.getChildText(e, QStringLiteral("child"), QStringLiteral("d")), QStringLiteral("kid"));
        // For child text an empty element does fall back to the default, unlike an empty
        // attribute.
        QCOMPARE(r.getChildText(e, QStringLiteral("child2"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(r.getGrandChildText(e, QStringLiteral("missing"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void sizes()
    {
        QDomDocument doc;
        ETXMLReader r;
        QCOMPARE(r.readSize(parse(doc, QStringLiteral("<s width=\"10\" height=\"x\"/>"))), QSize(10, 0));
        QCOMPARE(r.readSizeF(parse(doc, QStringLiteral("<s width=\"1.5\"/>"))), QSizeF(1.5, 0));
        QCOMPARE(r.readTotalSize(parse(doc, QStringLiteral("<t><total width=\"30\" height=\"20\"/></t>"))), QSize(30, 20));
        // A missing total gives (-1, -1), which QSize treats as invalid, so it can be told from a
        // real size of zero.
        QCOMPARE(r.readTotalSize(parse(doc, QStringLiteral("<t/>"))), QSize(-1, -1));
    }

    void orientation_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("expected");
        QTest::newRow("Portrait") << "<l orientation=\"Portrait\"/>" << 1;
        QTest::newRow("landscape_large") << "<l orientation=\"landscape_large\"/>" << 32;
        // 63 has the six lowest bits set and so includes the 1, 2, 4 and 32 of the other rows: a
        // word that is not known matches every one of them.
        QTest::newRow("unknown word") << "<l orientation=\"round\"/>" << 63;
        QTest::newRow("background category") << "<l category=\"Hintergrund\"/>" << 63;
        // Without an orientation word the total size decides: 300 is wider than 200, hence 2. With
        // no total neither side is longer, hence 4.
        QTest::newRow("by total size") << "<l><total width=\"300\" height=\"200\"/></l>" << 2;
        QTest::newRow("no size is square") << "<l/>" << 4;
    }
    void orientation()
    {
        QFETCH(QString, xml);
        QFETCH(int, expected);
        QDomDocument doc;
        ETXMLReader r;
        QCOMPARE(r.readOrientation(parse(doc, xml)), expected);
    }

    void words_data()
    {
        QTest::addColumn<QString>("xml");
        // Names the method that words() calls for the row, so one table covers nine readers. The
        // same number can mean different things for different readers.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("expected");
        QTest::newRow("page align default") << "<t/>" << "page" << 7;
        QTest::newRow("page align left") << "<t align=\"left\"/>" << "page" << 1;
        QTest::newRow("page align normalpages") << "<t align=\"normalpages\"/>" << "page" << 3;
        QTest::newRow("page align cover") << "<t align=\"coverpage\"/>" << "page" << 4;
        // The two alignment readers know different words: "spine" falls back to 7 for a page but
        // is 4 for an area, and "normalpages" is 3 for a page but falls back to 7 for an area.
        QTest::newRow("page align spine unknown") << "<t align=\"spine\"/>" << "page" << 7;
        QTest::newRow("area align spine") << "<t align=\"spine\"/>" << "area" << 4;
        QTest::newRow("area align normalpages unknown") << "<t align=\"normalpages\"/>" << "area" << 7;
        QTest::newRow("area align nowhere") << "<t align=\"nowhere\"/>" << "area" << 0;
        QTest::newRow("type default") << "<t/>" << "type" << 4;
        QTest::newRow("type frame") << "<t type=\"Frame\"/>" << "type" << 1024;
        // An unknown type gives 1, while a missing one gives 4, so the two cases stay distinct.
        QTest::newRow("type unknown") << "<t type=\"x\"/>" << "type" << 1;
        QTest::newRow("type content-3") << "<t type=\"content-3\"/>" << "type" << 128;
        QTest::newRow("background default") << "<t/>" << "background" << 1;
        QTest::newRow("background mask") << "<t backgroundType=\"background-mask\"/>" << "background" << 512;
        QTest::newRow("repeat default") << "<t/>" << "repeat" << 1;
        QTest::newRow("repeat following") << "<t repeat=\"HERE_AND_THE_FOLLOWING\"/>" << "repeat" << 8;
        QTest::newRow("repeat same aligned") << "<t repeat=\"on_all_same_aligned_normal_pages\"/>" << "repeat" << 9;
        QTest::newRow("image size default") << "<t/>" << "imagesize" << 0;
        QTest::newRow("image size double") << "<t imagesize=\"DoublePage\"/>" << "imagesize" << 1;
        QTest::newRow("image fx gray") << "<t imageFX=\"Gray\"/>" << "fx" << 1;
        QTest::newRow("image fx none") << "<t imageFX=\"none\"/>" << "fx" << 0;
        QTest::newRow("stay on page") << "<t stayonpage=\"TRUE\"/>" << "stay" << 1;
        QTest::newRow("stay on page yes is false") << "<t stayonpage=\"yes\"/>" << "stay" << 0;
        // The two flags read their words differently: "0" does not count as a no for islocked, and
        // "yes" does not count as a yes for stayonpage.
        QTest::newRow("locked 0 is true") << "<t islocked=\"0\"/>" << "locked" << 1;
        QTest::newRow("locked no") << "<t islocked=\"No\"/>" << "locked" << 0;
        QTest::newRow("locked default false") << "<t/>" << "locked" << 0;
    }
    void words()
    {
        QFETCH(QString, xml);
        QFETCH(QString, reader);
        QFETCH(int, expected);
        QDomDocument doc;
        const QDomElement e = parse(doc, xml);
        ETXMLReader r;
        // No row expects -100, so a reader name that matches no branch fails the test.
        int actual = -100;
        if (reader == QLatin1String("page"))
            actual = r.readPageAlignment(e);
        else if (reader == QLatin1String("area"))
            actual = r.readAreaAlignment(e);
        else if (reader == QLatin1String("type"))
            actual = r.readTemplateType(e);
        else if (reader == QLatin1String("background"))
            actual = r.readBackgroundType(e);
        else if (reader == QLatin1String("repeat"))
            actual = r.readRepeat(e);
        else if (reader == QLatin1String("imagesize"))
            actual = r.readImageSize(e);
        else if (reader == QLatin1String("fx"))
            actual = r.readImageFX(e);
        else if (reader == QLatin1String("stay"))
            actual = r.readStayOnPage(e) ? 1 : 0;
        else if (reader == QLatin1String("locked"))
            actual = r.readIsLocked(e, false) ? 1 : 0;
        QCOMPARE(actual, expected);
    }

    void areaKinds()
    {
        QDomDocument doc;
        // The pieces are joined without spaces or line breaks, so the single text node is the
        // stray one. Added white space could bring in further nodes and shift the expected list.
        const QDomElement layout = parse(
            doc, QStringLiteral("<layout><total/><!--x--><imagearea/>stray text<textarea/><freetextarea/><calendararea/>"
                                "<holebacksidearea/><unknown/></layout>"));
        ETXMLReader r;
        ZelkTest::MessageRecorder recorder;
        QList<int> kinds;
        // Walks nodes rather than elements so that the comment and the text reach the reader too.
        for (QDomNode n = layout.firstChild(); !n.isNull(); n = n.nextSibling())
            kinds << r.areaKindOfNode(n);
        QCOMPARE(kinds, QList<int>({0, 0, 2, -1, 4, 4, 8, 128, -1}));
        // The comment and total are 0 and pass silently; the two nodes answered with -1 are the
        // ones that cause a message.
        QCOMPARE(recorder.count(QStringLiteral("Unbekannter Knotentyp: ")), 2);
        QVERIFY(recorder.contains(QStringLiteral("Unbekannter Knotentyp: #text")));
        QVERIFY(recorder.contains(QStringLiteral("Unbekannter Knotentyp: unknown")));
    }

    // Product types of the "booktype" children, from the first of them on;
    // other siblings in between are skipped.
    void readBookTypes()
    {
        QDomDocument doc;
        const QDomElement list = parse(
            doc, QStringLiteral("<booktypes><other>BKQ7</other>text<booktype>BKQ6 hardcover</booktype><!--BKQ8-->"
                                "<other>BKQ9</other><booktype>Mein Becher</booktype><booktype>YRQ6</booktype>"
                                "</booktypes>"));
        ETXMLReader r;
        const QList<ETProductType> types = r.readBookTypes(list);
        // The three booktype elements remain. The codes in the other elements and in the comment
        // must not turn up.
        QCOMPARE(types.size(), 3);
        // The number comes from the code at the start of the text, while the name keeps the whole
        // text.
        QCOMPARE(types.at(0).id(), 6);
        QCOMPARE(types.at(0).name(), QStringLiteral("BKQ6 hardcover"));
        // A text without such a code is kept as a name with the id 200. The prefix matters as
        // well: BKQ6 gives 6, but YRQ6 gives 106.
        QCOMPARE(types.at(1), ETProductType(QStringLiteral("Mein Becher"), 200));
        QCOMPARE(types.at(2).id(), 106);

        // A null node, a text node without children and a list without any booktype must each give
        // an empty list.
        QVERIFY(r.readBookTypes(QDomNode()).isEmpty());
        QVERIFY(r.readBookTypes(list.firstChildElement(QStringLiteral("other")).firstChild()).isEmpty());
        QVERIFY(r.readBookTypes(parse(doc, QStringLiteral("<booktypes><other>BKQ6</other></booktypes>"))).isEmpty());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc file named after this source has to be
// included at the end, once the class is fully defined.
ZELK_TEST_MAIN(TestXMLReaders)
#include "tst_xmlreaders.moc"
