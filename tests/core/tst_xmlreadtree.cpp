/*
 * Checks ETXMLReadTree against QDomDocument: the same XML goes into both, one pair of templates
 * writes either out as text, and the two texts must match. The expected text comes from the DOM at
 * run time, so the rows of that table hold input and no result. Further slots check the answers of
 * an element, refused input with its position, the nesting limit, reading that stops at the root's
 * start tag, moving and refilling, and readXmlFile on files. Qt Test calls a function ending in
 * _data first and then its namesake once per row. The slots share no members, so none depends on
 * another having run.
 */
#include "ZelkTest.h"

#include "ETXMLFileReaders.h"
#include "ETXMLReadTree.h"

#include <QDomDocument>

#include <algorithm>

namespace {

// One line per node, indented by depth: its kind, name, value and sorted
// attributes. The same text for a DOM document and a read tree means the
// readers see the same nodes.
QString treeNodeKind(const QDomNode& node)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode: return QStringLiteral("element");
    case QDomNode::TextNode: return QStringLiteral("text");
    case QDomNode::CDATASectionNode: return QStringLiteral("cdata");
    case QDomNode::CommentNode: return QStringLiteral("comment");
    case QDomNode::ProcessingInstructionNode: return QStringLiteral("instruction");
    default: return QStringLiteral("other");
    }
}

// Must give the same words as the DOM overload above, since the dumps are compared as text. Here
// the kind is found by a chain of questions instead of a node type, so their order counts.
QString treeNodeKind(const ETXMLReadNode& node)
{
    if (node.isElement())
        return QStringLiteral("element");
    // Asked before isText(), so that a CDATA section keeps its own word even where isText() is
    // true for it too.
    if (node.isCDATASection())
        return QStringLiteral("cdata");
    if (node.isText())
        return QStringLiteral("text");
    if (node.isComment())
        return QStringLiteral("comment");
    // What is left is told apart by name: a name such as "#document" or an empty one is "other",
    // and a remaining name such as "ziel" is taken for the target of an instruction.
    if (node.nodeName().startsWith(QLatin1Char('#')) || node.nodeName().isEmpty())
        return QStringLiteral("other");
    return QStringLiteral("instruction");
}

QStringList treeNodeAttributes(const QDomNode& node)
{
    QStringList list;
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        list << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
    // QDomNamedNodeMap promises no order, so both overloads sort; without that, equal attributes
    // could give different lines.
    list.sort();
    return list;
}

QStringList treeNodeAttributes(const ETXMLReadNode& node)
{
    QStringList list;
    for (int i = 0; i < node.attributeCount(); ++i)
        list << node.attributeName(i) + QLatin1Char('=') + node.attributeValue(i);
    list.sort();
    return list;
}

// Walks the children depth first and adds a line for each before going into it, so lines stand in
// document order. It works for both node types because treeNodeKind and treeNodeAttributes are
// overloaded for them.
template <typename Node>
void treeDump(const Node& node, int depth, QStringList& lines)
{
    for (auto child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // For "<p>Ein <b>Tag</b></p>" at depth 1 this gives "  text #text [Ein ] ", then "
        // element b [] ", and from the recursion "    text #text [Tag] ". The brackets make blanks
        // at the ends of a value visible. A null and an empty value look alike here;
        // questionsOfAnElement() tells them apart for attributes.
        lines << QString(depth * 2, QLatin1Char(' ')) + treeNodeKind(child) + QLatin1Char(' ') + child.nodeName()
                     + QStringLiteral(" [") + child.nodeValue() + QStringLiteral("] ")
                     + treeNodeAttributes(child).join(QLatin1Char(' '));
        treeDump(child, depth + 1, lines);
    }
}

// The root element and what lies below it.
template <typename Node>
QString treeDumpRoot(const Node& root)
{
    QStringList lines;
    // The root's line carries just name and attributes; its children start at depth 1, indented by
    // two blanks. Nodes outside the root do not appear.
    lines << root.nodeName() + QLatin1Char(' ') + treeNodeAttributes(root).join(QLatin1Char(' '));
    treeDump(root, 1, lines);
    return lines.join(QLatin1Char('\n'));
}

QString treeNested(int depth)
{
    // The root counts as the first level: treeNested(2) is "<a><a></a></a>". The text has no line
    // break, which refusedInput() relies on for the line number.
    return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth);
}

} // namespace

class TestXMLReadTree : public QObject
{
    Q_OBJECT
private slots:
    // The tree holds the nodes the DOM parser makes of the same text, with
    // the same names, values and attributes.
    void sameNodesAsTheDom_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("indented file") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book a=\"1\">\n"
                                                     " <page type=\"x\">\n  <area left=\"5\"/>\n </page>\n</book>\n");
        QTest::newRow("mixed content") << QByteArray("<p>Ein <b>Tag</b> <i>am</i> Meer</p>");
        // The text "  x  " must keep its blanks; whether the blank text after <b/> becomes a node
        // is decided by the DOM's own result.
        QTest::newRow("text with blanks around") << QByteArray("<a>  x  <b/>\n\t</a>");
        QTest::newRow("cdata") << QByteArray("<a><![CDATA[<p>x</p>]]><![CDATA[ ]]>y</a>");
        // The comments and the instruction outside the root must not disturb parsing, but do not
        // show in the dump. The ones inside the root do, and they split its text into "t" and "u".
        QTest::newRow("comments and instructions")
            << QByteArray("<!-- vorn --><?ziel daten?><a><!--innen--><?pi x=\"1\"?>t<!--z-->u</a><!--hinten-->");
        // Named, hexadecimal and decimal references: the attribute reads &<AB" and the text is &x>
        // followed by U+263A.
        QTest::newRow("entities") << QByteArray("<a v=\"&amp;&lt;&#x41;&#66;&quot;\">&amp;x&gt;&#x263A;</a>");
        QTest::newRow("attribute blanks") << QByteArray("<a v=\" 1\n\t2 \" w=\"\" x='y'/>");
        // The prefixes are declared nowhere. setContent() is called without namespace processing,
        // so "svg:a" and "xlink:href" stay whole names.
        QTest::newRow("prefixed names") << QByteArray("<svg:a xlink:href=\"#b\"><svg:b/></svg:a>");
        QTest::newRow("umlauts") << QStringLiteral("<Größe wert=\"Äpfel\">Übung ß</Größe>").toUtf8();
        QTest::newRow("html text") << QByteArray("<text><content>&lt;p&gt;Ein &lt;b&gt;Tag&lt;/b&gt;&lt;/p&gt;"
                                                 "</content></text>");
    }
    void sameNodesAsTheDom()
    {
        QFETCH(QByteArray, xml);
        QDomDocument dom;
        QVERIFY(dom.setContent(xml));
        ETXMLReadTree bytes;
        QVERIFY(bytes.setContent(xml));
        ETXMLReadTree text;
        // The string overload is a second way in and has to build the same tree as the bytes.
        QVERIFY(text.setContent(QString::fromUtf8(xml)));
        const QString expected = treeDumpRoot(dom.documentElement());
        QCOMPARE(treeDumpRoot(bytes.documentElement()), expected);
        QCOMPARE(treeDumpRoot(text.documentElement()), expected);
        QCOMPARE(bytes.documentElement().text(), dom.documentElement().text());
    }

    // What the readers ask of an element, answered as the DOM answers it.
    void questionsOfAnElement()
    {
        const QByteArray xml("<r a=\"1\" leer=\"\"><x n=\"1\"/>t<y/><x n=\"2\"><z>innen</z></x></r>");
        QDomDocument dom;
        QVERIFY(dom.setContent(xml));
        ETXMLReadTree tree;
        QVERIFY(tree.setContent(xml));
        const QDomElement d = dom.documentElement();
        const ETXMLReadNode r = tree.documentElement();
        // A name with a value, one with an empty value and one that is missing.
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("leer"), QStringLiteral("fehlt")}) {
            QCOMPARE(r.hasAttribute(name), d.hasAttribute(name));
            QCOMPARE(r.attribute(name), d.attribute(name));
            // QCOMPARE treats a null and an empty string as equal, so the line above would not
            // notice an empty answer where the DOM gives a null one.
            QCOMPARE(r.attribute(name).isNull(), d.attribute(name).isNull());
            QCOMPARE(r.attribute(name, QStringLiteral("vor")), d.attribute(name, QStringLiteral("vor")));
        }
        QCOMPARE(r.firstChildElement(u"x").attribute(u"n"), QStringLiteral("1"));
        // From the first x the search by name passes over the text "t" and the element y. Without
        // a name, in the next line, it passes over the text alone and stops at y.
        QCOMPARE(r.firstChildElement(u"x").nextSiblingElement(u"x").attribute(u"n"), QStringLiteral("2"));
        QCOMPARE(r.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("y"));
        QVERIFY(r.firstChildElement(u"fehlt").isNull());
        // The text of all levels in document order: "t" and "innen" give "tinnen".
        QCOMPARE(r.text(), d.text());
        // The first child is <x n="1"/>, the next one the text "t". Questions meant for elements
        // must get null, empty or false from it.
        const ETXMLReadNode textNode = r.firstChild().nextSibling();
        QVERIFY(textNode.isText());
        QVERIFY(textNode.toElement().isNull());
        QVERIFY(textNode.tagName().isEmpty());
        QVERIFY(!textNode.hasAttribute(u"a"));
        QCOMPARE(textNode.parentNode(), r);
        // Differs from the DOM on purpose of this check: there the root's parent is the document
        // node, here the root has none.
        QVERIFY(r.parentNode().isNull());
        QVERIFY(r.nodeValue().isNull());
        // A null node answers as a null DOM node.
        const ETXMLReadNode none;
        QVERIFY(none.firstChild().isNull());
        QVERIFY(none.nextSibling().isNull());
        QVERIFY(none.attribute(u"a").isNull());
        QCOMPARE(none.attribute(u"a", QStringLiteral("vor")), QStringLiteral("vor"));
        QVERIFY(!none.hasChildNodes());
        QVERIFY(none.text().isNull());
    }

    // A fault is refused as by the DOM parser, at the same place; limits of
    // outside XML hold.
    void refusedInput_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("domParses");
        QTest::newRow("tags crossed") << QByteArray("<r>\n<a></b>\n</r>") << false;
        QTest::newRow("cut") << QByteArray("<r><a>1</a><b>") << false;
        QTest::newRow("undeclared entity") << QByteArray("<r>&fehlt;</r>") << false;
        QTest::newRow("two roots") << QByteArray("<r/><s/>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The one row the DOM accepts: the text is well formed, so the refusal has to come from
        // the tree's own depth limit.
        QTest::newRow("deeper than the limit") << treeNested(kXmlMaximumDepth + 1).toUtf8() << true;
    }
    void refusedInput()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, domParses);
        QDomDocument dom;
        QString domMessage;
        int domLine = 0;
        int domColumn = 0;
        QCOMPARE(bool(dom.setContent(xml, &domMessage, &domLine, &domColumn)), domParses);
        ETXMLReadTree tree;
        QString message;
        // Starts at -1 while the DOM's numbers start at 0, so a position that was never written
        // cannot pass as equal.
        int line = -1;
        int column = -1;
        QVERIFY(!tree.setContent(xml, &message, &line, &column));
        QVERIFY(!message.isEmpty());
        if (!domParses) {
            QCOMPARE(line, domLine);
            QCOMPARE(column, domColumn);
        } else {
            QCOMPARE(message, xmlTooDeepMessage());
            // treeNested() writes a single line, so the fault can lie nowhere else. The column is
            // left unchecked.
            QCOMPARE(line, 1);
        }
    }
    // The other side of the limit: one level more is refused in refusedInput(), exactly
    // kXmlMaximumDepth is read.
    void nestedToTheLimit()
    {
        ETXMLReadTree tree;
        QVERIFY(tree.setContent(treeNested(kXmlMaximumDepth)));
        ETXMLReadNode node = tree.documentElement();
        int depth = 0;
        // Goes down one level per step and counts the root as 1, so the count equals the argument
        // of treeNested().
        for (; !node.isNull(); node = node.firstChildElement())
            ++depth;
        QCOMPARE(depth, kXmlMaximumDepth);
    }

    // Reading to the root's start tag gives the root with its attributes
    // and nothing below it; what follows is not looked at, what comes
    // before is.
    void rootOnly_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("read");
        QTest::newRow("whole file") << QByteArray("<?xml version=\"1.0\"?>\n<!--c--><book a=\"1\" b=\"&amp;\"><page/></book>")
                                    << true;
        QTest::newRow("damaged after the root's tag") << QByteArray("<book a=\"1\" b=\"&amp;\"><page></book>") << true;
        QTest::newRow("cut after the root's tag") << QByteArray("<book a=\"1\" b=\"&amp;\"><pa") << true;
        // The fault lies inside the start tag itself, an attribute value without quotes, so there
        // is no complete root to return.
        QTest::newRow("damaged root tag") << QByteArray("<book a=\"1\" b=<page/></book>") << false;
        // XML forbids "--" inside a comment. The root tag is fine, but the parser has to pass the
        // comment to reach it.
        QTest::newRow("damaged before the root") << QByteArray("<?xml version=\"1.0\"?><!-- -- --><book/>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void rootOnly()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, read);
        ETXMLReadTree tree;
        // Old content with a child, so that anything left of it would show in the checks below.
        QVERIFY(tree.setContent(QByteArray("<alt><x/></alt>")));
        QCOMPARE(tree.setRootContent(xml), read);
        // Runs on the same tree as the call with bytes; the checks below therefore see what the
        // string overload left.
        QCOMPARE(tree.setRootContent(QString::fromUtf8(xml)), read);
        if (!read)
            return;
        const ETXMLReadNode root = tree.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("book"));
        QCOMPARE(root.attributeCount(), 2);
        QCOMPARE(root.attribute(u"a"), QStringLiteral("1"));
        QCOMPARE(root.attribute(u"b"), QStringLiteral("&"));
        QVERIFY(!root.hasChildNodes());
        QVERIFY(root.nextSibling().isNull());
    }
    void rootOfAFile()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/datei.xml");
        // The bytes are UTF-8 although the declaration names ISO-8859-1, and <s> is never closed.
        // The root alone can be read, with its umlauts intact, while the whole file is refused.
        QVERIFY(ZelkTest::writeFile(path, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"")
                                              + QStringLiteral("Größe").toUtf8() + "\"><s></r>"));
        ETXMLReadTree tree;
        QVERIFY(readXmlRootElement(QFileInfo(path), tree));
        QCOMPARE(tree.documentElement().attribute(u"a"), QStringLiteral("Größe"));
        QVERIFY(!tree.documentElement().hasChildNodes());
        ZelkTest::MessageRecorder messages;
        QVERIFY(!readXmlFile(QFileInfo(path), tree));
        QVERIFY(!readXmlRootElement(QFileInfo(path + QStringLiteral(".fehlt")), tree));
        // The tree held the root before the two failed reads, so a failure must not leave the old
        // content standing.
        QVERIFY(tree.isEmpty());
    }

    // A tree stays readable when it is moved; a new parse replaces the old
    // content.
    void movedAndRefilled()
    {
        ETXMLReadTree first;
        QVERIFY(first.setContent(QByteArray("<a x=\"1\"><b/></a>")));
        // Taken before the move: the node has to stay usable and equal to the root of the tree
        // that now owns the content. It is not used again after the refill below.
        const ETXMLReadNode root = first.documentElement();
        ETXMLReadTree moved(std::move(first));
        QCOMPARE(root.attribute(u"x"), QStringLiteral("1"));
        QCOMPARE(moved.documentElement(), root);
        QVERIFY(moved.setContent(QByteArray("<c/>")));
        QCOMPARE(moved.documentElement().tagName(), QStringLiteral("c"));
        QVERIFY(!moved.documentElement().hasChildNodes());
        QVERIFY(ETXMLReadTree().isEmpty());
        QVERIFY(ETXMLReadTree().documentElement().isNull());
    }

    // Files: read as UTF-8 whatever the declaration says, as the DOM reader
    // reads them; a missing or damaged file is refused.
    void readsFilesAsTheDomReaderDoes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("parsed");
        const QByteArray umlauts = QStringLiteral("Größe").toUtf8();
        QTest::newRow("latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"") + umlauts + "\">" + umlauts
                   + "</r>"
            << true;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<r>") + umlauts + "</r>" << true;
        // The bytes F6 and DF are no valid UTF-8, yet the file counts as parsed, with the same
        // result as the DOM. The literal is split before "e" because a hex escape takes in every
        // hex digit that follows.
        QTest::newRow("not utf-8, utf-8 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"Gr\xF6\xDF" "e\">x</r>") << true;
        QTest::newRow("damaged") << QByteArray("<r><a></r>") << false;
    }
    void readsFilesAsTheDomReaderDoes()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, parsed);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/datei.xml");
        QVERIFY(ZelkTest::writeFile(path, content));
        ZelkTest::MessageRecorder messages;
        ETXMLReadTree tree;
        QCOMPARE(readXmlFile(QFileInfo(path), tree), parsed);
        bool domParsed = false;
        // The overload that returns a DOM element and reports success through the pointer; it
        // reads the same file for comparison.
        const QDomElement dom = readXmlFile(QFileInfo(path), &domParsed);
        QCOMPARE(domParsed, parsed);
        if (parsed)
            QCOMPARE(treeDumpRoot(tree.documentElement()), treeDumpRoot(dom));
        else
            QVERIFY(messages.contains(QStringLiteral("Error parsing %1, line 1").arg(path)));
    }
    void missingFileGivesAnEmptyTree()
    {
        ZelkTest::MessageRecorder messages;
        ETXMLReadTree tree;
        // Filled first, so that an empty tree at the end proves the failed read cleared it.
        QVERIFY(tree.setContent(QByteArray("<alt/>")));
        const QString path = ZelkTest::tempRoot() + QStringLiteral("/fehlt.xml");
        QVERIFY(!readXmlFile(QFileInfo(path), tree));
        QVERIFY(tree.isEmpty());
        QVERIFY(messages.contains(QStringLiteral("Achtung: konnte Datei %1 nicht öffnen").arg(path)));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so moc's output has to be included below it.
ZELK_TEST_MAIN(TestXMLReadTree)
#include "tst_xmlreadtree.moc"
