#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One thematic category of templates and decorations, known by its name; a
// category with an empty name stands for none.
class ETThematicCategory
{
public:
    explicit ETThematicCategory(const QString& name = QString());

    QString name() const { return m_name; }
    bool isEmpty() const { return m_name.isEmpty(); }
    bool operator==(const ETThematicCategory& other) const { return m_name == other.m_name; }

private:
    QString m_name;
};

Q_DECLARE_METATYPE(ETThematicCategory)
