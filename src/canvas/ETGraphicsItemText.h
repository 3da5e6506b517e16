#pragma once

#include "ETGraphicsItem.h"

#include <QGraphicsTextItem>

class QGraphicsSceneContextMenuEvent;
class QTextCharFormat;

// The editable text item of a text area: it shows and edits the area's own
// document, follows the area's place, rotation and stacking, applies the
// editor's formatting to the selection or the whole text, clears its selected
// text when the scene's selection changes and opens its menu on request.
class ETGraphicsItemText : public QGraphicsTextItem, public ETGraphicsItem
{
    Q_OBJECT

public:
    explicit ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent = nullptr);

    ETPhotoFunArea* area() const override { return myArea; }
    QRectF itemRect() const override { return boundingRect(); }
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;

    // Takes the area's centre, rotation, width and stacking level.
    virtual void updateGeometry();
    // Redraws; a page number can be selected but not edited.
    virtual void updateContent();

    // Formatting of the selection (wholeArea false) or of the whole text.
    virtual void textBold(bool on, bool wholeArea);
    virtual void textItalics(bool on, bool wholeArea);
    virtual void textUnderlined(bool on, bool wholeArea);
    virtual void setAlignment(Qt::Alignment alignment, bool wholeArea);
    // The margin between the area's edge and the text (always the whole document).
    virtual void setTextMargin(qreal width, bool wholeArea);
    virtual void setTextFamily(const QString& family, bool wholeArea);
    virtual void setTextSize(uint size, bool wholeArea);
    virtual void setColor(const QColor& colour, bool wholeArea);
    // The background behind the letters.
    virtual void setBackgroundColor(const QColor& colour, bool wholeArea);
    // Underlines every misspelt word of the whole text with the spell-check line.
    virtual void spellCheck();

    // Inserts rich text at the cursor (over the selection), as typing there would.
    virtual void insertHtml(const QString& html);
    // Drops the selection inside the text, keeping the cursor's place.
    virtual void clearTextSelection();
    // The text's menu; the event position is in item coordinates.
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent* event);

private:
    void mergeFormat(const QTextCharFormat& format, bool wholeArea);

    ETPhotoFunArea* myArea;
};
