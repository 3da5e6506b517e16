#pragma once

#include "ETPhotoFunPageList.h"

#include <QObject>
#include <QString>

class ETMacroListOfCommands;
class ETPhotoFunPage;

// Switches the automatic layout of the pages on and off (action 102).
class ETAutoLayoutController : public QObject
{
    Q_OBJECT

public:
    static ETAutoLayoutController* instance();

    bool isActive() const { return m_active; }
    // Lays the page out again after its pictures changed; given a macro, the
    // steps go into it. Announced by pageLayoutRequested; the layout itself
    // is left to the automatic layout's rules (none yet).
    void relayoutPage(ETPhotoFunPage* page, const QString& headline, ETMacroListOfCommands* macro);

signals:
    void pageLayoutRequested(ETPhotoFunPage* page);

public slots:
    void activateAutoLayout(bool on);
    // Lays out again each page of the list that shows at least one picture
    // (the editor's explicit command: it runs whether or not the automatic
    // layout is switched on).
    void fire(const ETPhotoFunPageList& pages);

private:
    ETAutoLayoutController() = default;

    bool m_active = false;
};
