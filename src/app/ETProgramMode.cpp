#include "ETProgramMode.h"

#include <QWidget>

ETProgramMode::ETProgramMode(ETProgramModeID id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

ETProgramMode::~ETProgramMode() = default;
