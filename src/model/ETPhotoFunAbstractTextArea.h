#pragma once

#include "ETPhotoFunArea.h"

#include <QString>

class ETAreaView;
class ETGraphicsItemText;
class QTextDocument;

// Base of every area that shows rich text (free texts, page numbers,
// calendar sheets): text stays above pictures, and the canvas item the
// concrete kind creates follows position and content.
class ETPhotoFunAbstractTextArea : public ETPhotoFunArea
{
    Q_OBJECT

public:
    ETPhotoFunAbstractTextArea(const ETPhotoFunPosition& position, int changeable);
    ETPhotoFunAbstractTextArea(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);
    ~ETPhotoFunAbstractTextArea() override;

    bool staysOnTop() const override { return true; }
    QGraphicsItem* graphicsItem() const override;
    void positionChangedHook() override;
    void contentChangedHook() override;

    virtual QString toHtml() const = 0;
    virtual void setHtml(const QString&) {}
    virtual bool isSpineText() const { return false; }
    virtual bool spineTextQuery() const { return isSpineText(); }
    virtual QString toPlainText() const { return toHtml(); }
    // The document the canvas item shows and edits; null for kinds without one.
    virtual QTextDocument* document() const { return nullptr; }

    // The canvas item that shows and edits the text; null without a canvas.
    ETGraphicsItemText* textItem() const;

protected:
    // The canvas item, made through createView() with the area, or for an
    // area read from a file when something first asks for it (a scene shows
    // the area, a render, the editor); deleted with the area.
    ETAreaView* view() const;
    virtual ETAreaView* createView() { return nullptr; }
    mutable ETAreaView* myItem = nullptr;
};
