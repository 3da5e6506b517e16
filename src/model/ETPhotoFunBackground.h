#pragma once

#include "ETPhotoFunArea.h"

#include <QList>
#include <QMap>

class ETTemplate;

// The background of a page: at most one background template per background
// type (content background, foreground mask, content pictures, frame). Its own
// position is the point (0, 0) of its page; it is never empty of meaning but
// counts as empty content.
class ETPhotoFunBackground : public ETPhotoFunArea
{
    Q_OBJECT

public:
    explicit ETPhotoFunBackground(ETPhotoFunPage* page);

    ETPhotoFunPage* page() const override { return myPosition.page(); }
    bool isEmpty() const override { return true; }
    bool isBackground() const override { return true; }
    QGraphicsItem* graphicsItem() const override { return nullptr; }

    ETTemplate* backgroundFor(int type) const { return myTemplates.value(type, nullptr); }
    // Stores the template under its background type (frames under 1024).
    void setTemplate(ETTemplate* templ);
    // Removes the template when it is the one stored under its type.
    void removeTemplate(ETTemplate* templ);
    void removeBackgroundType(int type) { myTemplates.remove(type); }
    bool hasLockedTemplate() const;
    // Stored templates, null entries left out, in ascending order of type.
    QList<ETTemplate*> templates() const;
    QList<ETTemplate*> contentTemplates() const { return templatesOfType(0x1F4); }
    QList<ETTemplate*> templatesOfType(int mask) const;

private:
    QMap<int, ETTemplate*> myTemplates;
};
