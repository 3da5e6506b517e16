#include "ETPhotoFunText.h"

#include "ETHtmlImportLimits.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"
#include "ETEditorAccess.h"
#include "ETMementoText.h"
#include "ETPhotoFunPage.h"
#include "ETTextAreaView.h"
#include "ETTextDocumentBuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPen>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextFrameFormat>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The device every text document is laid out on: 72 dots per inch.
QImage& textLayoutDevice72()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

} // namespace

ETPhotoFunText::ETPhotoFunText(const ETPhotoFunPosition& position, int changeable, const QString& html,
                               int isSpineText)
    : ETPhotoFunAbstractTextArea(position, changeable)
    , myDocument(std::make_unique<ETOfflineTextDocument>())
{
    layOutAt72Dpi(myDocument.get());
    if (!html.isEmpty()) {
        // A template's text, as any other, only within the import bounds.
        myDocument->setHtml(ETHtmlImportLimits::boundedHtml(html));
        makeOldBoldBold(myDocument.get());
    }
    myIsSpineText = isSpineText;
    myMinimumTextSize = -1;
    myMaximumTextSize = -1;
    setUpItem();
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
    if (html.isEmpty()) {
        takeEditorSettings();
        if (ETTextAreaView* view = textView())
            view->setTextMargin(isResizable() ? 50.0 : 5.0, false);
    }
    limitSizeOnCovers();
    setOutline(myOutline);
}

ETPhotoFunText::ETPhotoFunText(ETPhotoFunPage* page, const QRect& rect, int rotation, int isSpineText)
    : ETPhotoFunAbstractTextArea(page, rect, rotation, 1)
{
    myIsSpineText = isSpineText;
    myDocumentPending = true;
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
    limitSizeOnCovers();
}

ETPhotoFunText::~ETPhotoFunText()
{
    // The item shows the document: it goes first.
    if (myDocument)
        disconnect(myDocument.get(), nullptr, this, nullptr);
    delete myItem;
    myItem = nullptr;
    ETTextDocumentBuilder::drop(myTicket);
}

QTextDocument* ETPhotoFunText::document() const
{
    auto* self = const_cast<ETPhotoFunText*>(this);
    self->buildDocument();
    return self->myDocument.get();
}

void ETPhotoFunText::setStoredHtml(const QString& html)
{
    if (!myDocumentPending) {
        setHtml(html);
        return;
    }
    // A document built ahead from other HTML is of no use any more.
    ETTextDocumentBuilder::drop(std::exchange(myTicket, nullptr));
    myStoredHtml = html;
    emitContentChanged();
}

void ETPhotoFunText::buildDocument()
{
    if (!myDocumentPending)
        return;
    myDocumentPending = false;
    const std::optional<QString> html = std::exchange(myStoredHtml, std::nullopt);
    if (myTicket) {
        std::unique_ptr<QTextDocument> built(ETTextDocumentBuilder::take(std::exchange(myTicket, nullptr)));
        if (auto* document = dynamic_cast<ETOfflineTextDocument*>(built.get())) {
            built.release();
            takeReadDocument(document);
            return;
        }
    }
    if (!myDocument) {
        myDocument = std::make_unique<ETOfflineTextDocument>();
        setUpItem();
    }
    // The steps a text read at once goes through, in the same order: laid
    // out at 72 dpi, shown by its item, the whole text at size 56 (the
    // import inherits it for letters whose HTML names no size), the
    // outline, then the stored HTML. The import clears the document and
    // applies the outline to what it reads: the outline of the empty
    // document before it would be work thrown away.
    layOutAt72Dpi(myDocument.get());
    // An item not made yet takes the document when it is made; the text is
    // laid out at the width the item would give it all the same, so that it
    // grows its area alike.
    if (ETTextAreaView* view = myItem ? myItem->textView() : nullptr)
        view->takeDocument();
    else if (ETCanvasMaker::instance()->makesItems())
        myDocument->setTextWidth(position().rect().width());
    if (!html) {
        setWholeTextPointSize(56);
        applyOutline();
        if (myStoredMargin >= 0)
            myDocument->setDocumentMargin(myStoredMargin);
        return;
    }
    fillReadDocument(myDocument.get(), *html, myOutline, myStoredMargin);
    emitContentChanged();
}

void ETPhotoFunText::fillReadDocument(QTextDocument* document, const QString& html, const ETTextOutline& outline,
                                      qreal margin)
{
    // The import clears the document's formats and cursors: of the whole
    // text at size 56 only the default font outlasts it, so only that is set.
    QFont font = document->defaultFont();
    font.setPointSize(56);
    document->setDefaultFont(font);
    // One edit block: the document is laid out (and tells its content
    // changed) once, with its letters already in their final formats.
    QTextCursor block(document);
    block.beginEditBlock();
    document->setHtml(html);
    // A paragraph the HTML names no alignment for is flush left, as the HTML
    // was written: not whatever the text tools show when it is read.
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    for (QTextBlock paragraph = document->begin(); paragraph.isValid(); paragraph = paragraph.next()) {
        if (!paragraph.blockFormat().hasProperty(QTextFormat::BlockAlignment))
            QTextCursor(paragraph).mergeBlockFormat(left);
    }
    makeOldBoldBold(document);
    applyOutline(document, outline);
    if (margin >= 0)
        document->setDocumentMargin(margin);
    block.endEditBlock();
}

qreal ETPhotoFunText::readLayoutWidth() const
{
    return myItem || ETCanvasMaker::instance()->makesItems() ? qreal(position().rect().width()) : -1.0;
}

void ETPhotoFunText::buildAhead(ETTextDocumentBuilder* builder)
{
    if (!builder || !myDocumentPending || !myStoredHtml || myTicket)
        return;
    myAheadOutline = myOutline;
    // The worker only imports: laying out loads fonts, and the font engines
    // belong to the thread that loads them (they go with its end). The text
    // lays the document out on its own thread when it takes it.
    // A copy of its own: the stored HTML shares its letters with the file's
    // parsed tree, whose count the toolkit keeps out of sight of the thread
    // checker.
    const QString html(myStoredHtml->unicode(), myStoredHtml->size());
    myTicket = builder->add(
        [html, outline = myOutline, margin = myStoredMargin]() -> QTextDocument* {
            auto* document = new ETOfflineTextDocument;
            fillReadDocument(document, html, outline, margin);
            return document;
        },
        thread());
}

void ETPhotoFunText::takeReadDocument(ETOfflineTextDocument* document)
{
    // The item (if any) shows the new document before the old one goes.
    if (myDocument)
        disconnect(myDocument.get(), nullptr, this, nullptr);
    std::unique_ptr<ETOfflineTextDocument> old =
        std::exchange(myDocument, std::unique_ptr<ETOfflineTextDocument>(document));
    setUpItem();
    // Laid out once, at 72 dpi and at its width. A new layout lays out at
    // once on the screen's device, and setting the device alone would not
    // lay out again: the layout is made while the page size is empty (the
    // toolkit lays out nothing then), and the width (or the size it had)
    // brings the one layout.
    const QSizeF pageSize = myDocument->pageSize();
    myDocument->setPageSize(QSizeF(0, 0));
    layOutAt72Dpi(myDocument.get());
    ETTextAreaView* view = myItem ? myItem->textView() : nullptr;
    if (const qreal width = readLayoutWidth(); !view && width >= 0)
        myDocument->setTextWidth(width);
    if (view) {
        view->takeDocument();
        // Where the import leaves the cursor of an item shown before: after
        // the text, so that typing goes on at its end.
        QTextCursor end(myDocument.get());
        end.movePosition(QTextCursor::End);
        view->setTextCursor(end);
    }
    if (myDocument->pageSize().isNull())
        myDocument->setPageSize(pageSize);
    if (!(myOutline == myAheadOutline))
        applyOutline();
    old.reset();
    // What the import on this thread would have told on its own.
    contentChanged();
    emitContentChanged();
}

void ETPhotoFunText::layOutAt72Dpi(QTextDocument* document)
{
    if (document)
        document->documentLayout()->setPaintDevice(&textLayoutDevice72());
}

ETAreaView* ETPhotoFunText::createView()
{
    return ETCanvasMaker::instance()->createTextItem(this);
}

void ETPhotoFunText::setUpItem()
{
    connect(myDocument.get(), &QTextDocument::contentsChanged, this, &ETPhotoFunText::contentChanged);
}

ETTextAreaView* ETPhotoFunText::textView() const
{
    ETAreaView* shown = view();
    return shown ? shown->textView() : nullptr;
}

void ETPhotoFunText::takeEditorSettings()
{
    const std::optional<ETEditorTextDefaults> defaults = ETEditorAccess::instance()->textDefaults();
    if (!defaults)
        return;
    setWholeTextPointSize(defaults->fontSize);
    setWholeTextColor(defaults->textColor);
    setWholeTextFamily(defaults->fontFamily);
    setWholeTextBold(defaults->bold);
    setWholeTextItalic(defaults->italic);
    setWholeTextUnderline(defaults->underline);
    setBackgroundColor(defaults->textboxColor);
}

void ETPhotoFunText::limitSizeOnCovers()
{
    ETPhotoFunPage* own = page();
    if (own && own->properties().isOfType(2 | 4))
        myMaximumTextSize = 56;
}

void ETPhotoFunText::clearContent()
{
    buildDocument();
    myDocument->clear();
}

bool ETPhotoFunText::isAcceptable() const
{
    // The document first: building it may still grow the area.
    const qreal height = document()->size().height();
    return rect().height() >= int(height);
}

bool ETPhotoFunText::isEmpty() const
{
    return (document()->isEmpty() || showsPlaceholder()) && !myBackgroundColor.isValid();
}

bool ETPhotoFunText::showsPlaceholder() const
{
    return !myPlaceholderText.isEmpty() && document()->toPlainText() == myPlaceholderText;
}

qreal ETPhotoFunText::documentMargin() const
{
    return document()->rootFrame()->frameFormat().margin();
}

void ETPhotoFunText::setDocumentMargin(qreal margin)
{
    if (myDocumentPending) {
        // A document built ahead with another margin is of no use any more.
        if (margin != myStoredMargin)
            ETTextDocumentBuilder::drop(std::exchange(myTicket, nullptr));
        myStoredMargin = margin;
        return;
    }
    // The document keeps its margin apart from its root frame's format;
    // both say the same.
    QTextCursor block(myDocument.get());
    block.beginEditBlock();
    QTextFrameFormat format = myDocument->rootFrame()->frameFormat();
    format.setMargin(margin);
    myDocument->rootFrame()->setFrameFormat(format);
    myDocument->setDocumentMargin(margin);
    block.endEditBlock();
    emitContentChanged();
}

QString ETPhotoFunText::toHtml() const
{
    return document()->toHtml();
}

QString ETPhotoFunText::htmlAsShown() const
{
    const QTextDocument* shown = document();
    // The toolkit's HTML names only a paragraph's own alignment, and never
    // flush left. A paragraph without one shows the text's default (the
    // alignment the text tools showed when the text was made): written as
    // that alignment, so that the text reads back as it showed.
    const Qt::Alignment fallback = shown->defaultTextOption().alignment()
        & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
    bool followsDefault = false;
    for (QTextBlock block = shown->begin(); block.isValid() && !followsDefault; block = block.next())
        followsDefault = !block.blockFormat().hasProperty(QTextFormat::BlockAlignment);
    if (!fallback || !followsDefault)
        return shown->toHtml();
    const std::unique_ptr<QTextDocument> copy(shown->clone());
    QTextBlockFormat aligned;
    aligned.setAlignment(fallback);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
            QTextCursor(block).mergeBlockFormat(aligned);
    }
    return copy->toHtml();
}

void ETPhotoFunText::setHtml(const QString& html)
{
    buildDocument();
    // One edit block: the document is laid out (and tells its content
    // changed) once, with its letters already in their final formats.
    QTextCursor block(myDocument.get());
    block.beginEditBlock();
    // Texts beyond the import bounds keep their plain text (their callers
    // tell the user); none reaches the toolkit's import.
    myDocument->setHtml(ETHtmlImportLimits::boundedHtml(html));
    makeOldBoldBold(myDocument.get());
    applyOutline();
    block.endEditBlock();
    emitContentChanged();
}

QString ETPhotoFunText::toPlainText() const
{
    return document()->toPlainText();
}

void ETPhotoFunText::makeOldBoldBold(QTextDocument* document)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int weight = fragment.charFormat().fontWeight();
            if (weight < QFont::DemiBold || weight >= QFont::Bold)
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(bold);
        }
    }
}

void ETPhotoFunText::setOutline(const ETTextOutline& outline)
{
    myOutline = outline;
    applyOutline();
}

void ETPhotoFunText::applyOutline()
{
    // A text still waiting for its document takes the outline when it is built.
    if (myDocumentPending)
        return;
    applyOutline(myDocument.get(), myOutline);
}

void ETPhotoFunText::applyOutline(QTextDocument* document, const ETTextOutline& outline)
{
    // Off: a transparent pen of width 0 as always, but with no line style.
    // The toolkit draws letters with a styled outline pen as filled paths
    // and then leaves out underline colours and the wavy spelling marks.
    QPen pen(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern), 0, Qt::NoPen);
    if (outline.isEnabled()) {
        pen.setStyle(Qt::SolidLine);
        pen.setColor(outline.color());
        pen.setWidth(outline.width());
    }
    QTextCharFormat format;
    format.setTextOutline(pen);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
}

void ETPhotoFunText::setBackgroundColor(const QColor& colour)
{
    myBackgroundColor = colour;
    emitContentChanged();
}

void ETPhotoFunText::setTextSizeRange(int minimum, int maximum)
{
    myMinimumTextSize = minimum;
    myMaximumTextSize = maximum;
}

QPair<int, int> ETPhotoFunText::combinedTextSizeRange(const QList<ETPhotoFunText*>& texts)
{
    QPair<int, int> range(0, 1000);
    for (const ETPhotoFunText* text : texts) {
        if (!text)
            continue;
        const QPair<int, int> own = text->textSizeRange();
        if (own.first != -1)
            range.first = qMax(range.first, own.first);
        if (own.second != -1)
            range.second = qMin(range.second, own.second);
    }
    return range;
}

void ETPhotoFunText::mergeWholeText(const QTextCharFormat& change)
{
    buildDocument();
    QTextCursor cursor(myDocument.get());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextCharFormat format = cursor.blockCharFormat();
    format.merge(change);
    cursor.mergeCharFormat(format);
    cursor.mergeBlockCharFormat(format);
    cursor.endEditBlock();
    // The item's cursor goes to the end of the text, where typing goes on in
    // the new format; the whole text is not left highlighted.
    cursor.clearSelection();
    if (ETTextAreaView* view = textView())
        view->setTextCursor(cursor);
}

void ETPhotoFunText::changeWholeText(const QTextCharFormat& change, const std::function<void(QFont&)>& adjustFont)
{
    buildDocument();
    mergeWholeText(change);
    QFont font = myDocument->defaultFont();
    adjustFont(font);
    myDocument->setDefaultFont(font);
    emitContentChanged();
}

void ETPhotoFunText::setWholeTextPointSize(int size)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    changeWholeText(format, [size](QFont& font) { font.setPointSize(size); });
}

void ETPhotoFunText::setWholeTextFamily(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    changeWholeText(format, [&family](QFont& font) { font.setFamilies(QStringList{family}); });
}

void ETPhotoFunText::setWholeTextBold(bool on)
{
    const QFont::Weight weight = on ? QFont::Bold : QFont::Normal;
    QTextCharFormat format;
    format.setFontWeight(weight);
    changeWholeText(format, [weight](QFont& font) { font.setWeight(weight); });
}

void ETPhotoFunText::setWholeTextItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    changeWholeText(format, [on](QFont& font) { font.setItalic(on); });
}

void ETPhotoFunText::setWholeTextUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    changeWholeText(format, [on](QFont& font) { font.setUnderline(on); });
}

void ETPhotoFunText::setWholeTextColor(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(QBrush(colour, Qt::SolidPattern));
    mergeWholeText(format);
}

void ETPhotoFunText::setWholeTextBackground(const QColor& colour)
{
    QTextCharFormat format;
    format.setBackground(colour.isValid() ? QBrush(colour, Qt::SolidPattern) : QBrush(Qt::NoBrush));
    mergeWholeText(format);
}

void ETPhotoFunText::setWholeTextAlignment(Qt::Alignment alignment)
{
    buildDocument();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    QTextCursor cursor(myDocument.get());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void ETPhotoFunText::setDefaultFont(QFont font)
{
    buildDocument();
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor cursor(myDocument.get());
    cursor.setCharFormat(format);
    if (ETTextAreaView* view = textView())
        view->setTextCursor(cursor);
    myDocument->setDefaultFont(font);
    emitContentChanged();
}

QString ETPhotoFunText::scaleFontSizes(const QString& html)
{
    static const QRegularExpression pattern(QStringLiteral("font-size:([0-9]{1,3})pt"));
    QString result = html;
    qsizetype from = 0;
    qsizetype lastStart = -1;
    while (true) {
        const QRegularExpressionMatch match = pattern.match(result, from);
        if (!match.hasMatch() || match.capturedStart() <= lastStart)
            break;
        const int size = match.captured(1).toInt();
        const QString replacement = QStringLiteral("font-size:%1pt").arg(int(std::trunc(size * 2.65)));
        result.replace(match.capturedStart(), match.capturedLength(), replacement);
        lastStart = match.capturedStart();
        from = lastStart + 1;
    }
    return result;
}

void ETPhotoFunText::contentChanged()
{
    if (myDocumentPending)
        return;
    const int areaHeight = rect().height();
    const int documentHeight = int(myDocument->size().height());
    if (areaHeight < documentHeight && isResizable()) {
        QRect grown = rect();
        grown.setHeight(grown.height() + documentHeight - areaHeight);
        ETPhotoFunPosition newPosition = position();
        newPosition.setRect(grown);
        setPosition(newPosition, QSize(-1, -1));
    } else if (myItem) {
        myItem->setAreaToolTip(QString());
    }
}

void ETPhotoFunText::toggleTextBold(bool on, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->textBold(on, wholeArea);
}

void ETPhotoFunText::toggleTextItalics(bool on, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->textItalics(on, wholeArea);
}

void ETPhotoFunText::toggleTextUnderlined(bool on, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->textUnderlined(on, wholeArea);
}

void ETPhotoFunText::setTextAlignment(Qt::AlignmentFlag alignment, bool wholeArea)
{
    // Blocks align only horizontally; a vertical part is the area's own.
    if (Qt::Alignment(alignment) & Qt::AlignVertical_Mask)
        setVerticallyCentered(Qt::Alignment(alignment) & Qt::AlignVCenter);
    if (ETTextAreaView* view = textView())
        view->setAlignment(alignment, wholeArea);
}

void ETPhotoFunText::setVerticallyCentered(bool on)
{
    if (on == myVerticallyCentered)
        return;
    myVerticallyCentered = on;
    emitContentChanged();
}

void ETPhotoFunText::setTextMargin(qreal width, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->setTextMargin(width, wholeArea);
}

void ETPhotoFunText::setTextFamily(QString family, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->setTextFamily(family, wholeArea);
}

void ETPhotoFunText::setTextSize(uint size, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->setTextSize(size, wholeArea);
}

void ETPhotoFunText::setTextColor(QColor colour, bool wholeArea)
{
    if (ETTextAreaView* view = textView())
        view->setColor(colour, wholeArea);
}

void ETPhotoFunText::setTextBGColor(QColor colour)
{
    if (ETTextAreaView* view = textView())
        view->setBGColor(colour, false);
}

void ETPhotoFunText::spellCheckArea()
{
    if (ETTextAreaView* view = textView())
        view->spellCheckArea();
}

ETMementoArea* ETPhotoFunText::createMemento()
{
    auto* memento = new ETMementoText(this, position(), page(), isResizable() ? 1 : 0, toHtml(), QFont(),
                                      QColor(Qt::red), QString(), myIsSpineText);
    memento->setBackgroundColor(myBackgroundColor);
    memento->setTextSizeRange(myMinimumTextSize, myMaximumTextSize);
    memento->setTextMargin(textView() ? textView()->textMargin() : -1.0);
    memento->setVerticallyCentered(myVerticallyCentered);
    memento->setLeftAlignedBlocks(leftAlignedBlocks(document()));
    memento->setOutline(myOutline);
    fillMemento(memento);
    return memento;
}

QList<int> ETPhotoFunText::leftAlignedBlocks(const QTextDocument* document)
{
    QList<int> blocks;
    if (!document)
        return blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BlockAlignment) && (format.alignment() & Qt::AlignLeft))
            blocks.append(block.blockNumber());
    }
    return blocks;
}

void ETPhotoFunText::alignBlocksLeft(QTextDocument* document, const QList<int>& blocks)
{
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    for (int number : blocks) {
        const QTextBlock block = document->findBlockByNumber(number);
        if (!block.isValid() || block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
            continue;
        QTextCursor(block).mergeBlockFormat(left);
    }
}

void ETPhotoFunText::setMemento(const ETMementoArea* memento)
{
    if (!memento)
        return;
    // Built first: a read text would otherwise grow its restored area when it is built.
    buildDocument();
    ETPhotoFunAbstractTextArea::setMemento(memento);
    const auto* textMemento = dynamic_cast<const ETMementoText*>(memento);
    if (!textMemento)
        return;
    myDocument->setHtml(textMemento->html());
    alignBlocksLeft(myDocument.get(), textMemento->leftAlignedBlocks());
    myIsSpineText = textMemento->isSpineText();
    myBackgroundColor = textMemento->backgroundColor();
    myMinimumTextSize = textMemento->minimumTextSize();
    myMaximumTextSize = textMemento->maximumTextSize();
    myVerticallyCentered = textMemento->isVerticallyCentered();
    // The HTML brought the letters' pen back; the outline the text saves
    // and prints has to say the same.
    myOutline = textMemento->outline();
    // Only a changed margin is set: setting it lays the text out again, which
    // would grow a frame whose restored size is tighter than its text.
    ETTextAreaView* view = textView();
    if (view && textMemento->textMargin() >= 0 && view->textMargin() != textMemento->textMargin())
        view->setTextMargin(textMemento->textMargin(), true);
}
