// The canvas item of a text area: its format slots, what it paints for
// empty, forbidden and overflowing texts, its geometry, the editor's keys,
// focus changes, pasting and the spell marks' formats.
#include "CanvasTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETGraphicsItemText.h"
#include "ETPlatformIndependent.h"
#include "ETPhotoFunText.h"
#include "ETSpellCheckerHunspell.h"
#include "ETMementoText.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

using namespace CanvasTestSupport;

namespace {

// The tests count on these positions: "eins" is 0 to 3, "zwei" 5 to 8 and "drei" 10 to 13, with a
// space at 4 and 9. A cursor position lies before the character of the same number, so "zwei" is
// selected from 5 to 9.
const QString Words = QStringLiteral("eins zwei drei");

// The text is tied to the page by a raw pointer. Callers therefore declare the page first, so that
// it is destroyed after the text.
std::unique_ptr<ETPhotoFunText> makeText(ETPhotoFunPage* page, const QString& html, const QRect& rect = QRect(0, 0, 800, 300))
{
    return std::make_unique<ETPhotoFunText>(ETPhotoFunPosition(page, rect, 0, 1), 1, html, 0);
}

// Gives the format of the character at an index. QTextCursor::charFormat() describes the character
// before the cursor, so the cursor goes one further: for index 5 it stands at 6. The index must be
// that of a real character in the document.
QTextCharFormat formatAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The anchor goes to the first position and the cursor to the second, so the cursor ends up behind
// the selection. textCursor() returns a copy, and the selection reaches the item only through
// setTextCursor().
void select(ETGraphicsItemText* item, int from, int to)
{
    QTextCursor cursor = item->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    item->setTextCursor(cursor);
}

// Paints the item alone, without scene or view, so its position, rotation and z value play no part
// and pixel (0, 0) is the corner of its box. The image is cleared first because a new QImage holds
// undefined pixels, and the flags go onto the painter before paint() is called with it.
QImage paintText(ETGraphicsItemText* item, int flags)
{
    const QRectF r = item->boundingRect();
    QImage image(r.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ETRenderFlags::apply(&painter, flags);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    // The painter must let go of the image before the image is handed out.
    painter.end();
    return image;
}

// Sends only a key press, and one without text: the item can react to the key code and the
// modifiers, but there is no character to insert. The event goes straight to the item, which must
// already be in the scene.
void sendKey(ETGraphicsItemText* item, QGraphicsScene* scene, int key, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    scene->sendEvent(item, &press);
}

// Two lines of 30 points in a box 1000 high, at its top or centred upright,
// shown in a scene; where a line shows, in the item's coordinates.
struct TwoLineText
{
    // The member initialisers below have already run here, so item and document are valid. The
    // shift is half the free height: a document 120 high in the box of 1000 would give (1000 -
    // 120) * 0.5 = 440.
    explicit TwoLineText(bool centred)
    {
        text->setVerticallyCentered(centred);
        scene.addItem(item);
        shift = centred ? (item->boundingRect().height() - document->size().height()) * 0.5 : 0.0;
    }
    // A scene takes ownership of an item added to it. Removing the item gives it back before the
    // members are destroyed.
    ~TwoLineText() { scene.removeItem(item); }
    TwoLineText(const TwoLineText&) = delete;
    TwoLineText& operator=(const TwoLineText&) = delete;
    // The layout knows nothing of the centring and gives the block in document coordinates; adding
    // the shift turns them into the item's coordinates, which the mouse and drop events need.
    QRectF shown(const QTextBlock& block) const
    {
        return document->documentLayout()->blockBoundingRect(block).translated(0, shift);
    }

    // The order of these members matters: the text needs the page, and item and document are taken
    // from the text. Destruction runs the other way round, so the text goes before the page and
    // the scene.
    QGraphicsScene scene;
    Page page{QSize(2000, 1500)};
    std::unique_ptr<ETPhotoFunText> text = makeText(
        &page, QStringLiteral("<p style=\"font-size:30pt\">eins</p><p style=\"font-size:30pt\">zwei</p>"),
        QRect(0, 0, 800, 1000));
    ETGraphicsItemText* item = text->textItem();
    QTextDocument* document = text->document();
    double shift = 0.0;
};

// The rows of a test on a text at the top of its box and one centred upright.
void centringRows()
{
    // The column name must match the QFETCH in the tests that use these rows, as QTest looks the
    // value up by name and type.
    QTest::addColumn<bool>("centred");
    QTest::newRow("text at the top") << false;
    QTest::newRow("text centred upright") << true;
}

// The small test dictionary (Haus, Bäume, grün, ist, das, sind, schön) in
// place of the user's spell checker while it lives.
struct MiniDictionary
{
    // The checker is a member and so is fully built before its address is given away in this body.
    MiniDictionary() { ETSpellChecker::setInstanceForTesting(&checker); }
    // Withdraws the pointer before the checker member is destroyed, so that no dangling address
    // stays behind for the next test.
    ~MiniDictionary() { ETSpellChecker::setInstanceForTesting(nullptr); }
    ETSpellCheckerHunspell checker{ZelkTest::fixture(QStringLiteral("core/spell/mini.dic")),
                                   ZelkTest::makeTempDir(QStringLiteral("words")) + QStringLiteral("/words.txt")};
};

// Pixels that are clearly red (the text itself is black on white).
int redPixels(const QImage& image, const QRect& within)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops. The rectangle must lie within the image.
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Red has to lead green and blue by more than 60, so grey edge pixels of the letters
            // do not count: (200, 140, 100) just fails, as 200 is not greater than 200, while
            // (201, 140, 100) counts. The alpha limit leaves out faint edges.
            if (qAlpha(c) > 64 && qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60)
                ++count;
        }
    }
    return count;
}

// The first row, from the top, with a dark pixel; -1 when there is none.
int firstDarkRow(const QImage& image)
{
    // Rows are scanned from the top, so the first hit is the highest one. The alpha test is needed
    // because an unpainted pixel has all channels 0 and would otherwise pass for black. Pure red
    // also counts as dark: its qGray is 255 * 11 / 32 = 87, below 100.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100)
                return y;
    return -1;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the one it is
// named after. Pages and texts are local to a test, but the action registry, the clipboard, the
// installed spell checker and the static testing hooks of ETGraphicsItemText outlive it. A test
// that relies on one of these sets it up itself.
class TestTextItem : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the tests, and a failure here keeps them from running at all.
    void initTestCase()
    {
        // The warning symbol is a resource picture.
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    }

    // The string selects the branch in formatSlots(). A name without a branch there would check
    // nothing beyond the plain text, so the two lists must be changed together.
    void formatSlots_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("bold over the whole text") << "bold whole";
        QTest::newRow("normal on the selection") << "normal selection";
        QTest::newRow("size for the next characters") << "size next";
        QTest::newRow("no background anywhere") << "background none";
        QTest::newRow("margin replaces the frame's") << "margin";
        QTest::newRow("clearing the selection keeps the format") << "clear selection";
    }

    void formatSlots()
    {
        QFETCH(QString, operation);
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p><span style=\"font-weight:700; background-color:#ffff00\">eins</span>"
                                                   " zwei <span style=\"font-weight:700\">drei</span></p>"));
        ETGraphicsItemText* item = text->textItem();
        QTextDocument* doc = text->document();
        QCOMPARE(doc->toPlainText(), Words);
        select(item, 5, 9); // "zwei"
        if (operation == "bold whole") {
            // Although only "zwei" is selected, the second argument extends the change to the
            // whole text, which is why all positions are checked. The selection must be gone
            // afterwards.
            item->textBold(true, true);
            for (int i = 0; i < Words.size(); ++i)
                QVERIFY2(formatAt(doc, i).fontWeight() > QFont::Normal, qPrintable(QString::number(i)));
            QVERIFY(!item->textCursor().hasSelection());
        } else if (operation == "normal selection") {
            select(item, 0, 4); // "eins", bold
            // Without the second argument only the selection changes: index 1 in "eins" becomes
            // normal, while index 11 in "drei" keeps its bold.
            item->textBold(false);
            QCOMPARE(formatAt(doc, 1).fontWeight(), int(QFont::Normal));
            QVERIFY(formatAt(doc, 11).fontWeight() > QFont::Normal);
        } else if (operation == "size next") {
            QTextCursor cursor = item->textCursor();
            // Drops the selection and puts the cursor between "zwei" and the space. With nothing
            // selected, the new size may only affect what is typed next, so the size inside "eins"
            // is noted first and compared afterwards.
            cursor.setPosition(9);
            item->setTextCursor(cursor);
            const double before = formatAt(doc, 2).fontPointSize();
            item->setTextSize(12, false);
            QCOMPARE(formatAt(doc, 2).fontPointSize(), before);
            // The copy of the item's cursor carries the format set for typing. The "x" lands at
            // index 9 and pushes the old space to 10, which must still have the same size as the
            // last letter of "zwei" at 8.
            QTextCursor typing = item->textCursor();
            typing.insertText(QStringLiteral("x"));
            QCOMPARE(formatAt(doc, 9).fontPointSize(), 12.0);
            QCOMPARE(formatAt(doc, 10).fontPointSize(), formatAt(doc, 8).fontPointSize());
        } else if (operation == "background none") {
            item->setBGColor(QColor(Qt::red));
            // An invalid colour takes the background away. With the flag for the whole text, both
            // the red just given to "zwei" and the yellow that "eins" has from its HTML must go.
            item->setBGColor(QColor(), true);
            for (int i = 0; i < Words.size(); ++i)
                QCOMPARE(formatAt(doc, i).background().style(), Qt::NoBrush);
        } else if (operation == "margin") {
            // The number of child frames is taken before the change, because setting a margin must
            // alter the existing frame and not nest another one around the text.
            const int frames = doc->rootFrame()->childFrames().size();
            item->setTextMargin(33.0);
            QCOMPARE(item->textMargin(), 33.0);
            QCOMPARE(doc->rootFrame()->childFrames().size(), frames);
        } else if (operation == "clear selection") {
            select(item, 0, 4);
            // The format is read while "eins" is selected. Clearing must leave the cursor at 4,
            // the end of the old selection, with the same weight, so that typing would go on in
            // bold.
            const QTextCharFormat kept = item->textCursor().charFormat();
            item->clearTextSelection();
            QVERIFY(!item->textCursor().hasSelection());
            QCOMPARE(item->textCursor().charFormat().fontWeight(), kept.fontWeight());
            QCOMPARE(item->textCursor().position(), 4);
        }
    }

    // The corner column is the colour expected near the top left of the picture, away from the
    // placeholder's words.
    void emptyTextPlaceholder_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("corner");
        // The flags column is of type int and QTest wants exactly that type in each row. The copy
        // makes the combinations below plain int values; the last row needs a cast for the same
        // reason.
        const int content = ETRenderFlags::Content;
        const QColor grey = QColor(196, 196, 196, 196);
        QTest::newRow("placeholder on grey") << (content | ETRenderFlags::EmptyPlaceholders) << QColor() << grey;
        QTest::newRow("placeholder on its own colour")
            << (content | ETRenderFlags::EmptyPlaceholders) << QColor(Qt::blue) << QColor(Qt::blue);
        // A colour with alpha 0 counts as no colour, so the blue in it must not show through the
        // grey.
        QTest::newRow("transparent colour gives grey")
            << (content | ETRenderFlags::EmptyPlaceholders) << QColor(0, 0, 255, 0) << grey;
        QTest::newRow("without placeholders: nothing") << content << QColor() << QColor(Qt::transparent);
        QTest::newRow("without placeholders: its colour") << content << QColor(Qt::blue) << QColor(Qt::blue);
        // Without the content flag nothing is painted, neither the placeholder nor the area's own
        // colour.
        QTest::newRow("no content flag") << int(ETRenderFlags::EmptyPlaceholders) << QColor(Qt::blue)
                                         << QColor(Qt::transparent);
    }

    void emptyTextPlaceholder()
    {
        QFETCH(int, flags);
        QFETCH(QColor, background);
        QFETCH(QColor, corner);
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 200), 0, 0);
        text.setHtml(QString());
        text.setBackgroundColor(background);
        // The content and the colour were set on the area; the item is brought up to date before
        // it is painted.
        text.textItem()->updateContent();
        const QImage image = paintText(text.textItem(), flags);
        // The fixed pixel positions below hold only if the picture has exactly the area's size.
        QCOMPARE(image.size(), QSize(400, 200));
        const QColor seen = image.pixelColor(2, 2);
        // The alpha must match exactly. Red and blue may be off by 2, which leaves room for
        // rounding when a half-transparent colour is blended, and they are not compared where
        // nothing is expected to be painted.
        QCOMPARE(seen.alpha(), corner.alpha());
        if (corner.alpha() > 0)
            QVERIFY2(std::abs(seen.blue() - corner.blue()) <= 2 && std::abs(seen.red() - corner.red()) <= 2,
                     qPrintable(seen.name(QColor::HexArgb)));
        // The placeholder words show in the middle, not at the corner.
        if (flags & ETRenderFlags::EmptyPlaceholders && flags & ETRenderFlags::Content) {
            // Counts the pixels that differ from the corner in the rows 60 to 139, the middle band
            // of the 200. More than 100 of them mean that words were drawn, and the last check
            // makes sure that the bottom left still has the plain background.
            int letters = 0;
            for (int x = 0; x < 400; ++x) {
                for (int y = 60; y < 140; ++y)
                    letters += image.pixel(x, y) != image.pixel(2, 2) ? 1 : 0;
            }
            QVERIFY2(letters > 100, qPrintable(QString::number(letters)));
            QCOMPARE(image.pixel(2, 198), image.pixel(2, 2));
        }
    }

    void forbiddenTextIsNotPainted()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 200), 0, 0);
        text.setHtml(QStringLiteral("-- Ihr Text --"));
        text.setBackgroundColor(Qt::blue);
        text.textItem()->updateContent();
        // The same text is painted twice and only the extra bit differs. The second picture shows
        // that the blue background is really set, so the empty corner in the first one comes from
        // the bit and not from an area that had nothing to paint.
        QCOMPARE(paintText(text.textItem(), ETRenderFlags::Content | 0x40000).pixelColor(2, 2).alpha(), 0);
        QCOMPARE(paintText(text.textItem(), ETRenderFlags::Content).pixelColor(2, 2), QColor(Qt::blue));
    }

    void overflowingTextWarns()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 40), 0, 0);
        // A line of 40 points alone needs more than the 40 pixels of the box, and three more
        // paragraphs follow, so the text overflows whatever font is used.
        text.setHtml(QStringLiteral("<p style=\"font-size:40pt\">a</p><p>b</p><p>c</p><p>d</p>"));
        text.setRect(QRect(0, 0, 400, 40));
        ETGraphicsItemText* item = text.textItem();
        item->updateContent();
        QVERIFY(!text.isAcceptable());
        // The whole sentence is compared, so a change of its wording in the item has to be
        // repeated here.
        QCOMPARE(item->toolTip(), QStringLiteral("Das Textfeld ist zu klein, um Ihren Text vollständig aufzunehmen. "
                                                 "Bitte vergrößern Sie das Textfeld, um den ganzen Text anzuzeigen!"));
        const QImage warned = paintText(item, ETRenderFlags::Content);
        // The two pictures differ in this one flag, so a pixel that is not the same in both
        // belongs to the warning symbol. This spares the test from knowing what the symbol looks
        // like.
        const QImage quiet = paintText(item, ETRenderFlags::Content | ETRenderFlags::NoQualityWarning);
        // The square's side is min(400, 40) / 2.5 = 16, centred on (200, 20).
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 400; ++x) {
                // The conditional below yields one of the two counters itself, which is then
                // increased. The square starts at 200 - 8 = 192 and 20 - 8 = 12 and covers 192 to
                // 207 across and 12 to 27 down; a single changed pixel beyond it fails the test.
                const bool differs = warned.pixel(x, y) != quiet.pixel(x, y);
                (QRect(192, 12, 16, 16).contains(x, y) ? inside : outside) += differs ? 1 : 0;
            }
        }
        QVERIFY2(inside > 20, qPrintable(QString::number(inside)));
        QCOMPARE(outside, 0);
    }

    void geometryFollowsTheArea()
    {
        Page page(QSize(2000, 1500));
        // The odd width of 101 is deliberate for the expected values: the centre is at 50, not
        // 50.5, so half the width is taken as a whole number.
        auto text = makeText(&page, QStringLiteral("<p>Hallo</p>"), QRect(100, 200, 101, 60));
        text->setZPosition(7, true);
        ETGraphicsItemText* item = text->textItem();
        item->updatePosition();
        QTransform expected;
        // QTransform puts each new step in front of the earlier ones, so a point passes through
        // these calls from the last to the first: the centre moves to the origin, the turn is
        // applied, the centre moves back, and then the area's offset is added.
        expected.translate(100, 200);
        expected.translate(50, 30);
        expected.rotate(0);
        expected.translate(-50, -30);
        QCOMPARE(item->transform(), expected);
        QCOMPARE(item->zValue(), 7.0);

        ETPhotoFunPosition turned = text->position();
        turned.setRotation(30);
        // No updatePosition() follows here: setting the area's position must by itself carry the
        // rotation over to the item.
        text->setPosition(turned, QSize(-1, -1));
        QTransform rotated;
        rotated.translate(100, 200);
        rotated.translate(50, 30);
        rotated.rotate(30);
        rotated.translate(-50, -30);
        QCOMPARE(item->transform(), rotated);

        // Narrower than the document's text width: the text width rules.
        item->setTextWidth(150.4);
        // The area is only 101 wide, so the width comes from the 150.4 just set, as a whole number
        // 150. The height stays the area's 60.
        item->updateBoundingRect();
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 150, 60));
    }

    // The action column holds the numbers under which ETActionRegistry keeps its actions. They do
    // not follow the order of the rows.
    void controlKeysTriggerActions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("action");
        QTest::newRow("F bold") << int(Qt::Key_F) << 17;
        QTest::newRow("K italic") << int(Qt::Key_K) << 18;
        QTest::newRow("E centre") << int(Qt::Key_E) << 16;
        QTest::newRow("J justify") << int(Qt::Key_J) << 15;
        QTest::newRow("L left") << int(Qt::Key_L) << 13;
        QTest::newRow("R right") << int(Qt::Key_R) << 14;
    }

    void controlKeysTriggerActions()
    {
        QFETCH(int, key);
        QFETCH(int, action);
        QGraphicsScene scene;
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p>Hallo</p>"));
        scene.addItem(text->textItem());
        QAction* target = ETActionRegistry::instance()->getAction(action);
        QVERIFY(target);
        // A disabled QAction does not emit triggered(), and the registry is shared by all tests,
        // so the state is set here and not taken for granted.
        target->setEnabled(true);
        QSignalSpy triggered(target, &QAction::triggered);
        sendKey(text->textItem(), &scene, key, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        // The key must be used up as a command and leave the text as it was.
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        scene.removeItem(text->textItem());
    }

    void pasteKeepsOneLine()
    {
        QGraphicsScene scene;
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p>x</p>"));
        ETGraphicsItemText* item = text->textItem();
        scene.addItem(item);
        // Holds a single and a double line break. Both must turn into one space, giving "eins zwei
        // drei", and no new paragraph may arise. The "x" already in the text stays, which is why
        // the result is searched with contains().
        QGuiApplication::clipboard()->setText(QStringLiteral("eins\nzwei\n\ndrei"));
        sendKey(item, &scene, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(text->toPlainText().contains(QStringLiteral("eins zwei drei")), qPrintable(text->toPlainText()));
        QCOMPARE(text->document()->blockCount(), 1);
        scene.removeItem(item);
    }

    // Each row offers one format fewer than the row before, so each shows what is taken when the
    // better ones are missing. With no format at all the text must stay empty.
    void pastePriority_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rich text first") << QStringList{"qrichtext", "html", "text"} << "Reich";
        QTest::newRow("html before text") << QStringList{"html", "text"} << "Markup";
        QTest::newRow("text last") << QStringList{"text"} << "Schlicht";
        QTest::newRow("nothing") << QStringList{} << QString();
    }

    void pastePriority()
    {
        QFETCH(QStringList, formats);
        QFETCH(QString, expected);
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 200), 0, 0);
        text.setHtml(QString());
        QMimeData data;
        // Every format carries a different word, so the plain text afterwards tells which one was
        // used. The data goes directly to the item and the clipboard is not involved.
        if (formats.contains("qrichtext"))
            data.setData(QStringLiteral("application/x-qrichtext"), QByteArray("<b>Reich</b>"));
        if (formats.contains("html"))
            data.setHtml(QStringLiteral("<i>Markup</i>"));
        if (formats.contains("text"))
            data.setText(QStringLiteral("Schlicht"));
        text.textItem()->insertFromMimeData(&data);
        QCOMPARE(text.toPlainText(), expected);
    }

    void pastedHtmlReadsNoFiles()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 200), 0, 0);
        text.setHtml(QString());
        QMimeData data;
        // Names a file in two ways, as the table's background attribute and as a style of the
        // cell, since both can reach the document's formats.
        data.setHtml(QStringLiteral("<table background=\"file:///etc/secret.png\"><tr><td "
                                    "style=\"background-image: url(file:///etc/other.png)\">Zelle</td></tr></table>"));
        text.textItem()->insertFromMimeData(&data);
        const QString html = text.toHtml();
        // The cell's words must survive; otherwise dropping the whole paste would also satisfy the
        // check on the file names.
        QVERIFY(text.toPlainText().contains(QStringLiteral("Zelle")));
        QVERIFY2(!html.contains(QStringLiteral("secret.png")) && !html.contains(QStringLiteral("other.png")),
                 qPrintable(html));
    }

    void deleteInAnEmptyText_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("deleting allowed") << true;
        QTest::newRow("deleting refused") << false;
    }

    void deleteInAnEmptyText()
    {
        QFETCH(bool, allowed);
        // Nothing here hands the controller to the text, so it only has to exist before the key is
        // sent and until the commands are read.
        RecordingController controller;
        if (!allowed)
            controller.refused << 4;
        QGraphicsScene scene;
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 400, 200), 0, 0);
        text.setHtml(QString());
        scene.addItem(text.textItem());
        sendKey(text.textItem(), &scene, Qt::Key_Delete);
        // One comparison serves both rows: in an empty text the delete key is meant for the area,
        // and the command must be recorded exactly when it is not refused.
        QCOMPARE(controller.receivedCommands().contains(QStringLiteral("clearOrDeleteAreas")), allowed);
        scene.removeItem(text.textItem());
    }

    void focusHandsTheKeysToTheText()
    {
        QGraphicsScene scene;
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p>Hallo</p>"));
        ETGraphicsItemText* item = text->textItem();
        scene.addItem(item);
        ETActionRegistry* actions = ETActionRegistry::instance();
        actions->enableShortcuts();
        // Starts from the opposite of what is expected: shortcuts on and action 17 off. Only then
        // do the checks after the focus event show that the focus caused the change.
        actions->setEnabled(17, false);
        QSignalSpy changed(text.get(), &ETPhotoFunArea::contentChanged);

        RecordingController controller;
        item->setSelected(true);
        // The focus events are made by hand and sent to the item, so the test needs neither a view
        // nor an active window.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        scene.sendEvent(item, &in);
        QVERIFY(!actions->shortcutsOn());
        for (int type : {17, 18, 19})
            QVERIFY(actions->getAction(type)->isEnabled());
        // While editing, undo belongs to the document.
        QTextCursor typing = item->textCursor();
        typing.movePosition(QTextCursor::End);
        // Makes a step that the document can undo. Triggering action 5 must take back this "!" and
        // must not reach the controller as a command.
        typing.insertText(QStringLiteral("!"));
        // trigger() does nothing on a disabled action, so it is enabled first, here and after the
        // focus has gone.
        actions->getAction(5)->setEnabled(true);
        actions->getAction(5)->trigger();
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        QVERIFY(!controller.receivedCommands().contains(QStringLiteral("undo")));

        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        scene.sendEvent(item, &out);
        QVERIFY(actions->shortcutsOn());
        // When the focus leaves, action 17 is not simply switched off but takes the state that the
        // registry reports for 31.
        QCOMPARE(actions->getAction(17)->isEnabled(), actions->isMenued(31));
        // The spy has watched since before the focus came in, so this only asks that the change
        // was reported at some point, not how often.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(item->textInteractionFlags(), Qt::NoTextInteraction);
        // Afterwards undo is the editor's again.
        actions->getAction(5)->setEnabled(true);
        actions->getAction(5)->trigger();
        QVERIFY(controller.receivedCommands().contains(QStringLiteral("undo")));
        scene.removeItem(item);
    }

    // A wave stands for a misspelt word that the user had underlined as well, as
    // marksShowOnScreen() shows. Cleaning it must therefore leave the user's single line, while a
    // pure spelling mark disappears.
    void cleanedFormat_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("cleaned");
        QTest::newRow("wave becomes single") << int(QTextCharFormat::WaveUnderline) << int(QTextCharFormat::SingleUnderline);
        QTest::newRow("spell-check goes") << int(QTextCharFormat::SpellCheckUnderline) << int(QTextCharFormat::NoUnderline);
        QTest::newRow("single stays") << int(QTextCharFormat::SingleUnderline) << int(QTextCharFormat::SingleUnderline);
    }

    void cleanedFormat()
    {
        QFETCH(int, style);
        QFETCH(int, cleaned);
        QTextCharFormat format;
        format.setForeground(QColor(Qt::darkGreen));
        // Red differs from the text's dark green on purpose: in all three rows the cleaned
        // underline must take the colour of the text, even where its style stays.
        format.setUnderlineColor(Qt::red);
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(style));
        const QTextCharFormat result = ETGraphicsItemText::cleanedFormat(format);
        QCOMPARE(int(result.underlineStyle()), cleaned);
        QCOMPARE(result.underlineColor(), QColor(Qt::darkGreen));
    }

    void spellMenuEntries()
    {
        using Entry = ETGraphicsItemText::SpellMenuEntry;
        const QList<Entry> entries = ETGraphicsItemText::spellMenuEntries(QStringLiteral("Hauss"),
                                                                           {QStringLiteral("Haus"), QStringLiteral("Hausse")});
        // Two suggestions, a separator, and the entries for adding and ignoring make five. Without
        // suggestions the separator is left out too, so two remain.
        QCOMPARE(entries.size(), 5);
        QCOMPARE(entries.at(0).text, QStringLiteral("Haus"));
        QCOMPARE(entries.at(2).kind, Entry::Separator);
        QCOMPARE(entries.at(3).text, QStringLiteral("\"Hauss\" hinzufügen..."));
        QCOMPARE(entries.at(4).text, QStringLiteral("\"Hauss\" ignorieren..."));
        QCOMPARE(ETGraphicsItemText::spellMenuEntries(QStringLiteral("x"), {}).size(), 2);

        // A suggestion replaces the word in the word's format; no choice changes nothing.
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p>ein <b>Hauss</b></p>"));
        QTextCursor word(text->document());
        // In "ein Hauss" the word covers the characters 4 to 8, hence a selection from 4 to 9.
        word.setPosition(4);
        word.setPosition(9, QTextCursor::KeepAnchor);
        const QTextCharFormat format = word.charFormat();
        text->textItem()->applySpellMenuChoice(nullptr, word, format);
        QCOMPARE(text->toPlainText(), QStringLiteral("ein Hauss"));
        // The cursor still selects the word, since the null choice before changed nothing. The
        // format was read from the word beforehand and is passed along, so the replacement stays
        // bold.
        text->textItem()->applySpellMenuChoice(&entries.at(0), word, format);
        QCOMPARE(text->toPlainText(), QStringLiteral("ein Haus"));
        QVERIFY(formatAt(text->document(), 5).fontWeight() > QFont::Normal);
    }

    void marksShowOnScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("misspelt word") << "spelling";
        QTest::newRow("misspelt word the user underlined") << "underlined spelling";
        QTest::newRow("red user underline") << "user underline";
    }

    void marksShowOnScreen()
    {
        // Texts without letter outlines (the usual case) still show their
        // underlines: spelling marks and the user's own coloured underlines.
        QFETCH(QString, kind);
        MiniDictionary dictionary;
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p style=\"font-size:40pt\">das Hauss ist sch\u00f6n</p>"),
                             QRect(0, 0, 1500, 300));
        QVERIFY(!text->outline().isEnabled());
        ETGraphicsItemText* item = text->textItem();
        // The reference picture has no red in it, so the red pixels counted later can only come
        // from the marks.
        const QImage before = paintText(item, ETRenderFlags::Content);
        QCOMPARE(redPixels(before, before.rect()), 0);
        if (kind == "spelling" || kind == "underlined spelling") {
            if (kind == "underlined spelling") {
                select(item, 4, 9);
                // Underlining comes before the check, so the check meets a word that already has a
                // line. It must then choose the wave, which keeps the knowledge that the user
                // underlined it.
                item->textUnderlined(true);
            }
            item->spellCheckArea();
            const QTextCharFormat marked = formatAt(text->document(), 5);
            QCOMPARE(marked.underlineColor(), QColor(Qt::red));
            QCOMPARE(int(marked.underlineStyle()), int(kind == "spelling" ? QTextCharFormat::SpellCheckUnderline
                                                                         : QTextCharFormat::WaveUnderline));
            // Known words stay unmarked.
            QCOMPARE(int(formatAt(text->document(), 1).underlineStyle()), int(QTextCharFormat::NoUnderline));
        } else {
            // The positions 10 to 13 are "ist", a word in the dictionary. No check runs in this
            // branch, so the red line shown is the user's.
            underlineInRed(text->document(), 10, 13, QTextCharFormat::SingleUnderline);
        }
        const QImage after = paintText(item, ETRenderFlags::Content);
        QVERIFY2(redPixels(after, after.rect()) > 20, qPrintable(QString::number(redPixels(after, after.rect()))));
        // The letters are drawn as before.
        QCOMPARE(firstDarkRow(after), firstDarkRow(before));
    }

    void dictionaryMarksAndForgets()
    {
        MiniDictionary dictionary;
        Page page(QSize(2000, 1500));
        auto first = makeText(&page, QStringLiteral("<p>Das Hauss ist sch\u00f6n, Baume sind gr\u00fcn</p>"));
        // Holds the same misspelt word in another text on the same page, to show below that
        // ignoring a word does not reach beyond its own document.
        auto second = makeText(&page, QStringLiteral("<p>Hauss</p>"), QRect(0, 400, 800, 300));
        first->textItem()->spellCheckArea();
        QTextDocument* doc = first->document();
        QList<int> marked;
        // characterCount() includes the paragraph mark at the end of the document, which is not a
        // character of the text, hence the - 1.
        for (int i = 0; i < doc->characterCount() - 1; ++i) {
            if (formatAt(doc, i).underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                marked << i;
        }
        // "Hauss" (4 to 8) and "Baume" (21 to 25).
        QCOMPARE(marked, (QList<int>{4, 5, 6, 7, 8, 21, 22, 23, 24, 25}));

        // Ignored for this document only.
        using Entry = ETGraphicsItemText::SpellMenuEntry;
        QTextCursor word(doc);
        word.setPosition(4);
        word.setPosition(9, QTextCursor::KeepAnchor);
        // The entry carries no text of its own; the word to ignore comes from the cursor's
        // selection.
        const Entry ignore{Entry::Ignore, QString()};
        first->textItem()->applySpellMenuChoice(&ignore, word, word.charFormat());
        QCOMPARE(int(formatAt(doc, 4).underlineStyle()), int(QTextCharFormat::NoUnderline));
        // The mark already went with the choice itself. Checking once more proves that the word is
        // remembered and not merely cleared until the next check.
        first->textItem()->spellCheckArea();
        QCOMPARE(int(formatAt(doc, 4).underlineStyle()), int(QTextCharFormat::NoUnderline));
        second->textItem()->spellCheckArea();
        QCOMPARE(int(formatAt(second->document(), 1).underlineStyle()), int(QTextCharFormat::SpellCheckUnderline));

        // Learnt: known everywhere from now on.
        word.setPosition(21);
        word.setPosition(26, QTextCursor::KeepAnchor);
        const Entry learn{Entry::Learn, QString()};
        first->textItem()->applySpellMenuChoice(&learn, word, word.charFormat());
        QVERIFY(dictionary.checker.isCorrect(QStringLiteral("Baume"), 12345));
        QCOMPARE(int(formatAt(doc, 23).underlineStyle()), int(QTextCharFormat::NoUnderline));
    }

    void verticallyCentredTextMovesDown()
    {
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p style=\"font-size:30pt\">eins</p>"), QRect(0, 0, 800, 600));
        ETGraphicsItemText* item = text->textItem();
        // The row of the highest dark pixel at the usual place, against which the later pictures
        // are compared.
        const int top = firstDarkRow(paintText(item, ETRenderFlags::Content));
        QVERIFY(top >= 0);
        text->setTextAlignment(Qt::AlignCenter, true);
        QVERIFY(text->isVerticallyCentered());
        const double shift = (item->boundingRect().height() - text->document()->size().height()) * 0.5;
        // Makes sure that the box leaves enough free height; with a tiny shift the comparison
        // below would say little.
        QVERIFY(shift > 100);
        const int centred = firstDarkRow(paintText(item, ETRenderFlags::Content));
        // Both rows are whole pixels while the shift may have a fraction, hence the tolerance.
        // With a document 60 high the shift is (600 - 60) * 0.5 = 270, so a first row of 12 should
        // move to about 282.
        QVERIFY2(qAbs(centred - top - shift) <= 1.5, qPrintable(QStringLiteral("%1 %2 %3").arg(top).arg(centred).arg(shift)));
        // A horizontal alignment alone keeps the vertical centring; top ends it.
        text->setTextAlignment(Qt::AlignLeft, true);
        QVERIFY(text->isVerticallyCentered());
        text->setTextAlignment(Qt::AlignTop, true);
        QVERIFY(!text->isVerticallyCentered());
        QCOMPARE(firstDarkRow(paintText(item, ETRenderFlags::Content)), top);
    }

    void clickPlacesTheCursorWhereTheTextShows_data() { centringRows(); }
    void clickPlacesTheCursorWhereTheTextShows()
    {
        QFETCH(bool, centred);
        TwoLineText lines(centred);
        ETGraphicsItemText* item = lines.item;
        // An active scene gives the clicked text the keyboard, as in the editor.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&lines.scene, &activate);
        // Where each line shows: lower by half the free height when centred.
        QVERIFY(!centred || lines.shift > 200);
        // Each line goes with the position where its block begins: "eins" fills 0 to 3, the
        // paragraph mark is 4, so "zwei" begins at 5. In the centred case the first line is the
        // telling one, as its point lies below the whole document if the shift is not taken off,
        // and would then hit the last line.
        const QList<std::pair<QTextBlock, int>> starts{{lines.document->firstBlock(), 0},
                                                       {lines.document->lastBlock(), 5}};
        for (const auto& [block, start] : starts) {
            const QRectF shown = lines.shown(block);
            // The point is given in the item's coordinates: a little to the right of the line's
            // start and half way up the line.
            const QPointF at(shown.left() + 40, shown.center().y());
            for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
                QGraphicsSceneMouseEvent click(type);
                click.setPos(at);
                // The event works out none of its positions itself, so the item's and the scene's
                // coordinates are both filled in, for the pointer and for the place of the press.
                click.setScenePos(item->mapToScene(at));
                click.setButtonDownPos(Qt::LeftButton, at);
                click.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(at));
                click.setButton(Qt::LeftButton);
                // By Qt's convention buttons() lists those still held, so it is empty on release,
                // while button() names the one that caused the event.
                click.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
                lines.scene.sendEvent(item, &click);
            }
            // Only the block is compared with a fixed number, because which letter lies 40 pixels
            // in depends on the font.
            QCOMPARE(item->textCursor().block().position(), start);
            // The correction menu and the editor's menu ask the same place.
            QCOMPARE(item->documentPositionAt(at), item->textCursor().position());
        }
    }

    void dropLandsWhereTheTextShows_data() { centringRows(); }
    void dropLandsWhereTheTextShows()
    {
        QFETCH(bool, centred);
        TwoLineText lines(centred);
        ETGraphicsItemText* item = lines.item;
        // A text that cannot be edited does not accept a drop.
        item->setTextInteractionFlags(Qt::TextEditorInteraction);
        // A word dropped where the second line shows, behind its first letter.
        const QTextBlock second = lines.document->lastBlock();
        const QRectF shown = lines.shown(second);
        const QTextLine line = second.layout()->lineAt(0);
        // Takes the middle of the "w" and goes 3 to the left, so the nearest cursor position is
        // the one before it. If that letter ran from 18 to 46, the point would be 32 - 3 = 29,
        // which is closer to 18 than to 46, and "X" goes in at 1.
        const double behindZ = (line.cursorToX(1) + line.cursorToX(2)) / 2 - 3;
        const QPointF at(shown.left() + behindZ, shown.center().y());
        QMimeData word;
        word.setText(QStringLiteral("X"));
        // The enter event has to come first, as in a real drag, before the drop follows. Both
        // refer to the same mime data, which lives in this function and outlasts them.
        for (const QEvent::Type type : {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDrop}) {
            QGraphicsSceneDragDropEvent drop(type);
            drop.setPos(at);
            drop.setScenePos(item->mapToScene(at));
            drop.setMimeData(&word);
            drop.setPossibleActions(Qt::CopyAction);
            drop.setProposedAction(Qt::CopyAction);
            drop.setDropAction(Qt::CopyAction);
            lines.scene.sendEvent(item, &drop);
        }
        QCOMPARE(lines.document->firstBlock().text(), QStringLiteral("eins"));
        QCOMPARE(lines.document->lastBlock().text(), QStringLiteral("zXwei"));
    }

    void snapshotKeepsMarginAndCentring()
    {
        Page page(QSize(2000, 1500));
        auto text = makeText(&page, QStringLiteral("<p>eins zwei</p>"));
        ETGraphicsItemText* item = text->textItem();
        item->setTextMargin(33.0, true);
        text->setVerticallyCentered(true);
        // The caller owns the snapshot, so it is put into a unique_ptr at once; the cast pointer
        // below is only a view of it.
        std::unique_ptr<ETMementoArea> memento(text->createMemento());
        auto* snapshot = dynamic_cast<ETMementoText*>(memento.get());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->textMargin(), 33.0);
        QVERIFY(snapshot->isVerticallyCentered());

        // Changes the margin, the centring and the words after the snapshot, so each of the three
        // checks at the end can fail if its value is not restored.
        item->setTextMargin(5.0, true);
        text->setVerticallyCentered(false);
        text->setHtml(QStringLiteral("<p>anders</p>"));
        // The snapshot is passed as a plain pointer and stays owned by the test.
        text->setMemento(memento.get());
        QCOMPARE(text->toPlainText(), QStringLiteral("eins zwei"));
        QCOMPARE(item->textMargin(), 33.0);
        QVERIFY(text->isVerticallyCentered());
    }

    void wholeTextCheckSteps_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("step");
        QTest::newRow("150 characters") << 75 << 1;
        QTest::newRow("1000 characters") << 500 << 10;
    }

    void wholeTextCheckSteps()
    {
        QFETCH(int, words);
        QFETCH(int, step);
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 4000, 4000), 0, 0);
        // The last space is cut off: 75 words give 75 * 3 - 1 = 224 characters and 500 give 1499.
        // The texts thus fall on different sides of the point where the check begins to report in
        // larger steps.
        text.setHtml(QStringLiteral("ab ").repeated(words).left(words * 3 - 1));
        QList<int> reported;
        // The reporter's return value decides whether the check goes on. Its second argument is
        // not needed here.
        ETGraphicsItemText::setProgressReporterForTesting([&reported](int position, int) {
            reported << position;
            return true;
        });
        text.textItem()->spellCheckArea();
        QVERIFY(!reported.isEmpty());
        // Each report must fall into a later step than the one before. With a step of 10, the
        // positions 3, 12 and 21 give 0, 1 and 2 and pass; 12 followed by 18 would give 1 twice
        // and fail.
        for (int i = 1; i < reported.size(); ++i)
            QVERIFY(reported.at(i) / step > reported.at(i - 1) / step);
        // Cancelling stops the check at once.
        reported.clear();
        ETGraphicsItemText::setProgressReporterForTesting([&reported](int position, int) {
            reported << position;
            return false;
        });
        text.textItem()->spellCheckArea();
        QCOMPARE(reported.size(), 1);
        // The reporter is static and holds a reference to the local list, so it must be taken out
        // before this function ends.
        ETGraphicsItemText::setProgressReporterForTesting(nullptr);
    }

    // The delay decides whether the window appears: with 0 it is due at once, with 60000 the check
    // is long finished before it would be.
    void wholeTextCheckShowsItsProgress_data()
    {
        QTest::addColumn<int>("windowDelay");
        QTest::addColumn<bool>("window");
        QTest::newRow("a long check shows its window and can be cancelled") << 0 << true;
        QTest::newRow("a quick check shows none") << 60000 << false;
    }

    void wholeTextCheckShowsItsProgress()
    {
        QFETCH(int, windowDelay);
        QFETCH(bool, window);
        MiniDictionary dictionary;
        Page page(QSize(2000, 1500));
        ETPhotoFunText text(&page, QRect(0, 0, 4000, 4000), 0, 0);
        text.setHtml(QStringLiteral("Hauss ").repeated(200).trimmed());
        // 200 times "Hauss " without the last space makes 1199 characters. The count without the
        // closing paragraph mark is what the window's maximum is compared with.
        const int characters = text.document()->characterCount() - 1;
        // The window of the check, as the user sees it; its cancel button pressed.
        struct Cancelling : ZelkScriptedRequester
        {
            bool progressCanceled(QProgressDialog* dialog) override
            {
                // The base class is still called, so that it can keep its own record of the query
                // besides the values collected here.
                ZelkScriptedRequester::progressCanceled(dialog);
                labels << dialog->labelText();
                maxima << dialog->maximum();
                modal << dialog->isModal();
                // Answers as if the cancel button had been pressed, which ends the check at the
                // first query.
                return true;
            }
            QStringList labels;
            QList<int> maxima;
            QList<bool> modal;
        } requester;
        ETGraphicsItemText::setProgressWindowDelayForTesting(windowDelay);
        text.textItem()->spellCheckArea();
        // The delay is static, so it is put back right after the check and before any comparison
        // can leave the function.
        ETGraphicsItemText::setProgressWindowDelayForTesting(-1);
        int markedWords = 0;
        // The words start 6 characters apart, at 0, 6 and so on up to 1194. The second letter of
        // each stands for the whole word.
        for (int i = 0; i < characters; i += 6) {
            if (formatAt(text.document(), i + 1).underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                ++markedWords;
        }
        if (window) {
            // A list with exactly one entry also shows that the window was asked once and not
            // again after it had been cancelled.
            QCOMPARE(requester.labels, QStringList({QStringLiteral("Rechtschreibpr\u00fcfung")}));
            QCOMPARE(requester.maxima, QList<int>({characters}));
            QCOMPARE(requester.modal, QList<bool>({true}));
            // Cancelled at its first step: the words after it keep no mark.
            QVERIFY2(markedWords > 0 && markedWords < 200, qPrintable(QString::number(markedWords)));
        } else {
            // Without a window nobody can cancel, so all 200 words must be marked.
            QCOMPARE(requester.progressQueries(), 0);
            QCOMPARE(markedWords, 200);
        }
        // The window is gone when the check ends.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(widget));
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the output of moc has to
// be included below it, where the class is already known.
ZELK_TEST_MAIN(TestTextItem)
#include "tst_textitem.moc"
