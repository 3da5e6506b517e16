/*
 * Checks what ETXMLBuilder reads from XML attributes, what it writes into a DOM tree and what
 * reaches the disk. The reading tests parse a short literal, often through elementFrom(), and show
 * which inputs fall back to the caller's default and which give a zero or invalid value instead.
 * The writing tests build a tree and, where text or a file comes out, parse it again to see what a
 * later reader gets. Functions ending in _data supply the rows, whose columns QFETCH picks up by
 * name.
 */
#include "ZelkTest.h"

#include "ETXMLBuilder.h"

namespace {

// The caller owns the document and passes it in, because the element returned is a node of that
// document's tree.
QDomElement elementFrom(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

class TestXMLBuilder : public QObject
{
    Q_OBJECT
private slots:
    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all five") << "a&b<c>\"'" << "a&amp;b&lt;c&gt;&quot;&apos;";
        // The ampersand has to be replaced before the other characters. Done after them, it would
        // hit the ampersands just written, and < would end up as &amp;lt; instead of &lt;.
        QTest::newRow("ampersand first") << "a&b<c>" << "a&amp;b&lt;c&gt;";
        // Escaping is not idempotent: text that is already escaped gets its ampersand escaped once
        // more, so it must be applied exactly once.
        QTest::newRow("entities are not recognised") << "&amp;" << "&amp;amp;";
        QTest::newRow("plain") << "Fotobuch" << "Fotobuch";
    }
    void escape()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ETXMLBuilder::escape(text), expected);
    }

    // The default stands in only for an attribute that is absent or empty. One that has text but
    // no valid number gives 0, so a caller cannot take 0 as a sign that the attribute is missing.
    void getIntAttribute_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "<a n=\"12\"/>" << 7 << 12;
        QTest::newRow("negative") << "<a n=\"-3\"/>" << 7 << -3;
        QTest::newRow("not a number gives 0, not the default") << "<a n=\"12abc\"/>" << 7 << 0;
        QTest::newRow("absent gives the default") << "<a/>" << 7 << 7;
        QTest::newRow("empty gives the default") << "<a n=\"\"/>" << 7 << 7;
        // The leading blank does not spoil the number: the answer is 5, neither the 0 of
        // unreadable text nor the default 7.
        QTest::newRow("blank is not trimmed") << "<a n=\" 5\"/>" << 7 << 5;
    }
    void getIntAttribute()
    {
        QFETCH(QString, xml);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);
        QDomDocument doc;
        ETXMLBuilder builder;
        QCOMPARE(builder.getIntAttribute(elementFrom(doc, xml), QStringLiteral("n"), defaultValue), expected);
    }

    void getAttribute()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        const QDomElement e = elementFrom(doc, QStringLiteral("<a empty=\"\" text=\" x \"/>"));
        QCOMPARE(b.getAttribute(e, QStringLiteral("empty"), QStringLiteral("d")), QStringLiteral("d"));
        // QString's comparison treats null and empty as equal, so this line accepts either;
        // elementAndNodeFormsAgree() compares isNull() separately.
        QCOMPARE(b.getAttribute(e, QStringLiteral("empty"), QString()), QString());
        // Blanks around a value are part of it and come back unchanged, unlike in toBool() and
        // getColorAttribute(), which accept padded words.
        QCOMPARE(b.getAttribute(e, QStringLiteral("text"), QStringLiteral("d")), QStringLiteral(" x "));
        // A null node counts as one without the attribute, so callers may pass the result of a
        // failed search straight in.
        QCOMPARE(b.getAttribute(QDomNode(), QStringLiteral("text"), QStringLiteral("d")), QStringLiteral("d"));
        // As with integers, text that is no number gives 0.0; the default 2.5 is kept for the
        // missing attribute in the next line.
        QCOMPARE(b.getDoubleAttribute(e, QStringLiteral("text"), 2.5), 0.0);
        QCOMPARE(b.getDoubleAttribute(e, QStringLiteral("none"), 2.5), 2.5);
    }

    // An element read as a DOM element or node and as a node of a read tree
    // answers alike, also a null one and a node that is no element.
    void elementAndNodeFormsAgree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("number") << "n";
        QTest::newRow("fraction") << "f";
        QTest::newRow("word") << "w";
        QTest::newRow("colour") << "c";
        QTest::newRow("empty") << "e";
        QTest::newRow("absent") << "none";
    }
    // The QDomNode form serves as the yardstick: each value is read through it once, then the
    // QDomElement and ETXMLReadNode forms have to give the same. What the values themselves should
    // be is settled in the other tests.
    void elementAndNodeFormsAgree()
    {
        QFETCH(QString, name);
        QDomDocument doc;
        ETXMLBuilder b;
        const QDomElement e =
            elementFrom(doc, QStringLiteral("<a n=\"12\" f=\"2.5\" w=\"yes\" c=\"#00ff00\" e=\"\">text</a>"));
        ETXMLReadTree tree;
        // The read tree is parsed from the DOM document's own bytes, so both sides hold the same
        // element.
        QVERIFY(tree.setContent(e.ownerDocument().toByteArray()));
        const QDomNode textNode = e.firstChild();
        QVERIFY(textNode.isText());
        // The second pair is a null element beside a null read node, so every name is also tried
        // where there is nothing to read.
        const QList<std::pair<QDomElement, ETXMLReadNode>> forms = {{e, tree.documentElement()},
                                                                    {QDomElement(), ETXMLReadNode()}};
        for (const auto& [element, read] : forms) {
            // The overload is chosen by the static type, so this reference makes the calls below
            // take the QDomNode form for the very same element.
            const QDomNode& node = element;
            const QString text = b.getAttribute(node, name, QStringLiteral("d"));
            QCOMPARE(b.getAttribute(element, name, QStringLiteral("d")), text);
            QCOMPARE(b.getAttribute(read, name, QStringLiteral("d")), text);
            // Without a default, a null string and an empty one would pass as equal in QCOMPARE,
            // so nullness is compared on its own.
            QCOMPARE(b.getAttribute(read, name).isNull(), b.getAttribute(node, name).isNull());
            const int number = b.getIntAttribute(node, name, 7);
            QCOMPARE(b.getIntAttribute(element, name, 7), number);
            QCOMPARE(b.getIntAttribute(read, name, 7), number);
            const double fraction = b.getDoubleAttribute(node, name, 1.5);
            QCOMPARE(b.getDoubleAttribute(element, name, 1.5), fraction);
            QCOMPARE(b.getDoubleAttribute(read, name, 1.5), fraction);
            const bool yes = b.getBoolAttribute(node, name, true);
            QCOMPARE(b.getBoolAttribute(element, name, true), yes);
            QCOMPARE(b.getBoolAttribute(read, name, true), yes);
            const QColor colour = b.getColorAttribute(node, name, Qt::blue);
            QCOMPARE(b.getColorAttribute(element, name, Qt::blue), colour);
            QCOMPARE(b.getColorAttribute(read, name, Qt::blue), colour);
            // The invalid default is a case of its own, since the blue one above cannot show what
            // alpha a missing attribute gets; getColorAttribute() expects 0 there.
            const int alpha = b.getColorAttribute(node, name, QColor()).alpha();
            QCOMPARE(b.getColorAttribute(element, name, QColor()).alpha(), alpha);
            QCOMPARE(b.getColorAttribute(read, name, QColor()).alpha(), alpha);
        }
        // A text node has no attributes, so even names that exist on its parent element, such as
        // n, give the default.
        QCOMPARE(b.getAttribute(textNode, name, QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(b.getColorAttribute(textNode, name, Qt::blue), QColor(Qt::blue));
        const ETXMLReadNode readText = tree.documentElement().firstChild();
        QVERIFY(readText.isText());
        QCOMPARE(b.getAttribute(readText, name, QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(b.getColorAttribute(readText, name, Qt::blue), QColor(Qt::blue));
        // Children by name and by attribute, as among DOM children.
        ETXMLReadTree children;
        // The leading text and the two b elements matter: they show that children which are no
        // elements are searched too, and that the first match wins.
        QVERIFY(children.setContent(QByteArray("<r>t<a k=\"1\"/><b k=\"2\"/><b k=\"\"/></r>")));
        const ETXMLReadNode r = children.documentElement();
        // Both b elements fit the name; the value 2 shows that the first one was taken, as the
        // second has an empty k.
        QCOMPARE(b.namedChild(r, QStringLiteral("b")).attribute(u"k"), QStringLiteral("2"));
        // Text nodes carry the DOM's fixed name #text, so they can be found by name like elements.
        QCOMPARE(b.namedChild(r, QStringLiteral("#text")).nodeValue(), QStringLiteral("t"));
        QVERIFY(b.namedChild(r, QStringLiteral("c")).isNull());
        QCOMPARE(b.findChildByAttribute(r, QStringLiteral("k"), QStringLiteral("2")).nodeName(), QStringLiteral("b"));
        // The text node has no "k": it answers to an empty value, as in the DOM.
        QVERIFY(b.findChildByAttribute(r, QStringLiteral("k"), QString()).isText());
        QVERIFY(b.findChildByAttribute(r, QStringLiteral("k"), QStringLiteral("3")).isNull());
    }

    // Words are matched without regard to case or surrounding blanks. Only known words decide;
    // anything else, including on, leaves the caller's default in force.
    void toBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Yes with blanks") << " Yes " << false << true;
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("no") << "no" << true << false;
        QTest::newRow("0") << "0" << true << false;
        // One row alone could not tell a default of true from on being read as true; the same word
        // with the default false settles it.
        QTest::newRow("on gives the default") << "on" << true << true;
        QTest::newRow("on gives the default (false)") << "on" << false << false;
        QTest::newRow("empty gives the default") << "" << true << true;
        QTest::newRow("null gives the default") << QString() << true << true;
    }
    void toBool()
    {
        QFETCH(QString, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        ETXMLBuilder b;
        QCOMPARE(b.toBool(text, defaultValue), expected);
    }

    void getColorAttribute()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        // The blanks around #ff0000 are there on purpose: the colour is expected to be read in
        // spite of them.
        const QDomElement e = elementFrom(doc, QStringLiteral("<a red=\" #ff0000 \" empty=\"\" bad=\"nocolour\"/>"));
        QCOMPARE(b.getColorAttribute(e, QStringLiteral("red"), Qt::blue), QColor(Qt::red));
        const QColor absent = b.getColorAttribute(e, QStringLiteral("none"), QColor());
        QVERIFY(!absent.isValid());
        // Qt leaves the alpha of an invalid colour unspecified, so isValid() being false does not
        // settle it; for a missing attribute with an invalid default it has to be 0.
        QCOMPARE(absent.alpha(), 0);
        QCOMPARE(b.getColorAttribute(e, QStringLiteral("none"), Qt::blue), QColor(Qt::blue));
        // Empty differs from absent here: an empty or unreadable colour gives an invalid one and
        // not the default, whereas getAttribute() and getIntAttribute() treat empty like absent.
        QVERIFY(!b.getColorAttribute(e, QStringLiteral("empty"), Qt::blue).isValid());
        QVERIFY(!b.getColorAttribute(e, QStringLiteral("bad"), Qt::blue).isValid());
    }

    void getDateTimeAttribute()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        // The text is year, month, day, hour and minute without separators: 200901021530 is 2
        // January 2009, 15:30.
        const QDomElement e = elementFrom(doc, QStringLiteral("<a t=\"200901021530\" bad=\"2009\"/>"));
        QCOMPARE(b.getDateTimeAttribute(e, QStringLiteral("t"), QString()),
                 QDateTime(QDate(2009, 1, 2), QTime(15, 30)));
        // The default is text in the same format and goes through the same parsing, so it must
        // have all twelve digits too.
        QCOMPARE(b.getDateTimeAttribute(e, QStringLiteral("expiry"), QStringLiteral("197612302359")),
                 QDateTime(QDate(1976, 12, 30), QTime(23, 59)));
        // A year alone does not fill the format, so the result is an invalid date-time rather than
        // the start of 2009.
        QVERIFY(!b.getDateTimeAttribute(e, QStringLiteral("bad"), QString()).isValid());
    }

    // An unknown word gives 0 while a missing attribute gives the caller's 99, so the two cases
    // can be told apart. The first row shows that case does not matter.
    void getProductTypeAttribute_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("expected");
        QTest::newRow("lower case calendar") << "<a t=\"product_calendar\"/>" << 4;
        QTest::newRow("photo book") << "<a t=\"PRODUCT_FOTOBOOK\"/>" << 8;
        QTest::newRow("canvas") << "<a t=\"PRODUCT_CANVAS\"/>" << 256;
        QTest::newRow("unknown word") << "<a t=\"PRODUCT_MUG\"/>" << 0;
        QTest::newRow("absent gives the default") << "<a/>" << 99;
    }
    void getProductTypeAttribute()
    {
        QFETCH(QString, xml);
        QFETCH(int, expected);
        QDomDocument doc;
        ETXMLBuilder b;
        QCOMPARE(b.getProductTypeAttribute(elementFrom(doc, xml), QStringLiteral("t"), 99), expected);
    }

    void findChildByAttribute()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        const QDomElement root = elementFrom(
            doc, QStringLiteral("<r><!--c--><x id=\"1\"/><y/><z id=\"2\"/><w id=\"2\" n=\"second\"/></r>"));
        // Both z and w have the id 2; the search goes in document order and stops at z.
        QCOMPARE(b.findChildByAttribute(root, QStringLiteral("id"), QStringLiteral("2")).nodeName(), QStringLiteral("z"));
        // A node without the attribute (the comment first) matches the empty value.
        QVERIFY(b.findChildByAttribute(root, QStringLiteral("id"), QString()).isComment());
        QVERIFY(b.findChildByAttribute(root, QStringLiteral("id"), QStringLiteral("3")).isNull());
        QCOMPARE(b.namedChild(root, QStringLiteral("y")).nodeName(), QStringLiteral("y"));
        QVERIFY(b.namedChild(root, QStringLiteral("q")).isNull());
    }

    void writing()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        b.addXmlDeclaration(doc);
        // The document is passed twice, first as the maker of the new node and then as its parent,
        // which makes root the document element.
        QDomElement root = b.addElement(doc, doc, QStringLiteral("root"));
        // The text goes in raw and is escaped when the document is written. Passing it through
        // escape() first would make the reader see a&lt;b instead of a<b.
        b.addTextElement(doc, root, QStringLiteral("t"), QStringLiteral("a<b"));
        b.addIntElement(doc, root, QStringLiteral("i"), -42);
        b.addElementWithAttribute(doc, root, QStringLiteral("w"), QStringLiteral("k"), QStringLiteral("v"));
        // Booleans are written as yes and no, words that toBool() reads back.
        b.addBoolAttributeElement(doc, root, QStringLiteral("flag"), QStringLiteral("on"), false);
        QDomElement e = b.addElement(doc, root, QStringLiteral("e"));
        b.setIntAttribute(e, QStringLiteral("n"), 7);
        b.setBoolAttribute(e, QStringLiteral("b"), true);

        QDomDocument reread;
        QVERIFY(reread.setContent(doc.toString(1)));
        const QDomElement r = reread.documentElement();
        QCOMPARE(r.firstChildElement("t").text(), QStringLiteral("a<b"));
        QCOMPARE(r.firstChildElement("i").text(), QStringLiteral("-42"));
        QCOMPARE(r.firstChildElement("w").attribute("k"), QStringLiteral("v"));
        QCOMPARE(r.firstChildElement("flag").attribute("on"), QStringLiteral("no"));
        QCOMPARE(r.firstChildElement("e").attribute("n"), QStringLiteral("7"));
        QCOMPARE(r.firstChildElement("e").attribute("b"), QStringLiteral("yes"));
        // XML allows the declaration only at the very start, so it was added before the root
        // element.
        QVERIFY(doc.toString().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    }

    // Font flags are written as true and false, not as the yes and no of setBoolAttribute().
    void setFontAttributes_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("italicText");
        QTest::newRow("bold italic") << int(QFont::Bold) << true << "true" << "true";
        QTest::newRow("normal") << int(QFont::Normal) << false << "false" << "false";
    }
    void setFontAttributes()
    {
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, bold);
        QFETCH(QString, italicText);
        QFont font(QStringLiteral("Arial"), 12);
        // The column carries the weight as a plain int, so it is cast back to the enum here.
        font.setWeight(QFont::Weight(weight));
        font.setItalic(italic);
        QDomDocument doc;
        ETXMLBuilder b;
        QDomElement e = b.addElement(doc, doc, QStringLiteral("font"));
        b.setFontAttributes(e, font);
        QCOMPARE(e.attribute("bold"), bold);
        QCOMPARE(e.attribute("italic"), italicText);
        QCOMPARE(e.attribute("face"), QStringLiteral("Arial"));
        QCOMPARE(e.attribute("size"), QStringLiteral("12"));
    }

    void buildReplyDocument()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        // The payload is created by the document but not yet placed in its tree;
        // buildReplyDocument() hangs it below content.
        QDomElement payload = doc.createElement(QStringLiteral("payload"));
        const QString text = b.buildReplyDocument(doc, payload, QStringLiteral("reply"));
        QDomDocument reread;
        QVERIFY(reread.setContent(text));
        const QDomElement root = reread.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("reply"));
        // The order is part of the format: head comes first with errorcode 0 and then errortext,
        // and content follows as its sibling.
        const QDomElement head = root.firstChildElement();
        QCOMPARE(head.tagName(), QStringLiteral("head"));
        QCOMPARE(head.firstChildElement().tagName(), QStringLiteral("errorcode"));
        QCOMPARE(head.firstChildElement().text(), QStringLiteral("0"));
        QCOMPARE(head.lastChildElement().tagName(), QStringLiteral("errortext"));
        QCOMPARE(head.nextSiblingElement().tagName(), QStringLiteral("content"));
        QCOMPARE(head.nextSiblingElement().firstChildElement().tagName(), QStringLiteral("payload"));
        // The line break and single blank before head show an indent of one per level.
        QVERIFY(text.contains(QStringLiteral("\n <head>")));
    }

    // Without keeping a backup (the file there is none worth it) the
    // backup beside it stays as it was.
    void saveDocumentKeepsOneBackup_data()
    {
        QTest::addColumn<bool>("keepBackup");
        QTest::addColumn<QByteArray>("backup");
        QTest::newRow("previous file kept") << true << QByteArray("<old/>");
        QTest::newRow("backup left as it was") << false << QByteArray("<older/>");
    }
    void saveDocumentKeepsOneBackup()
    {
        QFETCH(bool, keepBackup);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("save"));
        const QString path = dir + QStringLiteral("/project.qpt");
        QVERIFY(ZelkTest::writeFile(path, "<old/>"));
        // The backup lies beside the file under the same name with a tilde added. An older one is
        // already there, so the rows can tell a replaced backup from an untouched one.
        QVERIFY(ZelkTest::writeFile(path + QLatin1Char('~'), "<older/>"));

        QDomDocument doc;
        ETXMLBuilder b;
        b.addTextElement(doc, doc, QStringLiteral("new"), QStringLiteral("Grüße"));
        QVERIFY(b.saveDocument(doc, QFileInfo(path), keepBackup));

        // Hidden files are listed too, so a temporary file left behind by saving would show up as
        // an extra entry.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("project.qpt"), QStringLiteral("project.qpt~")}));
        // QTEST compares with the current row's backup column: <old/> when the former file moved
        // there, <older/> when the backup was left alone.
        QTEST(ZelkTest::readFile(path + QLatin1Char('~')), "backup");
        // The umlaut and sharp s come back intact only if the file was written as UTF-8.
        QCOMPARE(QString::fromUtf8(ZelkTest::readFile(path)).trimmed(), QStringLiteral("<new>Grüße</new>"));
    }

    // Characters XML forbids are left out of the text, all others stay; the
    // saved file opens again.
    void documentTextDropsForbiddenCharacters_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        // The character is added as a QChar because a NUL inside an ordinary C string would end
        // it; a QString holds it as the second of three characters.
        const auto with = [](char16_t c) { return QStringLiteral("a") + QChar(c) + QStringLiteral("b"); };
        QTest::newRow("NUL") << with(0x00) << QStringLiteral("ab");
        QTest::newRow("escape") << with(0x1B) << QStringLiteral("ab");
        QTest::newRow("U+FFFE") << with(0xFFFE) << QStringLiteral("ab");
        QTest::newRow("lone high surrogate") << with(0xD83D) << QStringLiteral("ab");
        // At the end of the text there is no following character to look at, so this row covers
        // the edge of the pair check.
        QTest::newRow("lone low surrogate at the end") << QString(QStringLiteral("ab") + QChar(0xDC00))
                                                       << QStringLiteral("ab");
        QTest::newRow("tab kept") << with(0x09) << with(0x09);
        QTest::newRow("line separator kept") << with(0x2028) << with(0x2028);
        // In UTF-16 this emoji is the pair D83C DF0A. A filter that judged each half alone would
        // drop both, as it does with the lone surrogates above.
        QTest::newRow("emoji kept") << QStringLiteral("a\U0001F30Ab") << QStringLiteral("a\U0001F30Ab");
        // E000 comes directly after the surrogate range, which ends at DFFF, so a bound set one
        // too high would lose it.
        QTest::newRow("private use kept") << with(0xE000) << with(0xE000);
    }
    void documentTextDropsForbiddenCharacters()
    {
        QFETCH(QString, value);
        QFETCH(QString, kept);
        QDomDocument doc;
        ETXMLBuilder b;
        QDomElement root = b.addTextElement(doc, doc, QStringLiteral("t"), value);
        // The same value goes in as text and as an attribute, since the two are escaped
        // differently on writing.
        b.setAttribute(root, QStringLiteral("v"), value);
        const QString path = ZelkTest::makeTempDir(QStringLiteral("forbidden")) + QStringLiteral("/t.xml");
        QVERIFY(b.saveDocument(doc, QFileInfo(path)));
        QDomDocument read;
        QVERIFY(bool(read.setContent(ZelkTest::readFile(path))));
        QCOMPARE(read.documentElement().text(), kept);
        // XML turns a bare tab in an attribute value into a blank on reading, so the tab row
        // passes only if the tab was written as a character reference.
        QCOMPARE(read.documentElement().attribute(QStringLiteral("v")), kept);
        // An indent of -1 adds no whitespace at all, so the two texts can be compared exactly.
        // documentText() must already leave out what the saved file lacks, although doc was given
        // the raw value.
        QCOMPARE(ETXMLBuilder::documentText(doc, -1), read.toString(-1));
    }

    void saveDocumentReportsFailure()
    {
        QDomDocument doc;
        ETXMLBuilder b;
        b.addElement(doc, doc, QStringLiteral("x"));
        // The folders above the file do not exist; saveDocument() does not create them but answers
        // false.
        QVERIFY(!b.saveDocument(doc, QFileInfo(ZelkTest::tempRoot() + QStringLiteral("/missing/folder/x.xml"))));
    }

    void saveDocumentWithoutPreviousFile()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("fresh"));
        QDomDocument doc;
        ETXMLBuilder b;
        b.addElement(doc, doc, QStringLiteral("x"));
        QVERIFY(b.saveDocument(doc, QFileInfo(dir + QStringLiteral("/a.xml"))));
        // With no earlier file there is nothing to back up: saving succeeds and leaves no tilde
        // file beside the new one.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("a.xml")}));
    }
};

ZELK_TEST_MAIN(TestXMLBuilder)
#include "tst_xmlbuilder.moc"
