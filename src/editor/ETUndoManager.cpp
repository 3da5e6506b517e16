#include "ETUndoManager.h"

#include <QUndoStack>

ETUndoManager* ETUndoManager::instance()
{
    static ETUndoManager* manager = new ETUndoManager;
    return manager;
}

ETUndoManager::ETUndoManager()
    : m_undoStack(new QUndoStack(this))
{
}

void ETUndoManager::clearUndoStack()
{
    m_undoStack->clear();
    m_undoStack->setClean();
}
