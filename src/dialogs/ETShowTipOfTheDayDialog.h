#pragma once

#include <QDialog>

class QCheckBox;

// The tip of the day, shown at program start; its check box asks not to
// show the tips again.
class ETShowTipOfTheDayDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETShowTipOfTheDayDialog(QWidget* parent = nullptr);

    // Whether the tips are to be shown at start (the box left unchecked).
    bool showAtStart() const;
    QCheckBox* dontShowAgainBox() const { return m_dontShowAgain; }

private:
    QCheckBox* m_dontShowAgain = nullptr;
};
