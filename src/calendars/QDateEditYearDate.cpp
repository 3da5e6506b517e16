/*
 * Makes the embedded line edit read-only, so typing cannot change the date.
 */
#include "QDateEditYearDate.h"

#include <QLineEdit>

QDateEditYearDate::QDateEditYearDate(QWidget* parent)
    : QDateEdit(parent)
{
    lineEdit()->setReadOnly(true);
}

QDateEditYearDate::~QDateEditYearDate() = default;
