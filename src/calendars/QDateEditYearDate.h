#pragma once

#include <QDateEdit>

// A date editor whose text cannot be typed into: its value changes only by
// stepping (arrows, keys, wheel).
class QDateEditYearDate : public QDateEdit
{
    Q_OBJECT

public:
    explicit QDateEditYearDate(QWidget* parent = nullptr);
    ~QDateEditYearDate() override;
};
