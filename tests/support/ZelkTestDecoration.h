// A decoration made in code for tests of areas, undo and drops: a given
// unique name and kind, no SVG file, a transparent preview.
#pragma once

#include "ETAbstractDecoration.h"

class ZelkTestDecoration : public ETAbstractDecoration
{
public:
    explicit ZelkTestDecoration(const QString& uniqueName, ETDecorationType type = DECORATION_CLIPART,
                                const ETThematicCategorySet& categories = ETThematicCategorySet())
        : ETAbstractDecoration(categories)
        , myUniqueName(uniqueName)
        , myType(type)
    {
    }

    ETDecorationType type() const override { return myType; }
    QString uniqueName() const override { return myUniqueName; }
    // Announces a changed picture, as a loaded SVG does.
    void changePicture() { emit contentChanged(this); }

protected:
    QImage createImage(const QSize& size) override
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        return picture;
    }

private:
    QString myUniqueName;
    ETDecorationType myType;
};
