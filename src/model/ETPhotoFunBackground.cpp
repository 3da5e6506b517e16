#include "ETPhotoFunBackground.h"

#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QDebug>

ETPhotoFunBackground::ETPhotoFunBackground(ETPhotoFunPage* page)
    : ETPhotoFunArea(ETPhotoFunPosition(page, QRect(QPoint(0, 0), QPoint(0, 0)), 0, 1), 1)
{
    // The background stays on its own page, whatever spread the page is in.
    myPosition.setPage(page);
    myPosition.setRect(QRect(QPoint(0, 0), QPoint(0, 0)));
}

void ETPhotoFunBackground::setTemplate(ETTemplate* templ)
{
    if (!templ)
        return;
    if (dynamic_cast<ETTemplateFrame*>(templ)) {
        myTemplates.insert(1024, templ);
        emitContentChanged();
        return;
    }
    if (!templ->hasFile())
        return;
    if (!templ->product().isEmpty()) {
        removeTemplate(backgroundFor(2));
        removeTemplate(backgroundFor(1));
    }
    myTemplates.insert(templ->backgroundType(), templ);
    emitContentChanged();
}

void ETPhotoFunBackground::removeTemplate(ETTemplate* templ)
{
    if (!templ || backgroundFor(templ->backgroundType()) != templ)
        return;
    myTemplates.remove(templ->backgroundType());
    if (myTemplates.contains(templ->backgroundType()))
        qWarning().noquote() << "ETPhotoFunBackground::removeTemplate() Template ist irgendwie immer noch drin";
    emitContentChanged();
}

bool ETPhotoFunBackground::hasLockedTemplate() const
{
    for (ETTemplate* templ : myTemplates) {
        if (templ && templ->isLocked())
            return true;
    }
    return false;
}

QList<ETTemplate*> ETPhotoFunBackground::templates() const
{
    return templatesOfType(-1);
}

QList<ETTemplate*> ETPhotoFunBackground::templatesOfType(int mask) const
{
    QList<ETTemplate*> result;
    for (auto it = myTemplates.cbegin(); it != myTemplates.cend(); ++it) {
        if (it.value() && (it.key() & mask))
            result.append(it.value());
    }
    return result;
}
