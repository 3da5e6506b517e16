#include "ETGraphicsItemText.h"

#include "ETActionRegistry.h"
#include "ETCanvasEditorAccess.h"
#include "ETConfigEditor.h"
#include "ETConfigMemory.h"
#include "ETEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETProgressDialogController.h"
#include "ETRenderFlags.h"
#include "ETSpellChecker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QThread>
#include <QAbstractTextDocumentLayout>

#include <algorithm>

namespace {

// Action types of the editor's text commands.
enum TextAction {
    CopyAction = 3,
    UndoAction = 5,
    RedoAction = 6,
    AlignLeftAction = 13,
    AlignRightAction = 14,
    JustifyAction = 15,
    CentreAction = 16,
    BoldAction = 17,
    ItalicAction = 18,
    UnderlineAction = 19,
    ZoomInAction = 31,
};

ETGraphicsItemText::ProgressReporter progressReporter;

// How long (ms) the whole-text check runs before its progress window opens:
// a text of a page is checked in far less, and a window coming and going
// at every click into a text would take the keyboard from it.
constexpr int ProgressWindowDelay = 1000;
int progressWindowDelay = ProgressWindowDelay;

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool actionChecked(int type)
{
    QAction* action = ETActionRegistry::instance()->getAction(type);
    return action && action->isChecked();
}

bool spellCheckingOn()
{
    return ETConfigEditor::instance()->spellChecker();
}

// The spell checker keeps the words ignored for a document under a tag of that document.
int documentTag(const QTextDocument* document)
{
    return static_cast<int>(reinterpret_cast<quintptr>(document) & 0x7fffffff);
}

} // namespace

ETGraphicsItemText::ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), myArea(area)
{
    setEnabled(true);
    if (onGuiThread())
        myTextColor = ETCanvasEditorAccess::instance()->currentTextColor();
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    applyEditorDefaults();
    mySpellCheckPending = false;
    // A read text gives its document when it is built.
    if (!waitsForDocument())
        takeDocument();
    else
        updateBoundingRect();
}

void ETGraphicsItemText::takeDocument()
{
    if (ETPhotoFunText* text = textArea()) {
        setDocument(text->document());
        setTextWidth(text->position().rect().width());
    }
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(myBlockFormat.alignment());
    document()->setDefaultTextOption(option);
    updateBoundingRect();
}

bool ETGraphicsItemText::waitsForDocument() const
{
    const ETPhotoFunText* text = textArea();
    return text && !text->hasDocument();
}

void ETGraphicsItemText::needDocument() const
{
    if (ETPhotoFunText* text = textArea())
        text->buildDocument();
}

namespace {

// While the toolkit handles a mouse event of a vertically centred text, the
// event's points are moved up by the text's shift, into the coordinates of
// the document as it is laid out; they are put back afterwards.
class DocumentMousePoints
{
public:
    DocumentMousePoints(QGraphicsSceneMouseEvent* event, double shift) : myEvent(event), myShift(0, shift)
    {
        if (myShift.isNull())
            return;
        myEvent->setPos(myEvent->pos() - myShift);
        myEvent->setLastPos(myEvent->lastPos() - myShift);
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            myEvent->setButtonDownPos(button, myEvent->buttonDownPos(button) - myShift);
    }
    ~DocumentMousePoints()
    {
        if (myShift.isNull())
            return;
        myEvent->setPos(myEvent->pos() + myShift);
        myEvent->setLastPos(myEvent->lastPos() + myShift);
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            myEvent->setButtonDownPos(button, myEvent->buttonDownPos(button) + myShift);
    }
    DocumentMousePoints(const DocumentMousePoints&) = delete;
    DocumentMousePoints& operator=(const DocumentMousePoints&) = delete;

private:
    QGraphicsSceneMouseEvent* myEvent;
    QPointF myShift;
};

// The same for a drag over the text and its drop.
class DocumentDropPoint
{
public:
    DocumentDropPoint(QGraphicsSceneDragDropEvent* event, double shift) : myEvent(event), myShift(0, shift)
    {
        myEvent->setPos(myEvent->pos() - myShift);
    }
    ~DocumentDropPoint() { myEvent->setPos(myEvent->pos() + myShift); }
    DocumentDropPoint(const DocumentDropPoint&) = delete;
    DocumentDropPoint& operator=(const DocumentDropPoint&) = delete;

private:
    QGraphicsSceneDragDropEvent* myEvent;
    QPointF myShift;
};

} // namespace

bool ETGraphicsItemText::sceneEvent(QEvent* event)
{
    needDocument();
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick: {
        DocumentMousePoints points(static_cast<QGraphicsSceneMouseEvent*>(event), documentShift());
        return QGraphicsTextItem::sceneEvent(event);
    }
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDrop: {
        DocumentDropPoint point(static_cast<QGraphicsSceneDragDropEvent*>(event), documentShift());
        return QGraphicsTextItem::sceneEvent(event);
    }
    default:
        return QGraphicsTextItem::sceneEvent(event);
    }
}

QVariant ETGraphicsItemText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    needDocument();
    return QGraphicsTextItem::inputMethodQuery(query);
}

void ETGraphicsItemText::applyEditorDefaults()
{
    // Off the GUI thread (order documents) neither the controller nor the
    // actions may be reached.
    if (!onGuiThread()) {
        myPlaceholderFont.setFamily(QGuiApplication::font().family());
        myPlaceholderFont.setPointSize(72);
        myBlockFormat.setAlignment(Qt::AlignLeft);
        return;
    }
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    myPlaceholderFont.setFamily(editor->fontFamily());
    myPlaceholderFont.setWeight(actionChecked(BoldAction) ? QFont::Bold : QFont::Normal);
    myPlaceholderFont.setItalic(actionChecked(ItalicAction));
    myPlaceholderFont.setUnderline(actionChecked(UnderlineAction));
    myPlaceholderFont.setPointSize(72);
    myBlockFormat = editor->currentBlockFormat();
    const std::pair<int, Qt::Alignment> choices[] = {{CentreAction, Qt::AlignHCenter},
                                                     {AlignLeftAction, Qt::AlignLeft},
                                                     {AlignRightAction, Qt::AlignRight},
                                                     {JustifyAction, Qt::AlignJustify}};
    for (const auto& [action, alignment] : choices) {
        if (actionChecked(action))
            myBlockFormat.setAlignment(alignment);
    }
    myTextColor = editor->currentTextColor();
}

ETPhotoFunText* ETGraphicsItemText::textArea() const
{
    return dynamic_cast<ETPhotoFunText*>(myArea);
}

ETPhotoFunArea* ETGraphicsItemText::area() const
{
    return myArea;
}

QPainterPath ETGraphicsItemText::shape() const
{
    QPainterPath path;
    path.addRect(myBoundingRect);
    return path;
}

void ETGraphicsItemText::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const int flags = ETRenderFlags::of(painter);
    if (!ETRenderFlags::has(flags, ETRenderFlags::Content))
        return;
    needDocument();
    ETPhotoFunText* text = textArea();
    if ((flags & 0x40000) && text && text->toPlainText() == tr("-- Ihr Text --"))
        return;
    painter->save();
    if (myArea) {
        ETPhotoFunPage* page = myArea->position().toFirstBuddyCoordinates().page();
        if (ETFotoBookPageBundle* spread = page ? page->buddies() : nullptr)
            clipToBundle(this, painter, spread, !ETRenderFlags::has(flags, ETRenderFlags::WithBleed));
    }
    const QColor background = text ? text->backgroundColor() : QColor();
    const bool visibleBackground = background.isValid() && background.alpha() != 0;
    if (document()->isEmpty() && ETRenderFlags::has(flags, ETRenderFlags::EmptyPlaceholders)) {
        painter->setFont(myPlaceholderFont);
        painter->fillRect(myBoundingRect, visibleBackground ? background : QColor(196, 196, 196, 196));
        const QPen oldPen = painter->pen();
        painter->setPen(myTextColor.isValid() ? myTextColor : QColor(Qt::black));
        painter->drawText(myBoundingRect, Qt::AlignCenter, tr("- Ihr Text -"));
        painter->setPen(oldPen);
    } else if (visibleBackground) {
        painter->fillRect(myBoundingRect, background);
    }
    // A layout's sample text shows in the editor only: pages rendered
    // without placeholders (orders, preview) keep its box blank.
    if (text && !ETRenderFlags::has(flags, ETRenderFlags::EmptyPlaceholders) && text->showsPlaceholder()) {
        painter->restore();
        return;
    }

    // The toolkit draws no selection frame around the text.
    QStyleOptionGraphicsItem plain = option ? *option : QStyleOptionGraphicsItem();
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    painter->save();
    painter->translate(0, documentShift());
    QGraphicsTextItem::paint(painter, &plain, widget);
    painter->restore();

    if (text && !text->isAcceptable() && !ETRenderFlags::has(flags, ETRenderFlags::NoQualityWarning)) {
        const QPixmap warning = qualityWarningPixmap(500);
        const double side = std::min(myBoundingRect.width() / 2.5, myBoundingRect.height() / 2.5);
        QRectF square(0, 0, side, side);
        square.moveCenter(myBoundingRect.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, ETConfigMemory::instance()->useAntiAliasing() != 0);
        painter->drawPixmap(square, warning, QRectF(warning.rect()));
    }
    painter->restore();
}

void ETGraphicsItemText::updateBoundingRect()
{
    prepareGeometryChange();
    const QSize s = size();
    // A text without its document yet is as wide as its area.
    const double width = waitsForDocument() ? -1.0 : document()->textWidth();
    if (s.width() <= width)
        myBoundingRect = QRectF(0, 0, static_cast<int>(width), s.height());
    else
        myBoundingRect = QRectF(0, 0, s.width(), s.height());
    update(myBoundingRect);
}

void ETGraphicsItemText::updateContent()
{
    ETPhotoFunText* text = textArea();
    if (!myArea)
        return;
    const QRect rect = myArea->position().toFirstBuddyCoordinates().rect();
    mySize = rect.size();
    // A read text takes its width, tooltip and flags when it is built.
    if (waitsForDocument()) {
        updateBoundingRect();
        return;
    }
    // Setting the width lays the whole text out again, even when it is unchanged;
    // content changes lay themselves out.
    if (document()->textWidth() != rect.width())
        document()->setTextWidth(rect.width());
    updateBoundingRect();
    if (text && !text->isAcceptable())
        setToolTip(tr("Das Textfeld ist zu klein, um Ihren Text vollständig aufzunehmen. Bitte vergrößern Sie "
                      "das Textfeld, um den ganzen Text anzuzeigen!"));
    else
        setToolTip(QString());
    // A page number can be selected but not edited.
    if (text && text->isPageNumber())
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ETGraphicsItemText::updatePosition()
{
    if (!myArea)
        return;
    const ETPhotoFunPosition position = myArea->position().toFirstBuddyCoordinates();
    const QRect rect = position.rect();
    const int w = rect.width();
    const int h = rect.height();
    QTransform transform;
    transform.translate(rect.left(), rect.top());
    transform.translate(w / 2, h / 2);
    transform.rotate(position.rotation());
    transform.translate((-w) / 2, (-h) / 2);
    bool changed = false;
    if (transform != this->transform()) {
        setTransform(transform);
        changed = true;
    }
    const qreal z = myArea->position().zPosition();
    if (z != zValue()) {
        setZValue(z);
        changed = true;
    }
    if (!waitsForDocument() && w != document()->size().width() && w != textWidth()) {
        setTextWidth(w);
        changed = true;
    }
    if (changed)
        updateBoundingRect();
}

void ETGraphicsItemText::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemText::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

double ETGraphicsItemText::documentShift() const
{
    const ETPhotoFunText* text = textArea();
    if (!text || !text->isVerticallyCentered())
        return 0.0;
    needDocument();
    return (myBoundingRect.height() - document()->size().height()) * 0.5;
}

int ETGraphicsItemText::documentPositionAt(const QPointF& point) const
{
    needDocument();
    return document()->documentLayout()->hitTest(point - QPointF(0, documentShift()), Qt::FuzzyHit);
}

double ETGraphicsItemText::textMargin() const
{
    needDocument();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    QTextFrame* frame = end.currentFrame();
    return frame ? frame->frameFormat().margin() : 0.0;
}

void ETGraphicsItemText::changeAtCursor(bool wholeArea, const std::function<void(QTextCursor&)>& change)
{
    needDocument();
    QTextCursor cursor = textCursor();
    if (wholeArea) {
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    change(cursor);
    if (wholeArea)
        cursor.clearSelection();
    setTextCursor(cursor);
}

void ETGraphicsItemText::textBold(bool on, bool wholeArea)
{
    changeAtCursor(wholeArea, [on](QTextCursor& cursor) {
        QTextCharFormat format = cursor.charFormat();
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::textItalics(bool on, bool wholeArea)
{
    changeAtCursor(wholeArea, [on](QTextCursor& cursor) {
        QTextCharFormat format = cursor.charFormat();
        format.setFontItalic(on);
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::textUnderlined(bool on, bool wholeArea)
{
    changeAtCursor(wholeArea, [on](QTextCursor& cursor) {
        QTextCharFormat format = cursor.charFormat();
        format.setFontUnderline(on);
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::setAlignment(Qt::Alignment alignment, bool wholeArea)
{
    changeAtCursor(wholeArea, [alignment](QTextCursor& cursor) {
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
    });
}

void ETGraphicsItemText::setTextFamily(QString family, bool wholeArea)
{
    changeAtCursor(wholeArea, [&family](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{family});
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::setTextSize(uint size, bool wholeArea)
{
    changeAtCursor(wholeArea, [size](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setFontPointSize(static_cast<double>(size));
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::setColor(QColor colour, bool wholeArea)
{
    changeAtCursor(wholeArea, [&colour](QTextCursor& cursor) {
        QTextCharFormat format;
        format.setForeground(QBrush(colour, Qt::SolidPattern));
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::setBGColor(QColor colour, bool wholeArea)
{
    changeAtCursor(wholeArea, [&colour](QTextCursor& cursor) {
        QTextCharFormat format = cursor.charFormat();
        format.setBackground(colour.isValid() ? QBrush(colour, Qt::SolidPattern) : QBrush(Qt::NoBrush));
        cursor.mergeCharFormat(format);
    });
}

void ETGraphicsItemText::setTextMargin(qreal width, bool wholeArea)
{
    needDocument();
    QTextDocument* doc = document();
    changeAtCursor(wholeArea, [width, doc](QTextCursor& cursor) {
        QTextFrameFormat format;
        format.setMargin(width);
        if (QTextFrame* frame = cursor.currentFrame()) {
            frame->setFrameFormat(format);
            // The root frame's margin is the document's margin, which the
            // document keeps apart from the frame format.
            if (frame == doc->rootFrame())
                doc->setDocumentMargin(width);
        } else {
            cursor.insertFrame(format);
        }
    });
}

void ETGraphicsItemText::clearTextSelection()
{
    // A text not built yet has nothing selected.
    if (waitsForDocument())
        return;
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const QTextCharFormat format = cursor.charFormat();
    cursor.clearSelection();
    cursor.mergeCharFormat(format);
    setTextCursor(cursor);
}

void ETGraphicsItemText::selectAll()
{
    needDocument();
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ETGraphicsItemText::insertHtml(const QString& html)
{
    needDocument();
    QTextCursor cursor = textCursor();
    cursor.insertHtml(html);
    setTextCursor(cursor);
    mySpellCheckPending = true;
    if (spellCheckingOn()) {
        spellCheckArea();
        mySpellCheckPending = false;
    }
    if (myArea)
        myArea->emitContentChanged();
}

// ---- spelling

QTextCharFormat ETGraphicsItemText::cleanedFormat(const QTextCharFormat& format)
{
    QTextCharFormat cleaned = format;
    cleaned.setUnderlineColor(format.foreground().color());
    if (format.underlineStyle() == QTextCharFormat::WaveUnderline)
        cleaned.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    else if (format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
        cleaned.setUnderlineStyle(QTextCharFormat::NoUnderline);
    return cleaned;
}

void ETGraphicsItemText::markWord(QTextCursor& word)
{
    QTextCharFormat format = word.charFormat();
    const auto style = format.underlineStyle();
    if (style == QTextCharFormat::WaveUnderline || style == QTextCharFormat::SpellCheckUnderline)
        return;
    if (style == QTextCharFormat::SingleUnderline) {
        // A word the user underlined keeps a visible underline: a red wave.
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(Qt::red);
        word.setCharFormat(format);
    } else {
        QTextCharFormat mark;
        mark.setUnderlineColor(Qt::red);
        mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        word.mergeCharFormat(mark);
    }
}

bool ETGraphicsItemText::carriesMark(const QTextCursor& word)
{
    const int start = word.selectionStart();
    const int end = word.selectionEnd();
    for (QTextBlock block = word.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const auto style = fragment.charFormat().underlineStyle();
            if (style == QTextCharFormat::WaveUnderline || style == QTextCharFormat::SpellCheckUnderline)
                return true;
        }
    }
    return false;
}

void ETGraphicsItemText::unmarkWord(QTextCursor& word)
{
    // A word without a mark is left alone: a format set again for nothing
    // would be a step of the text's own history, which Ctrl+Z would take
    // back in place of the typing.
    if (!carriesMark(word))
        return;
    word.setCharFormat(cleanedFormat(word.charFormat()));
}

bool ETGraphicsItemText::checkWord(QTextCursor& word)
{
    const QString selected = word.selectedText().trimmed();
    if (selected.isEmpty())
        return true;
    ETSpellChecker* checker = ETSpellChecker::instance();
    const bool correct = !checker || checker->isCorrect(selected, documentTag(document()));
    if (correct)
        unmarkWord(word);
    else
        markWord(word);
    return correct;
}

void ETGraphicsItemText::setProgressReporterForTesting(ProgressReporter reporter)
{
    progressReporter = std::move(reporter);
}

void ETGraphicsItemText::setProgressWindowDelayForTesting(int milliseconds)
{
    progressWindowDelay = milliseconds < 0 ? ProgressWindowDelay : milliseconds;
}

void ETGraphicsItemText::spellCheckArea()
{
    needDocument();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    const int n = all.selectionEnd() - all.selectionStart();
    const int step = n / 100 >= 2 ? n / 100 : 1;
    QTextCursor cursor(document());
    int last = 0;
    // The window of the check, with its cancel button; it opens once the
    // check takes long enough to be waited for.
    ETProgressDialogController progress;
    QElapsedTimer running;
    running.start();
    // Processing events may delete the item (and its area's document).
    QPointer<QGraphicsTextItem> alive(this);
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        checkWord(cursor);
        const int before = cursor.position();
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor);
        if (cursor.position() == before && !cursor.atEnd())
            cursor.movePosition(QTextCursor::NextCharacter);
        const int pos = cursor.position();
        if (!progressReporter && !progress.dialog() && running.elapsed() >= progressWindowDelay) {
            myCheckWindowOpen = true;
            progress.start(tr("Rechtschreibprüfung"), n, pos);
            if (!alive)
                return;
        }
        if (pos / step > last) {
            bool goOn = true;
            if (progressReporter) {
                goOn = progressReporter(pos, n);
            } else {
                progress.setProgress(pos);
                // Lets pending events run (the window's too).
                goOn = !progress.wasCanceled();
            }
            if (!alive)
                return;
            last = pos / step;
            if (!goOn)
                break;
        }
    }
    if (progress.dialog()) {
        progress.setProgress(n);
        progress.finish(0);
    }
    myCheckWindowOpen = false;
}

void ETGraphicsItemText::spellCheckAroundCursor()
{
    needDocument();
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::MoveAnchor, 2);
    for (int i = 0; i < 4 && !cursor.atEnd(); ++i) {
        cursor.movePosition(QTextCursor::StartOfWord);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        checkWord(cursor);
        cursor.clearSelection();
        cursor.movePosition(QTextCursor::NextWord);
    }
}

void ETGraphicsItemText::clearSpellMarks()
{
    needDocument();
    QTextCursor cursor(document());
    // Only marked letters change: a text without marks keeps its history as
    // it is.
    cursor.beginEditBlock();
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        if (carriesMark(cursor))
            cursor.mergeCharFormat(cleanedFormat(cursor.charFormat()));
        cursor.clearSelection();
    }
    cursor.endEditBlock();
}

QList<ETGraphicsItemText::SpellMenuEntry> ETGraphicsItemText::spellMenuEntries(const QString& word,
                                                                                const QStringList& suggestions)
{
    QList<SpellMenuEntry> entries;
    for (const QString& suggestion : suggestions)
        entries.append({SpellMenuEntry::Suggestion, suggestion});
    if (!suggestions.isEmpty())
        entries.append({SpellMenuEntry::Separator, QString()});
    entries.append({SpellMenuEntry::Learn, tr("\"%1\" hinzufügen...").arg(word)});
    entries.append({SpellMenuEntry::Ignore, tr("\"%1\" ignorieren...").arg(word)});
    return entries;
}

void ETGraphicsItemText::applySpellMenuChoice(const SpellMenuEntry* choice, QTextCursor word,
                                              const QTextCharFormat& format)
{
    needDocument();
    if (!choice)
        return;
    ETSpellChecker* checker = ETSpellChecker::instance();
    switch (choice->kind) {
    case SpellMenuEntry::Suggestion:
        if (!choice->text.isEmpty())
            word.insertText(choice->text, format);
        break;
    case SpellMenuEntry::Learn:
        if (checker)
            checker->learnWord(word.selectedText());
        unmarkWord(word);
        break;
    case SpellMenuEntry::Ignore:
        if (checker)
            checker->ignoreWord(word.selectedText(), documentTag(document()));
        unmarkWord(word);
        break;
    case SpellMenuEntry::Separator:
        break;
    }
}

void ETGraphicsItemText::showContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    needDocument();
    QWidget* widget = event ? event->widget() : nullptr;
    const int position = event ? documentPositionAt(event->pos()) : -1;
    if (position >= 0 && spellCheckingOn()) {
        QTextCursor word(document());
        word.setPosition(position);
        word.movePosition(QTextCursor::StartOfWord);
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        const QString text = word.selectedText();
        const QTextCharFormat format = cleanedFormat(word.charFormat());
        ETSpellChecker* checker = ETSpellChecker::instance();
        if (!text.isEmpty() && checker && !checker->isCorrect(text, documentTag(document()))) {
            mySpellMenuOpen = true;
            const QList<SpellMenuEntry> entries = spellMenuEntries(text, checker->guesses(text));
            QMenu menu(widget);
            QList<QAction*> actions;
            for (const SpellMenuEntry& entry : entries)
                actions.append(entry.kind == SpellMenuEntry::Separator ? menu.addSeparator()
                                                                       : menu.addAction(entry.text));
            QPointer<QGraphicsTextItem> alive(this);
            QAction* chosen = menu.exec(event->screenPos());
            if (!alive)
                return;
            const qsizetype index = actions.indexOf(chosen);
            applySpellMenuChoice(index >= 0 ? &entries.at(index) : nullptr, word, format);
            mySpellMenuOpen = false;
            event->accept();
            return;
        }
    }
    myEditorMenuOpen = true;
    ETCanvasEditorAccess::instance()->showContextMenu(widget);
    myEditorMenuOpen = false;
}

// ---- editing

void ETGraphicsItemText::showCursorFormat()
{
    const QTextCursor cursor = textCursor();
    ETCanvasEditorAccess::instance()->updateTextControls(cursor.charFormat().font(), cursor.blockFormat().alignment(),
                                                         cursor.charFormat().foreground().color());
}

void ETGraphicsItemText::typeInEditorSize()
{
    ETPhotoFunText* text = textArea();
    if (!text || text->isPageNumber() || !document()->isEmpty() || !onGuiThread())
        return;
    const std::optional<ETEditorTextDefaults> defaults = ETEditorAccess::instance()->textDefaults();
    if (!defaults || defaults->fontSize <= 0)
        return;
    QTextCursor cursor = textCursor();
    QTextCharFormat format;
    format.setFontPointSize(defaults->fontSize);
    cursor.mergeCharFormat(format);
    setTextCursor(cursor);
    QFont font = cursor.charFormat().font();
    font.setPointSize(defaults->fontSize);
    ETCanvasEditorAccess::instance()->updateTextControls(font, cursor.blockFormat().alignment(),
                                                         cursor.charFormat().foreground().color());
}

void ETGraphicsItemText::setEditingInteraction(bool keyboard)
{
    ETPhotoFunText* text = textArea();
    const bool readOnly = text && text->isPageNumber();
    if (readOnly)
        setTextInteractionFlags(keyboard ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                         : Qt::TextSelectableByMouse);
    else
        setTextInteractionFlags(Qt::TextEditorInteraction);
}

void ETGraphicsItemText::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!isSelected()) {
            if (scene())
                scene()->clearSelection();
            setSelected(true);
            setEditingInteraction(true);
        }
        event->accept();
        return;
    }
    // Without text interaction (a text left earlier) the toolkit only
    // selects the item, and the item is not focusable then: the scene gave
    // the keyboard to nobody on this press.
    const bool placesCursor = textInteractionFlags() != Qt::NoTextInteraction;
    {
        DocumentMousePoints points(event, documentShift());
        QGraphicsTextItem::mousePressEvent(event);
    }
    setSelected(true);
    setEditingInteraction(false);
    // One click takes the keyboard, with the cursor where the user clicked;
    // undo and redo go to the text as the focus comes in. The scene gives a
    // clicked text the keyboard before the press reaches it, so the toolkit
    // placed no cursor whenever the text had no interaction at the press.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!placesCursor && hasFocus()) {
        const int position = documentPositionAt(event->pos());
        if (position >= 0) {
            QTextCursor cursor = textCursor();
            cursor.setPosition(position);
            setTextCursor(cursor);
        }
    }
    if (!(event->modifiers() & Qt::ShiftModifier))
        takeFormatOfClickedText();
    if (!document()->isEmpty())
        showCursorFormat();
}

void ETGraphicsItemText::selectUntouchedSample()
{
    // A layout's sample text ("Titel") stands in for the user's words: what
    // he writes into it takes its place, in its format, instead of joining it.
    ETPhotoFunText* text = textArea();
    if (!text || text->isPageNumber() || !text->showsPlaceholder())
        return;
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    setTextCursor(cursor);
}

void ETGraphicsItemText::takeFormatOfClickedText()
{
    const QTextCursor cursor = textCursor();
    // An empty text has no format of its own: it keeps what it was given
    // for its first letters.
    if (cursor.hasSelection() || document()->isEmpty())
        return;
    // A cursor new at the same place carries no waiting format: typing there
    // takes the format of the letter before it, or at the start of a line
    // of the letter after it.
    QTextCursor placed(document());
    placed.setPosition(cursor.position());
    setTextCursor(placed);
}

void ETGraphicsItemText::keyPressEvent(QKeyEvent* event)
{
    ETActionRegistry* actions = ETActionRegistry::instance();
    if (event->matches(QKeySequence::Bold) || event->matches(QKeySequence::Italic)
        || event->matches(QKeySequence::Underline)) {
        actions->trigger(event->matches(QKeySequence::Bold)     ? BoldAction
                         : event->matches(QKeySequence::Italic) ? ItalicAction
                                                                : UnderlineAction);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
        // Nothing selected in the text: the text is copied whole, with its
        // frame, as the editor's "Kopieren" copies a clicked text.
        QAction* copy = actions->getAction(CopyAction);
        if (copy && copy->isEnabled())
            copy->trigger();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape ends the typing: the text stays chosen, what was typed
        // becomes a step of the editor's history as when the user clicks away.
        event->accept();
        clearFocus();
        return;
    }
    const bool undoKey = event->matches(QKeySequence::Undo);
    if ((undoKey && !document()->isUndoAvailable()) || (event->matches(QKeySequence::Redo) && !document()->isRedoAvailable())) {
        event->accept();
        takeEditorStep(undoKey);
        return;
    }
    const int key = event->key();
    if (event->modifiers() & Qt::ControlModifier) {
        const QMap<int, int> controlKeys = {{Qt::Key_E, CentreAction}, {Qt::Key_F, BoldAction},
                                            {Qt::Key_J, JustifyAction}, {Qt::Key_K, ItalicAction},
                                            {Qt::Key_L, AlignLeftAction}, {Qt::Key_R, AlignRightAction}};
        if (controlKeys.contains(key)) {
            actions->trigger(controlKeys.value(key));
            event->accept();
        } else if (key == Qt::Key_V) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                insertFromMimeData(clipboard->mimeData());
            event->accept();
        } else {
            QGraphicsTextItem::keyPressEvent(event);
            // Undo, a jump to the start or end, a whole selection: the
            // cursor may stand in a line of another format now.
            if (!document()->isEmpty())
                showCursorFormat();
            else
                typeInEditorSize();
        }
        return;
    }
    const bool wordEnd = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (wordEnd || key == Qt::Key_Delete) {
        if (key == Qt::Key_Delete && document()->isEmpty()) {
            ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
            ETPhotoFunAreaList selected;
            if (myArea)
                selected.append(myArea);
            if (editor->areasAllow(selected, 4)) {
                editor->clearOrDeleteAreas();
                // The area and this item may be gone now.
                event->accept();
                return;
            }
        }
        mySpellCheckPending = true;
        // The letters typed next carry no mark; a format without one stays
        // as it is, so that they join the letters before them.
        const auto style = textCursor().charFormat().underlineStyle();
        if (!document()->isEmpty() && spellCheckingOn()
            && (style == QTextCharFormat::WaveUnderline || style == QTextCharFormat::SpellCheckUnderline)) {
            QTextCursor cursor = textCursor();
            cursor.setCharFormat(cleanedFormat(cursor.charFormat()));
            setTextCursor(cursor);
        }
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        selectUntouchedSample();
        typeInEditorSize();
    }
    QGraphicsTextItem::keyPressEvent(event);
    if (!document()->isEmpty()) {
        if ((wordEnd || key == Qt::Key_Tab) && spellCheckingOn())
            spellCheckAroundCursor();
        else
            showCursorFormat();
    } else {
        typeInEditorSize();
    }
    mySpellCheckPending = true;
}

void ETGraphicsItemText::insertFromMimeData(const QMimeData* data)
{
    needDocument();
    if (!data)
        return;
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    QTextDocumentFragment fragment;
    if (data->hasFormat(QStringLiteral("application/x-qrichtext"))) {
        const QString html = QString::fromUtf8(data->data(QStringLiteral("application/x-qrichtext"))).simplified();
        fragment = QTextDocumentFragment::fromHtml(editor->cleanPastedHtml(html), document());
    } else if (data->hasHtml()) {
        fragment = QTextDocumentFragment::fromHtml(editor->cleanPastedHtml(data->html().simplified()), document());
    } else if (data->hasText()) {
        fragment = QTextDocumentFragment::fromPlainText(data->text().simplified());
    } else {
        return;
    }
    mySpellCheckPending = true;
    selectUntouchedSample();
    QTextCursor cursor = textCursor();
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    if (spellCheckingOn()) {
        spellCheckArea();
        mySpellCheckPending = false;
    }
}

void ETGraphicsItemText::connectUndoRedo(bool toDocument)
{
    needDocument();
    ETActionRegistry* actions = ETActionRegistry::instance();
    QAction* undo = actions->getAction(UndoAction);
    QAction* redo = actions->getAction(RedoAction);
    if (!undo || !redo)
        return;
    QObject::disconnect(undo, nullptr, nullptr, nullptr);
    QObject::disconnect(redo, nullptr, nullptr, nullptr);
    QTextDocument* doc = document();
    // The editor's access is asked when the action is triggered: the one
    // installed then takes the command.
    if (toDocument) {
        connect(undo, &QAction::triggered, this, [this] { undoOrRedo(true); });
        connect(redo, &QAction::triggered, this, [this] { undoOrRedo(false); });
        // With nothing of the text's own to take back, the editor's step
        // before the typing (the text's paste, say) is there to take back.
        auto showState = [this, undo, redo] {
            ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
            undo->setEnabled(document()->isUndoAvailable() || editor->canUndo());
            redo->setEnabled(document()->isRedoAvailable() || editor->canRedo());
        };
        connect(doc, &QTextDocument::undoAvailable, this, showState);
        connect(doc, &QTextDocument::redoAvailable, this, showState);
        showState();
    } else {
        disconnect(doc, &QTextDocument::undoAvailable, nullptr, nullptr);
        disconnect(doc, &QTextDocument::redoAvailable, nullptr, nullptr);
        connect(undo, &QAction::triggered, undo, [] { ETCanvasEditorAccess::instance()->undo(); });
        connect(redo, &QAction::triggered, redo, [] { ETCanvasEditorAccess::instance()->redo(); });
    }
}

void ETGraphicsItemText::undoOrRedo(bool undo)
{
    QTextDocument* doc = document();
    if (undo ? !doc->isUndoAvailable() : !doc->isRedoAvailable()) {
        takeEditorStep(undo);
        return;
    }
    if (undo)
        doc->undo();
    else
        doc->redo();
    // The text tools show the format at the cursor, not the undone one.
    showCursorFormat();
}

void ETGraphicsItemText::takeEditorStep(bool undo)
{
    // What was typed becomes its own step first, as when the keyboard goes
    // to the menu. The step may take this text away (its paste or its
    // making): it runs once the event that asked for it is done with the item.
    QPointer<ETGraphicsItemText> alive(this);
    QMetaObject::invokeMethod(
        this,
        [alive, undo] {
            if (!alive)
                return;
            ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
            editor->endTyping(alive->myArea);
            if (undo)
                editor->undo();
            else
                editor->redo();
            // Still typed into: the typing goes on from the state now shown.
            if (alive && alive->hasFocus() && alive->isSelected()) {
                editor->beginTyping(alive->myArea);
                alive->connectUndoRedo(true);
            }
        },
        Qt::QueuedConnection);
}

void ETGraphicsItemText::focusInEvent(QFocusEvent* event)
{
    // A click on a text not chosen yet gives it the keyboard before its press
    // chooses it: the user types into it all the same.
    const bool typedInto = isSelected() || event->reason() == Qt::MouseFocusReason;
    // What the user types from now on is one step of the editor's history
    // (kept before the spell check marks words).
    if (typedInto && onGuiThread())
        ETCanvasEditorAccess::instance()->beginTyping(myArea);
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->disableShortcuts();
    for (int type : {BoldAction, ItalicAction, UnderlineAction})
        actions->setEnabled(type, true);
    ETPhotoFunText* text = textArea();
    if (spellCheckingOn() && event->reason() != Qt::ActiveWindowFocusReason && text && !text->isPageNumber()
        && mySpellCheckPending) {
        spellCheckArea();
        mySpellCheckPending = false;
    }
    // The text's own history starts with this spell of typing: each earlier
    // one is a step of the editor's history already, and the marks of the
    // check above are no step the user took. So the first Ctrl+Z after a
    // paste takes the paste back, not a mark.
    if (typedInto && onGuiThread())
        document()->clearUndoRedoStacks();
    QGraphicsTextItem::focusInEvent(event);
    if (isSelected())
        setEditingInteraction(true);
    if (typedInto)
        connectUndoRedo(true);
}

void ETGraphicsItemText::focusOutEvent(QFocusEvent* event)
{
    ETActionRegistry* actions = ETActionRegistry::instance();
    if (!myEditorMenuOpen) {
        actions->enableShortcuts();
        if (!actions->isMenued(ZoomInAction)) {
            for (int type : {BoldAction, ItalicAction, UnderlineAction})
                actions->setEnabled(type, false);
        }
    }
    // Neither the correction menu nor the check's progress window ends the marks.
    if (spellCheckingOn() && !mySpellMenuOpen && !myCheckWindowOpen)
        clearSpellMarks();
    setTextInteractionFlags(Qt::NoTextInteraction);
    QGraphicsTextItem::focusOutEvent(event);
    if (ETPhotoFunText* text = textArea())
        text->applyOutline();
    if (myArea)
        myArea->emitContentChanged();
    connectUndoRedo(false);
    if (onGuiThread())
        ETCanvasEditorAccess::instance()->endTyping(myArea);
}
