#include "ETTemplate.h"

#include <QSet>

ETTemplate::~ETTemplate()
{
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    if (myPrevious && myPrevious->myNext == this)
        myPrevious->myNext = nullptr;
}

QString ETTemplate::identifier() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(myName).arg(myFirstBackground).arg(mySecondBackground).arg(mySuffix);
}

void ETTemplate::setIdentifierParts(int firstBackground, int secondBackground, const QString& suffix)
{
    myFirstBackground = firstBackground;
    mySecondBackground = secondBackground;
    mySuffix = suffix;
}

void ETTemplate::setNextTemplate(ETTemplate* next, bool joined)
{
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    myNext = next;
    myJoined = next && joined;
    if (next)
        next->myPrevious = this;
}

ETTemplate* ETTemplate::rootTemplate() const
{
    // A chain that loops back stops at the first template met again.
    QSet<const ETTemplate*> seen;
    const ETTemplate* current = this;
    while (current->myPrevious && !seen.contains(current->myPrevious)) {
        seen.insert(current);
        current = current->myPrevious;
    }
    return const_cast<ETTemplate*>(current);
}

bool ETTemplate::joinedGroupHasLayout() const
{
    QSet<const ETTemplate*> seen;
    const ETTemplate* current = rootTemplate();
    while (current && !seen.contains(current)) {
        seen.insert(current);
        if (current->myHasLayout)
            return true;
        current = current->myJoined ? current->myNext : nullptr;
    }
    return myHasLayout;
}
