#include "ETThematicCategory.h"

ETThematicCategory::ETThematicCategory(const QString& name)
    : m_name(name)
{
}
