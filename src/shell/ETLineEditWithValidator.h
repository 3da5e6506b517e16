#pragma once

#include <QLineEdit>

class QValidator;

// A single-line field that reports after every change whether its content
// is acceptable, so that a dialog can enable its confirm button only for
// valid input. A disabled or hidden field always counts as acceptable.
class ETLineEditWithValidator : public QLineEdit
{
    Q_OBJECT

public:
    // A field checked against a regular expression (case-sensitive, the
    // whole text must match).
    ETLineEditWithValidator(const QString& pattern, QWidget* parent);
    // A field checked by the validator.
    ETLineEditWithValidator(QValidator* validator, QWidget* parent);
    ~ETLineEditWithValidator() override;

signals:
    void acceptableChanged(bool acceptable);

public slots:
    void emitAcceptable();

private:
    void connectChecks();
};
