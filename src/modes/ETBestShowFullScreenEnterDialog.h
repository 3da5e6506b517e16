#pragma once

#include "ETTabDialog.h"

class QButtonGroup;
class QCheckBox;

// The help shown before the photo viewer's full-screen view opens: the keys
// of the view, and a check box that switches the help off for the future
// (stored when the dialog is left with "Ok").
class ETBestShowFullScreenEnterDialog : public ETTabDialog
{
    Q_OBJECT

public:
    explicit ETBestShowFullScreenEnterDialog(QWidget* parent);
    ~ETBestShowFullScreenEnterDialog() override;

    QCheckBox* dontShowAgain() const { return m_dontShowAgain; }

public slots:
    void checkForShowAgain();

private:
    QButtonGroup* m_group = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
};
