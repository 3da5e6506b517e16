#pragma once

#include "ETActionContext.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

// A user command is a number, the action type (0 separator, 1 tool-bar
// spacer). The factory turns a type into a complete action: text, tool tip,
// icon, shortcuts, check state, object name "A<type>" and the connection to
// the object that carries the command out. Its answers come from one table.
using ETActionType = int;

class ETActionFactory : public QObject
{
    Q_OBJECT

public:
    // owner receives the picture-list commands 78 to 94 (may be null).
    explicit ETActionFactory(QObject* owner = nullptr);

    QAction* createAction(int type) const;
    QAction* createAction(int type, const QString& text, const QString& toolTip, const QString& iconName,
                          QObject* receiver, const char* slot, Qt::ConnectionType connection) const;
    // Keyboard-only action: shortcuts, connection and object name only.
    QAction* createShortcutAction(int type) const;

    QString text(int type) const;
    QString toolTip(int type) const;
    QString iconName(int type) const;
    QIcon icon(int type) const;
    QFileInfo iconFileInfo(int type) const;
    QList<QKeySequence> shortcuts(int type) const;
    QObject* receiver(int type) const;
    // The signature marked the way the toolkit's connect expects it (as a
    // slot, or as a signal for 90 to 92); empty without one.
    QByteArray slot(int type) const;
    bool isCheckable(int type) const;
    bool isInitiallyChecked(int type) const;
    bool hasMenu(int type) const;
    int exclusiveGroup(int type) const;
    int menuGroup(int type) const;

    QObject* owner() const { return m_owner; }

private:
    // The receiver of the type; with make false, null for one that is made
    // on first use and has not been yet.
    QObject* receiverOf(int type, bool make) const;
    // Connects the action to its receiver looked up when the action fires,
    // for a receiver that is not there when the action is made.
    void connectWhenTriggered(QAction* action, int type) const;

    QPointer<QObject> m_owner;
};
