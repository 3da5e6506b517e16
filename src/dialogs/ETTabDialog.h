#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// Base of the program's modal dialogs that show their content on tabs and
// end with OK or Cancel. It builds the frame (dialog header, a page stack
// whose first page holds the tabs, and a button row), keeps the previous,
// next and OK buttons enabled according to the current tab and the content
// check, and turns OK and Cancel into signals for the dialog's owner.
//
// A subclass adds its tabs with addTab() and then calls
// checkWindowControls() once; an override of okPressed() does its own work
// and ends by calling the base okPressed(). Escape and the window's close
// control reject the dialog without dialogFinished().
class ETTabDialog : public QDialog
{
    Q_OBJECT

public:
    // Construction flags; other bits are left to subclasses.
    enum Flag {
        NavigationButtons = 1,
        HelpButton = 4,
        ForAllPagesCheckBox = 8,
        NoCancelButton = 16,
        ForAllOfSameTypeCheckBox = 32,
        ApplyNowButton = 64
    };

    ETTabDialog(QWidget* parent, const QString& headerImage, const QString& okText, int flags,
                const QString& logoImage);
    ~ETTabDialog() override;

    void addTab(QWidget* page, const QString& title);
    // Appends a page to the page stack, after the page of the tabs.
    void addPage(QWidget* page);
    // Raises a page of the page stack; 0 brings the tabs back.
    void setCurrentPage(int index);
    void setButtonRowVisible(bool visible);

    int flags() const { return m_flags; }

signals:
    void applyButtonPressed();
    void dialogFinished();
    void applyNowButtonPressed();

public slots:
    void nextPressed();
    void previousPressed();
    // Previous and next follow the current tab, OK the content check.
    void checkWindowControls();
    // Emits dialogFinished(), then rejects.
    virtual void cancelPressed();
    // Emits applyButtonPressed() and dialogFinished(), then accepts.
    virtual void okPressed();
    // Whether "Für alle Seiten." is ticked; false without that check box.
    bool forAllPages();
    // Whether "Für Kalendarien des gleichen Typs." is ticked; false without
    // that check box.
    bool forAllOfSameType();
    // Enables or disables "Für Kalendarien des gleichen Typs."; nothing
    // without that check box.
    void setForAllOfSameTypeEnabled(bool enabled);
    // Enables or disables OK and the apply-now button together, as the
    // dialog's content allows; the next tab change asks the content check
    // again for OK.
    void contentValid(bool valid);

protected:
    void showEvent(QShowEvent* event) override;
    // Whether the content allows OK.
    virtual bool isContentValid();

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* applyNowButton() const { return m_applyNowButton; }
    QWidget* buttonRow() const { return m_buttonRow; }

private:
    static QWidget* createHeader(QWidget* parent, const QString& headerImage, bool withHelpButton,
                                 const QString& logoImage);
    void buildButtonRow(const QString& okText);

    QTabWidget* m_tabWidget = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_applyNowButton = nullptr;
    QCheckBox* m_forAllPages = nullptr;
    QCheckBox* m_forAllOfSameType = nullptr;
    QStackedWidget* m_pageStack = nullptr;
    int m_flags = 0;
    QWidget* m_buttonRow = nullptr;
};
