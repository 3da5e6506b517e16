#include "ETGraphicsItemText.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunText.h"
#include "ETSpellChecker.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

ETGraphicsItemText::ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), myArea(area)
{
    // A text area's item edits the area's own document, which the area keeps.
    if (auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(area)) {
        if (QTextDocument* doc = textArea->document())
            setDocument(doc);
    }
}

void ETGraphicsItemText::updateGeometry()
{
    if (!myArea)
        return;
    const ETPhotoFunPosition position = myArea->position().toFirstBuddyCoordinates();
    const QRect rect = position.rect();
    QTransform transform;
    transform.translate(rect.center().x(), rect.center().y());
    transform.rotate(position.rotation());
    transform.translate(-(rect.width() / 2), -(rect.height() / 2));
    if (transform != this->transform())
        setTransform(transform);
    if (textWidth() != rect.width())
        setTextWidth(rect.width());
    setZValue(2.0 * position.zPosition() + 1);
}

void ETGraphicsItemText::updateContent()
{
    const auto* text = dynamic_cast<ETPhotoFunText*>(myArea);
    const bool pageNumber = text && text->isPageNumber();
    setTextInteractionFlags(pageNumber ? Qt::TextSelectableByMouse : Qt::TextEditorInteraction);
    update();
}

void ETGraphicsItemText::mergeFormat(const QTextCharFormat& format, bool wholeArea)
{
    QTextCursor cursor = textCursor();
    if (wholeArea) {
        cursor = QTextCursor(document());
        cursor.select(QTextCursor::Document);
    }
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    if (wholeArea)
        cursor.mergeBlockCharFormat(format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void ETGraphicsItemText::textBold(bool on, bool wholeArea)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::textItalics(bool on, bool wholeArea)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::textUnderlined(bool on, bool wholeArea)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::setAlignment(Qt::Alignment alignment, bool wholeArea)
{
    QTextCursor cursor = textCursor();
    if (wholeArea) {
        cursor = QTextCursor(document());
        cursor.select(QTextCursor::Document);
    }
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void ETGraphicsItemText::setTextMargin(qreal width, bool)
{
    document()->setDocumentMargin(width);
}

void ETGraphicsItemText::setTextFamily(const QString& family, bool wholeArea)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::setTextSize(uint size, bool wholeArea)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::setColor(const QColor& colour, bool wholeArea)
{
    QTextCharFormat format;
    format.setForeground(QBrush(colour, Qt::SolidPattern));
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::setBackgroundColor(const QColor& colour, bool wholeArea)
{
    QTextCharFormat format;
    if (colour.isValid())
        format.setBackground(QBrush(colour, Qt::SolidPattern));
    else
        format.setBackground(Qt::NoBrush);
    mergeFormat(format, wholeArea);
}

void ETGraphicsItemText::spellCheck()
{
    ETSpellChecker* checker = ETSpellChecker::instance();
    QTextDocument* doc = document();
    if (!checker || !doc)
        return;
    QTextCursor all(doc);
    all.beginEditBlock();
    for (const ETMisspelling& miss : checker->misspelledRanges(doc->toPlainText(), 0)) {
        QTextCursor word(doc);
        word.setPosition(miss.index);
        word.setPosition(miss.index + miss.length, QTextCursor::KeepAnchor);
        QTextCharFormat marked;
        marked.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        marked.setUnderlineColor(Qt::red);
        word.mergeCharFormat(marked);
    }
    all.endEditBlock();
}

void ETGraphicsItemText::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemText::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

void ETGraphicsItemText::insertHtml(const QString& html)
{
    QTextCursor cursor = textCursor();
    cursor.insertHtml(html);
    setTextCursor(cursor);
    if (myArea)
        myArea->emitContentChanged();
}

void ETGraphicsItemText::clearTextSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    setTextCursor(cursor);
}

void ETGraphicsItemText::showContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    ETPhotoFunController::instance()->showContextMenu(event ? event->widget() : nullptr);
}
