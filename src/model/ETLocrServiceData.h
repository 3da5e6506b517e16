// The picture-export record of the geotagging service that every orderable
// item and document carries: three strings, empty when nothing was set.
#pragma once

#include <QString>

class ETLocrServiceData
{
public:
    ETLocrServiceData() = default;
    ETLocrServiceData(const QString& first, const QString& second, const QString& third)
        : m_first(first), m_second(second), m_third(third)
    {
    }

    QString first() const { return m_first; }
    QString second() const { return m_second; }
    QString third() const { return m_third; }
    bool isEmpty() const { return m_first.isEmpty() && m_second.isEmpty() && m_third.isEmpty(); }

    bool operator==(const ETLocrServiceData& other) const = default;

private:
    QString m_first;
    QString m_second;
    QString m_third;
};
