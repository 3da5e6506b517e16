// The page before the processing of a CD order: the user chooses the burner
// (only those that can be used here: a disc burner needs its drive) and, for
// a burner that only writes an image, the file into which the ISO image goes;
// the proposed file is one that does not exist yet, and a file the user
// names that exists is replaced only when the user says so. Leaving the page
// hands the burner's name to the order wizard, sets the burner's target (the
// chosen file, or the order-CD image in the order folder for a disc burner)
// and makes every order with lines take part in the order run.
#pragma once

#include "ETWizardScreenCDBranch.h"

class ETCDBurner;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class ETWizardScreenBurnParameter : public ETWizardScreenCDBranch
{
    Q_OBJECT

public:
    // mailOrder: the path of the CD sent by mail, where the page follows the
    // login path rather than the CD-order flag.
    ETWizardScreenBurnParameter(ETWizard* wizard, bool mailOrder);
    ~ETWizardScreenBurnParameter() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    bool isMailOrder() const { return m_mailOrder; }
    // The parts of the page, for tests.
    QComboBox* burnerBox() const { return m_burners; }
    QStackedWidget* targetRow() const { return m_targetRow; }
    QLineEdit* isoEdit() const { return m_isoEdit; }
    QPushButton* browseButton() const { return m_browse; }

public slots:
    void burnerSelected(int index);
    // The page offers no speed list: burning runs at the burner's own speed.
    void speedSelected(int index);
    void selectIsoTarget();
    void rescanCDBurner();

private:
    // The burner the combo box names, or null ("keine Brenner gefunden").
    ETCDBurner* currentBurner() const;
    // The file in the folder with the name, or with "_1", "_2" … added to
    // its base name: the first that does not exist.
    static QString freeFileName(const QString& folder, const QString& name);

    bool m_mailOrder;
    QComboBox* m_burners = nullptr;
    QStackedWidget* m_targetRow = nullptr;
    QLineEdit* m_isoEdit = nullptr;
    QPushButton* m_browse = nullptr;
    // The file the save dialog let the user replace already.
    QString m_replaceConfirmed;
};
