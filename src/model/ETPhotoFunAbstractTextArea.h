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

    virtual QString toHtml() const = 0;
    virtual void setHtml(const QString&) {}
    virtual bool isSpineText() const { return false; }
    virtual bool spineTextQuery() const { return isSpineText(); }
    virtual QString toPlainText() const { return toHtml(); }
    // The document the canvas item shows and edits; null for kinds without one.
    virtual QTextDocument* document() const { return nullptr; }

    // The canvas item that shows and edits the text; null without a canvas.
    ETGraphicsItemText* textItem() const;

};
